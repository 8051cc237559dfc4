/*
 * Lays out a bar whose three optional items share one path: each setter calls replace(), which
 * swaps the view and runs layoutSubviews() again. The title label stays in the bar throughout and
 * is only hidden while a title view stands in for it.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Label.h"

namespace ui {

namespace {

constexpr double edgeMargin = 16;
constexpr double itemHeight = navigationBarHeight - statusBarHeight;

} // namespace

NavigationBar::NavigationBar()
    : View(theme::bar), m_title(add<Label>({}, QString(), ui::font(17), theme::darkText, Qt::AlignHCenter)),
      m_hairline(add({}, rgb(0xD9D9D9)))
{
    setFrame({0, 0, screenWidth, navigationBarHeight});
}

void NavigationBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

void NavigationBar::setHairlineHidden(bool hidden)
{
    m_hairline->setHidden(hidden);
}

View *NavigationBar::replace(View *&slot, std::unique_ptr<View> item)
{
    if (slot)
        slot->removeFromSuperview();
    slot = item ? add(std::move(item)) : nullptr;
    layoutSubviews();
    return slot;
}

void NavigationBar::layoutSubviews()
{
    const double middle = statusBarHeight + itemHeight / 2;
    double widestItem = 0;
    if (m_left) {
        m_left->setCenter({edgeMargin + m_left->width() / 2, middle});
        widestItem = m_left->width();
    }
    if (m_right) {
        m_right->setCenter({width() - edgeMargin - m_right->width() / 2, middle});
        widestItem = std::max(widestItem, m_right->width());
    }
    if (m_titleView)
        m_titleView->setCenter({width() / 2, middle});

    // The wider item sets the margin on both sides, which keeps the title centred on the bar: with
    // items 40 and 24 wide it is 60, leaving 255 of 375 points.
    const double margin = edgeMargin + widestItem + 4;
    m_title->setFrame({margin, statusBarHeight, width() - 2 * margin, itemHeight});
    m_title->setHidden(m_titleView != nullptr);
    m_hairline->setFrame({0, height() - hairline, width(), hairline});
}

} // namespace ui
