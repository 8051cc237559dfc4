/*
 * Draws one book's row in three forms: plain, downloading and downloaded. setModel() fills in the
 * texts and falls back to the plain form, and setType() then switches the button, ring and text
 * for a saved book. While downloading, the row listens for finished tasks and moves its ring by
 * the packs that m_count still waits for. Cancelling and deleting both remove the stored book and
 * post TaskFinishNotification without a pack id.
 */
#include "home/plans/BookwCell.h"

#include "foundation/Notifications.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/storage/CacheManage.h"

namespace {

constexpr double margin = 14;
// The texts start right of the cover: 14 margin + 65 cover + 12 gap = 91.
constexpr double textLeft = margin + 65 + 12;
constexpr double periodWidth = 70;
constexpr double actionSide = 39;
constexpr double actionGap = 8;

void deleteSavedBook(const QString &pbId)
{
    CacheManage::deletePackAudioForPbid(pbId);
    CacheManage::deleteBookForPbid(pbId);
}

} // namespace

BookwCell::BookwCell() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    m_cover = add<ui::ImageView>({margin, margin, 65, 85});
    m_cover->setBackgroundColor(theme::background);
    m_cover->setBorder(0.5, theme::line);
    const double textWidth = W - textLeft - margin;
    m_title = add<ui::Label>({textLeft, margin + 2, textWidth - periodWidth, 22}, QString(), ui::font(17));
    m_author =
        add<ui::Label>({textLeft, margin + 30, textWidth, 16}, QString(), ui::font(12), theme::lightText);
    m_text = add<ui::Label>({textLeft, margin + 64, textWidth, 18}, QString(), ui::font(14), theme::greyText);
    m_period = add<ui::Label>({W - margin - periodWidth, margin + 4, periodWidth, 16}, QString(),
                              ui::font(12), theme::lightText, Qt::AlignRight);
    m_action = add<ui::Button>({W - margin - actionSide, (116 - actionSide) / 2, actionSide, actionSide});
    m_action->setObjectName("bookAction");
    m_action->setHidden(true);
    // The type is read at the moment of the tap, so this one handler serves the row through all
    // its changes of form.
    m_action->onTap({this, [this](QPointF) {
                         if (m_type == Type::Downloading)
                             cancelDownload();
                         else if (m_type == Type::Downloaded)
                             deleteBook();
                     }});
    setFrame({0, 0, W, 116});
}

// With 3 of 10 packs saved and 5242880 bytes this gives "已下载3篇 5.00M"; with all 10 saved, just
// "5.00M".
QString BookwCell::savedText(int saved, int all, qint64 bytes)
{
    const QString megabytes = QString::number(double(bytes) / 1024 / 1024, 'f', 2);
    return saved < all ? formatText("已下载%@篇 %@M", QString::number(saved), megabytes) : megabytes + "M";
}

// A book without its dates says nothing, rather than "共读时间：至".
QString BookwCell::periodText(const ReadHistoryModel &book)
{
    // Only a book that lacks both dates gives an empty text; with one date missing, the other is
    // still shown and its side stays blank.
    if (book.start_time.isEmpty() && book.end_time.isEmpty())
        return {};
    return formatText("共读时间：%@至%@", book.start_time, book.end_time);
}

// Ending in the plain form clears the ring, count and listener of the book that a reused row
// showed before, so setType() has to follow each setModel(), not precede it.
BookwCell *BookwCell::setModel(const ReadHistoryModel &book)
{
    m_book = book;
    m_cover->setImageUrl(book.book_cover, "common_morenfengmian");
    m_title->setText(book.book_title);
    m_author->setText(formatText("%@ 著", book.author));
    m_period->setText(book.qi);
    m_text->setText(periodText(book));
    // Undoes the lighter grey that a downloaded row gives this label.
    m_text->setTextColor(theme::greyText);
    return setType(Type::Plain);
}

BookwCell *BookwCell::setType(Type type)
{
    m_type = type;
    // Drops the listener of the earlier form first, so that repeated calls don't stack observers
    // and count one finished pack twice.
    m_watch.dropCallbacks();
    removeRing();
    m_count.clear();
    // The button and the period text share the right edge, so exactly one of them is visible.
    m_action->setHidden(type == Type::Plain);
    m_period->setHidden(type != Type::Plain);
    // Must follow the two visibility changes, because the title and author widths are worked out
    // from them.
    layoutSubviews();
    if (type == Type::Plain) {
        m_text->setText(periodText(m_book));
        return this;
    }
    if (type == Type::Downloading) {
        m_action->setImage("discover_cancel_lager");
        m_ring = m_action->add<ProgressLayer>({0, 0, actionSide, actionSide}, actionSide);
        // The list is shown afresh each time a download ends, so the row counts the book's packs, with
        // those that have left the queue done: its ring keeps what has come.
        m_count.begin(packIdsOf(CacheManage::getBookDataForPbid(m_book.pb_id)));
        const QStringList queued = packIdsOf(CacheManage::getDownBookListForPbid(m_book.pb_id));
        // With 10 packs of which 4 are still queued, 6 are taken here, before the ring is first
        // drawn.
        for (const QString &packId : m_count.packIds())
            if (!queued.contains(packId))
                m_count.take(packId);
        m_ring->setProgress(m_count.degrees());
        // Bound to m_watch rather than to the row, so dropping it leaves the row's other
        // callbacks, such as the button's tap, in place.
        NotificationCenter::observe(
            notice::TaskFinishNotification,
            {&m_watch, [this](const Notification &told) { taskFinished(told.userInfo["bag_id"].text()); }});
        return this;
    }
    m_action->setImage("discover_offline_delete");
    const Value collection = CacheManage::getBookDataForPbid(m_book.pb_id);
    // A book without stored collection data keeps the text it already shows.
    if (!collection.isNull()) {
        const int all = int(collection["data"].list().size());
        const int saved = int(CacheManage::getOfflineBookListForPbid(m_book.pb_id)["data"].list().size());
        m_text->setText(savedText(saved, all, CacheManage::getBagListForPbid(m_book.pb_id)));
        m_text->setTextColor(ui::rgb(0x999999));
    }
    return this;
}

// take() changes the count, so it is tested last: it runs only for a downloading row and a pack
// that has left the player's queue.
void BookwCell::taskFinished(const QString &bagId)
{
    // A finished audio download has left its queue; the pack's video may have been what finished.
    if (m_type != Type::Downloading || AudioPlayer::shareInstance().taskArr.contains(bagId) ||
        !m_count.take(bagId))
        return;
    if (m_count.isDone())
        removeRing();
    else if (m_ring)
        m_ring->setProgress(m_count.degrees());
}

void BookwCell::removeRing()
{
    if (m_ring)
        m_ring->removeFromSuperview();
    // Clearing the pointer lets this be called again with no ring, and keeps later progress from
    // reaching a removed one.
    m_ring = nullptr;
}

void BookwCell::cancelDownload()
{
    // The downloads are cancelled before the files go and before clear() empties the count that
    // the cancelling works from. The row still listens for the notice posted at the end, so its
    // count and ring are cleared by then.
    m_count.cancelQueued();
    deleteSavedBook(m_book.pb_id);
    m_count.clear();
    removeRing();
    NotificationCenter::post(notice::TaskFinishNotification);
}

void BookwCell::deleteBook()
{
    // The id is copied because the user confirms later, when the row may already show another
    // book. The host is a guarded pointer for the same reason: the list may be gone by then.
    const QString pbId = m_book.pb_id;
    // The spinner goes on the list that holds the row.
    const QPointer<ui::View> host = superview() ? superview()->superview() : nullptr;
    ui::showActionSheet("删除下载", {ui::cancelAction(),
                                     {"删除",
                                      {this,
                                       [pbId, host] {
                                           hud::showBusy({}, host.data());
                                           deleteSavedBook(pbId);
                                           hud::hideBusy(host.data());
                                           NotificationCenter::post(notice::TaskFinishNotification);
                                       }},
                                      ui::AlertAction::Style::Destructive}});
}

void BookwCell::layoutSubviews()
{
    const double textWidth = width() - textLeft - margin;
    const bool showsPeriod = !m_period->isHidden() && !m_period->text().isEmpty();
    m_period->setLeft(width() - margin - periodWidth);
    m_action->setLeft(width() - margin - actionSide);
    // The period's 70 is taken from the title only when there is a period to show. On a 375-wide
    // row the title gets 375 - 91 - 14 = 270 without one and 200 with one.
    m_title->setWidth(textWidth - (showsPeriod ? periodWidth : 0));
    // The author line runs level with the action button.
    m_author->setWidth(m_action->isHidden() ? textWidth : m_action->left() - actionGap - textLeft);
    m_text->setWidth(textWidth);
}
