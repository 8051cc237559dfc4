// The searches: hot words, the public book service's keyword search, the backend's search over book
// lists, plans, groups, readers and notes, and what the finding pages of groups ask: a group's details,
// and the recommended groups.
#include "sandbox/features/Search.h"

#include "sandbox/core/Feature.h"
#include "sandbox/features/Circle.h"
#include "sandbox/features/Figures.h"
#include "sandbox/features/Readers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace sandbox {
namespace {

// Used both as the limit of a one-kind search and, in offset(), as the step from page to page, so
// the two cannot drift apart.
constexpr int pageSize = 10;
// What the search of every kind at once gives of each kind.
constexpr int firstFew = 3;

// book_list_counts is optional for a list: bookLists counts the real rows when a list has no entry
// there. group_rec_turns must keep its single row, because recommendedGroups reads and updates it
// without a condition, and with no row the counter would never advance.
const char *schema = R"(
CREATE TABLE hot_words (id INTEGER PRIMARY KEY, hotword TEXT NOT NULL, type TEXT NOT NULL,
                        relevant_id TEXT NOT NULL);
INSERT INTO hot_words (hotword, type, relevant_id) VALUES
    ('活着', '0', ''), ('小王子', '0', ''), ('适合睡前读的十本书', '1', '7'), ('乡土中国', '2', '106'),
    ('读书', '0', ''), ('乡愁', '1', '2'), ('平凡的世界', '2', '104');

-- The public book service's own books: `record` is its JSON as it answers it.
CREATE TABLE outside_catalogue (id INTEGER PRIMARY KEY, title TEXT NOT NULL, authors TEXT NOT NULL,
                                record TEXT NOT NULL);
-- What the app has passed on of the public service's answers.
CREATE TABLE saved_outside_books (id INTEGER PRIMARY KEY, books INTEGER NOT NULL);

-- What the book lists made for the search hold, without listing each book.
CREATE TABLE book_list_counts (id INTEGER PRIMARY KEY, book_count INTEGER NOT NULL, fav_count INTEGER NOT NULL);

CREATE TABLE reading_groups (
    id INTEGER PRIMARY KEY,
    group_name TEXT NOT NULL,
    group_type TEXT NOT NULL DEFAULT '0',   -- '0' or '1' a reading group, anything else a class
    group_desc TEXT NOT NULL DEFAULT '',
    group_img TEXT NOT NULL DEFAULT '',
    max_nums INTEGER NOT NULL DEFAULT 500,
    is_need_check TEXT NOT NULL DEFAULT '0',
    is_jihuo TEXT NOT NULL DEFAULT '1',      -- '0' while it gathers its first five
    plan_id TEXT NOT NULL DEFAULT '',
    admin_id INTEGER NOT NULL,
    created INTEGER NOT NULL
);
-- Members of an active group, responders of an inactive one; the owner is one of them.
CREATE TABLE group_members (group_id INTEGER NOT NULL, user_id INTEGER NOT NULL,
                            PRIMARY KEY (group_id, user_id));
-- How many batches of hot groups have been handed out.
CREATE TABLE group_rec_turns (turns INTEGER NOT NULL);
INSERT INTO group_rec_turns VALUES (0);
)";

// One seeded group. `owner` is a reader's id and `members` includes the owner. `members` may be 12
// at most, and 11 when reader 1 is neither the owner nor let in by `withMe`; with a larger number
// the loop in seed() that fills the group would never end.
struct Group {
    const char *name;
    const char *desc;
    int owner;
    int members; // Readers 1 to 12, counted from the owner on; reader 1 is among them when `withMe`.
    bool withMe;
    bool active;
    bool check;
};

// The position decides the id, counted from 1, and the age, three days per place. A row put in the
// middle therefore shifts the id, picture and date of all rows after it; new rows belong at the
// end. Three of the 21 groups are inactive, which leaves 18 for the "hot" recommendation.
const Group groups[] = {
    {"晨读会", "每天早上六点半，一起读半小时。", 2, 12, true, true, false},
    {"小王子共读群", "读小王子，也读我们自己。", 1, 6, true, true, true},
    {"诗词同好", "一日一首，读诗背诗。", 5, 8, false, true, true},
    {"夜读", "睡前的一小时，留给书。", 6, 9, false, true, false},
    {"乡土中国读书群", "读费孝通，看中国乡村。", 1, 1, true, false, false},
    {"瓦尔登湖慢读", "每周一章，慢慢读梭罗。", 3, 4, false, false, false},
    {"呼兰河传共读", "萧红的童年，我们的童年。", 4, 3, true, false, false},
    {"读史小组", "二十四史，从史记读起。", 7, 7, false, true, false},
    {"午间共读", "午饭后的二十分钟。", 8, 5, false, true, false},
    {"通勤读书群", "地铁上的读书人。", 9, 10, false, true, false},
    {"科幻读书会", "从三体到基地。", 10, 6, false, true, true},
    {"读诗小组", "现代诗和外国诗。", 11, 5, false, true, false},
    {"古文共读", "古文观止，一天一篇。", 12, 8, false, true, false},
    {"读书打卡群", "每天打卡，互相监督。", 2, 11, false, true, false},
    {"英文原著共读", "一起啃英文原版书。", 3, 6, false, true, true},
    {"唐诗精读班", "三百首，一首一首读透。", 4, 7, false, true, false},
    {"深夜读书群", "夜深了，还有人在读书。", 5, 9, false, true, false},
    {"摄影与书", "拍下读书的时刻。", 6, 5, false, true, false},
    {"哲学入门", "从苏菲的世界开始。", 7, 6, false, true, false},
    {"电影与小说", "先看书，再看电影。", 8, 8, false, true, false},
    {"旅行手帐", "带一本书去旅行。", 9, 4, false, true, false},
};

// The tables come first, as the inserts need them. book_lists is not among the tables made here,
// so it must exist before this runs.
void seed(Database &database)
{
    database.script(schema);
    // title and authors repeat what `record` holds, because the search matches these columns and
    // not the JSON; a change to one needs the same change in the other. Several authors are joined
    // with a comma. The first 23 titles contain "活着", enough for three pages of ten, and rows 21
    // to 23 have empty fields such as the rating's average, for clients to cope with.
    database.script(QString("INSERT INTO outside_catalogue VALUES\n") + R"(
    (1, '活着', '余华', '{"id": "2000000", "isbn13": "9787506365437", "title": "活着", "author": ["余华"], "pubdate": "2012-8", "publisher": "作家出版社", "image": "{foreign}/pictures/cover/1.jpg?w=120&h=168", "rating": {"average": "9.4", "numRaters": 0}}'),
    (2, '活着（纪念版）', '余华', '{"id": "2000001", "isbn13": "9787530215593", "title": "活着（纪念版）", "author": ["余华"], "pubdate": "2017-6", "publisher": "北京十月文艺出版社", "image": "{foreign}/pictures/cover/2.jpg?w=120&h=168", "rating": {"average": "9.3", "numRaters": 3137}}'),
    (3, '活着为了讲述', '加西亚·马尔克斯', '{"id": "2000002", "isbn13": "9787544291187", "title": "活着为了讲述", "author": ["加西亚·马尔克斯"], "pubdate": "2016-3", "publisher": "南海出版公司", "image": "{foreign}/pictures/cover/3.jpg?w=120&h=168", "rating": {"average": "8.9", "numRaters": 6274}}'),
    (4, '活着之上', '阎真', '{"id": "2000003", "isbn13": "9787020049295", "title": "活着之上", "author": ["阎真"], "pubdate": "2014-11", "publisher": "人民文学出版社", "image": "{foreign}/pictures/cover/4.jpg?w=120&h=168", "rating": {"average": "7.6", "numRaters": 9411}}'),
    (5, '好好活着', '林清玄', '{"id": "2000004", "isbn13": "9787559614636", "title": "好好活着", "author": ["林清玄"], "pubdate": "2018-1", "publisher": "江苏凤凰文艺出版社", "image": "{foreign}/pictures/cover/5.jpg?w=120&h=168", "rating": {"average": "7.8", "numRaters": 12548}}'),
    (6, '像自己一样活着', '梁文道', '{"id": "2000005", "isbn13": "9787508684031", "title": "像自己一样活着", "author": ["梁文道"], "pubdate": "2018-4", "publisher": "中信出版社", "image": "{foreign}/pictures/cover/6.jpg?w=120&h=168", "rating": {"average": "7.9", "numRaters": 15685}}'),
    (7, '活着的理由', '马特·海格', '{"id": "2000006", "isbn13": "9787532158386", "title": "活着的理由", "author": ["马特·海格"], "pubdate": "2018-9", "publisher": "上海译文出版社", "image": "{foreign}/pictures/cover/7.jpg?w=120&h=168", "rating": {"average": "8.2", "numRaters": 18822}}'),
    (8, '活着就是为了改变世界', '凯伦·布卢门撒尔', '{"id": "2000007", "isbn13": "9787208153134", "title": "活着就是为了改变世界", "author": ["凯伦·布卢门撒尔"], "pubdate": "2019-1", "publisher": "上海人民出版社", "image": "{foreign}/pictures/cover/8.jpg?w=120&h=168", "rating": {"average": "7.4", "numRaters": 21959}}'),
    (9, '活着（插图本）', '余华', '{"id": "2000008", "isbn13": "9787020139927", "title": "活着（插图本）", "author": ["余华"], "pubdate": "2018-3", "publisher": "人民文学出版社", "image": "{foreign}/pictures/cover/9.jpg?w=120&h=168", "rating": {"average": "9.2", "numRaters": 25096}}'),
    (10, '为什么活着', '徐贲', '{"id": "2000009", "isbn13": "9787544773126", "title": "为什么活着", "author": ["徐贲"], "pubdate": "2019-5", "publisher": "译林出版社", "image": "{foreign}/pictures/cover/1.jpg?w=120&h=168", "rating": {"average": "7.7", "numRaters": 28233}}'),
    (11, '安静地活着', '周国平', '{"id": "2000010", "isbn13": "9787108061447", "title": "安静地活着", "author": ["周国平"], "pubdate": "2018-7", "publisher": "生活·读书·新知三联书店", "image": "{foreign}/pictures/cover/2.jpg?w=120&h=168", "rating": {"average": "7.3", "numRaters": 31370}}'),
    (12, '认真地活着', '杨绛', '{"id": "2000011", "isbn13": "9787540491724", "title": "认真地活着", "author": ["杨绛"], "pubdate": "2016-8", "publisher": "湖南文艺出版社", "image": "{foreign}/pictures/cover/3.jpg?w=120&h=168", "rating": {"average": "8.1", "numRaters": 34507}}'),
    (13, '活着的诗', '北岛', '{"id": "2000012", "isbn13": "9787559428172", "title": "活着的诗", "author": ["北岛"], "pubdate": "2019-2", "publisher": "江苏凤凰文艺出版社", "image": "{foreign}/pictures/cover/4.jpg?w=120&h=168", "rating": {"average": "8.0", "numRaters": 37644}}'),
    (14, '这样活着', '汪曾祺', '{"id": "2000013", "isbn13": "9787533955410", "title": "这样活着", "author": ["汪曾祺"], "pubdate": "2019-6", "publisher": "浙江文艺出版社", "image": "{foreign}/pictures/cover/5.jpg?w=120&h=168", "rating": {"average": "8.6", "numRaters": 40781}}'),
    (15, '活着本来单纯', '丰子恺', '{"id": "2000014", "isbn13": "9787510897665", "title": "活着本来单纯", "author": ["丰子恺"], "pubdate": "2017-1", "publisher": "九州出版社", "image": "{foreign}/pictures/cover/6.jpg?w=120&h=168", "rating": {"average": "8.3", "numRaters": 43918}}'),
    (16, '活着的艺术', '一行禅师', '{"id": "2000015", "isbn13": "9787550278940", "title": "活着的艺术", "author": ["一行禅师"], "pubdate": "2016-10", "publisher": "北京联合出版公司", "image": "{foreign}/pictures/cover/7.jpg?w=120&h=168", "rating": {"average": "7.5", "numRaters": 47055}}'),
    (17, '活着与思考', '陈嘉映', '{"id": "2000016", "isbn13": "9787305207969", "title": "活着与思考", "author": ["陈嘉映"], "pubdate": "2018-12", "publisher": "南京大学出版社", "image": "{foreign}/pictures/cover/8.jpg?w=120&h=168", "rating": {"average": "8.4", "numRaters": 50192}}'),
    (18, '活着，就要好好读书', '钱理群', '{"id": "2000017", "isbn13": "9787521706475", "title": "活着，就要好好读书", "author": ["钱理群"], "pubdate": "2019-9", "publisher": "作家出版社", "image": "{foreign}/pictures/cover/9.jpg?w=120&h=168", "rating": {"average": "7.2", "numRaters": 53329}}'),
    (19, '慢慢活着', '蒋勋', '{"id": "2000018", "isbn13": "9787513327107", "title": "慢慢活着", "author": ["蒋勋"], "pubdate": "2018-2", "publisher": "新星出版社", "image": "{foreign}/pictures/cover/1.jpg?w=120&h=168", "rating": {"average": "7.6", "numRaters": 56466}}'),
    (20, '活着的滋味', '梁实秋', '{"id": "2000019", "isbn13": "9787229136741", "title": "活着的滋味", "author": ["梁实秋"], "pubdate": "2019-3", "publisher": "重庆出版社", "image": "{foreign}/pictures/cover/2.jpg?w=120&h=168", "rating": {"average": "8.0", "numRaters": 59603}}'),
    (21, '活着（有声书）', '余华', '{"id": "2000020", "isbn13": "", "title": "活着（有声书）", "author": ["余华"], "pubdate": "2019-8", "publisher": "", "image": "{foreign}/pictures/cover/3.jpg?w=120&h=168", "rating": {"average": "", "numRaters": 62740}}'),
    (22, '活着：评论集', '', '{"id": "2000021", "isbn13": "", "title": "活着：评论集", "author": [], "pubdate": "", "publisher": "", "image": "{foreign}/pictures/cover/4.jpg?w=120&h=168", "rating": {"average": "", "numRaters": 65877}}'),
    (23, '活着的历史', '', '{"id": "2000022", "isbn13": "9787805544052", "title": "活着的历史", "author": [], "pubdate": "", "publisher": "岳麓书社", "image": "{foreign}/pictures/cover/5.jpg?w=120&h=168", "rating": {"average": "", "numRaters": 69014}}'),
    (24, '红楼梦', '曹雪芹,高鹗', '{"id": "2000023", "isbn13": "9787020002207", "title": "红楼梦", "author": ["曹雪芹", "高鹗"], "pubdate": "1996-12", "publisher": "人民文学出版社", "image": "{foreign}/pictures/cover/6.jpg?w=120&h=168", "rating": {"average": "9.6", "numRaters": 72151}}'),
    (25, '百年孤独', '加西亚·马尔克斯', '{"id": "2000024", "isbn13": "9787544253994", "title": "百年孤独", "author": ["加西亚·马尔克斯"], "pubdate": "2011-6", "publisher": "南海出版公司", "image": "{foreign}/pictures/cover/7.jpg?w=120&h=168", "rating": {"average": "9.3", "numRaters": 75288}}'),
    (26, '挪威的森林', '村上春树', '{"id": "2000025", "isbn13": "9787532750917", "title": "挪威的森林", "author": ["村上春树"], "pubdate": "2010-1", "publisher": "上海译文出版社", "image": "{foreign}/pictures/cover/8.jpg?w=120&h=168", "rating": {"average": "8.1", "numRaters": 78425}}'),
    (27, '小王子', '圣埃克苏佩里', '{"id": "2000026", "isbn13": "9787020008735", "title": "小王子", "author": ["圣埃克苏佩里"], "pubdate": "2003-8", "publisher": "人民文学出版社", "image": "{foreign}/pictures/cover/9.jpg?w=120&h=168", "rating": {"average": "9.0", "numRaters": 81562}}');
)");
    // Book lists that share a word, for a second page.
    const QStringList lists{"关于活着的十本书", "读完《活着》再读这些",
                            "余华和他的世界",   "春天书单",
                            "夏天书单",         "秋天书单",
                            "冬天书单",         "通勤书单",
                            "亲子书单",         "历史入门书单",
                            "诗歌书单",         "科幻书单",
                            "推理书单",         "写作者的书单"};
    // The ids run from 300 to 313 and the owners from 8 to 12. Eleven of the names contain "书单",
    // one more than a page holds. is_pub is left to the table's default, and bookLists shows only
    // lists where it is 1.
    for (int i = 0; i < lists.size(); ++i)
        database.execute(
            "INSERT INTO book_lists (id, owner, type, name, cover_img) VALUES (?, ?, '10', ?, ?)",
            {300 + i, i % 5 + 8, lists[i],
             QString("{host}/pictures/cover/%1.jpg?w=90&h=120").arg(i % 9 + 1)});
    // Must follow the inserts above, as it reads those lists back. The figures are derived from
    // the id, so they are the same at every start: list 301 gets 5 + 2107 % 20 = 12 books and
    // 11137 % 400 = 337 favourites.
    database.execute(
        "INSERT INTO book_list_counts SELECT id, 5 + (id * 7) % 20, (id * 37) % 400 FROM book_lists "
        "WHERE id >= 300");
    int id = 1;
    for (const Group &group : groups) {
        // The last value is a modifier for strftime, such as "-3 days" for group 1 and "-63 days"
        // for group 21, so the ages stay the same relative to the day of installation.
        database.execute(
            "INSERT INTO reading_groups (id, group_name, group_desc, group_img, is_need_check, "
            "is_jihuo, admin_id, created) VALUES (?, ?, ?, ?, ?, ?, ?, strftime('%s', 'now', ?))",
            {id, QString::fromUtf8(group.name), QString::fromUtf8(group.desc),
             QString("{host}/pictures/avatar/%1.png").arg(id % 24 + 1), group.check ? "1" : "0",
             group.active ? "1" : "0", group.owner, QString("-%1 days").arg(id * 3)});
        // The owner goes in first and reader 1 second, before the rest are filled up. This way a
        // small group with `withMe` still has reader 1: owner 4 with three members gives 4, 1, 5.
        QList<int> members{group.owner};
        if (group.withMe && group.owner != 1)
            members << 1;
        // `reader % 12 + 1` steps to the next reader and wraps from 12 to 1. Reader 1 is skipped
        // here, since membership for that one is settled above. Owner 11 with five members gives
        // 11, 12, 2, 3, 4.
        for (int reader = group.owner % 12 + 1; members.size() < group.members; reader = reader % 12 + 1)
            if (reader != 1 && !members.contains(reader))
                members << reader;
        for (int member : members)
            database.execute("INSERT INTO group_members VALUES (?, ?)", {id, member});
        ++id;
    }
}

// The public book service's keyword search. It answers on its own host only, without our envelope.
Response bookSearch(Call &call)
{
    // The path alone does not tell the two services apart, so a request that came to another host
    // is answered as if the page did not exist.
    if (call.request.address != QUrl(call.deployment["book_service_host"].toString()).host())
        return Response::notFound();
    const QString words = call.request.field("q");
    // A negative start becomes 0. A count that is missing or no number parses to 0 and is raised
    // to 1, so such a request gets a single book; anything above 100 is cut to 100.
    const int start = std::max(call.request.field("start").toInt(), 0);
    const int count = std::clamp(call.request.field("count").toInt(), 1, 100);
    const QJsonArray rows = call.rows("SELECT record FROM outside_catalogue WHERE title LIKE ? ESCAPE '\\' "
                                      "OR authors LIKE ? ESCAPE '\\' ORDER BY id LIMIT ? OFFSET ?",
                                      {containing(words), containing(words), count, start});
    QJsonArray books;
    // The record is stored as text, so it is parsed first; appended as it is, it would appear in
    // the reply as a quoted string.
    for (const auto &row : rows)
        books.append(QJsonDocument::fromJson(row.toObject()["record"].toString().toUtf8()).object());
    // The same condition without the limit, so a client can tell whether more pages follow. For
    // "活着" with start 20 and count 10, the reply has "count" 3 and "total" 23. Both queries must
    // keep the same condition.
    const qint64 total = call.number(
        "SELECT count(*) FROM outside_catalogue WHERE title LIKE ? ESCAPE '\\' OR authors LIKE ? ESCAPE '\\'",
        {containing(words), containing(words)});
    const QJsonObject reply{{"count", books.size()}, {"start", start}, {"total", total}, {"books", books}};
    return {.body = QJsonDocument(reply).toJson(QJsonDocument::Compact)};
}

// Stores how many books were passed on, not the books themselves. Text that is not JSON gives a
// null document and is refused like an object would be; an empty array is accepted and recorded as
// 0.
QJsonObject saveBooks(Call &call)
{
    const QJsonDocument books = QJsonDocument::fromJson(call["douban_data"].toUtf8());
    if (!books.isArray())
        throw Refusal{"图书数据有误"};
    call.execute("INSERT INTO saved_outside_books (books) VALUES (?)", {books.array().size()});
    return {};
}

// The select list shared by all group replies, ending after FROM so that a caller can append its
// own WHERE or ORDER BY. The callers pass values for their question marks and none for :me. In
// is_join the order of the cases matters: a member gets '1' even if an application with status '0'
// is still there, an applicant '2', and everybody else '0'.
QString groupColumns()
{
    return QString(R"(
    SELECT g.id, g.group_name, g.group_type, g.group_desc, g.group_img, g.max_nums, %1 AS group_score,
           g.is_need_check, g.is_jihuo, g.plan_id, g.admin_id,
           (SELECT count(*) FROM group_members m WHERE m.group_id = g.id) AS join_nums,
           (SELECT count(*) FROM notes n JOIN group_members m ON m.user_id = n.user_id
            WHERE m.group_id = g.id AND n.is_pub = '0'
              AND n.created >= strftime('%s', 'now', 'start of day')) AS note_num,
           CASE WHEN EXISTS (SELECT 1 FROM group_members m WHERE m.group_id = g.id AND m.user_id = :me)
                THEN '1'
                WHEN EXISTS (SELECT 1 FROM group_applications a WHERE a.group_id = g.id AND a.user_id = :me
                             AND a.status = '0')
                THEN '2' ELSE '0' END AS is_join
    FROM reading_groups g)")
        .arg(groupPointsOf("g.id"));
}

// Swaps the owner's id for a short public block, at the cost of one reader query per group.
// admin_id must be read before it is removed. If no such reader exists, the block is an empty
// object, because Qt leaves out keys whose value is undefined.
QJsonArray withOwners(Call &call, const QJsonArray &groups)
{
    return each(groups, [&](QJsonObject &group) {
        const QJsonObject owner = userData(call, group["admin_id"].toString());
        group["admin_user_info"] = QJsonObject{{"user_id", owner["user_id"]},
                                               {"name", owner["name"]},
                                               {"avatar", owner["avatar"]},
                                               {"wechat_id", owner["wechat_id"]}};
        group.remove("admin_id");
    });
}

// `condition` becomes part of the SQL text, so it must be written in the code, with anything from
// the request passed through `values`. Its question marks stand before those of LIMIT and OFFSET,
// which is why `values` goes first in the list.
QJsonArray groupsWhere(Call &call, const QString &condition, const QVariantList &values, int limit,
                       int offset = 0)
{
    // Both texts are given to one arg() call, which replaces them in a single pass. With two
    // chained calls, a percent sign followed by a digit inside the first text could be taken for a
    // place marker.
    return withOwners(
        call, call.rows(QString("%1 WHERE %2 ORDER BY g.id LIMIT ? OFFSET ?").arg(groupColumns(), condition),
                        values + QVariantList{limit, offset}));
}

// Pages count from 1: page 3 gives 20. A page that is missing, zero, negative or no number is
// treated as the first.
int offset(Call &call)
{
    return (std::max(call["page"].toInt(), 1) - 1) * pageSize;
}

// The LEFT JOIN keeps lists that have no stored counts, and coalesce then falls back to counting
// their books and favourites. The join with readers is an inner one, so a list whose owner has no
// record is left out.
QJsonArray bookLists(Call &call, const QString &pattern, int limit, int from)
{
    return call.rows(
        "SELECT l.id, l.name, l.cover_img, r.name AS user, "
        "coalesce(c.book_count, (SELECT count(*) FROM list_books b WHERE b.list_id = l.id)) AS book_count, "
        "coalesce(c.fav_count, (SELECT count(*) FROM list_favs f WHERE f.list_id = l.id)) AS fav_count "
        "FROM book_lists l LEFT JOIN book_list_counts c ON c.id = l.id JOIN readers r ON r.id = l.owner "
        "WHERE l.type = '10' AND l.is_pub = 1 AND l.name LIKE ? ESCAPE '\\' ORDER BY l.id LIMIT ? OFFSET ?",
        {pattern, limit, from});
}

// Open plans, as the circle search and a book's page list them: with their price and readers.
QJsonArray plans(Call &call, const QString &pattern, int limit, int from)
{
    // `sort` also chooses the picture: a plan with sort 1 gets cover 3, and those with sort 2 get
    // an empty address, so that a plan without a picture occurs too. price and author_id are
    // fetched for the steps below and do not reach the reply.
    const QJsonArray rows = call.rows(
        "SELECT id, name AS plan_name, intro AS plan_desc, author_id, price, "
        "(SELECT count(*) FROM pack_plan_readers r WHERE r.plan_id = plans.id) AS join_nums, "
        "CASE WHEN sort = 2 THEN '' ELSE '{host}/pictures/cover/' || (sort + 2) || '.jpg?w=100&h=100' END "
        "AS plan_img, '{host}/share/plan?id=' || id AS plan_info_url FROM plans "
        "WHERE status = '1' AND (name LIKE ? ESCAPE '\\' OR intro LIKE ? ESCAPE '\\') ORDER BY sort "
        "LIMIT ? OFFSET ?",
        {pattern, pattern, limit, from});
    // withUserData runs first and needs author_id to find the reader; only then may the id be
    // removed.
    return each(withUserData(call, rows, "author_id"), [](QJsonObject &plan) {
        // The price is in fen, as a string, and take() removes it from the plan while reading it.
        // The remainder is padded to two digits: 1990 gives "¥19.90" and 1905 gives "¥19.05",
        // where without the padding it would be "¥19.5".
        const qint64 fen = plan.take("price").toString().toLongLong();
        plan["money_type"] =
            fen == 0 ? QString("免费") : QString("¥%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QChar('0'));
        plan.remove("author_id");
    });
}

QJsonArray readersLike(Call &call, const QString &pattern, int limit, int from)
{
    return call.rows("SELECT id AS user_id, name, avatar, intro FROM readers WHERE name LIKE ? ESCAPE '\\' "
                     "ORDER BY id LIMIT ? OFFSET ?",
                     {pattern, limit, from});
}

// The dates are those of the whole month in which the book was read. Going to the start of the
// month first avoids days that a shorter month lacks. The end is the first day of the following
// month less one day: in June, months_ago 1 gives May 1 to May 31. This needs months_ago to be 1
// or more.
QJsonArray booksLike(Call &call, const QString &pattern, int limit, int from)
{
    return call.rows(
        "SELECT pb_id AS id, pb_id AS book_id, book_title, "
        "'{host}/pictures/cover/' || cover || '.jpg?w=90&h=120' AS book_cover, author, qi, "
        "date('now', 'localtime', 'start of month', printf('-%d months', months_ago)) AS start_time, "
        "date('now', 'localtime', 'start of month', printf('-%d months', months_ago - 1), '-1 day') "
        "AS end_time FROM plan_past_books WHERE book_title LIKE ? ESCAPE '\\' "
        "OR author LIKE ? ESCAPE '\\' ORDER BY months_ago, pb_id LIMIT ? OFFSET ?",
        {pattern, pattern, limit, from});
}

// Without "type" it gives the first few of every kind at once; with one, a page of that kind.
QJsonObject searchData(Call &call)
{
    const QString keyword = call["keyword"].trimmed();
    const QString pattern = containing(keyword);
    const QString type = call["type"];
    const int from = offset(call);
    // A lambda, so that the query over the notes runs only in the two branches that ask for it.
    const auto notes = [&] { return notesWhere(call, "n.content LIKE ? ESCAPE '\\'", {pattern}); };
    QJsonObject data;
    if (type.isEmpty()) {
        // The mixed search returns no books, but the key is there with an empty list, so a client
        // can read all four kinds alike.
        data["book"] = QJsonArray();
        data["user"] = readersLike(call, pattern, firstFew, 0);
        data["group"] = groupsWhere(call, "g.group_name LIKE ? ESCAPE '\\'", {pattern}, firstFew);
        // notesWhere is given no limit here, so the result is cut to the first few afterwards.
        QJsonArray firstNotes;
        for (const auto &note : notes())
            if (firstNotes.size() < firstFew)
                firstNotes.append(note);
        data["note"] = firstNotes;
    } else if (type == "book_list") {
        data["book_list"] = bookLists(call, pattern, pageSize, from);
    } else if (type == "plan") {
        data["plan"] = plans(call, pattern, pageSize, from);
    } else if (type == "group") {
        data["group"] = groupsWhere(call, "g.group_name LIKE ? ESCAPE '\\'", {pattern}, pageSize, from);
    } else if (type == "user") {
        data["user"] = readersLike(call, pattern, pageSize, from);
    } else if (type == "note") {
        data["note"] = notes();
    } else if (type == "book") {
        data["book"] = booksLike(call, pattern, pageSize, from);
    } else {
        // An unknown type is refused rather than answered with an empty result, which would look
        // like a search without hits.
        throw Refusal{"没有这种搜索"};
    }
    return {{"data", data}};
}

// The group sits next to "code", not under "data".
QJsonObject groupDetails(Call &call)
{
    // Goes through the same query as the searches, so a group looks the same in its details as in
    // a list. An id that matches nothing gives an empty array, which is the test for a missing
    // group.
    const QJsonArray found = groupsWhere(call, "g.id = ?", {call["group_id"]}, 1);
    if (found.isEmpty())
        throw Refusal{"群组不存在"};
    return {{"group_info", found.first()}};
}

// "hot" hands out another five at each call; "new" the newest active groups and those still gathering.
QJsonObject recommendedGroups(Call &call)
{
    // There is no condition on is_jihuo, so groups that are still gathering members appear as
    // well. With the seeded groups alone these are groups 1 to 8, of which 5, 6 and 7 are
    // inactive.
    if (call["type"] == "new")
        return {
            {"data",
             withOwners(call, call.rows(QString("%1 ORDER BY g.created DESC LIMIT 8").arg(groupColumns())))}};
    // Read before it is raised, so the first call works with turn 0. The counter is shared by all
    // readers: a call by one moves the batch on for the next.
    const qint64 turn = call.number("SELECT turns FROM group_rec_turns");
    call.execute("UPDATE group_rec_turns SET turns = turns + 1");
    const qint64 active = call.number("SELECT count(*) FROM reading_groups WHERE is_jihuo = '1'");
    constexpr int batch = 5;
    // With the 18 active seed groups, turns 0 to 3 start at 0, 5, 10 and 15, and turn 4 at 20 % 18
    // = 2. With five or fewer there is nothing to rotate, and the start stays at 0.
    const qint64 from = active > batch ? (turn * batch) % active : 0;
    QJsonArray picked = groupsWhere(call, "g.is_jihuo = '1'", {}, batch, int(from));
    // A batch that runs past the end is filled up from the beginning: from 15 only three of the 18
    // are left, so the first two follow. The range is evaluated once before the loop, so the
    // growth of `picked` does not change the limit.
    if (picked.size() < batch)
        for (const auto &group : groupsWhere(call, "g.is_jihuo = '1'", {}, batch - int(picked.size())))
            picked.append(group);
    return {{"data", picked}};
}

} // namespace

// Makes a LIKE pattern that matches the text literally anywhere in a value. It works only in
// queries that say ESCAPE '\', as those above do. Empty text gives "%%", which matches every value
// that is not null.
QString containing(const QString &text)
{
    QString escaped = text;
    // The backslash must be replaced first; done last, it would double the backslashes that were
    // just added for the other two signs. "50%" becomes "%50\%%".
    escaped.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    return "%" + escaped + "%";
}

void addSearch(Feature &feature)
{
    // Installs a function rather than plain SQL, because the lists and groups are computed in
    // loops.
    feature.install(&seed);
    feature.api("search/gethot", [](Call &call) {
        return QJsonObject{
            {"data", call.rows("SELECT hotword, type, relevant_id FROM hot_words ORDER BY id")}};
    });
    // A page handler returns a whole Response, which lets bookSearch answer in the public
    // service's own form. The handlers registered with api() return an object, or throw a Refusal.
    feature.page("/v2/book/search", &bookSearch);
    feature.api("book/save", &saveBooks);
    feature.api("search/data", &searchData);
    feature.api("group/details", &groupDetails);
    feature.api("group/rec", &recommendedGroups);
}

} // namespace sandbox
