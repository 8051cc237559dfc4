#include "classtasks/views/TaskEmojiInputView.h"

#include "foundation/Notifications.h"
#include "foundation/records/UserModel.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextEditor.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

TaskEmojiInputView *TaskEmojiInputView::make(ui::View *holder)
{
    auto *composer = holder->add<TaskEmojiInputView>(holder->bounds());
    composer->hide();
    return composer;
}

// The page behind stays as it is: the layer over it is see-through.
TaskEmojiInputView::TaskEmojiInputView() : EmojiInputView(InputViewTypeLive)
{
    setShade(theme::clear);
}

void TaskEmojiInputView::showOver(ui::View *view)
{
    showInView(view);
    textView()->setPlaceholder(m_replyTo ? "@" + m_replyTo->send_name : QString());
}

double TaskEmojiInputView::bgTop() const
{
    return box()->bottom();
}

bool TaskEmojiInputView::handOver(const QString &text)
{
    // Without an answer there is nothing to comment on: the composer only closes.
    return requestWithContent(text) || m_tresId.isEmpty();
}

// A blank text leaves the send button off until the text changes; one over the limit may be sent again
// once shortened.
bool TaskEmojiInputView::requestWithContent(const QString &written)
{
    const QString text = written.trimmed();
    if (text.isEmpty() || m_tresId.isEmpty())
        return false;
    // Each emoji counts the five characters of its token here.
    if (text.size() > limit()) {
        hud::show(formatText("不能超过%@个字", limit()), superview());
        setSendEnabled(true);
        return false;
    }
    Dict parameters{{"tres_id", m_tresId}, {"com_content", text}};
    if (m_replyTo) {
        parameters.insert("pid", m_replyTo->com_id);
        parameters.insert("receive_user", m_replyTo->send_user);
        parameters.insert("receive_name", m_replyTo->send_name);
    }
    // The new comment is announced even when the composer has gone by the time the reply comes.
    NetWorkTools::postRequest("task/rescomment", parameters,
                              {app(), [self = QPointer(this), parameters](const Value &reply) {
                                   auto comment =
                                       std::make_shared<TaskCommentModel>(TaskCommentModel::from(parameters));
                                   const UserModel me = SaveInfo::getLoginModel();
                                   comment->send_name = me.rawName;
                                   comment->send_user = me.user_id;
                                   comment->com_id = reply["comment_id"].text();
                                   Notification notification;
                                   notification.userInfo = Dict{{"tresId", comment->tres_id}};
                                   notification.payload = comment;
                                   NotificationCenter::post(notice::AddTaskCommentNotification, notification);
                                   if (self)
                                       self->clearText();
                               }});
    return true;
}
