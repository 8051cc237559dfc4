// The bar at the bottom of a note's, a comment's or a book pack's page: write a comment, the count of
// comments, like (keep, for a pack) and share.
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct QuestionModel;
class BadgeButton;

namespace ui {
class Button;
}

class OperationBar : public ui::View
{
public:
    enum class Mode { Note, Comment, Pack };
    // 0 for the write field, 1 for the comment count.
    using Pressed = Callback<int>;

    OperationBar(Mode mode, Pressed pressed);

    // The record shared with the page: the note, the comment, or the pack with its id in forum_id.
    void setQuestionModel(std::shared_ptr<QuestionModel> record);
    const std::shared_ptr<QuestionModel> &questionModel() const { return m_record; }

    // For the pack's share.
    void setShareUrl(const QString &url) { m_shareUrl = url; }
    void setWeekTitle(const QString &title) { m_weekTitle = title; }
    void setTitle(const QString &title) { m_title = title; }
    void setShareImage(const QString &url) { m_shareImage = url; }
    void setPackType(unsigned type) { m_packType = type; }

    BadgeButton *commentButton() const { return m_comments; }
    BadgeButton *likeButton() const { return m_like; }
    BadgeButton *shareButton() const { return m_share; }
    ui::Button *writeButton() const { return m_write; }

    // The pack's share: also what the pack page's preview offers.
    void BottomShareClickAction();

private:
    void showRecord();
    void showCommentCount();
    void likeNote();
    void likeComment();
    void keepPack();
    void share();

    Mode m_mode;
    Pressed m_pressed;
    std::shared_ptr<QuestionModel> m_record;
    QString m_shareUrl;
    QString m_weekTitle;
    QString m_title;
    QString m_shareImage;
    unsigned m_packType = 0;
    ui::Button *m_write;
    BadgeButton *m_comments;
    BadgeButton *m_like;
    BadgeButton *m_share;
};
