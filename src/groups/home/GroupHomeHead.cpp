/*
 * Stacks an optional group header above a bar of two tabs and, if asked for, a filter button. The
 * bar exists from the start, while setGroup adds the header later and makes the view taller. A tap
 * only reports through onTab or onFilter; the selection moves when selectTab is called. Both
 * setGroup and selectTab end in layoutSubviews, which places everything from the header's height
 * and the selected tab.
 */
#include "groups/home/GroupHomeHead.h"

#include "foundation/records/GroupModel.h"
#include "groups/home/GroupSessionHeaderView.h"
#include "platform/ui/Button.h"

GroupHomeHead::GroupHomeHead(const QString &leftTitle, const QString &rightTitle, bool filters)
    : ui::View(theme::background)
{
    m_bar = add<ui::View>(ui::Rect{}, theme::white);
    const auto tab = [this](const QString &title, const QString &name) {
        auto *button = m_bar->add<ui::Button>(ui::Rect{}, title, ui::font(15), theme::greyText);
        button->setTitleColor(theme::green, ui::Button::Selected);
        button->setObjectName(name);
        return button;
    };
    m_newButton = tab(leftTitle, "group_tab_new");
    m_recButton = tab(rightTitle, "group_tab_rec");
    m_newButton->onTap({this, [this](QPointF) { onTab(false); }});
    m_recButton->onTap({this, [this](QPointF) { onTab(true); }});
    // Without filters m_filterButton stays null, and the layout takes that as the sign to split
    // the bar in two.
    if (filters) {
        m_filterButton = m_bar->add<ui::Button>(ui::Rect{}, "筛选", ui::font(15), theme::greyText);
        m_filterButton->setImage("session_select");
        m_filterButton->setImagePlacement(Qt::RightEdge, 4);
        m_filterButton->onTap({this, [this](QPointF) { onFilter(); }});
    }
    m_line = m_bar->add<ui::View>(ui::Rect{}, theme::line);
    m_line->setObjectName("group_tab_line");
    m_selection = m_bar->add<ui::View>(ui::Rect{}, theme::green);
    // Has to come last: it runs the layout, which uses the bar, both tabs, the line and the
    // selection.
    selectTab(false);
}

void GroupHomeHead::setGroup(const std::shared_ptr<GroupModel> &group, bool isClass)
{
    // The old header goes first, so that a second call replaces it instead of stacking another on
    // top.
    if (m_header)
        m_header->removeFromSuperview();
    m_header = add<GroupSessionHeaderView>(ui::Rect{});
    m_header->setIsClass(isClass);
    // Before the view has a width, the text is measured as if it were 375 points wide.
    const double headerHeight =
        GroupSessionHeaderView::heightFor(group->group_desc, width() > 0 ? width() : 375);
    // The layout takes the bar's top from the header's height, so this frame must be set before
    // layoutSubviews runs below.
    m_header->setFrame({0, 0, width(), headerHeight});
    m_header->setModel(group);
    setHeight(headerHeight + barHeight);
    layoutSubviews();
}

void GroupHomeHead::setTabColors(const QColor &normal, const QColor &selected)
{
    for (ui::Button *tab : {m_newButton, m_recButton}) {
        tab->setTitleColor(normal);
        tab->setTitleColor(selected, ui::Button::Selected);
    }
    m_selection->setBackgroundColor(selected);
}

// Doesn't call onTab, so the owner can set the tab from within that callback without a loop.
void GroupHomeHead::selectTab(bool recommended)
{
    m_showsRecommended = recommended;
    m_newButton->setSelected(!recommended);
    m_recButton->setSelected(recommended);
    m_newButton->setFont(recommended ? ui::font(15) : ui::boldFont(15));
    m_recButton->setFont(recommended ? ui::boldFont(15) : ui::font(15));
    layoutSubviews();
}

void GroupHomeHead::layoutSubviews()
{
    const double w = width();
    const double top = m_header ? m_header->height() : 0;
    if (m_header)
        m_header->setFrame({0, 0, w, top});
    m_bar->setFrame({0, top, w, barHeight});
    // On a 360-point bar each button gets 120 points with the filter and 180 without it.
    const double third = m_filterButton ? w / 3 : w / 2;
    m_newButton->setFrame({0, 0, third, barHeight});
    m_recButton->setFrame({third, 0, third, barHeight});
    if (m_filterButton)
        m_filterButton->setFrame({2 * third, 0, third, barHeight});
    m_line->setFrame({0, barHeight - 0.5, w, 0.5});
    // The marker is as wide as a tab and ends at the bar's lower edge, over the dividing line.
    m_selection->setFrame({m_showsRecommended ? third : 0, barHeight - 1.5, third, 1.5});
}
