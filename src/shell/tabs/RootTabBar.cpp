/*
 * Draws the row of tab buttons with an unread badge and keeps the selection in step with the rest
 * of the app. A tap selects its button and posts EventRootTabBar; the same notice posted elsewhere
 * moves the selection here. The badge follows the message database, asked after the first paint
 * and at each push prompt, until RemoveBadgeView hides it.
 */
#include "shell/tabs/RootTabBar.h"

#include "foundation/Notifications.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "services/bridges/PushServer.h"
#include "services/storage/DBManager.h"

namespace {

constexpr const char *tabImages[] = {"dock_book", "dock_discover", "dock_session", "dock_mine"};
constexpr double badgeSize = 8;

} // namespace

RootTabBar::RootTabBar() : View(theme::white)
{
    PushServer::pushServerPromptAdd(this, [this] { hasUnread(); });
    for (int index = 0; index < int(std::size(tabImages)); ++index) {
        const QString name = tabImages[index];
        auto *button = add(std::make_unique<RootTabBarButton>(name + "_normal"));
        button->setImage(name + "_selected", ui::Button::Selected);
        button->setDimsWhenHighlighted(false);
        button->setObjectName(name);
        button->setSelected(index == 0);
        button->onTap({this, [this, index] { clickTabBar(index); }});
        m_buttons << button;
    }
    m_separator = add({}, ui::rgb(0xB2B2B2));
    m_badge = add({}, ui::rgb(0xF74C31));
    m_badge->setCornerRadius(badgeSize / 2, true);
    m_badge->setObjectName("tab_badge");
    // The badge lies over a button, so it lets touches through to the tab below.
    m_badge->setTouches(Touches::Ignores);
    m_badge->setVisible(false);
    // Counting the unread messages opens their database, which the first picture of the tabs can do
    // without: the badge comes a frame later.
    ui::keyWindow().afterFirstPaint({this, [this] { hasUnread(); }});

    NotificationCenter::observe(notice::RemoveBadgeView, {this, [this] { removeBadgeAction(); }});
    NotificationCenter::observe(notice::EventRootTabBar,
                                {this, [this](const Notification &notification) {
                                     // Also runs for the notice that clickTabBar() posts itself.
                                     // It only sets the selection and posts nothing, so the two do
                                     // not call each other in a loop.
                                     changeButtonIndex(notification.object.integer());
                                 }});
}

void RootTabBar::layoutSubviews()
{
    const double each = width() / double(m_buttons.size());
    for (int index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setFrame({each * index, 0, each, height()});
    m_separator->setFrame({0, 0, width(), 0.5});
    // The badge belongs to the third tab, whose centre is at 2.5 widths: in a bar 400 wide each
    // tab has 100, and the badge starts at 255, just right of the centre.
    m_badge->setFrame({each * 2.5 + 5, 5, badgeSize, badgeSize});
}

void RootTabBar::changeButtonIndex(int index)
{
    // Every button is set, so exactly one stays selected; an index outside the row would leave
    // none.
    for (int each = 0; each < m_buttons.size(); ++each)
        m_buttons[each]->setSelected(each == index);
}

void RootTabBar::hasUnread()
{
    m_badge->setVisible(DBManager::shareInstance().isHasUnread());
}

void RootTabBar::removeBadgeAction()
{
    m_badge->setVisible(false);
}

bool RootTabBar::isBadgeShown() const
{
    return !m_badge->isHidden();
}

// A tap on the tab that shows is told too: it takes every tab back to its first screen.
void RootTabBar::clickTabBar(int index)
{
    changeButtonIndex(index);
    NotificationCenter::post(notice::EventRootTabBar, {.object = QString::number(index)});
}
