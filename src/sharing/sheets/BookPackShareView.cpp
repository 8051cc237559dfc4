/*
 * Builds the panel for sharing a day's pack and, apart from it, the link and texts that such a
 * share sends. The panel only passes the tapped number to the caller's callback; packShare is a
 * separate step that turns a pack into a PageShare, with its address from packLink for the daily
 * plan.
 */
#include "sharing/sheets/BookPackShareView.h"

#include "platform/core/Environment.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/ui/Button.h"

namespace {

QList<ShareTarget> packTargets(bool hasFavourite)
{
    QList<ShareTarget> targets = wechatShareTargets();
    if (hasFavourite)
        targets.append({"收藏", "session_menu_shoucang2", BookPackShareView::favourite});
    return targets;
}

} // namespace

QString packShareTitle(const QString &planId)
{
    return planId == "1" || planId.isEmpty() ? "把这一课分享给朋友" : "邀请好友免费试读";
}

// There is a single row, so the favourite sits in row 0, where item() looks by default.
BookPackShareView::BookPackShareView(const QString &planId, Callback<int> onShare, bool hasFavourite)
    : ShareSheet(packShareTitle(planId),
                 {{packTargets(hasFavourite), Callback<int>(app(), [onShare, hasFavourite](int number) {
                       // Without the favourite only 1 and 2 can arrive, so whatever isn't 1 is
                       // moments.
                       if (!hasFavourite)
                           Analytics::event(number == 1 ? "Book_shareWechat" : "Book_shareMoments");
                       onShare(number);
                   })}})
{}

void BookPackShareView::setCollButtonStatu(bool isCollected)
{
    // A panel made without the favourite has no such item, and the call then does nothing.
    if (ui::Button *button = item(favourite)) {
        button->setImage(isCollected ? "session_menu_shoucang" : "session_menu_shoucang2");
        button->setTitle(isCollected ? "已收藏" : "收藏");
    }
}

BookPackShareView *BookPackShareView::showInView(ui::View *view, std::unique_ptr<BookPackShareView> panel)
{
    return Popup::show(std::move(panel), view);
}

QString packLink(const QString &host, const QString &bagId)
{
    return QString("%1/share/pack/%2").arg(host, addresses::urlPart(bagId));
}

PageShare packShare(const BookBagModel &pack, const QString &host, const QString &userName)
{
    PageShare share;
    share.type = SharedItem::BookPack;
    if (pack.plan_id == "1") {
        share.url = packLink(host, pack.bookBag_id);
        share.title = QString("%1《%2》")
                          .arg(pack.prefixTitle(), pack.book_title.isEmpty() ? pack.title : pack.book_title);
        share.content = pack.title;
        share.imageUrl = pack.top_img;
    } else {
        share.url = pack.share_url;
        // Both values go in with one arg() call, so a "%2" inside a user's name stays as it is.
        share.title = QString("%1邀请你一起加入%2").arg(userName, pack.plan_name);
        share.content = QString("我订阅的《%1》，邀请5人免费试读，速速来抢").arg(pack.plan_name);
    }
    return share;
}
