// The row under a note with its like count and the newest likers, which opens the list of all of them.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
}

class NoteDiggView : public ui::View
{
public:
    NoteDiggView();
    void setCount(const QString &count);
    void setUserDatas(const List &likers);
    void setNoteId(const QString &noteId) { m_noteId = noteId; }
    const List &userDatas() const { return m_likers; }
    QString countText() const;
    int shownAvatars() const { return int(m_avatars->subviews().size()); }

    // How many avatars fit on a screen of that width, and where the i-th of n stands.
    static int avatarsShown(qsizetype likers, double screenWidth);
    static double avatarLeft(int index, int shown, double screenWidth);

private:
    ui::Label *m_count;
    ui::View *m_avatars;
    List m_likers;
    QString m_noteId;
};
