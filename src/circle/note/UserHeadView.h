// The author of a note at its head: avatar with level, name, time, private mark and read count.
#pragma once

#include "circle/note/NoteActions.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

// 40 points high. A tap on the avatar or the name opens the author's page, except on a page that is
// about one user already.
class UserHeadView : public ui::View
{
public:
    static constexpr double height = 40;

    UserHeadView();

    void setModel(const NotePointer &note);
    const NotePointer &model() const { return m_note; }
    void setShowReadCount(bool shows);

    // Opens the author's page; screens may call it from a tap of their own.
    void touchHeadViewAction();

    ui::Label *nameLabel() const { return m_name; }
    ui::Label *readCountLabel() const { return m_readCount; }

protected:
    void layoutSubviews() override;

private:
    void placeTexts();

    NotePointer m_note;
    bool m_showsReadCount = false;
    ui::ImageView *m_avatar;
    ui::ImageView *m_level;
    ui::Label *m_name;
    ui::Label *m_time;
    ui::Label *m_private;
    ui::Label *m_readCount;
    ui::View *m_tapArea;
};
