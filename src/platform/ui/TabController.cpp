#include "platform/ui/TabController.h"

#include "platform/ui/Window.h"

namespace ui {

NavigationController *TabController::addTab(std::unique_ptr<NavigationController> stack)
{
    NavigationController *tab = m_tabs.emplace_back(stack.release());
    attachChild(tab, this);
    tab->lower();
    showSelected();
    return tab;
}

void TabController::setSelectedIndex(int index)
{
    if (index == m_selected || index < 0 || index >= m_tabs.size())
        return;
    keyWindow().endEditing();
    NavigationController *former = selectedViewController();
    m_selected = index;
    matchAppearance(former);
    showSelected();
}

void TabController::showSelected()
{
    NavigationController *selected = selectedViewController();
    if (!selected)
        return;
    if (m_tabBar)
        selected->showBottomBar(m_tabBar);
    for (NavigationController *tab : std::as_const(m_tabs))
        tab->setVisible(tab == selected);
    matchAppearance(selected);
}

ViewController *TabController::visibleViewController()
{
    const QList<ViewController *> children = childViewControllers();
    if (children.size() > m_tabs.size())
        return children.last()->visibleViewController(); // An overlay.
    return m_tabs.isEmpty() ? this : selectedViewController()->visibleViewController();
}

bool TabController::showsChild(const ViewController *child) const
{
    return child == selectedViewController() || !m_tabs.contains(child);
}

} // namespace ui
