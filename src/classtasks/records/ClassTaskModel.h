// One member's answer to a class task: text or voice, scores, likes and comments, and the layout of the
// likes-and-comments block under it, worked out once and then changed piece by piece.
#pragma once

#include "classtasks/records/TaskCommentModel.h"
#include "classtasks/views/TavroLabel.h"
#include "foundation/records/UserModel.h"

#include <memory>
#include <optional>

// The likes line and the comments shown under an answer.
struct AnswerBlock {
    // The three parts of the likes line, present while the answer has likes.
    std::optional<ui::StyledText> text;
    QList<LikeArea> ref;
    double lab_height = 0;
    // Present once the answer has had a comment.
    std::optional<QList<TaskCommentPointer>> com;
    double height = 0;
};

struct ClassTaskModel {
    static ClassTaskModel from(const Value &json);

    // The text's width in the answer's cell.
    static constexpr double textInset = 82;

    void setRes_content(const QString &content);
    const QString &res_content() const { return m_content; }
    bool isVoice() const { return m_content.isEmpty(); }
    const ui::StyledText &content_mustr() const { return m_contentText; }
    // Measured at the first read that finds a text, and kept.
    double contentHeight() const;
    // The moment "yyyy-MM-dd HH:mm:ss" as "刚刚", "3分钟前", …; empty for one that does not read.
    void setCreate_time(const QString &time);
    const QString &create_time() const { return m_createTime; }
    // The author, made at the first read.
    const UserModel &user_data() const;
    bool likedByMe() const { return is_digg == "1"; }

    // Builds the block from the likes and comments; stays without one while there are neither.
    void buildBlock(double width);
    // A like or a comment came or went. The changes are false when nothing changed.
    bool addLike(const Value &liker, double width);
    void removeLike(const QString &userId, double width);
    bool addComment(const TaskCommentPointer &comment);
    bool removeComment(const TaskCommentPointer &comment);

    QString forum_id;
    QString user_id;
    QString name;
    QString avatar;
    QString task_id;
    QString group_id;
    QString media;
    QString media_time;
    QString avg_score;
    QString user_score;
    QString is_digg;
    List task_comment;
    List task_res_digg;
    std::optional<AnswerBlock> labList;

private:
    void takeLikes(AnswerBlock &block, double width);

    QString m_content;
    ui::StyledText m_contentText;
    mutable double m_contentHeight = 0;
    QString m_createTime;
    mutable std::optional<UserModel> m_user;
};

using AnswerPointer = std::shared_ptr<ClassTaskModel>;
