/*
 * Joins a row of tabs to a scroller of pages laid side by side, each as wide as the view. A choice
 * by tap or by selectPage() goes from the tabs to m_current and then to the scroller; a swipe goes
 * the other way, from the scroller through cameToRest() and settle() to m_current and the tabs.
 * TabButtons shows a row of titled buttons with a line under the selected one and reports taps
 * through `tapped`.
 */
#include "platform/ui/PagedTabs.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"

#include <cmath>

namespace ui {

// The row

TabButtons::TabButtons(const QStringList &titles, const Style &style) : View(style.background), m_style(style)
{
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = add<Button>(Rect{}, titles[i], i == 0 ? style.selectedFont : style.font, style.color);
        button->setBackgroundColor(style.background);
        button->setTitleColor(style.selectedColor, Button::Selected);
        button->setSelected(i == 0);
        button->onTap({this, [this, i] {
                           if (i == m_selected)
                               return;
                           showSelected(i);
                           tapped(i);
                       }});
        m_buttons.append(button);
    }
    if (style.hairline.alpha() > 0)
        m_hairline = add<View>(Rect{}, style.hairline);
    m_underline = add<View>(Rect{}, style.underlineColor);
    m_underline->setTouches(Touches::Ignores);
}

// Without a set width the buttons share the row: 3 in 375 points start at 0, 125 and 250. Packed
// ones follow on from the edge. Otherwise equal gaps lie before, between and after them: 3 of 80
// in 320 with an edge of 10 leave gaps of 15 and start at 25, 120 and 215.
double TabButtons::buttonLeft(const Style &style, double width, int n, int i)
{
    if (n <= 0)
        return 0;
    if (style.buttonWidth <= 0)
        return i * width / n;
    if (style.packed)
        return style.edge + i * style.buttonWidth;
    const double gap = (width - 2 * style.edge - style.buttonWidth * n) / (n + 1);
    return style.edge + gap + i * (gap + style.buttonWidth);
}

void TabButtons::layoutSubviews()
{
    const int n = count();
    const double buttonWidth = m_style.buttonWidth > 0 ? m_style.buttonWidth : (n ? width() / n : 0);
    for (int i = 0; i < n; ++i)
        m_buttons[i]->setFrame({buttonLeft(m_style, width(), n, i), 0, buttonWidth, height()});
    if (m_hairline)
        m_hairline->setFrame({0, height() - 0.5, width(), 0.5});
    // Comes after the buttons have their frames, from which the underline takes its place.
    placeUnderline(false);
}

void TabButtons::showSelected(int index)
{
    if (index == m_selected || index < 0 || index >= count())
        return;
    m_buttons[m_selected]->setSelected(false);
    m_buttons[m_selected]->setFont(m_style.font);
    m_buttons[index]->setSelected(true);
    m_buttons[index]->setFont(m_style.selectedFont);
    m_selected = index;
    placeUnderline(true);
}

void TabButtons::placeUnderline(bool animated)
{
    const Button *button = m_buttons.value(m_selected);
    if (!button)
        return;
    const double lineWidth = m_style.underline.width() > 0 ? m_style.underline.width() : button->width();
    const Rect frame{button->centerX() - lineWidth / 2, height() - m_style.underline.height(), lineWidth,
                     m_style.underline.height()};
    if (animated)
        animate(0.25, [this, frame] { m_underline->setFrame(frame); });
    else
        m_underline->setFrame(frame);
}

// The pages

PagedTabs::PagedTabs()
{
    m_scroller = add<ScrollView>(Rect{});
    m_scroller->setPagingEnabled(true);
    m_scroller->setBounces(false);
    m_scroller->setShowsScrollIndicator(false);
    m_scroller->didScroll.add({this, &PagedTabs::scrolled});
    m_scroller->didEndScrolling.add({this, &PagedTabs::cameToRest});
}

void PagedTabs::setTabs(TabRow *tabs)
{
    m_tabs = tabs;
    if (m_tabs) {
        m_tabs->tapped = {this, &PagedTabs::tabTapped};
        m_tabs->showSelected(m_current);
    }
}

View *PagedTabs::addPage(std::unique_ptr<View> page)
{
    View *added = m_scroller->content()->add(std::move(page));
    m_pages.append(added);
    layoutSubviews();
    return added;
}

void PagedTabs::layoutSubviews()
{
    m_scroller->setFrame(bounds());
    m_scroller->setContentSize({width() * pageCount(), height()});
    for (int i = 0; i < pageCount(); ++i)
        m_pages[i]->setFrame({width() * i, 0, width(), height()});
    // Puts the current page back in view after a change of size, but does not pull the pages away
    // from a finger or a running swipe.
    if (!m_scroller->isDragging() && !m_scroller->isDecelerating())
        m_scroller->setContentOffset({width() * m_current, 0});
}

void PagedTabs::selectPage(int index, bool animated)
{
    if (index < 0 || index >= pageCount())
        return;
    if (m_tabs)
        m_tabs->showSelected(index);
    const bool changed = index != m_current;
    // Set before the scroller moves, so that scrolled() finds the page already current and
    // settle() does not report it a second time.
    m_current = index;
    if (std::abs(m_scroller->contentOffset().x() - width() * index) > 0.5) {
        // Set only when there is a way to go, as cameToRest() is what clears it after the move.
        m_turning = animated;
        m_scroller->setContentOffset({width() * index, 0}, animated);
    }
    if (changed)
        didSettleOnPage(index);
}

void PagedTabs::tabTapped(int index)
{
    didTapTab(index);
    selectPage(index, m_animatesTaps);
}

// A move that is no drag and ends on a page, such as a move of the offset by the screen, settles there.
void PagedTabs::scrolled()
{
    if (width() <= 0)
        return;
    const double position = m_scroller->contentOffset().x() / width();
    if (m_tabs)
        m_tabs->followPages(position);
    // Pages that a swipe or an animated turn merely passes are not settled on; cameToRest() does
    // that at the end.
    if (m_turning || m_scroller->isDragging() || m_scroller->isDecelerating())
        return;
    const double nearest = std::round(position);
    if (std::abs(position - nearest) < 1e-6)
        settle(int(nearest));
}

void PagedTabs::cameToRest()
{
    m_turning = false;
    // Takes the nearest page: an offset of 560 at a width of 375 is 1.49, so page 1.
    if (width() > 0)
        settle(int(std::lround(m_scroller->contentOffset().x() / width())));
}

void PagedTabs::settle(int index)
{
    index = std::clamp(index, 0, std::max(pageCount() - 1, 0));
    // A page that is current already is not reported again.
    if (index == m_current || pageCount() == 0)
        return;
    m_current = index;
    if (m_tabs)
        m_tabs->showSelected(index);
    didSettleOnPage(index);
}

} // namespace ui
