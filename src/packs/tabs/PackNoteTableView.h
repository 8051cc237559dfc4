// The notes tab of a pack's page: the circle's list of notes about the pack's book, newest first, as
// cards with their title, text, pictures, forwarded item and counts.
#pragma once

#include "circle/note/NoteListTableView.h"

// A tap on a card opens the note, and one on a topic in its text the topic's page. Comments and likes
// made elsewhere change the counts of the note they name only.
class PackNoteTableView : public NoteListTableView
{
public:
    PackNoteTableView();

    // A pack read on trial opens no note.
    void setIsTryRead(bool tryRead);
};
