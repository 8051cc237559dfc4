// The exchange between two readers under one note, pack or pack comment.
// A note's comments are the circle's; a pack's belong to the comments' feature. Both are installed before
// this one.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Readers.h"

namespace sandbox {
namespace {

// A note that is not public shows its comments to its author only.
void requireReadableNote(Call &call, const QString &noteId)
{
    const QJsonObject note = call.row("SELECT user_id, is_pub FROM notes WHERE id = ?", {noteId});
    if (note.isEmpty())
        throw Refusal{"这篇随笔已经删除了"};
    if (note["is_pub"].toString() == "1" && note["user_id"].toString() != call.me)
        throw Refusal{"这篇随笔没有公开"};
}

// Every comment that one of the two wrote to the other, or that the other answered, oldest first.
QJsonObject talk(Call &call)
{
    const QString first = call["cuser_id"];
    const QString second = call["ruser_id"];
    if (first.isEmpty() || second.isEmpty() || call["id"].isEmpty())
        throw Refusal{"没有这段对话"};
    if (call["type"] == "note")
        requireReadableNote(call, call["id"]);
    // A note's comments name the one they answer by reply_id (0 for none), a pack's by reply_to.
    const bool isNote = call["type"] == "note";
    const QString comments =
        isNote ? "(SELECT id, user_id, content, reply_id AS reply_to, datetime(created, 'unixepoch', "
                 "'localtime') AS created FROM note_comments WHERE note_id = :id)"
               : "(SELECT id, user_id, content, reply_to, created FROM pack_comments "
                 "WHERE kind = :type AND target_id = :id)";
    const QJsonArray lines = call.rows(QString(R"(
            SELECT c.id, c.user_id, c.content, c.created AS create_time
            FROM %1 c LEFT JOIN %1 q ON q.id = c.reply_to
            WHERE c.user_id IN (:cuser_id, :ruser_id)
              AND ((q.user_id IN (:cuser_id, :ruser_id) AND q.user_id <> c.user_id)
                   OR EXISTS (SELECT 1 FROM %1 r WHERE r.reply_to = c.id
                              AND r.user_id IN (:cuser_id, :ruser_id) AND r.user_id <> c.user_id))
            ORDER BY c.id)")
                                           .arg(comments));
    return {{"meuser_data", userData(call, first)},
            {"tauser_data", userData(call, second)},
            {"talk_list", lines}};
}

} // namespace

void addTalk(Feature &feature)
{
    feature.api("comment/talk", talk);
}

} // namespace sandbox
