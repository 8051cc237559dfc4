// Stands in for the service that shares to WeChat, QQ and Weibo and logs users in through them.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"
#include "platform/standins/OutsideResult.h"

#include <QImage>
#include <QUrl>

enum class SocialPlatform {
    Weibo = 0,
    WechatChat = 1,
    WechatTimeline = 2,
    WechatFavourites = 3,
    Qq = 4,
    QqZone = 5,
};

// A picture by its address or, without one, by its pixels.
struct SocialPicture {
    QString address;
    QImage image;

    bool isEmpty() const { return address.isEmpty() && image.isNull(); }
};

// A web page when it has `webpageUrl`, else the picture `shareImage`.
struct SocialMessage {
    QString title;
    QString description;
    SocialPicture thumbnail;
    QString webpageUrl;
    SocialPicture shareImage;
    QString text;
};

struct SocialUser {
    QString uid;
    QString openid;
    QString accessToken;
    QDateTime expiration;
    QString iconurl;
    QString name;
    QString gender;
    QString description;    // Weibo only.
    Value originalResponse; // Holds WeChat's "unionid".
};

// Shows in OutsideCalls as the service "social"; a "share" has "platform", "title", "description", "text",
// "url", "thumbnail" and "image", a picture being its address or its size as "WxH".
class SocialManager
{
public:
    struct PlatformKeys {
        QString appKey;
        QString appSecret;
        QString redirectUrl;
    };

    static void setSocialAppkey(const QString &key);
    static void setPlatform(SocialPlatform platform, const PlatformKeys &keys);
    static bool isInstall(SocialPlatform platform);

    static void shareToPlatform(SocialPlatform platform, const SocialMessage &message,
                                Callback<OutsideResult> done = {});
    // The user is empty unless the authorisation succeeded.
    static void getUserInfo(SocialPlatform platform, Callback<OutsideResult, const SocialUser &> done);
    static void cancelAuth(SocialPlatform platform);
    // The stand-in answers inside the app, so no address is ever one of its own.
    static bool handleOpenURL(const QUrl &url);
};
