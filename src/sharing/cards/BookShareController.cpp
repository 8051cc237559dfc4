/*
 * Supplies the book's part of a share card: the id without which nothing is loaded, the request
 * and the layout. The base class decides when these are used. The card shows the title from the
 * reply, while the page title and the shared title use the one that the opener gave.
 */
#include "sharing/cards/BookShareController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sharing/SharingRequests.h"

BookShareController::BookShareController(const route::BookShare &route)
{
    setTitle("分享卡片");
    // Follows setTitle(), so that a route's title replaces the default and an empty one leaves it
    // standing.
    setBook_title(route.title);
    setBook_id(route.id);
}

void BookShareController::setBook_id(const QString &id)
{
    if (id.isEmpty())
        return;
    m_bookId = id;
    // Before the view is loaded, the buttons that load() touches do not exist yet; viewDidLoad()
    // then loads with the id kept here.
    if (isViewLoaded())
        load();
}

void BookShareController::setBook_title(const QString &title)
{
    if (title.isEmpty())
        return;
    m_bookTitle = title;
    setTitle(QString("《%1》").arg(title));
}

void BookShareController::request(ReplyCallback done, FailureCallback failed)
{
    sharingRequests::bookCard(m_bookId, std::move(done), std::move(failed));
}

void BookShareController::fillCard(ui::View &card, const Value &data)
{
    const double width = card.width();
    // Added first, so that the cover lies on top of it: the cover reaches from 24 to 164, inside
    // the band's 196.
    addTopBand(card, std::make_unique<ui::View>(ui::rgb(0xEAF8EF)), 196);
    auto *cover = card.add<ui::ImageView>({(width - 100) / 2, 24, 100, 140});
    cover->setShadow(ui::rgb(0x000000, 0.25), {2, 3}, 6);
    cover->setImageUrl(data["book_cover"].text(), "common_morenfengmian");

    card.add<ui::Label>({20, 204, width - 40, 26}, data["book_title"].text(), ui::boldFont(18),
                        theme::darkText, Qt::AlignHCenter);
    card.add<ui::Label>({20, 232, width - 40, 18}, data["author"].text(), ui::font(13), theme::lightText,
                        Qt::AlignHCenter);

    card.add<ui::ImageView>({20, 262, 28, 28}, "share_card_quote");
    // Ends at 388, just above the code strip, whose line is at 394.
    auto *line = card.add<ui::Label>({30, 292, width - 60, 96}, data["content"].text(), ui::font(15),
                                     theme::darkText, Qt::AlignLeft | Qt::AlignTop);
    line->setNumberOfLines(0);
    addCodeStrip(card, data["share_url"].text(), "扫码一起读这本书");
}

QString BookShareController::shareTitle() const
{
    return m_bookTitle.isEmpty() ? "Tavro共读" : QString("《%1》").arg(m_bookTitle);
}
