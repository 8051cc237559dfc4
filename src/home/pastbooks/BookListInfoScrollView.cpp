/*
 * Lays out two screen-wide pages once, in the constructor, and fills them from a record in
 * setModel. The first page has the cover with the lines under it, and the second the introduction,
 * cut to the height left in the pager.
 */
#include "home/pastbooks/BookListInfoScrollView.h"

#include "foundation/text/TextStyles.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

BookListInfoScrollView::BookListInfoScrollView(int infoType) : m_type(infoType)
{
    const double W = ui::screenWidth;
    setBackgroundColor(theme::white);
    setContentSize({2 * W, pagerHeight});
    setPagingEnabled(true);
    setBounces(false);
    setShowsScrollIndicator(false);
    ui::View *pages = content();

    auto *badge = pages->add<ui::ImageView>({0, 10, 45, 22}, "discover_reading_tag");
    badge->add<ui::Label>(badge->bounds(), "在读", ui::font(12), theme::white, Qt::AlignCenter);
    m_cover = pages->add<ui::ImageView>({(W - 70) / 2, 35, 70, 90});
    m_cover->setShadow(ui::rgb(0x999999, 0.6), {3, 3}, 3);
    m_name = pages->add<ui::Label>({(W - 300) / 2, m_cover->bottom() + 15, 300, 20}, QString(), ui::font(15),
                                   theme::darkText, Qt::AlignCenter);
    m_author = pages->add<ui::Label>({(W - 300) / 2, m_name->bottom() + 10, 300, 15}, QString(), ui::font(12),
                                     theme::greyText, Qt::AlignCenter);
    // The line of the co-reading time stays empty in the form that this screen shows.
    m_time = pages->add<ui::Label>({(W - 300) / 2, m_author->bottom() + 10, 300, 15}, QString(), ui::font(12),
                                   theme::lightText, Qt::AlignCenter);

    pages
        ->add<ui::Label>({W + (W - 60) / 2, 20, 60, 15}, "图书简介", ui::font(13), theme::lightText,
                         Qt::AlignCenter)
        ->setBackgroundColor(theme::white);
    // Lowered behind the heading, whose white background breaks the line: 90 wide against 60, it
    // shows 15 on either side.
    pages->add<ui::View>({W + (W - 90) / 2, 27, 90, 1}, theme::line)->lower();
    m_intro = pages->add<ui::Label>({W + 25, 50, W - 50, 0}, QString(), ui::font(14), theme::darkText);
    m_intro->setNumberOfLines(0);
    setFrame({0, 0, W, pagerHeight});
}

void BookListInfoScrollView::setModel(const ReadHistoryModel &book)
{
    // Compares id and title only, so a record that differs just in its other fields counts as
    // already shown.
    if (m_book && m_book->pb_id == book.pb_id && m_book->book_title == book.book_title)
        return;
    // Works on a copy, so the title that stands in for a missing introduction reaches model() but
    // not the caller's record.
    ReadHistoryModel shown = book;
    const bool hasIntro = !shown.comment.isEmpty();
    if (!hasIntro)
        shown.comment = shown.book_title;
    m_book = shown;
    m_cover->setImageUrl(shown.book_cover);
    m_name->setText(shown.book_title);
    m_author->setText(shown.author);
    if (m_type == 1)
        m_time->setText(QString("共读时间：%1 - %2 %3").arg(shown.start_time, shown.end_time, shown.qi));
    const double W = ui::screenWidth;
    const ui::StyledText intro = paragraphText(shown.comment, 14, theme::darkText, 5);
    m_intro->setText(intro);
    // A real introduction reads from the left; the title standing in for one is centred.
    m_intro->setAlignment(hasIntro ? Qt::AlignLeft : Qt::AlignHCenter);
    // The label starts at 50, so at most 160 is left: a text of 60 gives 70, and one of 200 is cut
    // to 160.
    m_intro->setHeight(std::min(intro.size(W - 50).height() + 10, pagerHeight - 50));
}
