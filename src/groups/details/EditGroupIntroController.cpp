/*
 * Edits a group's notice and publishes it. Each text change enables or disables the publish button
 * through canPublishNotice, and rightItemAction applies the same test again before sending. On
 * success it posts the new text, writes it into the model shared with the route and leaves the
 * page; on failure the editor stays open.
 */
#include "groups/details/EditGroupIntroController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/controls/BaseTextView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "services/network/NetWorkTools.h"

// The size is in UTF-16 units, so most emoji count as 2 or more; 2000 passes and 2001 does not.
// Spaces alone count as text.
bool canPublishNotice(const QString &text)
{
    return !text.isEmpty() && text.size() <= EditGroupIntroController::limit;
}

EditGroupIntroController::EditGroupIntroController(const route::EditGroupNotice &route)
    : m_model(route.group ? route.group : std::make_shared<GroupModel>())
{
    setTitle("群公告");
}

void EditGroupIntroController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    createRightBarWithTitle("发布");
    // The white box is as wide as the screen; the text keeps the page's margin, and a long notice runs
    // behind its count rather than through it.
    add<ui::View>({0, 0, width(), 240}, theme::white);
    m_intro = add<BaseTextView>({9, 0, width() - 18, 240}, ui::font(14));
    m_intro->setObjectName("notice_editor");
    m_intro->setBackgroundColor(theme::white);
    m_intro->numLabel()->setBackgroundColor(theme::white);
    m_intro->setWords(limit);
    m_intro->setText(m_model->group_desc);
    // Added after setText, so filling in the current notice does not go through this handler.
    m_intro->didChange.add({this, [this] { setRightItemEnabled(canPublishNotice(m_intro->text())); }});
}

void EditGroupIntroController::viewDidAppear()
{
    BaseController::viewDidAppear();
    m_intro->beginEditing();
}

void EditGroupIntroController::rightItemAction()
{
    const QString text = m_intro->text();
    if (!canPublishNotice(text) || m_sending)
        return;
    // Cleared in both handlers; until then further taps send nothing.
    m_sending = true;
    // The success handler keeps the text as it was sent, so typing during the request cannot get
    // into the model or the notification.
    NetWorkTools::postForm("group/set", {{"group_id", m_model->group_id}, {"group_desc", text}},
                           {this,
                            [this, text](const Value &) {
                                m_sending = false;
                                NotificationCenter::post(
                                    notice::EditGroupIntroNotification,
                                    {.userInfo = Dict{{"desc", text}, {"groupId", m_model->group_id}}});
                                m_model->group_desc = text;
                                hud::show("编辑成功");
                                pop();
                            }},
                           {this, [this](const RequestFailure &) { m_sending = false; }});
}
