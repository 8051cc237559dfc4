// The circle: readers' notes with their pictures, likes and comments, the feeds that list them, and
// the recommendations made on them. What readers do on a note's page is in Comments.cpp.
#include "sandbox/features/Circle.h"

#include "sandbox/core/Feature.h"
#include "sandbox/features/Readers.h"

#include <QJsonDocument>

namespace sandbox {
namespace {

// Stores the circle's notes and answers the feeds, a group's notes and its owner's recommendations
// from them. Queries for notes start from noteColumns, which names the table "n"; lists add the
// condition in visible, while readableNote() makes that check itself. The rows then pass through
// withDetails(), which adds pictures and gives the share data its final form. Likes and comments
// are counted by each query and not stored with the note.
constexpr int pageSize = 10;

// In is_pub, '0' means that everyone may see the note and '1' that only its writer may. The flags
// are texts, so they are compared with '0' and '1' in quotes. The primary key of note_diggs allows
// one like per reader and note.
const char *schema = R"(
CREATE TABLE notes (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    book_id TEXT NOT NULL DEFAULT '',
    book_title TEXT NOT NULL DEFAULT '',
    title TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT '',
    is_pub TEXT NOT NULL DEFAULT '0',
    stick TEXT NOT NULL DEFAULT '0',
    is_top TEXT NOT NULL DEFAULT '0',
    is_hot TEXT NOT NULL DEFAULT '0',
    read_count INTEGER NOT NULL DEFAULT 0,
    share_type TEXT NOT NULL DEFAULT '',
    share_data TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL
);
CREATE TABLE note_pictures (
    note_id INTEGER NOT NULL,
    position INTEGER NOT NULL,
    small TEXT NOT NULL,
    large TEXT NOT NULL,
    PRIMARY KEY (note_id, position)
);
CREATE TABLE note_diggs (
    note_id INTEGER NOT NULL,
    user_id INTEGER NOT NULL,
    PRIMARY KEY (note_id, user_id)
);
-- Comments on notes, and replies to them (reply_id names the comment answered).
CREATE TABLE note_comments (
    id INTEGER PRIMARY KEY,
    note_id INTEGER NOT NULL,
    user_id INTEGER NOT NULL,
    reply_id INTEGER NOT NULL DEFAULT 0,
    content TEXT NOT NULL,
    created INTEGER NOT NULL
);
CREATE TABLE group_recs (group_id TEXT NOT NULL, note_id INTEGER NOT NULL, PRIMARY KEY (group_id, note_id));
)";

struct Book {
    const char *id;
    const char *title;
};

// The seed picks books by position, not by id, so a new order or length changes which book each
// note is about.
const Book books[] = {{"101", "活着"},       {"102", "人间词话"},       {"103", "小王子"},
                      {"104", "平凡的世界"}, {"105", "额尔古纳河右岸"}, {"106", "乡土中国"},
                      {"107", "瓦尔登湖"},   {"108", "呼兰河传"},       {"109", "我与地坛"},
                      {"110", "长安的荔枝"}};

// The empty titles stand at the even positions of ten, so notes with an even id have no title.
const char *titles[] = {"", "读到凌晨两点", "", "给未来的自己", "", "一点小感想",
                        "", "今日摘抄",     "", "关于慢"};

// Openings and bodies, put together so that no two notes read the same.
const char *openings[] = {
    "今天地铁上读完了最后一章，",
    "[好喜欢]",
    "早读打卡第二十一天。",
    "下了夜班，泡一杯茶，",
    "陪女儿一起读的，",
    "#每日共读#",
    "午休的时候翻了几页，",
    "重读这本书，和十年前的感觉完全不同。",
    "[笑哭了]被书里的一句话戳中了，",
    "周末在图书馆三楼靠窗的位置坐了一下午，",
    "#读书笔记#",
    "晚读结束，",
};

const char *bodies[] = {
    "书里说，人是为活着本身而活着。合上书的时候窗外正好下雨，突然想给很久没联系的老朋友打个电话。",
    "短短一句，记下来。",
    "作者写草原上的驯鹿和篝火，写一代人的离开，语气那么平静，读的人却一直想哭。#额尔古纳河右岸#",
    "“境界”两个字，以前只觉得玄，今天读到“昨夜西风凋碧树”那一段，才知道原来说的是每个人都要走的路。",
    "小王子对狐狸说的话，小时候只觉得可爱，现在读来全是告别。[擦擦汗]大人真的都曾经是孩子。",
    "孙少平在煤矿里读书的那一段，想起自己刚工作时住的地下室，一盏台灯，一本借来的书。",
    "今天的目标是二十页，实际读了四十页。奖励自己一块蛋糕[真好吃]",
    "费孝通先生写“差序格局”，像石头丢进水里的波纹。放下书想了想，我们家过年的座次就是这么排的。",
    "梭罗说他到林中去，是想从容地生活。手机放在另一个房间，两个小时，原来可以这么安静。",
    "萧红写祖父的园子，黄瓜愿意开一朵花就开一朵花。读着读着就笑了，又读着读着就难过了。",
    "史铁生说，死是一件不必急于求成的事。这一句我抄在了笔记本的第一页。#我与地坛#",
    "一个小吏，一骑红尘，五千里路。原来历史书上的一行字，是一个人的一生。",
    "打卡。",
    "推荐给所有觉得自己读不进去书的人：每天十分钟，从一页开始。三个月下来，我读完了六本。#每日共读#",
    "[酷酷的]",
    "今天这章有点难，反复读了三遍还是没太懂，明天请教一下群里的老师。",
};

const char *commentTexts[] = {
    "写得真好[好喜欢]",     "同感！",           "我也在读这本，一起加油", "这段我也划线了",
    "谢谢分享，已加入书单", "哈哈哈哈[笑哭了]", "每天都来看你的笔记",     "读到这里我也哭了"};

// One to nine pictures on most notes.
constexpr int picturePattern[] = {0, 1, 3, 0, 2, 0, 4, 9, 0, 6, 1, 0, 5, 0, 3, 8, 0, 7};

// The pattern repeats after 18 notes: note 1 has one picture, note 7 has nine, and note 18 starts
// again with none.
int pictureCount(int note)
{
    return picturePattern[note % std::size(picturePattern)];
}

// Every value is worked out from the note's number, without chance, so each new database gets the
// same notes; only the times depend on the moment of seeding.
void seed(Database &database)
{
    database.script(schema);
    constexpr int noteCount = 100;
    for (int i = 1; i <= noteCount; ++i) {
        // 5 and 12 share no factor, so any twelve notes in a row have twelve different authors:
        // note 1 is by reader 6, note 2 by reader 11.
        const int author = (i * 5) % 12 + 1;
        const Book &book = books[(i * 3) % std::size(books)];
        QString content = QString::fromUtf8(openings[i % std::size(openings)]) +
                          QString::fromUtf8(bodies[(i * 7) % std::size(bodies)]);
        QString shareType, shareData;
        // The first forward is note 13, which forwards note 6. Without the lower bound, note 4
        // would forward note -3.
        if (i % 9 == 4 && i > 10) {
            // A forward of an earlier note.
            const int forwarded = i - 7;
            shareType = "note";
            // The title and text are worked out with the same formulas as the forwarded note's
            // own, so the two must change together. For note 13 that gives book 109 and body 10 of
            // note 6, with scene 7. The texts go into the JSON unescaped, so they must hold no
            // plain double quote or backslash.
            shareData =
                QString(
                    R"({"title":"%1","description":"%2","img":"{host}/pictures/scene/%3.jpg?w=90&h=120","id":"%4","tag":"随笔"})")
                    .arg(QString::fromUtf8(books[(forwarded * 3) % std::size(books)].title),
                         QString::fromUtf8(bodies[(forwarded * 7) % std::size(bodies)]).left(40))
                    .arg(forwarded % 20 + 1)
                    .arg(forwarded);
            content = "转发一篇好文，" + QString::fromUtf8(openings[(i + 3) % std::size(openings)]);
        } else if (i % 17 == 8) {
            // A note that meets both conditions is a forward: 76 leaves 4 when divided by 9 and 8
            // when divided by 17, and takes the branch above.
            shareType = "bookList";
            shareData =
                R"({"title":"适合睡前读的十本书","description":"不长，不重，读完能安心睡着。","img":"{host}/pictures/cover/4.jpg?w=90&h=120","id":"7","tag":"书单"})";
        }
        // Each note is about five hours older than the one before, so a higher id means an older
        // note. The extra seconds, at most 1300 here, are too few to change that order. Note 1 is
        // 18013 seconds old. Notes 5, 28, 51, 74 and 97 are private, and note 3 is the one pinned.
        database.execute(
            "INSERT INTO notes (id, user_id, book_id, book_title, title, content, is_pub, stick, is_top, "
            "is_hot, "
            "read_count, share_type, share_data, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "strftime('%s', 'now') - ?)",
            {i, author, QString::fromUtf8(book.id), QString::fromUtf8(book.title),
             QString::fromUtf8(titles[i % std::size(titles)]), content, i % 23 == 5 ? "1" : "0",
             i == 3 ? "1" : "0", i % 11 == 2 ? "1" : "0", i % 6 == 1 ? "1" : "0", 30 + (i * 37) % 900,
             shareType, shareData, i * 5 * 3600 + (i * 13) % 3000});
        for (int p = 0; p < pictureCount(i); ++p) {
            // Small pictures are square; the large ones take the heights 600, 800 and 1000 in
            // turn, so wide and tall shapes both occur.
            const int scene = (i * 7 + p * 3) % 24 + 1;
            database.execute(
                "INSERT INTO note_pictures VALUES (?, ?, ?, ?)",
                {i, p, QString("{host}/pictures/scene/%1.jpg?w=240&h=240").arg(scene),
                 QString("{host}/pictures/scene/%1.jpg?w=750&h=%2").arg(scene).arg(600 + p % 3 * 200)});
        }
        // The sum equals reader * (i + 1), so readers 5 and 10 like every note, and all twelve
        // like a note such as 4 or 9, where i + 1 is a multiple of 5.
        for (int reader = 1; reader <= 12; ++reader)
            if ((i * reader + reader) % 5 == 0)
                database.execute("INSERT INTO note_diggs VALUES (?, ?)", {i, reader});
        // Notes get zero to four comments: note 1 has three, note 5 none. Each is ten minutes
        // later than the one before, and all are later than the note.
        for (int c = 0; c < (i * 3) % 5; ++c)
            database.execute("INSERT INTO note_comments (note_id, user_id, content, created) VALUES (?, ?, "
                             "?, strftime('%s', "
                             "'now') - ?)",
                             {i, (i + c * 5) % 12 + 1,
                              QString::fromUtf8(commentTexts[(i + c) % std::size(commentTexts)]),
                              i * 5 * 3600 - (c + 1) * 600});
    }
}

// Everything a list and a note's page show of a note, for the reader who asks.
const char *noteColumns = R"(
    SELECT n.id, n.user_id, n.book_id, n.book_title, n.title, n.content, n.is_pub, n.stick, n.is_top,
           n.is_hot, n.read_count, n.share_type, n.share_data,
           datetime(n.created, 'unixepoch', 'localtime') AS create_time,
           (SELECT count(*) FROM note_diggs d WHERE d.note_id = n.id) AS digg_count,
           (SELECT count(*) FROM note_comments c WHERE c.note_id = n.id) AS comment_count,
           EXISTS (SELECT 1 FROM note_diggs d WHERE d.note_id = n.id AND d.user_id = :me) AS is_digg
    FROM notes n)";

// Another reader's private note is never listed.
const char *visible = "(n.is_pub = '0' OR n.user_id = :me)";

// Runs one more query per note for its pictures. The rows must still hold user_id when they come
// in, and have lost it when they go out, so a caller that checks the writer does so first.
QJsonArray withDetails(Call &call, const QJsonArray &rows)
{
    return each(withUserData(call, rows), [&](QJsonObject &note) {
        const QString id = note["id"].toString();
        QJsonArray pictures;
        for (const auto &picture :
             call.rows("SELECT small, large FROM note_pictures WHERE note_id = ? ORDER BY position", {id}))
            pictures.append(picture);
        note["img"] = pictures;
        // The table keeps the share as JSON text and the reply carries it as an object. A note
        // that shares nothing has no share_data key at all.
        const QByteArray share = note["share_data"].toString().toUtf8();
        note.remove("share_data");
        if (!share.isEmpty())
            note["share_data"] = QJsonDocument::fromJson(share).object();
        note.remove("user_id");
    });
}

QJsonObject noteList(Call &call)
{
    const QString type = call["type"];
    // Starting from visible keeps private notes out for every type. An unknown or empty type adds
    // nothing and lists the newest, with the pinned ones first.
    QString where = visible;
    QString order = "n.stick DESC, n.created DESC";
    QVariantList values;
    if (type == "hot") {
        order = "n.is_hot DESC, digg_count DESC, n.created DESC"; // Pinned notes lead the newest only.
    } else if (type == "book") {
        where += " AND n.book_id = ?";
        values << call["book_id"];
    } else if (type == "follow" || type == "mine") {
        where += " AND n.user_id = :me";
    }
    // Only fixed pieces of SQL are joined here; the book's id travels as a bound value.
    const QString sql = QString("%1 WHERE %2 ORDER BY %3").arg(noteColumns, where, order);
    return {{"data", withDetails(call, call.page(sql, pageSize, values))}};
}

// A few of the newest notes about a book, for the page of one of its packs.
QJsonObject aboutNotes(Call &call)
{
    const QString sql =
        QString("%1 WHERE %2 AND n.book_id = ? ORDER BY n.created DESC LIMIT 5").arg(noteColumns, visible);
    return {{"data", withDetails(call, call.rows(sql, {call["book_id"]}))}};
}

// A group's notes: its members' newest ("new"), those its owner recommends ("rec"), or, with a book,
// its members' notes about that book. With a group, the reply names its recommended notes.
QJsonObject groupNotes(Call &call)
{
    const QString group = call["group_id"];
    QString where = visible;
    // The values must be added in the order in which their question marks join the condition: the
    // group first, then the book.
    QVariantList values;
    if (!group.isEmpty()) {
        where += call["type"] == "rec"
                     ? " AND n.id IN (SELECT note_id FROM group_recs WHERE group_id = ?)"
                     : " AND n.user_id IN (SELECT user_id FROM group_members WHERE group_id = ?)";
        values << group;
    }
    if (!call["book_id"].isEmpty()) {
        where += " AND n.book_id = ?";
        values << call["book_id"];
    }
    QJsonObject reply{
        {"data",
         withDetails(call, call.page(QString("%1 WHERE %2 ORDER BY n.created DESC").arg(noteColumns, where),
                                     pageSize, values))}};
    // These ids do not depend on the page or the type asked for. Without a group the key is
    // absent, not an empty list.
    if (!group.isEmpty()) {
        QJsonArray recommended;
        for (const auto &row :
             call.rows("SELECT CAST(note_id AS TEXT) AS id FROM group_recs WHERE group_id = ?", {group}))
            recommended.append(row.toObject()["id"]);
        reply["rec_note"] = recommended;
    }
    return reply;
}

// The same request recommends a note in a group and takes the recommendation back; only the group's
// owner may.
QJsonObject recommend(Call &call)
{
    if (call["group_id"].isEmpty() || call["note_id"].isEmpty())
        throw Refusal{"缺少群组或随笔"};
    if (call.text("SELECT CAST(admin_id AS TEXT) FROM reading_groups WHERE id = :group_id") != call.me)
        throw Refusal{"只有群主可以推荐随笔"};
    // The number of deleted rows tells which way to go: one means that the note was recommended
    // and now is not, zero that it has to be inserted. Both ways give the same reply.
    if (call.execute("DELETE FROM group_recs WHERE group_id = :group_id AND note_id = :note_id") == 0)
        call.execute("INSERT INTO group_recs VALUES (:group_id, :note_id)");
    return {{"msg", "操作成功"}};
}

} // namespace

QJsonObject readableNote(Call &call, const QString &noteId)
{
    // The query leaves out visible on purpose of the two refusals below: with it, a private note
    // would look the same as a deleted one.
    const QJsonObject note = call.row(QString("%1 WHERE n.id = ?").arg(noteColumns), {noteId});
    if (note.isEmpty())
        throw Refusal{"这篇随笔已经删除了"};
    if (note["is_pub"].toString() == "1" && note["user_id"].toString() != call.me)
        throw Refusal{"这篇随笔没有公开"};
    // withDetails() works on arrays, so the note goes in as an array of one. The check on user_id
    // has to come before this call, which removes that field.
    return withDetails(call, {note}).first().toObject();
}

QJsonArray notesWhere(Call &call, const QString &condition, const QVariantList &values)
{
    // The brackets keep an OR inside the condition from getting past visible. The condition
    // becomes part of the SQL, so what a reader typed belongs in values.
    const QString sql =
        QString("%1 WHERE %2 AND (%3) ORDER BY n.created DESC").arg(noteColumns, visible, condition);
    return withDetails(call, call.page(sql, pageSize, values));
}

// The parameter pageSize hides the constant of that name, so the caller sets the length of the
// page. Ordering by id as well fixes the order of notes from the same second, which could
// otherwise repeat or go missing between pages.
QJsonArray notesOf(Call &call, const QString &readerId, int pageSize)
{
    const QString sql =
        QString("%1 WHERE %2 AND n.user_id = ? ORDER BY n.created DESC, n.id DESC").arg(noteColumns, visible);
    return withDetails(call, call.page(sql, pageSize, {readerId}));
}

// Uses the same condition as notesOf(), so the number agrees with what its pages list for this
// reader. The table has to be called "n" because visible uses that name.
qint64 noteCountOf(Call &call, const QString &readerId)
{
    return call.number(QString("SELECT count(*) FROM notes n WHERE %1 AND n.user_id = ?").arg(visible),
                       {readerId});
}

void addCircle(Feature &feature)
{
    feature.install(&seed);
    feature.api("note/list", &noteList);
    feature.api("note/about", &aboutNotes);
    feature.api("group/info", &groupNotes);
    feature.api("group/top", &recommend);
    // The rating is not kept; any request gets the same thanks.
    feature.api("note/userscore", [](Call &) { return QJsonObject{{"msg", "谢谢你的评价"}}; });
}

} // namespace sandbox
