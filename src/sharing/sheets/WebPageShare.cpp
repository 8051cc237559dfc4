/*
 * Turns a web page's request into a share: it checks platform and type first, then shares at once
 * or asks the user for a platform. A poster request goes to InviteCardShare, while links and
 * pictures end in shareTo(), either directly or from the sheet's callback.
 */
#include "sharing/sheets/WebPageShare.h"

#include "platform/core/Environment.h"
#include "platform/ui/Images.h"
#include "services/bridges/UMManage.h"
#include "sharing/cards/InviteCardShare.h"
#include "sharing/sheets/WeChatShareView.h"

namespace {

void shareTo(int platform, const QString &type, const Value &content)
{
    const auto socialPlatform = SocialPlatform(platform);
    if (type == "1") {
        UMManage::shareToSocialPlatform(socialPlatform, {.url = content["share_url"].text(),
                                                         .title = content["share_title"].text(),
                                                         .content = content["share_content"].text(),
                                                         .imageUrl = content["share_img_url"].text(),
                                                         .placeholderImage = ui::image("logo").toImage(),
                                                         .type = SharedItem::Other});
    } else if (type == "3") {
        // The one address serves as both thumbnail and full picture.
        const QString url = content["url"].text();
        const SocialMessage message{.title = "Tavro共读", .thumbnail = {url, {}}, .shareImage = {url, {}}};
        SocialManager::shareToPlatform(socialPlatform, message);
    }
}

} // namespace

void shareFromWebPage(const Value &request, ui::View *host)
{
    const QString platform = request["platform"].text();
    const QString type = request["shareType"].text();
    const Value content = request["content"];
    const std::optional<int> number = invitePlatformNumber(platform);
    // "0" is the only platform allowed to have no number, since the user picks one later.
    if (platform != "0" && !number)
        return;

    // Handled before any sheet opens: the platform text goes on as it came, "0" included.
    if (type == "2") {
        if (const QString planId = content["plan_id"].text(); !planId.isEmpty()) {
            InviteCardShare invitation(planId);
            invitation.requestPackWithPlantform(platform);
        }
        return;
    }
    // Checked here so that the user isn't asked to pick a platform for a picture without an
    // address.
    if (type == "3" && content["url"].text().isEmpty())
        return;
    if (type != "1" && type != "3")
        return;
    if (number)
        return shareTo(*number, type, content);
    // The choice comes after this function has returned, so the callback holds its own copies of
    // type and content.
    WeChatShareView::showInView(host,
                                {app(), [type, content](int chosen) { shareTo(chosen, type, content); }});
}
