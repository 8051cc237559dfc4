// The bar under the four tabs: one picture button a tab, and a red dot over the circle tab while the
// inbox holds something unread.
#pragma once

#include "platform/ui/Button.h"

// A button that shows no pressed state, so that a tab changes only by being chosen.
class RootTabBarButton : public ui::Button
{
public:
    using Button::Button;
    void setHighlighted(bool) override {}
};

class RootTabBar : public ui::View
{
public:
    static constexpr int tagBase = 1000;

    RootTabBar();

    // Selects the button of that tab alone.
    void changeButtonIndex(int index);
    // Shows the dot exactly when the inbox holds an unread row.
    void hasUnread();
    void removeBadgeAction();

    QList<RootTabBarButton *> buttons() const { return m_buttons; }
    bool isBadgeShown() const;

protected:
    void layoutSubviews() override;

private:
    void clickTabBar(int index);

    QList<RootTabBarButton *> m_buttons;
    ui::View *m_separator = nullptr;
    ui::View *m_badge = nullptr;
};
