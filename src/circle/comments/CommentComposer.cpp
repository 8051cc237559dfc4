#include "circle/comments/CommentComposer.h"

#include "foundation/Notifications.h"
#include "foundation/records/CommentModel.h"
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <QDateTime>

namespace {

// The new comment as the lists show it until they are loaded again.
std::shared_ptr<CommentModel> sentComment(const CommentTarget &target, const QString &text,
                                          const Value &reply)
{
    auto comment = std::make_shared<CommentModel>();
    comment->commentId = reply["cid"].isEmpty() ? reply["data"]["cid"].text() : reply["cid"].text();
    comment->content = text;
    comment->setCreate_time(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    comment->user_data = SaveInfo::getLoginModel();
    comment->comment_type = target.comment ? "1" : "0";
    if (target.comment) {
        comment->reply_user_data = target.comment->user_data;
        if (target.type == "note")
            comment->re_content = target.comment->content;
    }
    comment->comment_count = comment->digg_count = comment->is_digg = "0";
    return comment;
}

void send(const CommentTarget &target, const QString &text)
{
    const bool isReply = target.type == "com";
    Dict parameters;
    if (isReply) {
        parameters = {{"bpc_id", target.forumId}, {"content", text}};
        if (target.comment) {
            parameters.insert("id", target.comment->commentId);
            parameters.insert("receive_user", target.comment->user_data.user_id);
        } else {
            parameters.insert("receive_user", target.receiverId);
        }
    } else {
        parameters = {{"id", target.forumId}, {"type", target.type}, {"content", text}, {"is_zf", "0"}};
        if (target.comment)
            parameters.insert("cid", target.comment->commentId);
    }
    NetWorkTools::postRequest(
        isReply ? "comment/comadd" : "comment/add", parameters,
        {app(), [target, text, isReply](const Value &reply) {
             Notification notification;
             notification.payload = sentComment(target, text, reply);
             notification.userInfo = Dict{{isReply ? "bpc_id" : "note_id", target.forumId}};
             NotificationCenter::post(
                 isReply ? notice::comCommentNotification : notice::CommentAddNotification, notification);
         }});
}

} // namespace

void showCommentComposer(const CommentTarget &target, const ui::View *)
{
    if (target.forumId.isEmpty())
        return;
    const QString title = target.comment ? "回复@" + target.comment->user_data.name() : QString("写评论");
    CustomAlertView::ask(title, "说点什么吧", {app(), [target](const QString &text) {
                                                   if (!text.trimmed().isEmpty())
                                                       send(target, text.trimmed());
                                               }});
}
