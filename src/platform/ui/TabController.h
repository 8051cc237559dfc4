// Navigation stacks side by side, of which one shows, above a bar that pushed screens cover.
#pragma once

#include "platform/ui/NavigationController.h"

namespace ui {

// A tab loads when it is first selected.
class TabController : public ViewController
{
public:
    NavigationController *addTab(std::unique_ptr<NavigationController> stack);
    QList<NavigationController *> tabs() const { return m_tabs; }

    // The bar is 49 points high; it calls setSelectedIndex() itself.
    template <class T>
    T *setTabBar(std::unique_ptr<T> bar)
    {
        T *added = add(std::move(bar));
        m_tabBar = added;
        showSelected();
        return added;
    }

    int selectedIndex() const { return m_selected; }
    NavigationController *selectedViewController() const { return m_tabs.value(m_selected); }
    // An index that no tab has changes nothing.
    void setSelectedIndex(int index);

    ViewController *visibleViewController() override;

protected:
    bool showsChild(const ViewController *child) const override;

private:
    void showSelected();

    QList<NavigationController *> m_tabs;
    View *m_tabBar = nullptr;
    int m_selected = 0;
};

} // namespace ui
