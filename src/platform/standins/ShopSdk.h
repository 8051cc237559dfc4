// Stands in for the client library of the shop whose pages the app shows.
#pragma once

#include "platform/core/Callback.h"

#include <QUrl>

struct ShopUser {
    QString userID;
    QString userName;
    QString nickName;
    QString gender;
    QString avatar;
    QString telePhone;
};

class ShopSdk
{
public:
    struct Config {
        QString appId;
        QString appSecret;
        QString userAgentKey;
        QString appVersion;
        bool showsTopShopBar = false;
    };

    // What parseScheme() answers when a shop page asks for the user.
    static constexpr char checkLogin[] = "check_login";

    static void configure(const Config &config);
    // Both tell whether they succeeded.
    static void registerUser(const ShopUser &user, Callback<bool> done);
    static void logout(Callback<bool> done);

    // What a page asks for by going to "tavroshop://REQUEST"; empty for any other address.
    static QString parseScheme(const QUrl &url);
    // The script for every loaded page. It calls the page's onShopReady(), if there is one.
    static QString jsBridgeWhenWebDidLoad();
    // The script that calls the page's onShopLogin(user). It holds the user's data, so it is for shop hosts
    // only.
    static QString webUserInfoLogin(const ShopUser &user);
};
