/*
 * Checks a picture and its target, hands them to the share service or the photo album, and turns
 * the outcome into a short message. Both result callbacks are bound to the app, not to a page, so
 * the message does not depend on the page that began the work.
 */
#include "sharing/cards/ImageShare.h"

#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/system/PhotoAlbum.h"

std::optional<SocialPlatform> platformOfNumber(int number)
{
    // The language does not check a cast from int to an enum, so the range is tested first; both
    // ends are accepted.
    if (number < int(SocialPlatform::Weibo) || number > int(SocialPlatform::QqZone))
        return std::nullopt;
    return SocialPlatform(number);
}

void shareImage(int number, const QImage &picture, const QString &title)
{
    const std::optional<SocialPlatform> platform = platformOfNumber(number);
    // A card that has not loaded yields a null picture, which ends here just like an unknown
    // number.
    if (!platform || picture.isNull())
        return hud::showError("分享失败");
    // Sharing to QQ zone goes through the QQ app, so it is Qq that must be installed.
    if (*platform == SocialPlatform::QqZone && !SocialManager::isInstall(SocialPlatform::Qq))
        return hud::showError("手机尚未安装QQ");
    // One picture serves as thumbnail and as content. Weibo alone also gets the title as its text.
    const SocialMessage message{.title = title,
                                .thumbnail = {{}, picture},
                                .shareImage = {{}, picture},
                                .text = *platform == SocialPlatform::Weibo ? title : QString()};
    SocialManager::shareToPlatform(*platform, message, {app(), [](OutsideResult result) {
                                                            if (result == OutsideResult::Succeeded)
                                                                hud::showSuccess("分享成功");
                                                            else if (result == OutsideResult::Cancelled)
                                                                hud::show("已取消分享");
                                                            else
                                                                hud::showError("分享失败");
                                                        }});
}

void saveImageToAlbum(const QImage &picture)
{
    if (picture.isNull())
        return hud::showError("保存失败");
    photoAlbum::save(picture, {app(), [](bool saved) {
                                   if (saved)
                                       hud::showSuccess("保存成功");
                                   else
                                       hud::showError("保存失败");
                               }});
}
