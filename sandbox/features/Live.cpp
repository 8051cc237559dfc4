// The live rooms: their records, comments and likes, the channel that broadcasts them, the live stream
// and a control page that runs a broadcast. Every role is the room's own record of a reader: what a
// client says its role is never counts.
#include "sandbox/core/Channel.h"
#include "sandbox/core/Feature.h"
#include "sandbox/features/Readers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QUrlQuery>

namespace sandbox {
namespace {

// The finished stream's segments are two seconds long; the live one moves on by one each two seconds.
constexpr int segmentSeconds = 2;
// How many segments the live playlist holds at a time.
constexpr int windowSegments = 4;
// Compared with QString::size(), which counts UTF-16 units: a Chinese character usually takes one,
// most emoji take two or more.
constexpr int longestComment = 500;

// Turns a missing channel into a refusal, so that callers can work with a reference and need no
// null check of their own.
LiveChannel &channelOf(Call &call)
{
    LiveChannel *channel = liveChannelOf(call.deployment);
    if (!channel)
        throw Refusal{"直播间暂时无法连接"};
    return *channel;
}

// A push as the room hears it, with the sandbox's address in place of "{host}", as replies have it.
void broadcast(Call &call, const QString &room, const QJsonObject &envelope)
{
    // The address is put in after the envelope has become text, so it reaches "{host}" at any
    // depth of the message. The replacement changes a string in place, which is why it works on a
    // copy of the constant text.
    const QString text = QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
    channelOf(call).broadcastText(room,
                                  QString(text).replace("{host}", call.deployment["api_host"].toString()));
}

// Also the way to a room's canonical id. The key is an integer, so SQLite would match the text
// "01" to room 1; handlers that go on with the id from the row, and not the one from the request,
// address the same channel and records as everybody else.
QJsonObject requireRoom(Call &call, const QString &id)
{
    const QJsonObject room = call.row("SELECT * FROM live_rooms WHERE id = ?", {id});
    if (room.isEmpty())
        throw Refusal{"直播不存在"};
    return room;
}

// What the room's record says of a reader: "1" host, "2" sharer, "3" anybody else.
QString roleOf(Call &call, const QString &room, const QString &reader)
{
    // The key of room and reader allows one role at most. A reader without a row gets an empty
    // text here, which becomes "3".
    const QString role =
        call.text("SELECT role FROM live_roles WHERE room = ? AND reader = ?", {room, reader});
    return role.isEmpty() ? "3" : role;
}

// A comment as the channel carries it: its numbers as numbers.
QJsonObject pushedComment(const QJsonObject &row)
{
    // The role and message type are text columns, and the comment list sends them as text. Only
    // the pushed copy converts them, so the two forms of a comment differ in just these two keys.
    QJsonObject item = row;
    item["type"] = row["type"].toString().toInt();
    item["msg_type"] = row["msg_type"].toString().toInt();
    return item;
}

// Shared by the comment list and the push, so both give a comment the same keys. It has no WHERE
// clause; callers append one using the alias c. The join brings in the name and avatar as they are
// now, and drops a comment whose author is not among the readers.
const char *const commentColumns = R"(
    SELECT c.id, c.user_id, c.share_img, c.room AS live_id, r.avatar, r.name, c.content, c.role AS type,
           c.msg_type, '' AS media, '' AS media_time, c.created AS create_time
    FROM live_comments c JOIN readers r ON r.id = c.user_id)";

QJsonObject commentRow(Call &call, const QString &id)
{
    return call.row(QString(commentColumns) + " WHERE c.id = ?", {id});
}

QJsonObject roomInfo(Call &call)
{
    const QJsonObject room = requireRoom(call, call["live_id"]);
    const QString id = room["id"].toString();
    // The web socket address comes from the channel, so without one the whole request is refused.
    // The "type" at the top is the room's, while the one inside user_info is the role of the
    // reader who asks.
    QJsonObject data{{"type", room["type"]},
                     {"status", room["status"]},
                     {"start_time", room["start_time"]},
                     {"web_socket_address", channelOf(call).address(id)},
                     {"rtmp_live_url", room["rtmp_live_url"]},
                     {"rec_url", room["rec_url"]},
                     {"join_nums", room["join_nums"]},
                     {"title", room["title"]},
                     {"outline", room["outline"]},
                     {"digg_count", room["digg_count"]},
                     {"start_img", room["start_img"]},
                     {"end_img", room["end_img"]},
                     {"frequency", room["frequency"]},
                     {"user_info", QJsonObject{{"type", roleOf(call, id, call.me)}}}};
    // Only the name and avatar of the speaker, and of the host below, are passed on from their
    // user data.
    const QJsonObject speaker = userData(call, room["speaker"].toString());
    data["speaker_info"] = QJsonObject{{"name", speaker["name"]}, {"avatar", speaker["avatar"]}};
    const QJsonObject host = userData(call, room["host"].toString());
    data["hoster_info"] = QJsonObject{{"name", host["name"]}, {"avatar", host["avatar"]}};
    // The key is present only when the room has a link to subscribe to; of the seeded rooms that
    // is the first alone.
    if (!room["subscribe_url"].toString().isEmpty())
        data["subcribe_data"] =
            QJsonObject{{"url", room["subscribe_url"]}, {"title", room["subscribe_title"]}};
    return {{"data", data}};
}

QJsonObject commentList(Call &call)
{
    requireRoom(call, call["live_id"]);
    // The fifty newest comments, newest first. Ids grow with insertion, so they stand in for the
    // time.
    return {{"data", call.rows(QString(commentColumns) + " WHERE c.room = ? ORDER BY c.id DESC LIMIT 50",
                               {call["live_id"]})}};
}

QJsonObject like(Call &call)
{
    const QString id = requireRoom(call, call["live_id"])["id"].toString();
    // Raised inside the database in one statement, not by reading and writing back, so no like is
    // lost between two steps. Each call adds one, including repeated likes by the same reader.
    call.execute("UPDATE live_rooms SET digg_count = digg_count + 1 WHERE id = ?", {id});
    const qint64 count = call.number("SELECT digg_count FROM live_rooms WHERE id = ?", {id});
    const QJsonObject liker = userData(call, call.me);
    // Likes travel in the same type 50 envelope as comments and are told apart by msg_type 10. The
    // push carries the new total, not an increment, so a client that missed some still ends up
    // with the right count.
    broadcast(
        call, id,
        {{"type", 50},
         {"messages",
          QJsonArray{QJsonObject{
              {"msg_type", 10}, {"digg_count", count}, {"avatar", liker["avatar"]}, {"user_id", call.me}}}}});
    return {{"data", QJsonObject{{"digg_count", count}}}};
}

QJsonObject addComment(Call &call)
{
    const QString id = requireRoom(call, call["live_id"])["id"].toString();
    // Trimmed before the checks, so a comment of nothing but spaces counts as empty and
    // surrounding blanks do not use up the length limit.
    const QString content = call["content"].trimmed();
    if (content.isEmpty())
        throw Refusal{"评论内容不能为空"};
    if (content.size() > longestComment)
        throw Refusal{"评论太长了"};
    // The role comes from the room's record and is stored with the comment, so a later change of
    // role leaves older comments as they were.
    const QString commentId = call.insert(R"(
        INSERT INTO live_comments (room, user_id, content, role, msg_type, share_img, created)
        VALUES (?, :me, ?, ?, '1', '', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')))",
                                          {id, content, roleOf(call, id, call.me)});
    // Reads the comment back by its new id, because the push needs the author's name and avatar
    // and the stored time. The reply itself is empty; the comment reaches clients through this
    // push.
    broadcast(call, id, {{"type", 50}, {"messages", QJsonArray{pushedComment(commentRow(call, commentId))}}});
    return {};
}

// The six keys of a status push.
QJsonObject statusItem(const QJsonObject &room)
{
    // The id and status are sent as numbers here, whereas roomInfo() passes the status on as the
    // row has it.
    return {{"live_id", room["id"].toString().toInt()},
            {"rtmp_live_url", room["rtmp_live_url"]},
            {"status", room["status"].toString().toInt()},
            {"rec_url", room["rec_url"]},
            {"start_img", room["start_img"]},
            {"end_img", room["end_img"]}};
}

// What the host, the sharer and the audience say during a broadcast, in turn.
QJsonObject scriptedComment(Call &call, const QString &room, int number, const QString &role,
                            const QString &text)
{
    static const QStringList hostLines{"欢迎大家来到周末读书会[微笑脸]", "请大家在评论区说说读后感",
                                       "下面请分享人继续"};
    static const QStringList sharerLines{"今天我们读《论语》的学而篇", "学而时习之，不亦说乎",
                                         "这一句讲的是温故知新的快乐"};
    static const QStringList audienceLines{"老师讲得真好[鼓鼓掌]", "第一次来，打个招呼", "学到了",
                                           "能再讲讲这一句吗？"};
    // The host and the sharer are the room's own; the audience is drawn from readers 7 to 12.
    // Number 0 gives reader 7, 5 gives 12 and 8 gives 9. This comes from live_rooms, not from the
    // roles table that roleOf() uses.
    const QString reader = role == "1"   ? call.text("SELECT host FROM live_rooms WHERE id = ?", {room})
                           : role == "2" ? call.text("SELECT speaker FROM live_rooms WHERE id = ?", {room})
                                         : QString::number(7 + number % 6);
    const QStringList &lines = role == "1" ? hostLines : role == "2" ? sharerLines : audienceLines;
    const QJsonObject user = userData(call, reader);
    // Scripted comments are not stored. The "s" in front of the number keeps their ids apart from
    // the integer ids of stored ones, though each run starts again from the same numbers.
    return {{"id", QString("s%1").arg(number)},
            {"user_id", reader},
            {"share_img", ""},
            {"live_id", room},
            {"avatar", user["avatar"]},
            {"name", user["name"]},
            {"content", text.isEmpty() ? lines[number % lines.size()] : text},
            {"type", role.toInt()},
            {"msg_type", 1},
            {"media", ""},
            {"media_time", ""},
            {"create_time", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")}};
}

// "/control/live?id=ROOM" with any of: "status=N" sets the room's status and pushes it; "comment=TEXT"
// and "role=1|2|3" push one comment; "comments=N" and "rate=R" push N comments, R a second, host, sharer
// and audience in turn; "drop=1" ends every connection of the room.
Response control(Call &call)
{
    const QString id = requireRoom(call, call["id"])["id"].toString();
    // Fetched before any action, so without a channel the request is refused while the room is
    // still unchanged.
    LiveChannel &channel = channelOf(call);
    QStringList done;
    // The actions are independent, and one request may combine them; they run in the order written
    // here, and done gathers what to report.
    if (!call["status"].isEmpty()) {
        bool isNumber = false;
        const int status = call["status"].toInt(&isNumber);
        // Returns at once, so the comments and the drop asked for in the same request do not
        // happen either.
        if (!isNumber)
            return Response::html("<p>status 须是数字</p>");
        call.execute("UPDATE live_rooms SET status = ? WHERE id = ?", {QString::number(status), id});
        // The room is read again after the update, so the push carries the new status and not the
        // one from the start of the request.
        broadcast(call, id, {{"type", 99}, {"messages", QJsonArray{statusItem(requireRoom(call, id))}}});
        done << QString("状态 %1").arg(status);
    }
    // Giving only a role is enough: the comment text is then empty and scriptedComment() picks a
    // line for that role. A role other than 1 or 2 counts as audience.
    if (!call["comment"].isEmpty() || !call["role"].isEmpty()) {
        const QString role = QStringList{"1", "2"}.contains(call["role"]) ? call["role"] : "3";
        broadcast(
            call, id,
            {{"type", 50}, {"messages", QJsonArray{scriptedComment(call, id, 0, role, call["comment"])}}});
        done << "一条评论";
    }
    if (!call["comments"].isEmpty()) {
        // Text that is no number converts to 0, so it sends nothing. The upper limit bounds the
        // list below, which is built in memory as a whole.
        const int count = std::clamp(call["comments"].toInt(), 0, 100000);
        // Without a rate it is one a second. An unreadable rate converts to 0 and is raised to
        // 0.1, one comment every ten seconds, which also keeps the rate from being zero.
        const double rate = std::clamp(call["rate"].isEmpty() ? 1.0 : call["rate"].toDouble(), 0.1, 10000.0);
        QList<QJsonObject> envelopes;
        for (int i = 0; i < count; ++i) {
            // Three roles in turn: 0 is the host, 1 the sharer, 2 the audience, 3 the host again.
            const QString role = i % 3 == 0 ? "1" : i % 3 == 1 ? "2" : "3";
            QJsonObject comment = scriptedComment(call, id, i, role, {});
            // These envelopes go to the channel directly and not through broadcast(), so the
            // address has to be filled in here. The avatar is the one field that comes from user
            // data and may hold the placeholder.
            comment["avatar"] =
                comment["avatar"].toString().replace("{host}", call.deployment["api_host"].toString());
            envelopes.append({{"type", 50}, {"messages", QJsonArray{comment}}});
        }
        channel.script(id, envelopes, rate);
        done << QString("%1 条评论，每秒 %2 条").arg(count).arg(rate);
    }
    // Comes last, so that whatever the same request pushes is handed over before the connections
    // end.
    if (call["drop"] == "1") {
        channel.drop(id);
        done << "断开连接";
    }
    return Response::html(QString("<p>直播 %1：%2</p>").arg(id, done.isEmpty() ? "无操作" : done.join("，")));
}

struct Segment {
    // Kept as text, so the live playlist repeats the duration exactly as the finished one has it.
    QString duration;
    QString name;
};

// The finished stream's segments, in order.
QList<Segment> lessonSegments()
{
    // The path is relative to the program, not to the working directory. The file is read afresh
    // for each playlist, and an unreadable one gives an empty list.
    QFile file(QCoreApplication::applicationDirPath() + "/../share/sandbox/live/lesson.m3u8");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Segment> segments;
    QString duration;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        // "#EXTINF:" has eight characters, so "#EXTINF:2.000,title" yields "2.000".
        if (line.startsWith("#EXTINF:"))
            duration = line.mid(8).section(',', 0, 0);
        else if (!line.startsWith('#') && !duration.isEmpty()) {
            // A name counts only after a duration, and clearing the duration pairs each with one
            // name. Other tags are skipped, and trimming removes a carriage return at the end of
            // the line.
            segments.append({duration, line.trimmed()});
            duration.clear();
        }
    }
    return segments;
}

// "/onair/lesson.m3u8": the lesson as a broadcast that is on air. The playlist slides by the clock over
// the last few of the finished stream's segments, round and round, and has no end, so players take it
// for a live stream.
Response livePlaylist(const Request &request)
{
    const QList<Segment> segments = lessonSegments();
    // The route matches any name under /onair/, so the name is checked here. An empty list must
    // stop here too, because count is a divisor below.
    if (request.tail() != "lesson.m3u8" || segments.isEmpty())
        return Response::notFound();
    const qint64 count = segments.size();
    // The clock alone decides the position, so nothing has to be remembered between requests and
    // all players see the same window. At second 1000 the newest segment is 500 and the window
    // runs from 497 to 500.
    const qint64 newest = QDateTime::currentSecsSinceEpoch() / segmentSeconds;
    const qint64 first = newest - windowSegments + 1;
    // The discontinuity number counts the finished rounds before the window. With ten segments and
    // a window from 497 it is 49; once segment 500 is first, it becomes 50.
    QString text = QString("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:%1\n#EXT-X-MEDIA-SEQUENCE:%2\n"
                           "#EXT-X-DISCONTINUITY-SEQUENCE:%3\n")
                       .arg(segmentSeconds)
                       .arg(first)
                       .arg(first / count);
    for (qint64 sequence = first; sequence <= newest; ++sequence) {
        // Marks the jump from the lesson's end back to its start. With ten segments, 500 is such a
        // start. When it is first in the window its tag is left out, since the discontinuity
        // number above has then already grown by one.
        if (sequence % count == 0 && sequence != first)
            text += "#EXT-X-DISCONTINUITY\n";
        // The sequence number keeps growing while the remainder goes round: with ten segments, 497
        // to 500 use entries 7, 8, 9 and 0.
        const Segment &segment = segments[sequence % count];
        text += QString("#EXTINF:%1,\n/live/%2\n").arg(segment.duration, segment.name);
    }
    // The text changes every two seconds, so a cached copy would leave a player without new
    // segments.
    return {.body = text.toUtf8(),
            .contentType = "application/vnd.apple.mpegurl",
            .headers = {{"Cache-Control", "no-cache"}}};
}

} // namespace

void addLive(Feature &feature)
{
    // Rooms are inserted without a column list, so a new column in live_rooms means a new value in
    // each row, in table order. Start times are relative to the moment of seeding. Comments get
    // their ids in the order written, which has to follow their times because commentList() sorts
    // by id.
    feature.install(R"(
        CREATE TABLE live_rooms (
            id INTEGER PRIMARY KEY, type TEXT NOT NULL, status TEXT NOT NULL, start_time TEXT NOT NULL,
            title TEXT NOT NULL, outline TEXT NOT NULL, speaker TEXT NOT NULL, host TEXT NOT NULL,
            rtmp_live_url TEXT NOT NULL, rec_url TEXT NOT NULL, join_nums TEXT NOT NULL,
            digg_count INTEGER NOT NULL, start_img TEXT NOT NULL, end_img TEXT NOT NULL,
            subscribe_url TEXT NOT NULL DEFAULT '', subscribe_title TEXT NOT NULL DEFAULT '',
            frequency TEXT NOT NULL);
        CREATE TABLE live_roles (room TEXT NOT NULL, reader TEXT NOT NULL, role TEXT NOT NULL,
                                 PRIMARY KEY (room, reader));
        CREATE TABLE live_comments (
            id INTEGER PRIMARY KEY, room TEXT NOT NULL, user_id TEXT NOT NULL, content TEXT NOT NULL,
            role TEXT NOT NULL, msg_type TEXT NOT NULL, share_img TEXT NOT NULL, created TEXT NOT NULL);

        INSERT INTO live_rooms VALUES
            (1, '2', '10', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '+2 hours', '+15 minutes'),
             '周末读书会直播', '一起读《论语》的学而篇', '2', '6', '{host}/onair/lesson.m3u8',
             '{host}/live/lesson.m3u8', '128', 123456, '{host}/pictures/scene/21.jpg?w=750&h=422',
             '{host}/pictures/poster/22.jpg?w=750&h=422', '{host}/pages/about', '订阅直播提醒', '5'),
            (2, '2', '10', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '+1 day', '+2 hours'),
             '唐诗里的春天', '读十首春天的诗', '11', '6', '{host}/onair/lesson.m3u8',
             '{host}/live/lesson.m3u8', '36', 980, '{host}/pictures/scene/23.jpg?w=750&h=422',
             '{host}/pictures/poster/24.jpg?w=750&h=422', '', '', '0'),
            (3, '2', '60', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 days'),
             '道德经导读', '上回的录像', '5', '6', '{host}/onair/lesson.m3u8', '{host}/live/lesson.m3u8',
             '512', 2000000, '{host}/pictures/scene/25.jpg?w=750&h=422',
             '{host}/pictures/poster/26.jpg?w=750&h=422', '', '', '0'),
            (4, '1', '30', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), '新式直播', '', '2', '6',
             '{host}/onair/lesson.m3u8', '', '1', 0, '', '', '', '', '0');
        INSERT INTO live_roles VALUES ('1', '6', '1'), ('1', '2', '2'), ('2', '6', '1'), ('2', '11', '2'),
                                      ('3', '6', '1'), ('3', '5', '2');
        INSERT INTO live_comments (room, user_id, content, role, msg_type, share_img, created) VALUES
            ('1', '6', '大家好，直播马上开始[微笑脸]', '1', '1', '', datetime('now', 'localtime', '-40 minutes')),
            ('1', '4', '来了来了', '3', '1', '', datetime('now', 'localtime', '-39 minutes')),
            ('1', '2', '今天读学而篇，先看这张图', '2', '1', '', datetime('now', 'localtime', '-38 minutes')),
            ('1', '2', '', '2', '2', '{host}/pictures/scene/27.jpg?w=800&h=400',
             datetime('now', 'localtime', '-37 minutes')),
            ('1', '5', '等好久了[鼓鼓掌]', '4', '1', '', datetime('now', 'localtime', '-36 minutes')),
            ('1', '7', '第一次来', '3', '1', '', datetime('now', 'localtime', '-35 minutes')),
            ('1', '6', '请大家先把书翻到第一页', '1', '1', '', datetime('now', 'localtime', '-34 minutes')),
            ('1', '8', '学而时习之，不亦说乎', '3', '1', '', datetime('now', 'localtime', '-33 minutes')),
            ('1', '9', '老师的声音真好听', '4', '1', '', datetime('now', 'localtime', '-32 minutes')),
            ('1', '2', '这一句讲的是温故知新的快乐，也讲学习和实践要结合起来，大家可以想想自己的经历',
             '2', '1', '', datetime('now', 'localtime', '-31 minutes')),
            ('1', '10', '有朋自远方来', '3', '1', '', datetime('now', 'localtime', '-30 minutes')),
            ('1', '12', '打卡[加把劲]', '3', '1', '', datetime('now', 'localtime', '-29 minutes')),
            ('3', '5', '这是上回的录像', '2', '1', '', datetime('now', 'localtime', '-3 days'));
    )");
    feature.api("live/live_info", roomInfo);
    feature.api("live/comment_list", commentList);
    feature.api("live/digg", like);
    feature.api("live/add_comment", addComment);
    feature.page("/control/live", control);
    // The only route here with a wildcard; livePlaylist() itself decides which name it answers.
    feature.file("/onair/*", livePlaylist);
}

} // namespace sandbox
