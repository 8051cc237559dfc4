/*
 * Lays out the feed titles in a row and keeps the chosen title, the scroll offset and the green
 * line in step. A tap goes through selectIndex, which updates the row and then reports the tap;
 * showSelected makes the same change without reporting. While pages are dragged, followPages moves
 * only the line, and the selection waits for showSelected.
 */
#include "circle/feed/TavroSegmentView.h"

#include "platform/ui/Button.h"
#include "platform/ui/StyledText.h"

#include <cmath>

TavroSegmentView::TavroSegmentView(const List &titles)
{
    setBackgroundColor(theme::white);
    setShowsScrollIndicator(false);
    double x = 20;
    for (int i = 0; i < titles.size(); ++i) {
        const QString title = titles[i]["title"].text();
        // Text counts for at most 200 points, plus 10 to spare. A title 32 wide gets a 42 point
        // button at x = 20, and the next starts at 82.
        const double width = std::min(ui::textSize(title, ui::font(16)).width(), 200.0) + 10;
        auto *button =
            content()->add<ui::Button>({x, 0, width, height}, title, ui::font(16), ui::rgb(0x666666));
        button->setBackgroundColor(theme::white);
        button->setTitleColor(theme::green, ui::Button::Selected);
        button->setObjectName(QString("feed_%1").arg(i));
        button->onTap({this, [this, i] { selectIndex(i); }});
        m_buttons.append(button);
        x += width + 20;
    }
    m_titlesWidth = x;
    setContentSize({x, height});
    // The green line lies over the grey one; a line laid over the bar would hide the chosen title's,
    // since both cover the bar's last row of pixels.
    m_rule = content()->add<View>({0, 43.5, x, 0.5}, theme::line);
    m_line = content()->add<View>({0, 42.5, 0, 1.5}, theme::green);
    if (!m_buttons.isEmpty()) {
        m_buttons[0]->setSelected(true);
        m_buttons[0]->setFont(ui::boldFont(17));
        placeLine(0);
    }
}

void TavroSegmentView::selectIndex(int index)
{
    if (index == m_current || index < 0 || index >= m_buttons.size())
        return;
    // showSelected changes m_current, so both methods test the index against it before this call.
    showSelected(index);
    tapped(index);
}

void TavroSegmentView::showSelected(int index)
{
    if (index == m_current || index < 0 || index >= m_buttons.size())
        return;
    m_buttons[m_current]->setSelected(false);
    m_buttons[m_current]->setFont(ui::font(16));
    m_buttons[index]->setSelected(true);
    m_buttons[index]->setFont(ui::boldFont(17));
    m_current = index;
    const double contentWidth = contentSize().width();
    // Centres the title within the scroll range. With a 300 point view and 500 of content, a
    // centre at 250 gives offset 100, while one at 450 would give 300 and is held to 200.
    double offset = std::max(m_buttons[index]->centerX() - width() / 2, 0.0);
    if (contentWidth > width())
        offset = std::min(offset, contentWidth - width());
    else
        offset = 0;
    setContentOffset({offset, 0}, true);
    placeLine(index);
}

void TavroSegmentView::followPages(double position)
{
    // Position 1.25 means page 1 with a quarter of the way to page 2 gone.
    const int page = int(std::floor(position));
    const double fraction = position - page;
    // A whole position uses one title alone, because the last page has no next title to measure
    // against.
    if (fraction > 0)
        adjustUIWithProgress(fraction, page, page + 1);
    else
        placeLine(page);
}

void TavroSegmentView::adjustUIWithProgress(double progress, int oldIndex, int currentIndex)
{
    const ui::Button *a = m_buttons.value(oldIndex);
    const ui::Button *b = m_buttons.value(currentIndex);
    // Dragging past either end names a title that doesn't exist; the line then stays where it is.
    if (!a || !b)
        return;
    // From a left edge of 20 to one of 82, progress 0.25 puts the line at 35.5.
    m_line->setLeft(a->left() + (b->left() - a->left()) * progress);
    m_line->setWidth(a->width() + (b->width() - a->width()) * progress);
}

void TavroSegmentView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Few titles may not fill the row, so the content is widened to it and the grey line still
    // reaches across.
    const double contentWidth = std::max(m_titlesWidth, width());
    setContentSize({contentWidth, height});
    m_rule->setWidth(contentWidth);
}

void TavroSegmentView::placeLine(int index)
{
    // With both ends the same title, the line takes exactly that title's left edge and width.
    adjustUIWithProgress(1, index, index);
}
