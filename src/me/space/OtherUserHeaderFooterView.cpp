/*
 * Builds a profile header 114 high, with two counts around a centre dot and, below a grey band,
 * three tabs with an underline. The views are made once in the constructor; the fill methods
 * change texts and then call layoutSubviews, because positions depend on text widths. m_selected
 * is the state shared by both ways of choosing a tab: a tap goes through eventHandler, which
 * reports it, while changeBottomViewFrame does not. Both rely on setupSelectedButton for the
 * styling and on placeUnderline for the mark below the tab.
 */
#include "me/space/OtherUserHeaderFooterView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double countRow = 54;
constexpr double countHeight = 55;
constexpr double tabTop = 64;
constexpr double tabHeight = 50;
constexpr double tabEdge = 35;
constexpr QColor tabColor = ui::rgb(0x888BA3);
constexpr QColor selectedColor = ui::rgb(0x13BF68);
const char *const tabFormats[] = {"随笔%1", "书单%1", "计划%1"};

} // namespace

OtherUserHeaderFooterView::OtherUserHeaderFooterView() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, height});
    // The dot is the anchor for both counts. On a width of 375 it spans 186.5 to 188.5, so the
    // follow label ends at 166.5 and the fans label starts at 208.5.
    m_dot = add<ui::View>({(W - 2) / 2, 27, 2, 2}, theme::black);
    m_dot->setCornerRadius(1);
    // The counts are 55 high and end on the grey band.
    m_follow = add<ui::Label>({0, countRow - countHeight, m_dot->left() - 20, countHeight}, "关注",
                              ui::font(15), theme::greyText, Qt::AlignRight | Qt::AlignVCenter);
    m_fans = add<ui::Label>({m_dot->right() + 20, countRow - countHeight, 120, countHeight}, "粉丝",
                            ui::font(15), theme::greyText);
    m_medalLine = add<ui::View>({0, 0, 0.5, 15}, theme::lightText);
    m_medal = add<ui::ImageView>(ui::Rect{0, 0, 33, 28});
    m_medal->setContentMode(ui::ImageView::ContentMode::AspectFit);
    // No separator stands beside the fans before a medal has come.
    m_medalLine->setHidden(true);
    m_medal->setHidden(true);
    add<ui::View>({0, countRow, W, 10}, ui::rgb(0xF0F0F0));
    add<ui::View>({0, tabTop, W, 0.5}, theme::line);
    for (int i = 0; i < 3; ++i) {
        auto *button = add<ui::Button>(ui::Rect(), QString(tabFormats[i]).arg(0), ui::font(15), tabColor);
        button->onTap({this, [this, i](QPointF) { eventHandler(i); }});
        m_tabs.append(button);
    }
    m_underline = add<ui::View>({0, 111, 0, 3}, selectedColor);
    add<ui::View>({0, height - 0.5, W, 0.5}, theme::line);
    // Needs the tabs and the underline to exist: it indexes m_tabs, and the layout it triggers
    // returns early without m_underline.
    setupSelectedButton(0);
    layoutSubviews();
}

void OtherUserHeaderFooterView::layoutSubviews()
{
    if (!m_underline) // Still being built.
        return;
    const double W = width();
    for (int i = 0; i < m_tabs.size(); ++i) {
        ui::Button *button = m_tabs[i];
        const double w = button->sizeThatFits().width();
        // The outer tabs keep 35 from the edges and the middle one is centred. With W = 375 and
        // tabs 50 wide, the left edges are 35, 162.5 and 290.
        const double left = i == 0 ? tabEdge : i == 1 ? (W - w) / 2 : W - tabEdge - w;
        button->setFrame({left, tabTop, w, tabHeight});
    }
    // The width follows the text, since the medal line is placed from the label's right edge. The
    // cap stops a long count 19 short of the right edge when the view is as wide as the screen.
    m_fans->setWidth(std::min(m_fans->sizeThatFits().width(), W / 2 - 40));
    const double middle = m_fans->centerY();
    m_medalLine->setFrame({m_fans->right() + 20, middle - 7.5, 0.5, 15});
    m_medal->setFrame({m_medalLine->right() + 15, middle - 14, 33, 28});
    placeUnderline(false);
}

void OtherUserHeaderFooterView::fillViewWithFollowCount(const QString &follows, const QString &fans,
                                                        const QImage &medal)
{
    m_follow->setText("关注" + follows);
    m_fans->setText("粉丝" + fans);
    if (medal.isNull())
        m_medalGone = true;
    else
        m_medal->setImage(medal);
    m_medal->setHidden(m_medalGone);
    m_medalLine->setHidden(m_medalGone);
    layoutSubviews();
}

// The new text may be wider or narrower, so the medal and its line have to be placed again.
void OtherUserHeaderFooterView::changeFansCount(const QString &fans)
{
    m_fans->setText("粉丝" + fans);
    layoutSubviews();
}

void OtherUserHeaderFooterView::fillNoteCount(const QString &notes, const QString &lists,
                                              const QString &plans)
{
    const QString counts[] = {notes, lists, plans};
    for (int i = 0; i < 3; ++i)
        if (!counts[i].isEmpty())
            m_tabs[i]->setTitle(QString(tabFormats[i]).arg(counts[i]));
    layoutSubviews();
}

int OtherUserHeaderFooterView::selectedIndex() const
{
    return int(m_tabs.indexOf(m_selected));
}

void OtherUserHeaderFooterView::changeBottomViewFrame(int index)
{
    // An index out of range keeps the current selection, and the underline is then placed under
    // that tab again.
    if (index >= 0 && index < m_tabs.size())
        setupSelectedButton(index);
    placeUnderline(true);
}

void OtherUserHeaderFooterView::eventHandler(int index)
{
    // Tapping the tab that is already selected reports nothing.
    if (m_tabs.value(index) == m_selected)
        return;
    // Reported before the selection changes, so selectedIndex() still gives the old tab during
    // this call.
    tapped(index);
    setupSelectedButton(index);
    placeUnderline(true);
}

void OtherUserHeaderFooterView::setupSelectedButton(int index)
{
    // The old tab is reset before the new one is styled, so selecting the same tab twice still
    // leaves it large and green. On the first call there is no old tab.
    if (m_selected) {
        m_selected->setFont(ui::font(15));
        m_selected->setTitleColor(tabColor);
    }
    m_selected = m_tabs[index];
    m_selected->setFont(ui::font(16));
    m_selected->setTitleColor(selectedColor);
    // The change between font sizes 15 and 16 alters the widths of the tabs, so their frames are
    // computed again.
    layoutSubviews();
}

void OtherUserHeaderFooterView::placeUnderline(bool animated)
{
    if (!m_selected)
        return;
    // Top 111 plus height 3 gives 114, so the underline sits flush with the bottom of the header.
    const ui::Rect frame{m_selected->left(), 111, m_selected->width(), 3};
    if (animated)
        ui::animate(0.25, [this, frame] { m_underline->setFrame(frame); });
    else
        m_underline->setFrame(frame);
}
