// The share sheet of a note, with a second row of what the reader may do with it.
#pragma once

#include "sharing/sheets/ShareSheet.h"

class ShareMenuView : public ShareSheet
{
public:
    enum class Type {
        OwnNote = 0,   // edit 210, delete 220, favourite 230, contribute 240
        OtherNote = 1, // favourite 210, report 220
    };

    // The targets hand `onShare` 1, 2, 0 or 5 and log "Session_NoteShare"; the menu hands `onMenu` its tag.
    ShareMenuView(Type type, Callback<int> onShare, Callback<int> onMenu);

    // The favourite item offers to remove the favourite, or to add it.
    void setCollButtonStatu(bool isCollected);

    static ShareMenuView *showInView(ui::View *view, std::unique_ptr<ShareMenuView> sheet);

private:
    Type m_type;
};

// The menu of each type, with its tags.
QList<ShareTarget> noteMenuItems(ShareMenuView::Type type);
