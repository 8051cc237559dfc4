// The composer of a comment on an answer, or of a reply to one of its comments: the shared composer,
// sending by "task/rescomment" and announcing the new comment to the answer's cell.
//
//   "AddTaskCommentNotification" userInfo {"tresId": the answer}, payload the new TaskCommentPointer
#pragma once

#include "circle/composer/EmojiInputView.h"
#include "classtasks/records/TaskCommentModel.h"

class TaskEmojiInputView : public EmojiInputView
{
public:
    // Made hidden in `holder`, which owns it.
    static TaskEmojiInputView *make(ui::View *holder);
    TaskEmojiInputView();

    void setTres_id(const QString &id) { m_tresId = id; }
    const QString &tresId() const { return m_tresId; }
    // The comment replied to, or null for a comment on the answer itself.
    void setReplyTo(TaskCommentPointer comment) { m_replyTo = std::move(comment); }
    const TaskCommentPointer &replyTo() const { return m_replyTo; }

    // Shows it over the view, with "@name" for a reply.
    void showOver(ui::View *view);
    // The bottom of the box: the top of whichever keyboard is up.
    double bgTop() const;

    // What the send button hands over, emoji as their tokens. Whether it was sent: a blank text is not,
    // nor one over the limit, which says so.
    bool requestWithContent(const QString &written);

protected:
    // The composer stays open with a text that was not sent.
    bool handOver(const QString &text) override;

private:
    QString m_tresId;
    TaskCommentPointer m_replyTo;
};
