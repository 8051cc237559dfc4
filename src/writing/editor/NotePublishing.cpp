/*
 * Uploads a note with its pictures and handles the reply in a fixed order: the event is counted,
 * the draft removed if allowed, the refresh notice posted, and the caller told last.
 */
#include "writing/editor/NotePublishing.h"

#include "foundation/Notifications.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "services/network/NetWorkTools.h"
#include "writing/draft/NoteDraft.h"

void publishNote(const NoteToPublish &note, Callback<const Value &> published, Callback<> failed)
{
    NetWorkTools::uploadImages("note/save", note.parameters, note.images, "img[]",
                               {app(),
                                [isEdit = note.isEdit, fromPack = note.fromPack,
                                 removesDraft = note.removesDraft, published](const Value &reply) {
                                    Analytics::event(fromPack ? "SubmitNote" : "Home_per_writeSuc");
                                    if (removesDraft)
                                        noteDraft::remove();
                                    // An edit refreshes the detail screen, a new note the list.
                                    NotificationCenter::post(isEdit ? notice::RefreshNoteDetailNotification
                                                                    : notice::RefreshNoteListNotification);
                                    published(reply);
                                }},
                               {app(), [failed] { failed(); }});
}
