// What a reader does after writing: forwards into the circle, contributions to the featured selection,
// the hot topics that a note can carry, the books of the reader's plans that a note can be about, and
// the book lists that can be forwarded.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Circle.h"
#include "sandbox/features/Pages.h"

#include <QJsonDocument>
#include <QUrl>

namespace sandbox {
namespace {

// Serves the requests around writing a note: topics and books to choose from, then forwarding and
// contributing, and the page behind a shared note. seed fills the tables that hotTopics and
// planBooks read, working out the plan books from a fixed library. forward asks cardOf for a card
// and stores it as JSON inside a new row of notes, so the card stays as it was when forwarded.
// contribute and notePage read the same notes table, in which is_pub '0' marks a public note.
constexpr int topicPageSize = 10;

const char *schema = R"(
CREATE TABLE hot_topics (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,       -- the bare name; replies mark it with two "#"
    content TEXT NOT NULL,
    img TEXT NOT NULL,
    join_nums INTEGER NOT NULL,
    sort INTEGER NOT NULL
);
INSERT INTO hot_topics (title, content, img, join_nums, sort) VALUES
    ('每日共读', '每天读一点，把读到的、想到的写下来。不求多，只求每天都在。写下今天读到的一句话，或者一个让你停下来想一想的段落，和书友们一起，把阅读变成日子里的一件小事。坚持一百天，回头看看自己走了多远。', '{host}/pictures/scene/1.jpg?w=750&h=400', 1286, 1),
    ('读书笔记', '摘抄、批注、读后感，都可以。', '{host}/pictures/scene/2.jpg?w=750&h=400', 932, 2),
    ('额尔古纳河右岸', '一个民族的百年史诗，一位老人的自述。', '{host}/pictures/scene/3.jpg?w=750&h=400', 418, 3),
    ('我与地坛', '在地坛里，史铁生想了十五年的事。', '{host}/pictures/scene/4.jpg?w=750&h=400', 377, 4),
    ('睡前读一页', '关掉手机，打开一本书。', '{host}/pictures/scene/5.jpg?w=750&h=400', 305, 5),
    ('通勤路上', '地铁和公交上的阅读时光。', '{host}/pictures/scene/6.jpg?w=750&h=400', 264, 6),
    ('亲子共读', '和孩子一起读的书。', '{host}/pictures/scene/7.jpg?w=750&h=400', 233, 7),
    ('一句话书评', '用一句话说说你刚读完的书。', '', 198, 8),
    ('重读经典', '十年后再读，是另一本书。', '{host}/pictures/scene/9.jpg?w=750&h=400', 176, 9),
    ('诗词日常', '每天一首诗词。', '{host}/pictures/scene/10.jpg?w=750&h=400', 151, 10),
    ('读书打卡', '今天你读了吗？', '{host}/pictures/scene/11.jpg?w=750&h=400', 140, 11),
    ('书店漫游', '去过的书店，遇见的书。', '{host}/pictures/scene/12.jpg?w=750&h=400', 97, 12),
    ('年度书单', '今年读过最好的一本。', '{host}/pictures/scene/13.jpg?w=750&h=400', 88, 13);

-- The books of the plans that a reader reads now ('reading') and has read ('history', by month).
CREATE TABLE plan_books (
    id TEXT PRIMARY KEY,       -- the book's pack collection in the plan
    kind TEXT NOT NULL,
    book_id TEXT NOT NULL,
    book_title TEXT NOT NULL,
    cover TEXT NOT NULL,
    months_ago INTEGER NOT NULL,
    position INTEGER NOT NULL
);

-- The notes sent for review, once each.
CREATE TABLE contributions (
    note_id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    created INTEGER NOT NULL
);
)";

struct Book {
    const char *id;
    const char *title;
};

// The circle's books first, so that a book picked here has notes to show.
const Book library[] = {
    {"101", "活着"},           {"102", "人间词话"},     {"103", "小王子"},   {"104", "平凡的世界"},
    {"105", "额尔古纳河右岸"}, {"106", "乡土中国"},     {"107", "瓦尔登湖"}, {"108", "呼兰河传"},
    {"109", "我与地坛"},       {"110", "长安的荔枝"},   {"111", "围城"},     {"112", "边城"},
    {"113", "朝花夕拾"},       {"114", "骆驼祥子"},     {"115", "城南旧事"}, {"116", "红楼梦"},
    {"117", "百年孤独"},       {"118", "挪威的森林"},   {"119", "人类简史"}, {"120", "月亮与六便士"},
    {"121", "三体"},           {"122", "撒哈拉的故事"}, {"123", "文化苦旅"}, {"124", "浮生六记"}};

// How many books each past month holds: some more than four, for the picker's second row.
constexpr int historyMonths[] = {4, 6, 2, 5, 1, 3, 8, 2, 4, 3, 7};

QString coverOf(int number, const QString &title)
{
    // The number must go in first and the encoded title last, since an arg call after the title
    // could take a piece of it such as %8F for a place marker.
    return QString("{host}/pictures/cover/%1.jpg?title=%2")
        .arg(number)
        .arg(QString(QUrl::toPercentEncoding(title)));
}

void seed(Database &database)
{
    database.script(schema);
    int made = 0;
    const auto add = [&](const QString &kind, int index, int monthsAgo, int position) {
        // The index wraps round after the 24 books, so index 24 is 活着 again. The same book then
        // stands in two months, told apart by the id, which comes from the running number and not
        // from the book.
        const Book &book = library[index % std::size(library)];
        const QString title = QString::fromUtf8(book.title);
        // The cover number repeats with the same step as the library, index 24 giving cover 1 like
        // index 0. The 24 here has to follow the size of the library for a title to keep one cover
        // number.
        database.execute("INSERT INTO plan_books VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {QString("pb%1").arg(500 + made++), kind, QString::fromUtf8(book.id), title,
                          coverOf(index % 24 + 1, title), monthsAgo, position});
    };
    // The current books are picked by hand, 活着, 小王子 and 乡土中国, all with month 0.
    add("reading", 0, 0, 0);
    add("reading", 2, 0, 1);
    add("reading", 5, 0, 2);
    int index = 3;
    // index runs on from month to month, so neighbouring months hold different books: the first
    // takes 3 to 6, the second 7 to 12. month + 1 keeps the history clear of month 0, which
    // belongs to the current books.
    for (int month = 0; month < int(std::size(historyMonths)); ++month)
        for (int position = 0; position < historyMonths[month]; ++position)
            add("history", index++, month + 1, position);
}

QJsonObject hotTopics(Call &call)
{
    return {
        {"data", call.page("SELECT id, '#' || title || '#' AS topic_title, content AS topic_content, img, "
                           "join_nums FROM hot_topics ORDER BY sort",
                           topicPageSize)}};
}

// Each reader is in the same plans here; the current books come as one group, the past ones a group for
// each month, newest first.
QJsonObject planBooks(Call &call)
{
    // Any type other than history, a missing one included, means the current books.
    const QString kind = call["type"] == "history" ? "history" : "reading";
    // The date goes to the start of the month before the months are taken off. The other way
    // round, one month before 31 March would be 31 February, which SQLite turns into a day in
    // March. The order by months_ago is what the grouping below relies on.
    const QJsonArray books = call.rows(
        "SELECT id, book_id, book_title, cover AS book_cover, months_ago, "
        "date('now', 'localtime', 'start of month', printf('-%d months', months_ago)) AS start_time "
        "FROM plan_books WHERE kind = ? ORDER BY months_ago, position",
        {kind});
    QJsonArray groups;
    QJsonArray month;
    // No row has -1, so the first book counts as a new month too; close then finds nothing
    // gathered and adds no empty group.
    int monthsAgo = -1;
    // Ends the group gathered so far and empties month for the next one. The heading is cut from
    // the first book's start_time, 2024-05-01 giving 2024-05, and only history groups carry it.
    const auto close = [&] {
        if (month.isEmpty())
            return;
        QJsonObject group{{"bookdate", month}};
        if (kind == "history")
            group["date"] = month.first().toObject()["start_time"].toString().left(7);
        groups.append(group);
        month = {};
    };
    for (const auto &each : books) {
        QJsonObject book = each.toObject();
        if (book["months_ago"].toString().toInt() != monthsAgo)
            close();
        monthsAgo = book["months_ago"].toString().toInt();
        // Needed for the grouping only, so it is taken out before the book goes into the reply.
        book.remove("months_ago");
        month.append(book);
    }
    // The loop closes a group when the next month begins, so the last one has to be closed here,
    // or it would be lost.
    close();
    return {{"data", groups}};
}

// The card of what is forwarded, made from the thing itself rather than from what the client says of it.
QJsonObject cardOf(Call &call, const QString &type, const QString &id)
{
    if (type == "note") {
        const QJsonObject note = readableNote(call, id);
        // A forward of a forward carries the first thing on.
        if (note["share_data"].isObject())
            return note["share_data"].toObject();
        const QJsonArray pictures = note["img"].toArray();
        return {{"title", note["user_data"].toObject()["name"].toString()},
                {"description", note["content"].toString()},
                {"img", pictures.isEmpty() ? QString() : pictures.first().toObject()["small"].toString()},
                {"id", id},
                {"tag", "随笔"}};
    }
    if (type == "bookList") {
        // Only public lists can be forwarded: a private one is refused like a missing one, even
        // for its owner. Here is_pub = 1 means public, the reverse of the same column in notes.
        const QJsonObject list =
            call.row("SELECT l.id, l.name, l.cover_img AS cover, r.name AS creator FROM book_lists l "
                     "JOIN readers r ON r.id = l.owner WHERE l.id = ? AND l.is_pub = 1",
                     {id});
        if (list.isEmpty())
            throw Refusal{"这个书单已经不在了"};
        return {{"tag", "书单"},
                {"id", id},
                {"img", list["cover"].toString()},
                {"title", list["name"].toString()},
                {"description", "by " + list["creator"].toString()},
                {"href", "{host}/share/booklist?id=" + id}};
    }
    throw Refusal{"不能转发这个内容"};
}

QJsonObject forward(Call &call)
{
    const QString type = call["share_type"];
    const QJsonObject card = cardOf(call, type, call["share_id"]);
    const QString content = call["content"];
    // size counts UTF-16 units, so a Chinese character counts as one and most emoji as two.
    // Exactly 140 passes, 141 is refused, and an empty text is allowed.
    if (content.size() > 140)
        throw Refusal{"字数超出上限"};
    // "0" stands for no book, and the query below leaves it out on purpose, or a forward without a
    // book would pick up a title from some other row.
    const QString bookId = call["book_id"].isEmpty() ? "0" : call["book_id"];
    // The title comes from a note on the same book that is already stored; a title sent by the
    // client is not read.
    const QString bookTitle =
        call.text("SELECT book_title FROM notes WHERE book_id = ? AND book_id != '0' LIMIT 1", {bookId});
    const QString id = call.insert(
        "INSERT INTO notes (user_id, book_id, book_title, content, share_type, share_data, created) "
        "VALUES (:me, ?, ?, ?, ?, ?, strftime('%s', 'now'))",
        {bookId, bookTitle, content, type,
         QString::fromUtf8(QJsonDocument(card).toJson(QJsonDocument::Compact))});
    return {{"id", id}, {"msg", "转发成功"}};
}

// Only the author contributes, and only a public note with a title; a note is taken once.
QJsonObject contribute(Call &call)
{
    // The checks run from the general to the particular, and the first that fails decides the
    // message. Ownership comes before title and visibility, so that a stranger learns neither from
    // the reply.
    const QJsonObject note =
        call.row("SELECT user_id, title, is_pub FROM notes WHERE id = ?", {call["note_id"]});
    if (note.isEmpty())
        throw Refusal{"这篇随笔已经删除了"};
    if (note["user_id"].toString() != call.me)
        throw Refusal{"只能投稿自己的随笔"};
    if (note["title"].toString().isEmpty())
        throw Refusal{"投稿随笔需要有标题哟"};
    // In notes a 1 in is_pub means not public, so this refuses the private ones.
    if (note["is_pub"].toString() == "1")
        throw Refusal{"随笔需要设为“公开”才能投稿"};
    // note_id is the primary key of contributions, so a second row would fail anyway; asking first
    // gives the reader a proper message instead.
    if (call.number("SELECT count(*) FROM contributions WHERE note_id = ?", {call["note_id"]}) > 0)
        throw Refusal{"这篇随笔已经投过稿了"};
    call.execute("INSERT INTO contributions VALUES (?, :me, strftime('%s', 'now'))", {call["note_id"]});
    return {{"msg", "投稿成功，请等待审核"}};
}

// The page that a share of a note links to: its title and text, as plain text, for anyone who follows it.
Response notePage(Call &call)
{
    // A private note and a missing one give the same page, so the link does not tell whether the
    // note exists.
    const QJsonObject note = call.row("SELECT n.title, n.content, r.name FROM notes n JOIN readers r ON "
                                      "r.id = n.user_id WHERE n.id = ? AND n.is_pub = '0'",
                                      {call["note_id"]});
    if (note.isEmpty())
        return missingPage("这条随笔不存在或未公开");
    // A note without a title is headed with its author's name.
    const QString title =
        note["title"].toString().isEmpty() ? note["name"].toString() + "的随笔" : note["title"].toString();
    // Name, title and content are a reader's own words and are escaped before they enter the HTML.
    // One arg call fills all three, so a %2 written in a note stays as text.
    return Response::html(
        pageWith(title, QString("<header><h1>%1</h1><p>%2的随笔</p></header>"
                                "<section><p>%3</p><p>来Tavro共读，和书友一起读书、写随笔。</p>"
                                "</section>")
                            .arg(title.toHtmlEscaped(), note["name"].toString().toHtmlEscaped(),
                                 note["content"].toString().toHtmlEscaped())));
}

Response rulesPage(Call &)
{
    return Response::html(pageWith("投稿须知",
                                   "<header><h1>投稿须知</h1><p>好的随笔会被更多书友读到</p></header>"
                                   "<section><p>投稿的随笔需有标题、公开可见，且为本人原创。</p>"
                                   "<p>编辑会在三个工作日内审核，入选的随笔会出现在精选里。</p></section>"));
}

} // namespace

void addPublishing(Feature &feature)
{
    feature.install(&seed);
    feature.api("hot/list", &hotTopics);
    feature.api("plan/pblist", &planBooks);
    feature.api("note/zf", &forward);
    feature.api("note/tougao", &contribute);
    feature.page("/Share/tougao", &rulesPage);
    feature.page("/share/note", &notePage);
}

} // namespace sandbox
