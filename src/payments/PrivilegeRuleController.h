// The referral page: how inviting friends unlocks the whole reading list, and how far the user has come.
#pragma once

#include "navigation/BaseController.h"
#include "platform/core/Clock.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

// While it is open it asks every few seconds whether the user has unlocked, and says so once.
class PrivilegeRuleController : public BaseController
{
public:
    PrivilegeRuleController();

    static constexpr double pollSeconds = 3;

protected:
    void viewDidLoad() override;

private:
    void poll();
    void show(const Value &reply);
    void unlocked();

    Timer m_poll;
    bool m_asking = false;
    bool m_unlocked = false;
    ui::ImageView *m_badge = nullptr;
    ui::Label *m_progress = nullptr;
    ui::Label *m_link = nullptr;
};
