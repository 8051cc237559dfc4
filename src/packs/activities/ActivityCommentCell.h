// One reader's comment on a pack activity: avatar, name, age, text and a like button. A vote's or a
// PK's comment leads its text with a tag of the commenter's option; a notice's shows the level badge.
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct PrivateCommentModel;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class ActivityCommentCell : public ui::View
{
public:
    explicit ActivityCommentCell(bool isNotice);

    ActivityCommentCell *show(const std::shared_ptr<PrivateCommentModel> &comment);
    const std::shared_ptr<PrivateCommentModel> &comment() const { return m_comment; }
    // Called when the avatar is tapped.
    void setToOtherUserBlock(Callback<> block) { m_toOtherUser = std::move(block); }

    ui::Button *likeButton() const { return m_like; }
    ui::Label *tagLabel() const { return m_tag; }
    ui::Label *contentLabel() const { return m_content; }
    ui::ImageView *avatarView() const { return m_avatar; }

    // The width of an option's tag: its name in the tag's font, plus 8.
    static double tagWidth(const QString &name);

protected:
    void layoutSubviews() override;

private:
    void like();
    void showLike(const PrivateCommentModel &comment);

    bool m_notice;
    std::shared_ptr<PrivateCommentModel> m_comment;
    Callback<> m_toOtherUser;
    ui::ImageView *m_avatar;
    ui::ImageView *m_level = nullptr;
    ui::Label *m_name;
    ui::Label *m_time;
    ui::Label *m_content;
    ui::Label *m_tag = nullptr;
    ui::Button *m_like;
};
