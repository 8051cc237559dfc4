// Books, the readers' statuses and scores of them, and book lists: each reader's want-to-read, read and
// self-chosen lists, the lists they create, and the lists they collect.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Readers.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace sandbox {
namespace {

const char *const booksSql = R"(
CREATE TABLE books (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    author TEXT NOT NULL DEFAULT '',
    cover TEXT NOT NULL DEFAULT '',
    base_score REAL NOT NULL DEFAULT 0, -- out of 10, from the outside raters
    base_count INTEGER NOT NULL DEFAULT 0,
    intro TEXT NOT NULL DEFAULT '',
    isbn13 TEXT UNIQUE,
    href TEXT NOT NULL DEFAULT ''
);
INSERT INTO books (id, title, author, cover, base_score, base_count, intro, isbn13, href) VALUES
    (101, '活着', '余华', '{host}/pictures/cover/1.png?w=272&h=380', 7.9, 4, '《活着》讲述了农村人福贵悲惨的人生遭遇。福贵本是个阔少爷，可他嗜赌如命，终于赌光了家业，一贫如洗。他的父亲被他活活气死，母亲则在穷困中患了重病，福贵前去求药，却在途中被国民党抓去当壮丁。经过几番波折回到家里，才知道母亲早已去世，妻子家珍含辛茹苦地养大两个儿女。此后更加悲惨的命运一次又一次降临到福贵身上，他的妻子、儿女和孙子相继死去，最后只剩福贵和一头老牛相依为命，但老人依旧活着，仿佛比往日更加洒脱与坚强。', '9787506365437', ''),
    (102, '人间词话', '王国维', '{host}/pictures/cover/2.png?w=272&h=380', 8.6, 4, '词以境界为最上。', '9787532559190', ''),
    (103, '小王子', '圣埃克苏佩里', '{host}/pictures/cover/3.png?w=272&h=380', 9.0, 4, '一个来自小行星的王子，和一朵玫瑰、一只狐狸的故事：真正重要的东西，用眼睛是看不见的。', '9787020042494', ''),
    (104, '平凡的世界', '路遥', '{host}/pictures/cover/4.png?w=272&h=380', 9.0, 4, '一部全景式地表现中国当代城乡社会生活的长篇小说，孙少安和孙少平兄弟在苦难里守住尊严。', '9787530211745', ''),
    (105, '额尔古纳河右岸', '迟子建', '{host}/pictures/cover/5.png?w=300&h=440', 8.7, 4, '一位鄂温克族老人的自述，讲她的民族在大兴安岭的百年，驯鹿、篝火与离开。', '9787020069675', ''),
    (106, '乡土中国', '费孝通', '{host}/pictures/cover/6.png?w=272&h=380', 9.2, 4, '', '9787532588589', ''),
    (201, '论语', '孔子', '{host}/pictures/cover/7.jpg?title=论语', 9.3, 4, '孔子及其弟子的言行录，一天一章，读成家常话。', '9787101003048', '{host}/reading/booklist?plan=11'),
    (202, '道德经', '老子', '{host}/pictures/cover/8.jpg?title=道德经', 9.4, 4, '五千言，八十一章。', '9787101092042', ''),
    (203, '唐诗三百首', '蘅塘退士', '{host}/pictures/cover/9.jpg?title=唐诗三百首', 9.1, 4, '流传最广的唐诗选本。', '9787101087932', '');

-- A reader's own status ('0', '1' want to read, '2' read) and score (1 to 5) of a book.
CREATE TABLE reader_books (
    reader INTEGER NOT NULL,
    book_id INTEGER NOT NULL,
    status TEXT NOT NULL DEFAULT '0',
    score INTEGER,
    PRIMARY KEY (reader, book_id)
);
INSERT INTO reader_books VALUES (1, 101, '1', NULL), (1, 103, '2', 4);

CREATE TABLE book_lists (
    id INTEGER PRIMARY KEY,
    owner INTEGER NOT NULL,
    type TEXT NOT NULL,         -- '1' want to read, '2' read, '3' self-chosen, '10' created
    name TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    is_pub INTEGER NOT NULL DEFAULT 1,
    cover_img TEXT NOT NULL DEFAULT '',
    shares INTEGER NOT NULL DEFAULT 1 -- whether it has a share address
);
CREATE TABLE list_books (
    list_id INTEGER NOT NULL,
    book_id INTEGER NOT NULL,
    added INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (list_id, book_id)
);
CREATE TABLE list_favs (
    list_id INTEGER NOT NULL,
    reader INTEGER NOT NULL,
    PRIMARY KEY (list_id, reader)
);

-- The home tab counts the lists a reader has and collects.
CREATE TRIGGER list_made AFTER INSERT ON book_lists BEGIN
    UPDATE readers SET booklist_count = booklist_count + 1 WHERE id = NEW.owner; END;
CREATE TRIGGER list_gone AFTER DELETE ON book_lists BEGIN
    UPDATE readers SET booklist_count = booklist_count - 1 WHERE id = OLD.owner;
    UPDATE readers SET booklist_count = booklist_count - 1
        WHERE id IN (SELECT reader FROM list_favs WHERE list_id = OLD.id);
    DELETE FROM list_favs WHERE list_id = OLD.id;
    DELETE FROM list_books WHERE list_id = OLD.id; END;
CREATE TRIGGER list_collected AFTER INSERT ON list_favs BEGIN
    UPDATE readers SET booklist_count = booklist_count + 1 WHERE id = NEW.reader; END;
CREATE TRIGGER list_uncollected AFTER DELETE ON list_favs BEGIN
    UPDATE readers SET booklist_count = booklist_count - 1 WHERE id = OLD.reader; END;

INSERT INTO book_lists (id, owner, type, name, description, is_pub, cover_img, shares) VALUES
    (1, 2, '10', '夏天的书单', '夏天适合读一些安静的书。' || char(10) || '傍晚的风里，读一本小说，看一段山河。' || char(10) || '这里有六本书，是我每年夏天都会重读的。它们不长，也不重，却能陪你度过整个假期。', 1, '{host}/pictures/scene/7.jpg?w=452&h=452', 1),
    (7, 2, '10', '适合睡前读的十本书', '不长，不重，读完能安心睡着。', 1, '{host}/pictures/cover/4.jpg?w=90&h=120', 1),
    (2, 2, '10', '乡愁', '', 1, '', 0),
    (3, 1, '10', '周末读诗', '周末的早晨读一首诗。', 1, '', 1),
    (4, 1, '10', '私房书', '只给自己看的书。', 0, '', 1),
    (5, 3, '10', '苏晚晴的私藏', '不给别人看。', 0, '', 1);
INSERT INTO book_lists (id, owner, type, name)
    SELECT 1000 + r.id * 10 + t.type, r.id, t.type, t.name FROM readers r,
        (SELECT 1 AS type, '想读' AS name UNION ALL SELECT 2, '已读' UNION ALL SELECT 3, '自选') t;
INSERT INTO list_books (list_id, book_id, added) VALUES
    (1, 101, 1), (1, 102, 2), (1, 103, 3), (1, 104, 4), (1, 105, 5), (1, 106, 6),
    (7, 103, 1), (7, 105, 2), (2, 106, 1), (2, 104, 2),
    (3, 102, 1), (3, 203, 2), (3, 201, 3), (4, 202, 1), (5, 101, 1),
    (1011, 101, 1), (1012, 103, 1), (1013, 201, 1);
INSERT INTO list_favs (list_id, reader) SELECT 1, id FROM readers WHERE id <> 2;
INSERT INTO list_favs (list_id, reader) VALUES (7, 3);
)";

const QRegularExpression digitsOnly("^[0-9]+$");
const QRegularExpression isbnForm("^[0-9]{13}$");

QString requireId(const QString &id, const QString &what)
{
    if (!digitsOnly.match(id).hasMatch())
        throw Refusal{what + "不存在"};
    return id;
}

// The public score of a book: the outside raters' average with each reader's stars counted as 2 points.
const char *const scoreSql = R"(
    printf('%.1f', (b.base_score * b.base_count +
                    coalesce((SELECT sum(2 * score) FROM reader_books WHERE book_id = b.id AND score IS NOT NULL), 0))
                   / (b.base_count + (SELECT count(*) FROM reader_books WHERE book_id = b.id AND score IS NOT NULL))))";

QJsonObject bookRecord(Call &call, const QString &bookId)
{
    return call.row(QString(R"(
        SELECT b.id, b.title, b.author, b.cover, b.intro, b.isbn13, b.href, %1 AS score,
               coalesce(rb.status, '0') AS read_status, coalesce(rb.score, '') AS user_score
        FROM books b LEFT JOIN reader_books rb ON rb.book_id = b.id AND rb.reader = :me
        WHERE b.id = ?)")
                        .arg(scoreSql),
                    {bookId});
}

// A list that the reader may see: another reader's private list is hidden.
QJsonObject visibleList(Call &call, const QString &listId)
{
    const QJsonObject list = call.row(
        "SELECT id, owner, type, is_pub FROM book_lists WHERE id = ? AND (is_pub = 1 OR owner = :me)",
        {requireId(listId, "书单")});
    if (list.isEmpty())
        throw Refusal{"书单不存在"};
    return list;
}

// A list that only its owner may change.
QJsonObject ownList(Call &call, const QString &listId)
{
    const QJsonObject list = visibleList(call, listId);
    if (list["owner"].toString() != call.me)
        throw Refusal{"只能修改自己的书单"};
    return list;
}

QString bookIdFrom(Call &call)
{
    QString id = call["wish_book_id"];
    if (id.isEmpty() && !call["isbn13"].isEmpty()) {
        if (!isbnForm.match(call["isbn13"]).hasMatch())
            throw Refusal{"ISBN不正确"};
        id = call.text("SELECT id FROM books WHERE isbn13 = ?", {call["isbn13"]});
    }
    requireId(id, "这本书");
    if (call.text("SELECT id FROM books WHERE id = ?", {id}).isEmpty())
        throw Refusal{"这本书不存在"};
    return id;
}

// The reader's status of a book, with the book moved into the matching one of their two lists.
void setStatus(Call &call, const QString &bookId, const QString &status)
{
    call.execute("INSERT OR IGNORE INTO reader_books (reader, book_id) VALUES (:me, ?)", {bookId});
    call.execute("UPDATE reader_books SET status = ? WHERE reader = :me AND book_id = ?", {status, bookId});
    const QString other = status == "1" ? "2" : "1";
    call.execute("DELETE FROM list_books WHERE book_id = ? AND list_id IN"
                 " (SELECT id FROM book_lists WHERE owner = :me AND type = ?)",
                 {bookId, other});
    call.execute("INSERT OR IGNORE INTO list_books (list_id, book_id, added)"
                 " SELECT id, ?, strftime('%s', 'now') FROM book_lists WHERE owner = :me AND type = ?",
                 {bookId, status});
}

// Rows of lists as the list tables show them.
QJsonArray listRows(Call &call, const QString &where, const QVariantList &values)
{
    const QJsonArray rows = call.rows(QString(R"(
        SELECT l.id, l.name, l.description AS desc, l.type, l.owner AS user_id, l.is_pub,
               (SELECT count(*) FROM list_books WHERE list_id = l.id) AS book_count,
               (SELECT count(*) FROM list_favs WHERE list_id = l.id) AS fav_count,
               CASE WHEN EXISTS (SELECT 1 FROM list_favs WHERE list_id = l.id AND reader = :me)
                    THEN '1' ELSE '0' END AS is_fav,
               coalesce(nullif(l.cover_img, ''),
                        (SELECT b.cover FROM list_books lb JOIN books b ON b.id = lb.book_id
                         WHERE lb.list_id = l.id ORDER BY lb.added DESC LIMIT 1), '') AS cover_img
        FROM book_lists l WHERE %1)")
                                          .arg(where),
                                      values);
    return withUserData(call, rows);
}

QJsonObject listInfo(Call &call)
{
    const QString id = visibleList(call, call["book_list_id"])["id"].toString();
    QJsonObject list = listRows(call, "l.id = ?", {id}).first().toObject();
    if (call.number("SELECT shares FROM book_lists WHERE id = ?", {id}))
        list["book_list_share_url"] = "{host}/share/booklist/" + id;
    list["book_list_data"] = call.rows(R"(
        SELECT b.id, b.title, b.cover FROM list_books lb JOIN books b ON b.id = lb.book_id
        WHERE lb.list_id = ? ORDER BY lb.added DESC, b.id DESC)",
                                       {id});
    return {{"data", list}};
}

QJsonObject collect(Call &call)
{
    const QJsonObject list = visibleList(call, call["book_list_id"]);
    if (list["owner"].toString() == call.me)
        throw Refusal{"不能收藏自己的书单"};
    const QString id = list["id"].toString();
    if (call.execute("DELETE FROM list_favs WHERE list_id = ? AND reader = :me", {id}) == 0)
        call.execute("INSERT INTO list_favs (list_id, reader) VALUES (?, :me)", {id});
    return {};
}

QJsonObject deleteList(Call &call)
{
    const QJsonObject list = ownList(call, call["book_list_id"]);
    if (list["type"].toString() != "10")
        throw Refusal{"想读、已读、自选的书不可删除"};
    call.execute("DELETE FROM book_lists WHERE id = ?", {list["id"].toString()});
    return {};
}

QJsonObject deleteBooks(Call &call)
{
    const QJsonObject list = ownList(call, call["book_list_id"]);
    const QStringList ids = call["wish_book_id"].split(',', Qt::SkipEmptyParts);
    if (ids.isEmpty())
        throw Refusal{"请选择要删除的图书"};
    for (const QString &id : ids)
        requireId(id, "这本书");
    const QString type = list["type"].toString();
    for (const QString &id : ids) {
        call.execute("DELETE FROM list_books WHERE list_id = ? AND book_id = ?", {list["id"].toString(), id});
        if (type == "1" || type == "2")
            call.execute(
                "UPDATE reader_books SET status = '0' WHERE reader = :me AND book_id = ? AND status = ?",
                {id, type});
    }
    return {};
}

QJsonObject addBook(Call &call)
{
    const QString bookId = bookIdFrom(call);
    if (call["book_list_id"].isEmpty()) {
        const QString type = call["type"];
        if (type != "1" && type != "2")
            throw Refusal{"状态不正确"};
        setStatus(call, bookId, type);
        return {};
    }
    const QJsonObject list = ownList(call, call["book_list_id"]);
    const QString type = list["type"].toString();
    if (type == "1" || type == "2") {
        setStatus(call, bookId, type);
        return {};
    }
    if (!call.text("SELECT 1 FROM list_books WHERE list_id = ? AND book_id = ?",
                   {list["id"].toString(), bookId})
             .isEmpty())
        throw Refusal{"这本书已经在书单里了"};
    call.execute("INSERT INTO list_books (list_id, book_id, added) VALUES (?, ?, strftime('%s', 'now'))",
                 {list["id"].toString(), bookId});
    return {};
}

QJsonObject userLists(Call &call)
{
    const QString reader = call["ta_user_id"].isEmpty() ? call.me : requireId(call["ta_user_id"], "用户");
    const QString own = "(l.is_pub = 1 OR l.owner = :me)";
    return {
        {"data",
         QJsonObject{
             {"created_book_list",
              listRows(call, "l.owner = ? AND " + own + " ORDER BY CAST(l.type AS INTEGER), l.id", {reader})},
             {"fav_book_list", listRows(call,
                                        "l.id IN (SELECT list_id FROM list_favs WHERE reader = ?) AND " +
                                            own + " ORDER BY l.id",
                                        {reader})},
         }}};
}

QJsonObject createList(Call &call)
{
    const QString name = call["name"].trimmed();
    const QString desc = call["desc"];
    if (name.isEmpty())
        throw Refusal{"请输入书单名称"};
    if (name.size() > 20)
        throw Refusal{"20字以内"};
    if (desc.size() > 150)
        throw Refusal{"150字以内"};
    const int isPub = call["is_pub"] == "0" ? 0 : 1;
    QString id = call["book_list_id"];
    if (!id.isEmpty()) {
        const QJsonObject list = ownList(call, id);
        if (list["type"].toString() != "10")
            throw Refusal{"想读、已读、自选的书单不能修改"};
        call.execute("UPDATE book_lists SET name = ?, description = ?, is_pub = ? WHERE id = ?",
                     {name, desc, isPub, id});
    } else {
        id = call.insert(
            "INSERT INTO book_lists (owner, type, name, description, is_pub) VALUES (:me, '10', ?, ?, ?)",
            {name, desc, isPub});
    }
    return {{"data", listRows(call, "l.id = ?", {id}).first().toObject()}};
}

// By id; by ISBN with the outside service's record, which makes the book when it is new; or by ISBN alone.
QJsonObject bookInfo(Call &call)
{
    QString id = call["wish_book_id"];
    if (id.isEmpty()) {
        const QString isbn = call["isbn13"];
        if (!isbnForm.match(isbn).hasMatch())
            throw Refusal{"ISBN不正确"};
        id = call.text("SELECT id FROM books WHERE isbn13 = ?", {isbn});
        if (id.isEmpty() && !call["douban_data"].isEmpty()) {
            const QJsonObject outside = QJsonDocument::fromJson(call["douban_data"].toUtf8()).object();
            const QString title = outside["title"].toString();
            if (title.isEmpty())
                throw Refusal{"没有找到这本书"};
            const QJsonValue rating = outside["rating"].toObject()["average"];
            const double average = rating.isString() ? rating.toString().toDouble() : rating.toDouble();
            id = call.insert("INSERT INTO books (title, author, cover, base_score, base_count, intro, isbn13)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?)",
                             {title, outside["author"].toArray().first().toString(),
                              outside["image"].toString(), average, average > 0 ? 10 : 0,
                              outside["summary"].toString(), isbn});
        }
        if (id.isEmpty())
            throw Refusal{"没有找到这本书"};
    }
    requireId(id, "这本书");
    const QJsonObject book = bookRecord(call, id);
    if (book.isEmpty())
        throw Refusal{"这本书不存在"};
    const QJsonArray lists = call.rows(R"(
        SELECT l.id, l.name, (SELECT count(*) FROM list_favs WHERE list_id = l.id) AS fav_count,
               CASE WHEN EXISTS (SELECT 1 FROM list_favs WHERE list_id = l.id AND reader = :me)
                    THEN '1' ELSE '0' END AS is_fav
        FROM book_lists l JOIN list_books lb ON lb.list_id = l.id
        WHERE lb.book_id = ? AND l.type = '10' AND (l.is_pub = 1 OR l.owner = :me)
        ORDER BY fav_count DESC, l.id)",
                                       {id});
    return {{"data", QJsonObject{{"book_info", book}, {"book_fav_data", lists}}}};
}

QJsonObject scoreBook(Call &call)
{
    const QString id = bookIdFrom(call);
    const int score = call["score"].toInt();
    if (score < 1 || score > 5)
        throw Refusal{"评分不正确"};
    setStatus(call, id, "2");
    call.execute("UPDATE reader_books SET score = ? WHERE reader = :me AND book_id = ?", {score, id});
    return {};
}

} // namespace

void addBookLists(Feature &feature)
{
    feature.install(booksSql);
    feature.api("booklist/info", listInfo);
    feature.api("booklist/fav", collect);
    feature.api("booklist/del", deleteList);
    feature.api("booklist/bookDel", deleteBooks);
    feature.api("booklist/add", addBook);
    feature.api("booklist/user", userLists);
    feature.api("booklist/create", createList);
    feature.api("book/info", bookInfo);
    feature.api("book/score", scoreBook);
}

} // namespace sandbox
