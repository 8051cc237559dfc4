/*
 * Changes a note's like on the shared record, announces note changes through NotificationCenter
 * and prepares what the forward editor receives. A like goes to the record first, then out as an
 * event, then to the server, so observers update without waiting for the reply. The posters name
 * the note under "noteId" or "note_id", and noteIdOf reads both for the observers.
 */
#include "circle/note/NoteActions.h"

#include "foundation/Notifications.h"
#include "navigation/Router.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "services/network/NetWorkTools.h"

namespace circle {

QString countPlus(const QString &count, int delta)
{
    // Text that is no number counts as 0, so empty text with 1 gives "1", and "0" with -1 stays
    // "0".
    return QString::number(std::max(0LL, count.toLongLong() + delta));
}

void toggleLike(QuestionModel &note, const QString &type, Callback<> done, const QString &event)
{
    Dict parameters{{"id", note.forum_id}, {"type", type}};
    const bool unliking = note.is_digg == "1";
    if (unliking) {
        parameters.insert("act", "c");
        note.is_digg = "0";
        note.digg_count = countPlus(note.digg_count, -1);
    } else {
        note.is_digg = "1";
        note.digg_count = countPlus(note.digg_count, 1);
        Analytics::event(!event.isEmpty() ? event : type == "note" ? "NoteDigg" : "BBDigg");
    }
    // The record has to be updated by now, because the event copies its count and state from it.
    postDigg(note);
    // Success and failure both call done, so a caller that locked its button until then is
    // released either way.
    NetWorkTools::postRequest("digg/add", parameters, {app(), [done](const Value &) { done(); }},
                              {app(), [done](const RequestFailure &) { done(); }});
}

void postDigg(const QuestionModel &note)
{
    NotificationCenter::post(
        notice::DiggNotification,
        {.userInfo = Dict{{"count", note.digg_count}, {"is_digg", note.is_digg}, {"noteId", note.forum_id}}});
}

void postNoteDeleted(const QString &noteId)
{
    NotificationCenter::post(notice::DeleteNoteNotification, {.userInfo = Dict{{"note_id", noteId}}});
}

void postCommentDeleted(const QString &noteId)
{
    NotificationCenter::post(notice::CommentDeleteNotification, {.userInfo = Dict{{"note_id", noteId}}});
}

QString noteIdOf(const Notification &notification)
{
    const Value &info = notification.userInfo;
    const QString id = info["noteId"].text();
    return id.isEmpty() ? info["note_id"].text() : id;
}

Value forwardCard(const QuestionModel &note)
{
    if (note.isForward())
        return note.share_data;
    // value(0) gives a default for a note without pictures, so "img" is then empty and no index
    // runs out of range.
    return Dict{{"title", note.user_data.name()},
                {"description", note.content},
                {"img", note.img.value(0)["small"].text()},
                {"id", note.forum_id},
                {"tag", "随笔"}};
}

void forwardNote(const NotePointer &note, const ui::View *from)
{
    if (!note)
        return;
    openRoute(
        route::NoteShare{
            .note = note, .shareData = forwardCard(*note), .shareType = "note", .bookId = note->book_id},
        from);
    Analytics::event("Session_NoteResend");
}

} // namespace circle
