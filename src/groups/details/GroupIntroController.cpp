/*
 * Shows a notice in a scrolling label that is built empty once, then filled and measured on each
 * appearance, and hands the same record on to the editor.
 */
#include "groups/details/GroupIntroController.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "services/session/SaveInfo.h"

// A route without a group gets an empty record, so m_model is never null.
GroupIntroController::GroupIntroController(const route::GroupNotice &route)
    : m_model(route.group ? route.group : std::make_shared<GroupModel>()), m_isClass(route.isClass)
{
    setTitle(route.isClass ? "班级公告" : "群公告");
}

void GroupIntroController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    // Without the empty check, a record with no owner id would match an empty login id and offer
    // the edit button.
    if (!m_model->admin_user_info.user_id.isEmpty() &&
        m_model->admin_user_info.user_id == SaveInfo::getLoginID())
        initRightNavigationBarWithTitle("编辑");
    auto *scroll = add<ui::ScrollView>(bounds());
    m_notice = scroll->content()->add<ui::Label>({14, 15, width() - 28, 0});
    m_notice->setNumberOfLines(0);
}

// The editor may have changed the notice in the shared record.
void GroupIntroController::viewWillAppear()
{
    BaseController::viewWillAppear();
    ui::StyledText text(m_model->group_desc, {.font = ui::font(15), .color = theme::darkText});
    text.setLineSpacing(6);
    m_notice->setText(text);
    m_notice->setHeight(text.size(width() - 28).height() + 4);
    // The label sits in the scroll view's content, so the scroll view is two levels up.
    if (auto *scroll = dynamic_cast<ui::ScrollView *>(m_notice->superview()->superview()))
        scroll->setContentSize({width(), m_notice->bottom() + 30});
}

void GroupIntroController::rightItemAction()
{
    push(route::EditGroupNotice{.group = m_model});
}
