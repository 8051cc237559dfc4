// The cell of every list of notes: author, title, the text folded to 101 points, pictures, the card of
// a forwarded item, a tip for pinned, featured and hot notes, and the bar of likes and comments.
#pragma once

#include "circle/note/NoteActions.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Button;
class Label;
class TextLayout;
} // namespace ui

class BookInternalView;
class ShowImgView;
class TRCellBottomView;
class UserHeadView;

// The title and the text are painted by the cell from layouts made once for each note shown; their
// heights come from the note, which measures itself once.
class TavroCell : public ui::View
{
public:
    enum Type {
        Feed = 0,     // author head on top
        GroupManager, // the same with the manage button, for a group's managers
        OwnNotes,     // a date column in place of the author head
        PackNotes,    // a card under a pack: no head, and the counts as text at the foot
    };
    static constexpr double textCap = 101;

    explicit TavroCell(Type type = Feed);
    ~TavroCell() override;

    // Lays the cell out for the note; the same note again changes nothing.
    void setModel(const NotePointer &note);
    const NotePointer &model() const { return m_note; }
    Type cellType() const { return m_type; }

    // Runs before each action of the bar and when the manage menu opens: a list marks its row so.
    void setClickMoreBlock(Callback<> block);
    // A tap anywhere but on a topic or a control opens the note: the list says how.
    void setSelectBlock(Callback<> block) { m_select = std::move(block); }
    void setGroupId(const QString &groupId) { m_groupId = groupId; }
    // Room left grey above the note, for lists that set their notes apart.
    void setTopBand(double height);

    TRCellBottomView *bottomView() const { return m_bar; }
    UserHeadView *headView() const { return m_head; }
    // Where the title and the text are painted; empty when there is none.
    ui::Rect titleRect() const { return m_titleRect; }
    ui::Rect textRect() const { return m_textRect; }
    bool isTextFolded() const;

    // What no menu offers yet: deleting one's own note and reporting one.
    void deleteAction();
    void reportAction();

    QString shownText() const override;
    void setHighlighted(bool highlighted) override;

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter) override;

private:
    void layoutNote();
    void refreshTipLabel();
    void openTopic(const QString &topic);
    void manage();

    Type m_type;
    double m_band = 0;
    NotePointer m_note;
    QString m_groupId;
    Callback<> m_clickMore;
    Callback<> m_select;
    UserHeadView *m_head = nullptr;
    ui::Label *m_tip = nullptr;
    ui::Button *m_manage = nullptr;
    ui::Label *m_date = nullptr;
    ShowImgView *m_grid;
    BookInternalView *m_card;
    TRCellBottomView *m_bar;
    View *m_cover;
    std::unique_ptr<ui::TextLayout> m_titleLayout;
    std::unique_ptr<ui::TextLayout> m_textLayout;
    ui::Rect m_titleRect;
    ui::Rect m_textRect;
};
