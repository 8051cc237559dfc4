// The block under an answer: its likes line, whose names open their readers' pages, and its comments.
// A tap on one's own comment offers to delete it; on another's, it opens a reply.
//
//   "DelTaskCommentNotification" userInfo {"tresId": the answer}, payload the deleted TaskCommentPointer
#pragma once

#include "classtasks/records/ClassTaskModel.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <optional>

namespace ui {
class ImageView;
class Label;
} // namespace ui

class TaskEmojiInputView;

// One row of the block: the likes line or one comment.
class DigComTableViewCell : public ui::View
{
public:
    static constexpr QColor rowColor = ui::rgb(0xF3F3F3);

    DigComTableViewCell();

    void setDiggInfo(const AnswerBlock &block);
    void setComModel(const TaskCommentPointer &comment);

    TavroLabel *likesLab() const { return m_likes; }
    ui::Label *commentLab() const { return m_comment; }
    const TaskCommentPointer &comModel() const { return m_commentModel; }

protected:
    void layoutSubviews() override;

private:
    TavroLabel *m_likes;
    ui::ImageView *m_icon;
    ui::Label *m_comment;
    ui::View *m_line;
    TaskCommentPointer m_commentModel;
};

class DigComTableView : public ui::View
{
public:
    // What the block holds: 0 likes and comments, 1 likes only, 2 comments only, 3 neither.
    static int typeOf(const AnswerBlock &block);

    DigComTableView();

    void setInfo(const std::optional<AnswerBlock> &block);
    int type() const { return m_type; }
    // The rows, the likes line first, each as high as it lays out.
    const QList<DigComTableViewCell *> &rows() const { return m_rows; }
    const QList<double> &rowHeightArr() const { return m_rowHeights; }
    const TaskCommentPointer &selectModel() const { return m_selected; }
    // The composer of the latest reply, until it goes, or null.
    TaskEmojiInputView *replyComposer() const;

    // The distance that the page moves its table by when a reply opens.
    void setScorllDigComBlock(Callback<double> block) { m_scroll = std::move(block); }

    void selectComment(int index);
    void deleteComment(const TaskCommentPointer &comment);

protected:
    void layoutSubviews() override;

private:
    std::optional<AnswerBlock> m_info;
    int m_type = 3;
    QList<TaskCommentPointer> m_comments;
    QList<double> m_rowHeights;
    QList<DigComTableViewCell *> m_rows;
    TaskCommentPointer m_selected;
    Callback<double> m_scroll;
    QPointer<TaskEmojiInputView> m_reply;
};
