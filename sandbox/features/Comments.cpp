// What readers do around one note or one book pack comment: open it, like it, keep it, follow its
// author, comment on it, reply, like a comment, and delete or report what is theirs or another's.
// The notes themselves belong to the circle's feature; where it is absent, a few stand in.
#include "sandbox/features/Comments.h"

#include "sandbox/core/Feature.h"
#include "sandbox/features/Readers.h"

#include <QJsonDocument>

namespace sandbox {
namespace {

constexpr int commentPage = 10;

// A column that holds JSON text is given as the JSON itself.
QJsonValue parsedColumn(const QJsonValue &value)
{
    const QString text = value.toString().trimmed();
    if (!text.startsWith('[') && !text.startsWith('{'))
        return value;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return value;
}

QString nowText()
{
    return "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')";
}

QJsonObject noteRow(Call &call, const QString &noteId)
{
    QJsonObject note = call.row("SELECT * FROM notes WHERE id = ?", {noteId});
    if (note.isEmpty())
        throw Refusal{"这篇随笔已经删除了"};
    return note;
}

// Whoever wrote it, or the reader who is logged in, may read a note; a private one is its author's.
void requireReadable(Call &call, const QJsonObject &note)
{
    if (note["is_pub"].toString() == "1" && note["user_id"].toString() != call.me)
        throw Refusal{"这篇随笔没有公开"};
}

QJsonArray comments(Call &call, const QString &where, const QVariantList &values)
{
    const QJsonArray rows = call.page(QString(R"(
        SELECT c.id, c.user_id, c.content, c.created AS create_time,
               CASE WHEN c.reply_to IS NULL THEN '0' ELSE '1' END AS comment_type,
               q.user_id AS reply_user_id, q.content AS re_content,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id) AS digg_count,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id AND user_id = :me) AS is_digg,
               (SELECT count(*) FROM comments r WHERE r.kind = 'com' AND r.target_id = c.id) AS comment_count
        FROM comments c LEFT JOIN comments q ON q.id = c.reply_to
        WHERE %1 ORDER BY c.id DESC)")
                                          .arg(where),
                                      commentPage, values);
    return each(withUserData(call, rows), [&](QJsonObject &row) {
        if (row.contains("reply_user_id"))
            row["reply_user_data"] = userData(call, row.take("reply_user_id").toString());
    });
}

// The note as its page reads it, with the counts that the reader's own actions change.
QJsonObject noteDetail(Call &call)
{
    const QString id = call["id"];
    QJsonObject note = noteRow(call, id);
    requireReadable(call, note);
    for (const char *key : {"img", "share_data"})
        if (note.contains(key))
            note[key] = parsedColumn(note[key]);
    if (!note.contains("create_time") && note.contains("created"))
        note["create_time"] = note["created"];
    const QString author = note["user_id"].toString();
    note["user_data"] = userData(call, author);
    note = merged(note, noteCounts(call, id));
    note["is_follow"] =
        call.number("SELECT count(*) FROM follows WHERE user_id = :me AND fuser_id = ?", {author}) ? "1"
                                                                                                   : "0";
    const QJsonArray likers = call.rows(R"(
        SELECT r.id AS user_id, r.avatar FROM note_likes l JOIN readers r ON r.id = l.user_id
        WHERE l.note_id = ? ORDER BY l.rowid DESC LIMIT 20)",
                                        {id});
    return {{"data", note}, {"digg_user", likers}};
}

QJsonObject likeNote(Call &call)
{
    const QString id = call["id"];
    requireReadable(call, noteRow(call, id));
    if (call["act"] == "c")
        call.execute("DELETE FROM note_likes WHERE note_id = ? AND user_id = :me", {id});
    else
        call.execute("INSERT OR IGNORE INTO note_likes (note_id, user_id) VALUES (?, :me)", {id});
    return {{"data", noteCounts(call, id)}};
}

// One request keeps a note and lets it go again; "1" says that it is kept now.
QJsonObject favourNote(Call &call)
{
    const QString id = call["id"];
    requireReadable(call, noteRow(call, id));
    if (call.execute("DELETE FROM note_favourites WHERE note_id = ? AND user_id = :me", {id}))
        return {{"code", "0"}, {"msg", "已取消收藏"}};
    call.execute("INSERT INTO note_favourites (note_id, user_id) VALUES (?, :me)", {id});
    return {{"level_is_up", "0"}};
}

QJsonObject follow(Call &call)
{
    const QString other = call["fuser_id"];
    if (other.isEmpty() || other == call.me)
        throw Refusal{"不能关注自己"};
    call.requireRow("SELECT id FROM readers WHERE id = ?", {other});
    if (!call.execute("DELETE FROM follows WHERE user_id = :me AND fuser_id = ?", {other}))
        call.execute("INSERT INTO follows (user_id, fuser_id) VALUES (:me, ?)", {other});
    return {};
}

QJsonObject deleteNote(Call &call)
{
    const QString id = call["id"];
    const QJsonObject note = noteRow(call, id);
    if (note["user_id"].toString() != call.me)
        throw Refusal{"只能删除自己的随笔"};
    call.execute("DELETE FROM notes WHERE id = ?", {id});
    call.execute("DELETE FROM note_likes WHERE note_id = ?", {id});
    call.execute("DELETE FROM note_favourites WHERE note_id = ?", {id});
    call.execute("DELETE FROM comments WHERE kind = 'note' AND target_id = ?", {id});
    return {};
}

QJsonObject report(Call &call, const QString &kind, const QString &id)
{
    if (id.isEmpty())
        throw Refusal{"举报的内容不存在"};
    call.execute("INSERT OR IGNORE INTO reports (kind, target_id, user_id) VALUES (?, ?, :me)", {kind, id});
    return {};
}

QJsonObject noteComments(Call &call)
{
    const QString type = call["type"].isEmpty() ? "note" : call["type"];
    if (type == "note")
        requireReadable(call, noteRow(call, call["id"]));
    return {{"data", comments(call, "c.kind = ? AND c.target_id = ?", {type, call["id"]})}};
}

// A comment on a note or pack, or with "cid" a reply to one of its comments.
QJsonObject addComment(Call &call)
{
    const QString type = call["type"].isEmpty() ? "note" : call["type"];
    const QString content = call["content"].trimmed();
    if (content.isEmpty())
        throw Refusal{"评论不能为空"};
    if (type == "note")
        requireReadable(call, noteRow(call, call["id"]));
    QVariant replyTo;
    if (!call["cid"].isEmpty()) {
        call.requireRow("SELECT id FROM comments WHERE id = ? AND kind = ? AND target_id = ?",
                        {call["cid"], type, call["id"]});
        replyTo = call["cid"];
    }
    const QString id =
        call.insert(QString("INSERT INTO comments (kind, target_id, user_id, reply_to, content, created) "
                            "VALUES (?, ?, :me, ?, ?, %1)")
                        .arg(nowText()),
                    {type, call["id"], replyTo, content});
    return {{"cid", id}, {"data", QJsonObject{{"cid", id}}}};
}

// A reply under a book pack comment, to its author or with "id" to one of its replies.
QJsonObject addReply(Call &call)
{
    const QString parent = call["bpc_id"];
    const QString content = call["content"].trimmed();
    if (content.isEmpty())
        throw Refusal{"回复不能为空"};
    call.requireRow("SELECT id FROM comments WHERE id = ? AND kind = 'bp'", {parent});
    QVariant replyTo;
    if (!call["id"].isEmpty()) {
        call.requireRow("SELECT id FROM comments WHERE id = ? AND kind = 'com' AND target_id = ?",
                        {call["id"], parent});
        replyTo = call["id"];
    }
    const QString id =
        call.insert(QString("INSERT INTO comments (kind, target_id, user_id, reply_to, content, created) "
                            "VALUES ('com', ?, :me, ?, ?, %1)")
                        .arg(nowText()),
                    {parent, replyTo, content});
    return {{"cid", id}, {"data", QJsonObject{{"cid", id}}}};
}

// Only its author deletes a comment; its replies and likes go with it.
void deleteComment(Call &call, const QString &id, const QString &kind)
{
    const QJsonObject comment =
        call.row("SELECT user_id FROM comments WHERE id = ? AND kind = ?", {id, kind});
    if (comment.isEmpty())
        throw Refusal{"这条评论已经删除了"};
    if (comment["user_id"].toString() != call.me)
        throw Refusal{"只能删除自己的评论"};
    call.execute("DELETE FROM comment_likes WHERE comment_id IN "
                 "(SELECT id FROM comments WHERE id = ? OR (kind = 'com' AND target_id = ?))",
                 {id, id});
    call.execute("DELETE FROM comments WHERE id = ? OR (kind = 'com' AND target_id = ?)", {id, id});
}

QJsonObject removeComment(Call &call)
{
    const QString type = call["type"].isEmpty() ? "note" : call["type"];
    deleteComment(call, call["cid"], type);
    return {};
}

QJsonObject removeReply(Call &call)
{
    deleteComment(call, call["id"], "com");
    return {};
}

QJsonObject toggleCommentLike(Call &call, const QString &id)
{
    call.requireRow("SELECT id FROM comments WHERE id = ?", {id});
    if (!call.execute("DELETE FROM comment_likes WHERE comment_id = ? AND user_id = :me", {id}))
        call.execute("INSERT INTO comment_likes (comment_id, user_id) VALUES (?, :me)", {id});
    return {
        {"data", call.row("SELECT count(*) AS digg_count FROM comment_likes WHERE comment_id = ?", {id})}};
}

// A book pack comment with its author, under "comm_info" and "user".
QJsonObject packComment(Call &call)
{
    const QString id = call["bpc_id"];
    QJsonObject comment = call.row(R"(
        SELECT c.id, c.user_id, c.content, c.img AS "img:json", c.created AS create_time,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id) AS digg_count,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id AND user_id = :me) AS is_digg,
               (SELECT count(*) FROM comments r WHERE r.kind = 'com' AND r.target_id = c.id) AS comment_count
        FROM comments c WHERE c.id = ? AND c.kind = 'bp')",
                                   {id});
    if (comment.isEmpty())
        throw Refusal{"这条评论已经删除了"};
    return {{"data",
             QJsonObject{{"comm_info", comment}, {"user", userData(call, comment["user_id"].toString())}}}};
}

QJsonObject packCommentReplies(Call &call)
{
    call.requireRow("SELECT id FROM comments WHERE id = ? AND kind = 'bp'", {call["bpc_id"]});
    return {{"comment_list", comments(call, "c.kind = 'com' AND c.target_id = ?", {call["bpc_id"]})}};
}

// Where the circle's feature has brought no notes, four stand in, so that the pages have something.
void standInNotes(Database &database)
{
    if (!database.text("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'notes'").isEmpty())
        return;
    database.script(R"(
        CREATE TABLE notes (
            id INTEGER PRIMARY KEY,
            user_id TEXT NOT NULL,
            title TEXT NOT NULL DEFAULT '',
            content TEXT NOT NULL DEFAULT '',
            book_id TEXT NOT NULL DEFAULT '',
            book_title TEXT NOT NULL DEFAULT '',
            pb_id TEXT NOT NULL DEFAULT '',
            img TEXT NOT NULL DEFAULT '[]',
            is_pub TEXT NOT NULL DEFAULT '0',
            read_count INTEGER NOT NULL DEFAULT 0,
            created TEXT NOT NULL
        );
        INSERT INTO notes (id, user_id, title, content, book_title, img, is_pub, read_count, created) VALUES
            (1, '2', '读《论语》的一个早晨', '“学而时习之，不亦说乎。”小时候背得滚瓜烂熟，今天再读，才明白“习”是练习，不是复习。#早读打卡# 每天一点点[微笑]',
             '论语', '[{"small":"{host}/pictures/scene/3.jpg","large":"{host}/pictures/scene/3.jpg"},{"small":"{host}/pictures/scene/4.jpg","large":"{host}/pictures/scene/4.jpg"}]',
             '0', 128, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 hours')),
            (2, '1', '', '地铁上读完了第三章，差点坐过站。', '', '[]', '0', 12,
             strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 day')),
            (3, '3', '给自己的悄悄话', '这一篇先不公开。', '', '[]', '1', 0,
             strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 days')),
            (4, '6', '茶与书', '一壶茶，半卷书，窗外下着小雨。#周末读书#', '茶经', '[{"small":"{host}/pictures/scene/6.jpg","large":"{host}/pictures/scene/6.jpg"}]',
             '0', 56, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-5 hours'));
    )");
}

} // namespace

QJsonObject noteCounts(Call &call, const QString &noteId)
{
    return call.row(R"(
        SELECT (SELECT count(*) FROM note_likes WHERE note_id = ?) AS digg_count,
               (SELECT count(*) FROM note_likes WHERE note_id = ? AND user_id = :me) AS is_digg,
               (SELECT count(*) FROM comments WHERE kind = 'note' AND target_id = ?) AS comment_count,
               (SELECT count(*) FROM note_favourites WHERE note_id = ? AND user_id = :me) AS is_fav)",
                    {noteId, noteId, noteId, noteId});
}

QJsonArray withNoteCounts(Call &call, const QJsonArray &notes, const QString &idKey)
{
    return each(notes,
                [&](QJsonObject &note) { note = merged(note, noteCounts(call, note[idKey].toString())); });
}

void addComments(Feature &feature)
{
    feature.install(standInNotes);
    feature.install(R"(
        CREATE TABLE comments (
            id INTEGER PRIMARY KEY,
            kind TEXT NOT NULL,      -- 'note' or 'bp' for a note's or a pack's, 'com' for a reply to a 'bp'
            target_id TEXT NOT NULL, -- the note, the pack, or the pack comment replied under
            user_id TEXT NOT NULL,
            reply_to INTEGER,        -- the comment quoted
            content TEXT NOT NULL,
            img TEXT NOT NULL DEFAULT '[]',
            created TEXT NOT NULL
        );
        CREATE INDEX comments_target ON comments (kind, target_id);
        CREATE TABLE comment_likes (comment_id INTEGER, user_id TEXT, PRIMARY KEY (comment_id, user_id));
        CREATE TABLE note_likes (note_id TEXT, user_id TEXT, PRIMARY KEY (note_id, user_id));
        CREATE TABLE note_favourites (note_id TEXT, user_id TEXT, PRIMARY KEY (note_id, user_id));
        CREATE TABLE follows (user_id TEXT, fuser_id TEXT, PRIMARY KEY (user_id, fuser_id));
        CREATE TABLE reports (kind TEXT, target_id TEXT, user_id TEXT, PRIMARY KEY (kind, target_id, user_id));

        INSERT INTO note_likes (note_id, user_id) VALUES
            ('1', '3'), ('1', '5'), ('1', '6'), ('1', '7'), ('1', '9'), ('1', '11'), ('1', '12'), ('4', '2');
        INSERT INTO comments (id, kind, target_id, user_id, reply_to, content, created) VALUES
            (1, 'note', '1', '5', NULL, '“习”是练习，这个说法好[赞]', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-90 minutes')),
            (2, 'note', '1', '2', 1, '是呀，读书也是一门手艺。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-80 minutes')),
            (3, 'note', '1', '1', NULL, '明天早上我也来读一段。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-40 minutes')),
            (4, 'note', '4', '8', NULL, '雨天配茶，正好。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 hours')),
            (501, 'bp', '1', '6', NULL, '今天这一段讲得真好，尤其是“温故而知新”那里，听了两遍。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 day')),
            (502, 'bp', '1', '1', NULL, '打卡第七天，慢慢习惯早起了。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-20 hours')),
            (503, 'com', '501', '4', NULL, '同感，我也回放了。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-22 hours')),
            (504, 'com', '501', '7', 503, '温故而知新，可以为师矣。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-21 hours'));
        INSERT INTO comment_likes (comment_id, user_id) VALUES (1, '3'), (1, '2'), (501, '2'), (501, '3');
    )");

    feature.api("bp/info", noteDetail);
    feature.api("digg/add", likeNote);
    feature.api("note/fav", favourNote);
    feature.api("user/follow", follow);
    feature.api("note/del", deleteNote);
    feature.api("note/jubao", [](Call &call) { return report(call, "note", call["id"]); });
    feature.api("comment/list", noteComments);
    feature.api("comment/add", addComment);
    feature.api("comment/del", removeComment);
    feature.api("note/notecomdigg", [](Call &call) { return toggleCommentLike(call, call["notec_id"]); });
    feature.api("comment/comInfo", packComment);
    feature.api("comment/comList", packCommentReplies);
    feature.api("comment/comadd", addReply);
    feature.api("comment/comDel", removeReply);
    feature.api("comment/comdigg", [](Call &call) { return toggleCommentLike(call, call["bpc_id"]); });
    feature.api("bpc/jubao", [](Call &call) { return report(call, "bpc", call["id"]); });
}

} // namespace sandbox
