/*
 * Sets the shared note list to its pack kind and turns the trial flag into the refusal text that
 * the base list holds.
 */
#include "packs/tabs/PackNoteTableView.h"

PackNoteTableView::PackNoteTableView() : NoteListTableView(NoteListTableView::Pack)
{
    setBackgroundColor(theme::white);
}

void PackNoteTableView::setIsTryRead(bool tryRead)
{
    setRefusal(tryRead ? "您还未加入该共读计划" : QString());
}
