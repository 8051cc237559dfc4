/*
 * Plays the social platforms' clients by asking the user through the sandbox's sheet.
 * shareToPlatform() and getUserInfo() first record the request, then wait for askSandbox(), whose
 * result goes to the caller's callback; a successful login adds an account made up from the
 * platform's number. Keys and logins are not stored, so the calls do not depend on each other's
 * order.
 */
#include "platform/standins/SocialManager.h"

#include "platform/core/Environment.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/OutsideCalls.h"

namespace {

constexpr char service[] = "social";

// These names show in the sheet's title and in the sandbox user's name. A value outside the
// enumeration gets an empty one.
QString nameOf(SocialPlatform platform)
{
    switch (platform) {
    case SocialPlatform::Weibo:
        return "微博";
    case SocialPlatform::WechatChat:
        return "微信好友";
    case SocialPlatform::WechatTimeline:
        return "微信朋友圈";
    case SocialPlatform::WechatFavourites:
        return "微信收藏";
    case SocialPlatform::Qq:
        return "QQ";
    case SocialPlatform::QqZone:
        return "QQ空间";
    }
    return {};
}

// The address wins when both are set. An image of 640 by 480 pixels without an address gives
// "640x480", so the entry never holds the pixels, and an empty picture gives an empty text.
QString describe(const SocialPicture &picture)
{
    if (!picture.address.isEmpty())
        return picture.address;
    return picture.image.isNull() ? QString()
                                  : QString("%1x%2").arg(picture.image.width()).arg(picture.image.height());
}

// The sandbox's account on each platform, the same at every login.
SocialUser sandboxUser(SocialPlatform platform)
{
    // The enumeration's number is part of the ids: Qq is 4 and gets "sandbox-uid-4". Renumbering
    // the platforms would therefore change their accounts.
    const QString number = QString::number(int(platform));
    SocialUser user;
    user.uid = "sandbox-uid-" + number;
    user.openid = "sandbox-openid-" + number;
    user.accessToken = "sandbox-access-" + number;
    // Counted from the moment of the login, so this is the one field that differs from one login
    // to the next.
    user.expiration = QDateTime::currentDateTimeUtc().addDays(30);
    user.name = "沙盒" + nameOf(platform) + "用户";
    user.gender = "1";
    if (platform == SocialPlatform::Weibo)
        user.description = "在沙盒里读书";
    // Filled for each platform, not just for WeChat; WechatChat gets "sandbox-union-1".
    user.originalResponse = Dict{{"unionid", "sandbox-union-" + number}};
    return user;
}

} // namespace

void SocialManager::setSocialAppkey(const QString &)
{
    // The entry notes that a key was set, without the key.
    OutsideCalls::record(service, "setSocialAppkey");
}

void SocialManager::setPlatform(SocialPlatform platform, const PlatformKeys &keys)
{
    // Of the keys only the redirect address is recorded.
    OutsideCalls::record(service, "setPlatform",
                         {{"platform", int(platform)}, {"redirectUrl", keys.redirectUrl}});
}

// The sandbox plays every platform's client; elsewhere none is there.
bool SocialManager::isInstall(SocialPlatform)
{
    return app()->deployment().sandbox;
}

void SocialManager::shareToPlatform(SocialPlatform platform, const SocialMessage &message,
                                    Callback<OutsideResult> done)
{
    // Recorded before the user has answered, so a share that is then cancelled has an entry as
    // well.
    OutsideCalls::record(service, "share",
                         {{"platform", int(platform)},
                          {"title", message.title},
                          {"description", message.description},
                          {"text", message.text},
                          {"url", message.webpageUrl},
                          {"thumbnail", describe(message.thumbnail)},
                          {"image", describe(message.shareImage)}});
    // The first argument is a phrase for the sheet, such as "分享到微博", not the service name of the
    // record. A message without a title is shown by its text.
    standins::askSandbox("分享到" + nameOf(platform), message.title.isEmpty() ? message.text : message.title,
                         std::move(done));
}

void SocialManager::getUserInfo(SocialPlatform platform, Callback<OutsideResult, const SocialUser &> done)
{
    OutsideCalls::record(service, "getUserInfo", {{"platform", int(platform)}});
    // One signs in to WeChat itself, not to a chat with a friend.
    const QString name = platform == SocialPlatform::WechatChat ? QString("微信") : nameOf(platform);
    standins::askSandbox("用" + name + "登录", "授权 Tavro 读取你的公开资料",
                         {app(), [done, platform](OutsideResult result) {
                              // The user is a temporary that lives for this call, so a receiver
                              // that needs it later has to copy it.
                              done(result,
                                   result == OutsideResult::Succeeded ? sandboxUser(platform) : SocialUser());
                          }});
}

void SocialManager::cancelAuth(SocialPlatform platform)
{
    // No login is held here that would have to end; the next one yields the same account.
    OutsideCalls::record(service, "cancelAuth", {{"platform", int(platform)}});
}

bool SocialManager::handleOpenURL(const QUrl &)
{
    return false;
}
