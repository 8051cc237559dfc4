// One comment in a comments table: its author, when it was written, its text, the comment it quotes,
// and for a note or a pack a like button.
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct CommentModel;
class BadgeButton;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class BookMindCell : public ui::View
{
public:
    // "note", "com" or "bp"; the type decides which buttons there are, once.
    explicit BookMindCell(const QString &type);

    BookMindCell *show(const std::shared_ptr<CommentModel> &comment);
    const std::shared_ptr<CommentModel> &comment() const { return m_comment; }
    ui::Button *likeButton() const { return m_like; }

    // The time a comment shows: its own, or a stand-in where the server gave none.
    static QString timeText(const CommentModel &comment);
    // A count as the buttons show it: nothing for none.
    static QString countTitle(const QString &count);

protected:
    void layoutSubviews() override;

private:
    void like();
    void openAuthor();

    QString m_type;
    std::shared_ptr<CommentModel> m_comment;
    std::shared_ptr<CommentModel> m_pendingLike; // Its button waits for the answer.
    ui::ImageView *m_avatar;
    ui::ImageView *m_level;
    ui::Label *m_name;
    ui::Label *m_time;
    ui::Label *m_content;
    ui::View *m_quoteBox;
    ui::Label *m_quote;
    ui::Button *m_replies = nullptr;
    ui::Button *m_like = nullptr;
};
