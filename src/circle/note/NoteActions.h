// What a note's like and forward buttons do, and the events that keep every list of notes in step.
#pragma once

#include "foundation/records/QuestionModel.h"
#include "platform/core/Callback.h"

#include <memory>

struct Notification;

namespace ui {
class View;
}

// A list and the pages opened from it edit one record.
using NotePointer = std::shared_ptr<QuestionModel>;

// The events about notes, all posted without an object; each names its note:
//
//   DiggNotification           {"count", "is_digg", "noteId"}   the like of a note changed
//   CommentAddNotification     {"note_id"}, the comment record as the payload
//   CommentDeleteNotification  {"note_id"}                      a comment of that note was deleted
//   DeleteNoteNotification     {"note_id"}                      the note was deleted
//
// A list applies each only to the rows that hold that note.
namespace circle {

// The text of a count with `delta` added, never below 0.
QString countPlus(const QString &count, int delta);

// Likes the note, or takes its like back when it is liked already: the record changes and
// DiggNotification goes out at once, then "digg/add" is sent with {"id", "type", and "act" "c" to
// take it back}. A failed request keeps the change. `done` is told when the request has ended. A like
// is counted as `event`, by default "NoteDigg" for a note and "BBDigg" for anything else.
void toggleLike(QuestionModel &note, const QString &type, Callback<> done, const QString &event = {});

// Posters of the events above, for whoever deletes or comments.
void postDigg(const QuestionModel &note);
void postNoteDeleted(const QString &noteId);
void postCommentDeleted(const QString &noteId);

// The note that an event names: "noteId" or "note_id" of its userInfo.
QString noteIdOf(const Notification &notification);

// What the forward editor's card shows for a note: what the note forwards itself, if it is a
// forward, else {"title": author, "description": text, "img": first small picture, "id", "tag": "随笔"}.
Value forwardCard(const QuestionModel &note);

// Opens the forward editor for the note, from the screen that holds `from`.
void forwardNote(const NotePointer &note, const ui::View *from);

} // namespace circle
