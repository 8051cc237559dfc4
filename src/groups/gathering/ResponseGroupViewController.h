// "响应群组": another user's group that gathers its first five members. The user responds or withdraws;
// the fifth response makes the group active and opens its home page.
#pragma once

#include "foundation/records/GroupModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class ResponseLayer;

namespace ui {
class Button;
class Label;
class ScrollView;
} // namespace ui

class ResponseGroupViewController : public BaseController
{
public:
    static constexpr int responders = 5;

    explicit ResponseGroupViewController(const route::GroupRespond &route);

    ResponseLayer *responseLayer() const { return m_responseLayer; }
    ui::Label *proLab() const { return m_proLab; }
    ui::Button *responseButton() const { return m_button; }
    bool isSending() const { return m_sending; }

    void responseBtnAction();

protected:
    void viewDidLoad() override;

private:
    void createView();
    void respond();
    void withdraw();
    void showCount(int count, bool responded);

    route::GroupRespond m_route;
    std::shared_ptr<GroupModel> m_model;
    ui::ScrollView *m_scroll = nullptr;
    ResponseLayer *m_responseLayer = nullptr;
    ui::Label *m_proLab = nullptr;
    ui::Button *m_button = nullptr;
    bool m_sending = false; // A response or a withdrawal is on its way: taps wait for it.
};
