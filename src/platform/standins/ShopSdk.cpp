/*
 * Records the app's calls to the shop and supplies both directions of the talk with its pages. A
 * page asks by going to an address that parseScheme() reads; the app answers by running a script
 * built here. No state is kept between calls.
 */
#include "platform/standins/ShopSdk.h"

#include "platform/core/Environment.h"
#include "platform/system/OutsideCalls.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

constexpr char service[] = "shop";
constexpr char scheme[] = "tavroshop";

// The zero timer makes `done` run from the event loop, after the caller has returned.
void answerLater(Callback<bool> done, bool answer)
{
    QTimer::singleShot(0, [done, answer] { done(answer); });
}

} // namespace

void ShopSdk::configure(const Config &config)
{
    // The app id, the secret and the user agent key are left out of the entry.
    OutsideCalls::record(service, "configure",
                         {{"appVersion", config.appVersion}, {"showsTopShopBar", config.showsTopShopBar}});
}

// The sandbox's shop takes every user; elsewhere there is no shop to register with.
void ShopSdk::registerUser(const ShopUser &user, Callback<bool> done)
{
    OutsideCalls::record(service, "registerUser", {{"userID", user.userID}, {"nickName", user.nickName}});
    // An empty user id is refused in the sandbox too.
    answerLater(std::move(done), app()->deployment().sandbox && !user.userID.isEmpty());
}

void ShopSdk::logout(Callback<bool> done)
{
    OutsideCalls::record(service, "logout");
    answerLater(std::move(done), app()->deployment().sandbox);
}

QString ShopSdk::parseScheme(const QUrl &url)
{
    return url.scheme() == scheme ? url.host() : QString();
}

QString ShopSdk::jsBridgeWhenWebDidLoad()
{
    return "if (typeof window.onShopReady === 'function') { window.onShopReady(); }";
}

QString ShopSdk::webUserInfoLogin(const ShopUser &user)
{
    // As JSON, so that no name or address can end the script's string.
    const QJsonObject data{{"userID", user.userID},     {"userName", user.userName},
                           {"nickName", user.nickName}, {"gender", user.gender},
                           {"avatar", user.avatar},     {"telePhone", user.telePhone}};
    // The JSON object stands in the script as a literal, not as a quoted string, so the page
    // receives an object and has nothing to parse.
    return "if (typeof window.onShopLogin === 'function') { window.onShopLogin(" +
           QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)) + "); }";
}
