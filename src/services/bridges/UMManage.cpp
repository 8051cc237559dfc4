/*
 * Sets up the social, analytics, WeChat and shop SDKs and carries sharing, third-party login and
 * payment between them and the app. strat() hands over the keys from the deployment settings,
 * which the later operations rely on. A share is fitted to its platform by shareMessage(), while
 * sharedItemId() decides whether the backend hears of it. Addresses that open the app come in
 * through handleOpenURL().
 */
#include "services/bridges/UMManage.h"

#include "foundation/Notifications.h"
#include "foundation/text/TextTools.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/standins/ShopSdk.h"
#include "platform/standins/WXApi.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr qsizetype titleLimit = 50;
constexpr qsizetype contentLimit = 80;
constexpr qsizetype weiboLimit = 137;

// A text longer than the limit keeps one unit less than the limit.
QString cutAbove(const QString &text, qsizetype limit)
{
    // With a limit of 50, a text of 50 units stays whole and one of 51 is cut to 49.
    return text.size() > limit ? cutToLength(text, limit - 1) : text;
}

QString setting(const char *key)
{
    return app()->deployment().setting(key);
}

} // namespace

SocialMessage shareMessage(SocialPlatform platform, const PageShare &page)
{
    // A chat gets the title alone. The timeline gets title and content joined before the cut, so
    // one limit covers both, and the content alone if there is no title. A Weibo title is not cut.
    QString title = page.title;
    if (platform == SocialPlatform::WechatChat)
        title = cutAbove(title, titleLimit);
    else if (platform == SocialPlatform::WechatTimeline)
        title = cutAbove(title.isEmpty() ? page.content : title + "\n" + page.content, titleLimit);
    else if ((platform == SocialPlatform::Qq || platform == SocialPlatform::QqZone) && title.isEmpty())
        title = "Tavro共读";

    // This cut holds for all platforms; Weibo's own cut below works on what is left.
    QString content = cutAbove(page.content, contentLimit);
    // Just one of the two fields is filled: the page's picture address if it has one, otherwise
    // the placeholder.
    const SocialPicture thumbnail =
        page.imageUrl.isEmpty() ? SocialPicture{{}, page.placeholderImage} : SocialPicture{page.imageUrl, {}};
    if (platform != SocialPlatform::Weibo)
        return {.title = title, .description = content, .thumbnail = thumbnail, .webpageUrl = page.url};

    // Weibo's text contains the address, which uses up part of the limit. An address of 100 units
    // leaves room for 37, so a content of 60 becomes 36 units plus "...", and the whole text has
    // 139.
    const qsizetype room = weiboLimit - page.url.size();
    // An address of 137 units or more leaves no room; the content is then not cut here, as the
    // length would be negative.
    if (room > 0 && content.size() > room)
        content = cutToLength(content, room - 1) + "...";
    const QString text = content + page.url;
    return {
        .title = title, .description = text, .thumbnail = thumbnail, .shareImage = thumbnail, .text = text};
}

QString sharedItemId(const QString &url, SharedItem type)
{
    const QChar separator = type == SharedItem::Note ? '=' : '/';
    // Without the separator, section() would return the whole address as the id, hence the test
    // for it.
    if ((type != SharedItem::Note && type != SharedItem::BookPack) || !url.contains(separator))
        return {};
    // For a note "page?id=42" gives "42", for a book pack "pack/7" gives "7". An address that ends
    // in the separator gives an empty id.
    return url.section(separator, -1);
}

void UMManage::strat()
{
    SocialManager::setSocialAppkey(setting("social_app_key"));
    // Analytics runs under the same key as the social manager.
    Analytics::startWithConfigure({setting("social_app_key"), "Reading"});
    Analytics::setAppVersion(app()->deployment().appVersion);
    SocialManager::setPlatform(SocialPlatform::WechatChat,
                               {setting("wechat_app_id"), setting("wechat_app_secret"), setting("web_site")});
    SocialManager::setPlatform(SocialPlatform::Qq,
                               {setting("qq_app_id"), setting("qq_app_key"), setting("web_site")});
    SocialManager::setPlatform(SocialPlatform::Weibo, {setting("weibo_app_key"), setting("weibo_app_secret"),
                                                       setting("weibo_callback_url")});
    WXApi::registerApp(setting("wechat_app_id"), "demo 2.0");
    ShopSdk::configure({.appId = setting("shop_app_id"),
                        .appSecret = setting("shop_app_secret"),
                        .userAgentKey = setting("shop_user_agent_key"),
                        .appVersion = app()->deployment().appVersion,
                        .showsTopShopBar = true});
}

void UMManage::shareToSocialPlatform(SocialPlatform platform, const PageShare &page)
{
    // Tested before the report below, so a share that cannot start is not reported either.
    if (platform == SocialPlatform::QqZone && !SocialManager::isInstall(SocialPlatform::Qq))
        return hud::showError("手机尚未安装QQ");
    const SocialMessage message = shareMessage(platform, page);
    // The report goes out before the platform answers, whatever the share's outcome.
    shareResourceWithUrl(page.url, page.type);
    // Success is silent; any other result shows the message.
    SocialManager::shareToPlatform(platform, message, {app(), [](OutsideResult result) {
                                                           if (result != OutsideResult::Succeeded)
                                                               hud::showError("分享失败");
                                                       }});
}

void UMManage::shareResourceWithUrl(const QString &url, SharedItem type)
{
    const QString id = sharedItemId(url, type);
    // Other kinds of page, and addresses without an id, end here with no request.
    if (id.isEmpty())
        return;
    NetWorkTools::postRequest("note/share", {{"id", id}, {"type", type == SharedItem::Note ? "note" : "bp"}},
                              {app(), [](const Value &reply) {
                                   // Sharing can raise the user's level; the reply says so and the
                                   // notification passes it on to whoever observes it.
                                   if (reply["level_is_up"].text() == "1")
                                       NotificationCenter::post(notice::levelUp);
                               }});
}

void UMManage::thirdLoginForPlatform(SocialPlatform platform, Callback<const SocialUser &, const Dict &> done,
                                     Callback<> ended)
{
    SocialManager::getUserInfo(platform,
                               {app(), [platform, done, ended](OutsideResult result, const SocialUser &user) {
                                    // Each answer leads to one of the two callbacks: ended after a
                                    // failure, which the user has then been told of, or done with
                                    // the user.
                                    if (result != OutsideResult::Succeeded) {
                                        hud::show("授权失败，请确认是否开启网络权限");
                                        return ended();
                                    }
                                    // Holds only what the platform supplied, so an absent key
                                    // means "not given". The description is taken from Weibo
                                    // alone.
                                    Dict extra;
                                    if (!user.gender.isEmpty())
                                        extra.insert("sex", user.gender);
                                    if (platform == SocialPlatform::Weibo && !user.description.isEmpty())
                                        extra.insert("description", user.description);
                                    done(user, extra);
                                }});
}

bool UMManage::handleOpenURL(const QUrl &url)
{
    // The test for an empty id keeps a missing setting from shortening the prefix to a bare
    // "://pay".
    if (const QString appId = setting("wechat_app_id");
        !appId.isEmpty() && url.toString().startsWith(appId + "://pay"))
        WXApi::handleOpenURL(url);
    // A payment address comes here as well, and the result is the social manager's answer, not
    // that of WXApi.
    return SocialManager::handleOpenURL(url);
}

void UMManage::launchWechatPay(const Dict &pay, Callback<OutsideResult> done)
{
    // Reads the keys that PayRequestHandler::sendPayWithFee() writes, so the two have to change
    // together. The time stamp is narrowed to an unsigned 32-bit number, and done goes to WXApi as
    // it came.
    WXApi::sendReq({.openID = pay.value("appid").text(),
                    .partnerId = pay.value("partnerid").text(),
                    .prepayId = pay.value("prepayid").text(),
                    .nonceStr = pay.value("noncestr").text(),
                    .timeStamp = quint32(pay.value("timestamp").integer()),
                    .package = pay.value("package").text(),
                    .sign = pay.value("sign").text()},
                   std::move(done));
}
