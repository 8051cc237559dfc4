// The bar at the foot of a note: its book, and the comment, like and forward buttons with their counts.
#pragma once

#include "circle/note/NoteActions.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
} // namespace ui

// It edits the note that it is given, which is the list's own record. A like shows at once, before
// the server answers, and the like button takes no taps until the request has ended.
class TRCellBottomView : public ui::View
{
public:
    static constexpr double height = 45;

    enum class Look {
        Buttons, // the book, and buttons that comment, like and forward
        Counts,  // "n 赞同 | n 评论" in small grey text, taking no taps
    };

    // `type` is what is liked, sent as "type" with "digg/add": "note" for notes.
    explicit TRCellBottomView(const QString &type = "note", Look look = Look::Buttons);

    void setModel(const NotePointer &note);
    const NotePointer &model() const { return m_note; }
    // The like button is selected when the note is liked; each title is empty for "0".
    void setDigg_count(const QString &count);
    void setCom_count(const QString &count);
    void setDiggType(bool liked);

    // The row of the note in its list.
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    // Runs before every button's action.
    void setBottomClickBlock(Callback<> block) { m_clickBlock = std::move(block); }

    ui::Button *likeButton() const { return m_like; }
    ui::Button *commentButton() const { return m_comment; }
    ui::Label *bookLabel() const { return m_book; }
    // The two counts of the Counts look, else null.
    ui::Label *likeCountLabel() const { return m_likeCount; }

private:
    void tapped(int tag);
    void like();
    void comment();

    QString m_type;
    Look m_look;
    NotePointer m_note;
    int m_index = 0;
    Callback<> m_clickBlock;
    ui::Label *m_book;
    ui::Button *m_comment;
    ui::Button *m_like;
    ui::Button *m_forward;
    ui::Label *m_likeCount = nullptr;
    ui::Label *m_commentCount = nullptr;
};
