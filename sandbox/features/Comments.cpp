// What readers do around one note or one book pack comment: open it, like it, keep it, follow its
// author, comment on it, reply, like a comment, and delete or report what is theirs or another's.
// The notes, their likes and their comments are the circle's tables, so that a feed and a note's page
// count the same rows; a pack's comments and their replies are kept here.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Circle.h"
#include "sandbox/features/Readers.h"

namespace sandbox {
namespace {

// Handlers that each take one Call, read its parameters, check that the target exists, and write
// rows for the asking reader, bound as :me. Each answers with a JSON object; a failed check throws
// a Refusal. Comments live in two stores with different conventions: note_comments marks no quote
// with 0 and keeps epoch seconds, while pack_comments marks it with NULL and keeps local time as
// text. In pack_comments, `kind` separates a pack's comments from the replies under them, so
// queries there usually filter on it. addComments at the end installs the tables and ties each
// path to its handler.
constexpr int commentPage = 10;

// Pack comments and note comments have separate like tables because the two id sequences can hold
// the same number. The composite primary keys allow one row per reader and target, which the
// toggles and OR IGNORE inserts below build on. In the seed, 503 and 504 both have target '501',
// so comment 501 shows two replies, and 504 also quotes 503.
const char *schema = R"(
CREATE TABLE pack_comments (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,      -- 'bp' for a pack's comment, 'com' for a reply under one
    target_id TEXT NOT NULL, -- the pack, or the pack comment replied under
    user_id TEXT NOT NULL,
    reply_to INTEGER,        -- the reply quoted
    content TEXT NOT NULL,
    img TEXT NOT NULL DEFAULT '[]',
    read_count INTEGER NOT NULL DEFAULT 0, -- a pack comment's page counts each opening
    created TEXT NOT NULL
);
CREATE INDEX pack_comments_target ON pack_comments (kind, target_id);
CREATE TABLE comment_likes (comment_id INTEGER, user_id TEXT, PRIMARY KEY (comment_id, user_id));
CREATE TABLE note_comment_likes (comment_id INTEGER, user_id INTEGER, PRIMARY KEY (comment_id, user_id));
CREATE TABLE note_favourites (note_id INTEGER, user_id INTEGER, PRIMARY KEY (note_id, user_id));
CREATE TABLE follows (user_id TEXT, fuser_id TEXT, PRIMARY KEY (user_id, fuser_id));
CREATE TABLE reports (kind TEXT, target_id TEXT, user_id TEXT, PRIMARY KEY (kind, target_id, user_id));

INSERT INTO pack_comments (id, kind, target_id, user_id, reply_to, content, created) VALUES
    (501, 'bp', '1', '6', NULL, '今天这一段讲得真好，尤其是“温故而知新”那里，听了两遍。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 day')),
    (502, 'bp', '1', '1', NULL, '打卡第七天，慢慢习惯早起了。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-20 hours')),
    (503, 'com', '501', '4', NULL, '同感，我也回放了。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-22 hours')),
    (504, 'com', '501', '7', 503, '温故而知新，可以为师矣。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-21 hours'));
INSERT INTO comment_likes (comment_id, user_id) VALUES (501, '2'), (501, '3');
)";

// Gives an SQL expression, not a time. It has to be spliced into the statement with arg(); bound
// as a parameter it would be stored as this literal text. The format is that of the seeded rows.
QString nowText()
{
    return "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')";
}

QJsonArray withRepliedUser(Call &call, const QJsonArray &rows)
{
    // Authors are attached first, then the quoted comment's author. take() removes the bare id as
    // it is read, so the row carries reply_user_data in its place; rows without that key pass
    // through unchanged.
    return each(withUserData(call, rows), [&](QJsonObject &row) {
        if (row.contains("reply_user_id"))
            row["reply_user_data"] = userData(call, row.take("reply_user_id").toString());
    });
}

// A note's comments, newest first; a reply quotes the comment it answers.
QJsonArray noteCommentRows(Call &call, const QString &noteId)
{
    // The left join keeps comments that quote nothing and those whose quoted comment has been
    // deleted. comment_type looks at the stored reply_id, not at the join, so an orphaned reply is
    // still type '1' but has no quoted text. Ordering by id as well settles comments made within
    // the same second.
    return withRepliedUser(call, call.page(R"(
        SELECT c.id, c.user_id, c.content, datetime(c.created, 'unixepoch', 'localtime') AS create_time,
               CASE WHEN c.reply_id = 0 THEN '0' ELSE '1' END AS comment_type,
               q.user_id AS reply_user_id, q.content AS re_content,
               (SELECT count(*) FROM note_comment_likes WHERE comment_id = c.id) AS digg_count,
               (SELECT count(*) FROM note_comment_likes WHERE comment_id = c.id AND user_id = :me) AS is_digg
        FROM note_comments c LEFT JOIN note_comments q ON q.id = c.reply_id
        WHERE c.note_id = ? ORDER BY c.created DESC, c.id DESC)",
                                           commentPage, {noteId}));
}

// Serves both levels of pack comments: kind 'bp' with a pack id lists its comments, kind 'com'
// with a comment id lists the replies under it. For 'com' and '501' the seed gives 504, type '1'
// with the text of 503 quoted, then 503, type '0'. Replies get a comment_count of 0, since
// addReply accepts only a 'bp' row as parent.
QJsonArray packCommentRows(Call &call, const QString &kind, const QString &targetId)
{
    return withRepliedUser(call, call.page(R"(
        SELECT c.id, c.user_id, c.content, c.created AS create_time,
               CASE WHEN c.reply_to IS NULL THEN '0' ELSE '1' END AS comment_type,
               q.user_id AS reply_user_id, q.content AS re_content,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id) AS digg_count,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id AND user_id = :me) AS is_digg,
               (SELECT count(*) FROM pack_comments r WHERE r.kind = 'com' AND r.target_id = c.id) AS comment_count
        FROM pack_comments c LEFT JOIN pack_comments q ON q.id = c.reply_to
        WHERE c.kind = ? AND c.target_id = ? ORDER BY c.id DESC)",
                                           commentPage, {kind, targetId}));
}

// "digg_count", "comment_count", and for the reader who asks "is_digg" and "is_fav": the rows that
// the feeds count.
QJsonObject noteCounts(Call &call, const QString &noteId)
{
    // Subqueries without an outer table give one row even for a note with no likes or comments. An
    // unknown id therefore yields zeros and no refusal, so the handlers here also call
    // readableNote. The id is passed four times, once for each question mark.
    return call.row(R"(
        SELECT (SELECT count(*) FROM note_diggs WHERE note_id = ?) AS digg_count,
               (SELECT count(*) FROM note_diggs WHERE note_id = ? AND user_id = :me) AS is_digg,
               (SELECT count(*) FROM note_comments WHERE note_id = ?) AS comment_count,
               (SELECT count(*) FROM note_favourites WHERE note_id = ? AND user_id = :me) AS is_fav)",
                    {noteId, noteId, noteId, noteId});
}

// The note as its page reads it, with the counts that the reader's own actions change.
QJsonObject noteDetail(Call &call)
{
    const QString id = call["id"];
    QJsonObject note = merged(readableNote(call, id), noteCounts(call, id));
    // The author's id comes from the user_data inside the note. The flag goes out as the string
    // "1" or "0", not as a JSON boolean.
    note["is_follow"] = call.number("SELECT count(*) FROM follows WHERE user_id = :me AND fuser_id = ?",
                                    {note["user_data"].toObject()["user_id"].toString()})
                            ? "1"
                            : "0";
    // Ordering by rowid puts the latest likes first, and the join leaves out likes whose reader
    // has no row. The list stops at 20, so its length can be less than digg_count.
    const QJsonArray likers = call.rows(R"(
        SELECT r.id AS user_id, r.avatar FROM note_diggs d JOIN readers r ON r.id = d.user_id
        WHERE d.note_id = ? ORDER BY d.rowid DESC LIMIT 20)",
                                        {id});
    return {{"data", note}, {"digg_user", likers}};
}

// The request names the state it wants: act "c" takes the like back, any other value or none adds
// it. That differs from favourNote and toggleCommentLike, which flip whatever is stored.
QJsonObject likeNote(Call &call)
{
    const QString id = call["id"];
    readableNote(call, id);
    const bool unliking = call["act"] == "c";
    if (unliking)
        call.execute("DELETE FROM note_diggs WHERE note_id = ? AND user_id = :me", {id});
    else
        call.execute("INSERT OR IGNORE INTO note_diggs (note_id, user_id) VALUES (?, :me)", {id});
    // The counts are read after the write, so the answer already includes this reader's change.
    return {{"msg", unliking ? "已取消" : "点赞成功"}, {"data", noteCounts(call, id)}};
}

// One request keeps a note and lets it go again; "1" says that it is kept now.
// The notes that the reader has kept, the newest first, ten a page; one since deleted or made private
// drops out.
QJsonObject favouriteNotes(Call &call)
{
    QJsonArray notes;
    // The page is cut from the favourites before the notes are checked, so a page can hold fewer
    // than ten notes, or none, while later pages still have some.
    for (const QJsonValue row :
         call.page("SELECT note_id FROM note_favourites WHERE user_id = :me ORDER BY rowid DESC", 10)) {
        // readableNote refuses a note that the reader may not open; catching the Refusal for each
        // note keeps one such note from failing the whole list. The favourite row stays, so a note
        // that becomes readable again returns. Going through toVariant() matters because
        // QJsonValue::toString() gives an empty string for a number.
        try {
            notes.append(readableNote(call, row["note_id"].toVariant().toString()));
        } catch (const Refusal &) {
        }
    }
    return {{"data", notes}};
}

QJsonObject favourNote(Call &call)
{
    const QString id = call["id"];
    readableNote(call, id);
    // The delete doubles as the test: if it removed a row, the note had been kept and the request
    // is done. The insert is reached only when no row existed, so it cannot collide with the
    // primary key.
    if (call.execute("DELETE FROM note_favourites WHERE note_id = ? AND user_id = :me", {id}))
        return {{"code", "0"}, {"msg", "已取消收藏"}};
    call.execute("INSERT INTO note_favourites (note_id, user_id) VALUES (?, :me)", {id});
    return {{"level_is_up", "0"}};
}

QJsonObject follow(Call &call)
{
    // A toggle like favourNote, with the reader being followed in fuser_id. An empty id and the
    // reader's own are refused before the database is asked, and the other reader must exist even
    // to be unfollowed. The answer is the same empty object for both directions.
    const QString other = call["fuser_id"];
    if (other.isEmpty() || other == call.me)
        throw Refusal{"不能关注自己"};
    call.requireRow("SELECT id FROM readers WHERE id = ?", {other});
    if (!call.execute("DELETE FROM follows WHERE user_id = :me AND fuser_id = ?", {other}))
        call.execute("INSERT INTO follows (user_id, fuser_id) VALUES (:me, ?)", {other});
    return {};
}

// Only its author deletes a note; its pictures, likes, comments and keepers go with it.
QJsonObject deleteNote(Call &call)
{
    const QString id = call["id"];
    // The row is read directly for its owner. The empty check has to come before the owner check,
    // because a missing row has an empty user_id and would otherwise be refused as somebody else's
    // note.
    const QJsonObject note = call.row("SELECT user_id FROM notes WHERE id = ?", {id});
    if (note.isEmpty())
        throw Refusal{"这篇随笔已经删除了"};
    if (note["user_id"].toString() != call.me)
        throw Refusal{"只能删除自己的随笔"};
    // Likes on comments hold no note id and are found through note_comments, so this must run
    // before the loop empties that table.
    call.execute("DELETE FROM note_comment_likes WHERE comment_id IN "
                 "(SELECT id FROM note_comments WHERE note_id = ?)",
                 {id});
    // A table name cannot be a bound parameter, so it is spliced in from this fixed list; the id
    // stays bound. A new table with rows per note_id belongs in the list, or its rows would
    // outlive the note.
    for (const char *table : {"note_pictures", "note_diggs", "note_comments", "note_favourites"})
        call.execute(QString("DELETE FROM %1 WHERE note_id = ?").arg(table), {id});
    call.execute("DELETE FROM notes WHERE id = ?", {id});
    return {{"msg", "删除成功"}};
}

// Files one row per kind, target and reader. A repeated report is ignored by the primary key and
// still answered as a success.
QJsonObject report(Call &call, const QString &kind, const QString &id)
{
    call.execute("INSERT OR IGNORE INTO reports (kind, target_id, user_id) VALUES (?, ?, :me)", {kind, id});
    return {{"msg", "投诉成功"}};
}

QJsonObject reportNote(Call &call)
{
    readableNote(call, call["id"]);
    return report(call, "note", call["id"]);
}

QJsonObject reportPackComment(Call &call)
{
    // No kind is asked for, so a reply under a comment can be reported here as well as the comment
    // itself.
    call.requireRow("SELECT id FROM pack_comments WHERE id = ?", {call["id"]});
    return report(call, "bpc", call["id"]);
}

// A comment of a note or of a pack, which the report names by its id alone.
QJsonObject reportComment(Call &call)
{
    const QString id = call["cid"];
    // row() gives an empty object when nothing matches, while requireRow refuses. Note comments
    // are therefore tried first, and the request fails only if the pack table has no such id
    // either.
    if (call.row("SELECT id FROM note_comments WHERE id = ?", {id}).isEmpty())
        call.requireRow("SELECT id FROM pack_comments WHERE id = ?", {id});
    return report(call, "comment", id);
}

// A missing type means a note, and anything but "note" or "bp" is refused. Callers can thus test
// for one of the two and treat the rest as the other.
QString commentType(Call &call)
{
    const QString type = call["type"].isEmpty() ? "note" : call["type"];
    if (type != "note" && type != "bp")
        throw Refusal{"没有这种评论"};
    return type;
}

QJsonObject comments(Call &call)
{
    if (commentType(call) == "bp")
        return {{"data", packCommentRows(call, "bp", call["id"])}};
    // A note's comments are listed only to someone who may read the note. The pack branch above
    // makes no such check, and a pack without comments gives an empty list.
    readableNote(call, call["id"]);
    return {{"data", noteCommentRows(call, call["id"])}};
}

// The new id is sent twice, at the top level and inside "data". Both addComment and addReply
// answer in this shape.
QJsonObject added(const QString &id)
{
    return {{"cid", id}, {"data", QJsonObject{{"cid", id}}}};
}

// A comment on a note or pack, or with "cid" a reply to one of its comments.
QJsonObject addComment(Call &call)
{
    const QString type = commentType(call);
    // Trimming comes before the check, so a comment of spaces alone is refused and the stored text
    // has no blanks at its ends.
    const QString content = call["content"].trimmed();
    if (content.isEmpty())
        throw Refusal{"评论不能为空"};
    if (type == "note") {
        readableNote(call, call["id"]);
        // The quoted comment must belong to the same note; otherwise a reply could show text from
        // another note.
        if (!call["cid"].isEmpty())
            call.requireRow("SELECT id FROM note_comments WHERE id = ? AND note_id = ?",
                            {call["cid"], call["id"]});
        // "0" stands for no quoted comment, which is the value noteCommentRows tests to choose
        // comment_type.
        return added(call.insert("INSERT INTO note_comments (note_id, user_id, reply_id, content, created) "
                                 "VALUES (?, :me, ?, ?, strftime('%s', 'now'))",
                                 {call["id"], call["cid"].isEmpty() ? "0" : call["cid"], content}));
    }
    // Left unset, this binds as NULL, which packCommentRows reads as type '0'. An empty string
    // would not be NULL and would turn a plain comment into a reply.
    QVariant replyTo;
    if (!call["cid"].isEmpty()) {
        // With "cid" the new row is still a 'bp' comment in the pack's own list that merely quotes
        // another one there. Replies nested under a comment are made by addReply.
        call.requireRow("SELECT id FROM pack_comments WHERE id = ? AND kind = 'bp' AND target_id = ?",
                        {call["cid"], call["id"]});
        replyTo = call["cid"];
    }
    // "同步到我的随笔": the comment is also a note of the reader's about the pack's book.
    if (call["is_note"] == "1") {
        // The pack supplies the book id and title, which are copied into the note. An unknown pack
        // is refused before either row is written. The note's time is in epoch seconds, unlike
        // that of the comment inserted next.
        const QJsonObject pack =
            call.requireRow("SELECT book_id, book_title FROM packs WHERE id = ?", {call["id"]});
        call.execute("INSERT INTO notes (user_id, book_id, book_title, content, created) "
                     "VALUES (:me, ?, ?, ?, strftime('%s', 'now'))",
                     {pack["book_id"].toString(), pack["book_title"].toString(), content});
    }
    // Only the time expression goes through arg(). The reader's text is bound, so quotes or
    // percent signs in it do not alter the statement.
    return added(call.insert(
        QString("INSERT INTO pack_comments (kind, target_id, user_id, reply_to, content, created) "
                "VALUES ('bp', ?, :me, ?, ?, %1)")
            .arg(nowText()),
        {call["id"], replyTo, content}));
}

// A reply under a book pack comment, to its author or with "id" to one of its replies.
QJsonObject addReply(Call &call)
{
    const QString parent = call["bpc_id"];
    const QString content = call["content"].trimmed();
    if (content.isEmpty())
        throw Refusal{"回复不能为空"};
    // The parent must be a 'bp' row, which keeps replies one level deep. Answering reply 503
    // stores target '501' and reply_to 503, never target '503'.
    call.requireRow("SELECT id FROM pack_comments WHERE id = ? AND kind = 'bp'", {parent});
    QVariant replyTo;
    if (!call["id"].isEmpty()) {
        // The quoted reply has to sit under the same parent, so that a thread quotes only its own
        // replies.
        call.requireRow("SELECT id FROM pack_comments WHERE id = ? AND kind = 'com' AND target_id = ?",
                        {call["id"], parent});
        replyTo = call["id"];
    }
    return added(call.insert(
        QString("INSERT INTO pack_comments (kind, target_id, user_id, reply_to, content, created) "
                "VALUES ('com', ?, :me, ?, ?, %1)")
            .arg(nowText()),
        {parent, replyTo, content}));
}

// Expects the row as row() returned it. Emptiness is tested first so that a missing comment is
// called deleted, not someone else's.
void requireOwnComment(const QJsonObject &comment, const QString &me)
{
    if (comment.isEmpty())
        throw Refusal{"这条评论已经删除了"};
    if (comment["user_id"].toString() != me)
        throw Refusal{"只能删除自己的评论"};
}

// Only its author deletes a pack comment or reply; the replies under it and their likes go with it.
void deletePackComment(Call &call, const QString &id, const QString &kind)
{
    // Matching on kind as well as id keeps the two delete paths apart: comment/del with type "bp"
    // cannot remove a reply, and comment/comDel cannot remove a pack's comment.
    requireOwnComment(call.row("SELECT user_id FROM pack_comments WHERE id = ? AND kind = ?", {id, kind}),
                      call.me);
    // Picks the comment and, for a 'bp' one, the replies under it. Id 501 with 'bp' matches 501,
    // 503 and 504; id 503 with 'com' matches 503 alone. It holds an OR, so any further condition
    // added after it needs parentheses around it.
    const QString gone = "id = ? OR (? = 'bp' AND kind = 'com' AND target_id = ?)";
    // The likes go first, because the subquery finds them through comments that the next statement
    // removes. Left behind, they could attach to a later comment, as SQLite may hand out a freed
    // highest id again.
    call.execute(
        QString("DELETE FROM comment_likes WHERE comment_id IN (SELECT id FROM pack_comments WHERE %1)")
            .arg(gone),
        {id, kind, id});
    call.execute(QString("DELETE FROM pack_comments WHERE %1").arg(gone), {id, kind, id});
}

QJsonObject removeComment(Call &call)
{
    const QString id = call["cid"];
    if (commentType(call) == "bp") {
        deletePackComment(call, id, "bp");
        return {};
    }
    // Only this comment and its likes go. Comments that quote it stay in the note's list, without
    // the quoted text.
    requireOwnComment(call.row("SELECT user_id FROM note_comments WHERE id = ?", {id}), call.me);
    call.execute("DELETE FROM note_comment_likes WHERE comment_id = ?", {id});
    call.execute("DELETE FROM note_comments WHERE id = ?", {id});
    return {};
}

QJsonObject removeReply(Call &call)
{
    deletePackComment(call, call["id"], "com");
    return {};
}

// `comments` and `likes` name the tables of one kind of comment.
QJsonObject toggleCommentLike(Call &call, const QString &comments, const QString &likes, const QString &id)
{
    call.requireRow(QString("SELECT id FROM %1 WHERE id = ?").arg(comments), {id});
    if (!call.execute(QString("DELETE FROM %1 WHERE comment_id = ? AND user_id = :me").arg(likes), {id}))
        call.execute(QString("INSERT INTO %1 (comment_id, user_id) VALUES (?, :me)").arg(likes), {id});
    return {
        {"data",
         call.row(QString("SELECT count(*) AS digg_count FROM %1 WHERE comment_id = ?").arg(likes), {id})}};
}

// A book pack comment with its author, under "comm_info" and "user"; each opening counts as a read.
QJsonObject packComment(Call &call)
{
    const QString id = call["bpc_id"];
    // Counting before reading makes the returned read_count include this opening: the first one of
    // comment 501 shows 1. An unknown id updates nothing and is refused below.
    call.execute("UPDATE pack_comments SET read_count = read_count + 1 WHERE id = ? AND kind = 'bp'", {id});
    QJsonObject comment = call.row(R"(
        SELECT c.id, c.user_id, c.content, c.img AS "img:json", c.created AS create_time, c.read_count,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id) AS digg_count,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id AND user_id = :me) AS is_digg,
               (SELECT count(*) FROM pack_comments r WHERE r.kind = 'com' AND r.target_id = c.id) AS comment_count
        FROM pack_comments c WHERE c.id = ? AND c.kind = 'bp')",
                                   {id});
    if (comment.isEmpty())
        throw Refusal{"这条评论已经删除了"};
    return {{"data",
             QJsonObject{{"comm_info", comment}, {"user", userData(call, comment["user_id"].toString())}}}};
}

QJsonObject packCommentReplies(Call &call)
{
    // Without this check a deleted comment would look like one with no replies.
    call.requireRow("SELECT id FROM pack_comments WHERE id = ? AND kind = 'bp'", {call["bpc_id"]});
    return {{"comment_list", packCommentRows(call, "com", call["bpc_id"])}};
}

} // namespace

void addComments(Feature &feature)
{
    // The handlers below rely on these tables, and the follow list in Discover.cpp reads `follows`
    // from here.
    feature.install(schema);

    // Despite its prefix this path opens a note; a pack's comment is opened by comment/comInfo.
    feature.api("bp/info", noteDetail);
    feature.api("digg/add", likeNote);
    feature.api("note/fav", favourNote);
    feature.api("user/fav", favouriteNotes);
    feature.api("user/follow", follow);
    feature.api("note/del", deleteNote);
    feature.api("note/jubao", reportNote);
    feature.api("comment/list", comments);
    feature.api("comment/add", addComment);
    feature.api("comment/del", removeComment);
    // The two like paths share one function and differ in their tables and in the parameter that
    // holds the id: notec_id here, bpc_id for pack comments.
    feature.api("note/notecomdigg", [](Call &call) {
        return toggleCommentLike(call, "note_comments", "note_comment_likes", call["notec_id"]);
    });
    feature.api("comment/comInfo", packComment);
    feature.api("comment/comList", packCommentReplies);
    feature.api("comment/comadd", addReply);
    feature.api("comment/comDel", removeReply);
    feature.api("comment/comdigg", [](Call &call) {
        return toggleCommentLike(call, "pack_comments", "comment_likes", call["bpc_id"]);
    });
    feature.api("bpc/jubao", reportPackComment);
    feature.api("comment/tousu", reportComment);
}

} // namespace sandbox
