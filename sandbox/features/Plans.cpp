// Co-reading plans: the catalogue that the plan list offers, a plan's packs with the reader's check-ins,
// its restart, the books that it read in past months, and the recommended books with their categories.
// The plans 11 to 13 are the pack plans of Packs.cpp; the first reader has joined 11 and 12, so that
// 13 (free) and 1 (paid) are left to join, and 15 has stopped.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Pages.h"
#include "sandbox/features/Profiles.h"

#include <QUrl>

namespace sandbox {
namespace {

// Seeds the plans with SQL and answers the app's requests about them from the same tables.
// seedPlans reads packs and pack_plan_readers and adds to packs, pack_checkins and plan_offers, so
// those tables must exist before it runs. Pack requests pass through planOf into packPage, which
// puts one page of packs together with the reader's check-ins and the plan's current book. The two
// plan lists share planColumns and decoratePlan, so that a plan looks the same in both. Several
// links in the replies lead back to readingPage, which builds the HTML behind them.
constexpr int packsPerPage = 10;
constexpr int plansPerPage = 10;
// Counts months, not books: the first page of plan 11 takes in months 0 and 1 and so shows three
// books, pb201, pb211 and pb212.
constexpr int monthsPerPage = 2;
constexpr int booksPerPage = 9;

// The "id" of a book's cover: a number, drawn with the title on it.
QString coverOf(const QString &number, const QString &title)
{
    // Both values go into one arg call because the encoded title is full of percent signs. 小王子
    // becomes %E5%B0%8F%E7%8E%8B%E5%AD%90, in which a later arg call would take %8 or %90 for a
    // place marker.
    return QString("{host}/pictures/cover/%1.jpg?title=%2")
        .arg(number, QString(QUrl::toPercentEncoding(title)));
}

// The order of the statements matters. The check-ins are taken from packs before the past books'
// packs are added, so a past book starts with none. plans and plan_past_books must both be filled
// before the packs are copied, since the copy joins them. The script can run once per database:
// the CREATE TABLE lines fail on a table that exists, while OR IGNORE merely leaves out offers and
// check-ins that clash with rows already there.
void seedPlans(Database &database)
{
    // The past packs are copies of the packs of the plan's current book. For pb211, one month ago,
    // each pack of pb201 that is at least two days old is inserted again with book_id 211, the
    // title 孟子·早读 or 孟子·晚读, and a pub_time one month earlier, while text and recording stay the
    // same. The condition months_ago > 0 keeps the current book from being copied onto itself. A
    // new past book needs only its row in plan_past_books, but its plan must have a pb_id with
    // packs.
    database.script(R"(
        CREATE TABLE plans (
            id TEXT PRIMARY KEY,
            name TEXT NOT NULL,
            plan_type TEXT NOT NULL,        -- '1' the service's, '2' a reader's
            price INTEGER NOT NULL,         -- fen; 0 is free
            status TEXT NOT NULL,           -- '1' open, '2' stopped
            author_id TEXT NOT NULL,
            intro TEXT NOT NULL,
            pb_id TEXT NOT NULL DEFAULT '', -- the book that it reads now
            has_chat INTEGER NOT NULL DEFAULT 0,
            can_restart INTEGER NOT NULL DEFAULT 0,
            sort INTEGER NOT NULL
        );
        INSERT INTO plans VALUES
            ('11', '论语百日共读', '1', 0, '1', '2', '一百天，一天一章，和书友一起把《论语》读成家常话。', 'pb201', 1, 1, 1),
            ('12', '道德经共读营', '2', 0, '1', '6', '八十一章，每天早晚各读一段，慢慢体会。', 'pb202', 0, 0, 2),
            ('13', '唐诗精读', '1', 0, '1', '2', '每天一首唐诗，早上读诗，晚上读诗人的故事。', 'pb203', 1, 0, 3),
            ('16', '21天共读《小王子》', '1', 2990, '1', '3', '每天十分钟，二十一天读完一本书。', '', 0, 0, 4),
            ('1', '小王子共读营', '1', 0, '1', '3', '每天读一章，和书友一起读完《小王子》。', '', 0, 0, 6),
            ('15', '史记选读', '1', 0, '2', '11', '这一期已经结束，下一期再见。', '', 0, 0, 5);
        -- So that "plan/info" knows the free plans too.
        INSERT OR IGNORE INTO plan_offers (id, name, price, start_time, divided, wechat, intro, success_desc)
            SELECT id, name, price, '', '0', '', intro, '' FROM plans;
        -- The first reader checked in every morning before today in the plans that the reader has joined.
        INSERT OR IGNORE INTO pack_checkins
            SELECT p.id, r.reader, date(p.pub_time) FROM packs p JOIN pack_plan_readers r ON r.plan_id = p.plan_id
            WHERE r.reader = '1' AND p.time_type = '1' AND date(p.pub_time) < date('now', 'localtime');
        CREATE TABLE plan_past_books (
            pb_id TEXT PRIMARY KEY,
            plan_id TEXT NOT NULL,
            months_ago INTEGER NOT NULL,   -- 0 is the book of this month
            book_title TEXT NOT NULL,
            author TEXT NOT NULL,
            cover TEXT NOT NULL,
            comment TEXT NOT NULL,
            qi TEXT NOT NULL
        );
        INSERT INTO plan_past_books VALUES
            ('pb201', '11', 0, '论语', '孔子弟子', '201', '孔子和弟子的言行，一句一句，都是日子里的道理。', '第5期'),
            ('pb211', '11', 1, '孟子', '孟子', '211', '讲仁政，讲浩然之气，也讲怎么做一个大丈夫。', '第4期'),
            ('pb212', '11', 1, '大学', '曾子', '212', '修身齐家治国平天下，从格物致知说起。', '第4期'),
            ('pb213', '11', 2, '中庸', '子思', '213', '不偏不倚，恰到好处，是最难的功夫。', '第3期'),
            ('pb214', '11', 3, '诗经选读', '佚名', '214', '三百篇里挑五十首，读古人的喜怒哀乐。', '第2期'),
            ('pb215', '11', 3, '孝经', '佚名', '215', '一本小书，讲家里的事。', '第2期'),
            ('pb216', '11', 4, '礼记选读', '戴圣', '216', '古人的礼，今天读来仍有分寸。', '第1期'),
            ('pb202', '12', 0, '道德经', '老子', '202', '五千言，讲道，讲德，讲水。', '第2期'),
            ('pb221', '12', 1, '庄子内篇', '庄子', '221', '逍遥游，齐物论，读一个自在的人。', '第1期'),
            ('pb203', '13', 0, '唐诗三百首', '蘅塘退士', '203', '三百首唐诗，一天一首。', '第1期');
        -- Each past book has the morning and evening packs of two days, dated its month and read with the
        -- recordings of the plan's book of now.
        INSERT INTO packs (plan_id, pb_id, book_id, book_title, time_type, pub_time, title, pack_abs, content,
                           media, media_time)
            SELECT p.plan_id, b.pb_id, b.cover, b.book_title, p.time_type,
                   datetime(p.pub_time, printf('-%d months', b.months_ago)),
                   b.book_title || CASE p.time_type WHEN '1' THEN '·早读' ELSE '·晚读' END,
                   p.pack_abs, p.content, p.media, p.media_time
            FROM plan_past_books b
            JOIN plans pl ON pl.id = b.plan_id
            JOIN packs p ON p.pb_id = pl.pb_id
            WHERE b.months_ago > 0
              AND date(p.pub_time) <= date('now', 'localtime', '-2 days')
            ORDER BY b.pb_id, p.pub_time;
        CREATE TABLE rec_categories (id TEXT PRIMARY KEY, name TEXT, color TEXT, sort INTEGER);
        INSERT INTO rec_categories VALUES ('1', '文学经典', '#3DD571', 1), ('2', '历史人文', '#FF9F43', 2),
                                          ('3', '哲学思辨', '#5B6DD8', 3), ('4', '诗词歌赋', '#FE7277', 4);
        CREATE TABLE rec_books (id INTEGER PRIMARY KEY, category TEXT, title TEXT);
        INSERT INTO rec_books (category, title) VALUES
            ('1', '红楼梦'), ('1', '西游记'), ('1', '水浒传'), ('1', '三国演义'), ('1', '儒林外史'),
            ('1', '聊斋志异'), ('1', '镜花缘'), ('1', '老残游记'), ('1', '浮生六记'), ('1', '世说新语'),
            ('1', '阅微草堂笔记'), ('2', '史记'), ('2', '资治通鉴'), ('2', '汉书'), ('2', '左传'),
            ('2', '战国策'), ('2', '三国志'), ('3', '论语'), ('3', '孟子'), ('3', '庄子'), ('3', '道德经'),
            ('3', '传习录'), ('4', '诗经'), ('4', '楚辞'), ('4', '唐诗三百首'), ('4', '宋词三百首'),
            ('4', '元曲选'), ('4', '人间词话');
    )");
}

// The heading of a pack, "周三" and the like, and whether it came out today.
const char *const packColumns = R"(
    p.id, p.plan_id, p.pb_id, p.book_id, p.book_title, p.title, p.time_type, p.pub_time, p.media, p.media_time,
    pl.name AS plan_name, pl.plan_type,
    '周' || substr('日一二三四五六', CAST(strftime('%w', p.pub_time) AS INTEGER) + 1, 1) AS week,
    CASE WHEN date(p.pub_time) = date('now', 'localtime') THEN '1' ELSE '0' END AS is_fresh)";

// The callers read the row's values as strings, integer columns such as can_restart included, so
// they compare with "1" and not with the number 1.
QJsonObject planOf(Call &call, const QString &id)
{
    return call.requireRow("SELECT * FROM plans WHERE id = ?", {id});
}

// The book that a plan reads now, or the one named.
QJsonObject bookData(Call &call, const QJsonObject &plan, const QString &pbId)
{
    // The plan is part of the condition, so a pb_id that belongs to another plan finds nothing.
    const QJsonObject book =
        call.row("SELECT * FROM plan_past_books WHERE pb_id = ? AND plan_id = ?",
                 {pbId.isEmpty() ? plan["pb_id"].toString() : pbId, plan["id"].toString()});
    // An unknown book is no error here: the caller still sends its packs, with an empty book_data.
    if (book.isEmpty())
        return {};
    const QString title = book["book_title"].toString();
    return {{"id", book["pb_id"]},
            {"book_title", title},
            {"author", book["author"]},
            {"book_cover", coverOf(book["cover"].toString(), title)}};
}

QJsonObject planRelevant(Call &call, const QJsonObject &plan)
{
    const QString id = plan["id"].toString();
    // An aggregate without GROUP BY gives one row even for a plan without packs, with NULL in both
    // columns; that is the case in which plan_date is left empty below. The span covers the packs
    // of the past books too, because the query asks for the plan and not for a book.
    const QJsonObject span = call.row("SELECT min(date(pub_time)) AS first, max(date(pub_time)) AS last FROM "
                                      "packs WHERE plan_id = ?",
                                      {id});
    // Turns the database's form into the one shown: 2024-03-05 becomes 3月5日, without leading
    // zeros. The format must match what date() returns in the query above, or the parsed date is
    // invalid and the text empty.
    const auto day = [](const QJsonValue &value) {
        return QDate::fromString(value.toString(), "yyyy-MM-dd").toString("M月d日");
    };
    // The group picture and the restart flag follow has_chat and can_restart of the plan.
    // is_stress is what tells the app about the restart, and restartPlan checks the same column
    // again.
    return {{"plan_qrcode_img",
             plan["has_chat"].toString() == "1"
                 ? QString("{host}/pictures/icon/%1.png?w=360&h=360&title=%2").arg(id, "扫码入群")
                 : QString()},
            {"help_document", QString("{host}/reading/help?plan=%1").arg(id)},
            {"plan_date", span["first"].toString().isEmpty()
                              ? QString()
                              : QString("共读时间：%1 - %2").arg(day(span["first"]), day(span["last"]))},
            {"is_stress", plan["can_restart"].toString() == "1" ? "1" : "0"}};
}

// One page of the packs of the book that the plan reads now, or of the one named, newest first, with the
// ids of those that the reader has checked in.
QJsonObject packPage(Call &call, const QJsonObject &plan, int page)
{
    const QString id = plan["id"].toString();
    // Without a pb_id in the request the packs are those of the current book. bookData makes the
    // same choice from the same two values, so the packs and the heading belong to one book;
    // change both together.
    const QString pbId = call["pb_id"].isEmpty() ? plan["pb_id"].toString() : call["pb_id"];
    // Pages count from 1 here, and a missing, zero, negative or unreadable page is taken as the
    // first: page 3 skips (3 - 1) * 10 = 20 packs. The id breaks ties between packs with the same
    // pub_time, so that a pack does not turn up on two pages or on none.
    const QJsonArray packs = call.rows(QString("SELECT %1 FROM packs p JOIN plans pl ON pl.id = p.plan_id "
                                               "WHERE p.plan_id = ? AND p.pb_id = ? "
                                               "ORDER BY p.pub_time DESC, p.id DESC LIMIT ? OFFSET ?")
                                           .arg(packColumns),
                                       {id, pbId, packsPerPage, (std::max(page, 1) - 1) * packsPerPage});
    QJsonArray checked;
    // The check-ins are those of the whole plan, not just of this page or this book, so the list
    // can hold ids that are not in data. The values passed fill the question marks alone; :me
    // stands for the caller.
    for (const QJsonValue row :
         call.rows("SELECT c.pack_id FROM pack_checkins c JOIN packs p ON p.id = c.pack_id "
                   "WHERE p.plan_id = ? AND c.reader = :me",
                   {id}))
        checked.append(row["pack_id"]);
    return {{"data", packs},
            {"check", checked},
            {"book_data", bookData(call, plan, call["pb_id"])},
            {"plan_relevant", planRelevant(call, plan)}};
}

QJsonObject packList(Call &call)
{
    // toInt gives 0 for a missing page, which packPage raises to 1.
    return packPage(call, planOf(call, call["plan_id"]), call["page"].toInt());
}

// Starts the plan again for the reader: the check-ins go, and the first page comes back.
QJsonObject restartPlan(Call &call)
{
    const QJsonObject plan = planOf(call, call["plan_id"]);
    // Checked before anything is deleted, so a refused restart leaves the check-ins as they were.
    if (plan["can_restart"].toString() != "1")
        throw Refusal{"这个计划不能重启"};
    // Deletes the caller's check-ins on all packs of the plan, those of past books included. Other
    // readers keep theirs, and the packs and the membership are not touched.
    call.execute("DELETE FROM pack_checkins WHERE reader = :me AND pack_id IN "
                 "(SELECT id FROM packs WHERE plan_id = ?)",
                 {plan["id"].toString()});
    // The page is fixed at 1 whatever the request says, but a pb_id in the request still picks the
    // book. The check list is read after the deletion and therefore comes back empty.
    return packPage(call, plan, 1);
}

// The plan's books by month, newest month first, two months a page counted from 0. A reader who has not
// unlocked sees the first page only.
QJsonObject pastBooks(Call &call)
{
    const QString id = call["plan_id"];
    // Reads the plan with row and not through planOf, so an unknown plan is answered with an empty
    // name, an empty link and no months.
    const QJsonObject plan = call.row("SELECT * FROM plans WHERE id = ?", {id});
    const bool unlocked = call.number("SELECT is_unlock FROM readers WHERE id = :me") == 1;
    // This list counts its pages from 0, unlike packPage, so a missing page and page 0 are the
    // same.
    const int page = std::max(call["page"].toInt(), 0);
    // The link repeats the id from the request only when a plan with that id was found. An unknown
    // plan has no status and so counts as ended.
    QJsonObject reply{
        {"is_unlock", unlocked},
        {"is_end", plan["status"].toString() == "1" ? "0" : "1"},
        {"sd_name", plan.isEmpty() ? QString() : QString("%1书单").arg(plan["name"].toString())},
        {"sd_url", plan.isEmpty() ? QString() : QString("{host}/reading/booklist?plan=%1").arg(id)}};
    // Page 0 passes for a locked reader. Any later page returns here, before the books are read,
    // with the usual keys, a message and an empty list.
    if (!unlocked && page > 0)
        return merged(reply, {{"code", "0"}, {"msg", "解锁后可查看更多"}, {"book", QJsonArray()}});
    // The limit is set on the distinct months, so a month is not split between two pages, and
    // months without books take up no room. For plan 11, page 1 skips two months and gives 2 and
    // 3, and page 2 gives month 4 alone.
    const QJsonArray months = call.rows("SELECT DISTINCT months_ago FROM plan_past_books WHERE plan_id = ? "
                                        "ORDER BY months_ago LIMIT ? OFFSET ?",
                                        {id, monthsPerPage, page * monthsPerPage});
    QJsonArray groups;
    for (const QJsonValue month : months) {
        const int ago = month["months_ago"].toString().toInt();
        // addMonths moves a day that the target month lacks to that month's last day: one month
        // before 31 March is 28 or 29 February, so the month is right before the day is set to 1
        // below.
        const QDate first = QDate::currentDate().addMonths(-ago);
        const QDate start(first.year(), first.month(), 1);
        QJsonArray books;
        for (const QJsonValue row :
             call.rows("SELECT * FROM plan_past_books WHERE plan_id = ? AND months_ago = ? "
                       "ORDER BY pb_id",
                       {id, ago})) {
            const QString title = row["book_title"].toString();
            // The dates span the whole month and are worked out from months_ago, not stored. A
            // start of 2024-02-01 plus one month less one day gives 2024-02-29, so month lengths
            // and leap years need no table.
            books.append(QJsonObject{{"id", row["pb_id"]},
                                     {"book_title", title},
                                     {"book_cover", coverOf(row["cover"].toString(), title)},
                                     {"author", row["author"]},
                                     {"start_time", start.toString("yyyy-MM-dd")},
                                     {"end_time", start.addMonths(1).addDays(-1).toString("yyyy-MM-dd")},
                                     {"qi", row["qi"]},
                                     {"comment", row["comment"]}});
        }
        // The month under way has no name of its own: the app puts in the current one.
        groups.append(
            QJsonObject{{"mouth", ago == 0 ? QString() : start.toString("yyyy-MM")}, {"data", books}});
    }
    reply["book"] = groups;
    return reply;
}

// A plan as the plan lists show it: its price, picture and page.
void decoratePlan(QJsonObject &row)
{
    const QString id = row["id"].toString();
    // take removes price from the row, so the reply carries the price only in the forms made
    // below.
    const qint64 fen = row.take("price").toString().toLongLong();
    // Splits the fen with integers, so nothing is rounded: 2990 gives 29 and 90, hence 29.90. The
    // remainder is padded to two digits, without which 2905 would read 29.5.
    row["plan_price"] = QString("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QChar('0'));
    row["money_type"] = fen == 0 ? QString("免费") : "¥" + row["plan_price"].toString();
    // The id and the encoded title are filled in by one arg call for the same reason as in
    // coverOf.
    row["plan_img"] = QString("{host}/pictures/banner/%1.jpg?title=%2")
                          .arg(id, QString(QUrl::toPercentEncoding(row["plan_name"].toString())));
    row["plan_info_url"] = QString("{host}/share/plan?id=%1").arg(id);
    // name and avatar are the author's, from the join with readers, while the plan's own name is
    // plan_name. Both also stay at the top level of the row.
    row["user_data"] =
        QJsonObject{{"user_id", row["author_id"]}, {"name", row["name"]}, {"avatar", row["avatar"]}};
}

// The select ends before WHERE, so that each list can add its own condition and order. The alias
// plan_name is needed because readers has a name too. The inner join drops a plan whose author is
// not among the readers, and join_nums counts the rows of pack_plan_readers alone.
const char *const planColumns = R"(
        SELECT pl.id, pl.name AS plan_name, pl.plan_type, pl.intro AS plan_desc, pl.price, pl.status AS plan_status,
               pl.author_id, r.name, r.avatar,
               (SELECT count(*) FROM pack_plan_readers WHERE plan_id = pl.id) AS join_nums
        FROM plans pl JOIN readers r ON r.id = pl.author_id)";

// The open plans that the reader has not joined, in whichever way.
QJsonObject planList(Call &call)
{
    // A plan can be joined through any of three tables, and a row in one of them is enough to take
    // it off this list. A new way to join has to be added here, in myPlans and in joinedBy of
    // Profiles.cpp, or the lists will disagree.
    const QJsonArray rows = call.page(QString(planColumns) + R"(
        WHERE pl.status = '1'
          AND pl.id NOT IN (SELECT plan_id FROM pack_plan_readers WHERE reader = :me)
          AND pl.id NOT IN (SELECT plan_id FROM plan_members WHERE reader = :me)
          AND pl.id NOT IN (SELECT plan_id FROM plan_joins WHERE reader = :me)
        ORDER BY pl.sort)",
                                      plansPerPage);
    return {{"data", each(rows, decoratePlan)}};
}

// The plans that the reader has joined, those still open and those that have ended, each valid for a year
// from today, and nothing at all for a reader who has joined none; without the type, what a profile shows.
QJsonObject myPlans(Call &call)
{
    // Without the type join the request may name another reader in ta_user_id, which profilePlans
    // reads. With it the list is the caller's own, whatever else the request holds.
    if (call["type"] != "join")
        return profilePlans(call);
    // :me is a named parameter, so the three places share one value and the query needs no list of
    // values.
    const QString joined = R"(
        pl.id IN (SELECT plan_id FROM pack_plan_readers WHERE reader = :me
                  UNION SELECT plan_id FROM plan_members WHERE reader = :me
                  UNION SELECT plan_id FROM plan_joins WHERE reader = :me))";
    // The condition is pasted into the SQL text, so it must remain a constant written here and not
    // come from a request.
    const auto listed = [&](const QString &condition) {
        return each(
            call.rows(QString(planColumns) + " WHERE " + joined + " AND " + condition + " ORDER BY pl.sort"),
            [](QJsonObject &row) {
                decoratePlan(row);
                // The end is worked out anew at each request, so it moves on by a day every day;
                // nothing in the database holds it.
                row["end_time"] = QDate::currentDate().addYears(1).toString("yyyy-MM-dd") + " 00:00:00";
            });
    };
    const QJsonArray reading = listed("pl.status = '1'");
    // With its counterpart above this splits the joined plans by status: a plan is in one list or
    // the other, not in both.
    const QJsonArray over = listed("pl.status <> '1'");
    // A reader without plans gets neither key.
    if (reading.isEmpty() && over.isEmpty())
        return {};
    return {{"reading", reading}, {"over", over}};
}

// Nine books a page, of one category or of all.
QJsonObject recommendedBooks(Call &call)
{
    const QString category = call["id"];
    // The category goes in as a bound value. An unknown one gives an empty rec_book, while the
    // categories below are still sent in full.
    const QJsonArray rows =
        call.page(category.isEmpty() ? "SELECT id, title FROM rec_books ORDER BY id"
                                     : "SELECT id, title FROM rec_books WHERE category = ? "
                                       "ORDER BY id",
                  booksPerPage, category.isEmpty() ? QVariantList() : QVariantList{category});
    QJsonArray books;
    for (const QJsonValue row : rows) {
        const QString title = row["title"].toString();
        // The cover number is 300 plus the book's id. The ids were given in the order of insertion
        // from 1 on, so 红楼梦 has the cover 301 and 史记, the twelfth, has 312.
        books.append(
            QJsonObject{{"book_cover", coverOf(QString::number(300 + row["id"].toString().toInt()), title)},
                        {"book_title", title},
                        {"href", QString("{host}/reading/book?id=%1").arg(row["id"].toString())}});
    }
    return {{"data",
             QJsonObject{{"category", call.rows("SELECT id, name, color FROM rec_categories ORDER BY sort")},
                         {"rec_book", books}}}};
}

// The help page of a plan, a plan's book list and a recommended book: plain pages of the service's site.
Response readingPage(Call &call)
{
    // The last part of the path picks the page. help and booklist are linked from planRelevant and
    // pastBooks, and book from recommendedBooks; a new link needs its own branch here, as other
    // names end in missingPage.
    const QString kind = call.request.tail();
    QString title;
    QString body;
    if (kind == "help") {
        title = "共读帮助";
        body = "<h2>怎么参加共读</h2><p>每天打开首页，读当天的书包，听完音频后打卡。</p>"
               "<h2>错过了怎么办</h2><p>在计划页的“共读目标”里可以补读以前的书包。</p>";
    } else if (kind == "booklist") {
        // An unknown plan still gets a page, with a general heading and no books.
        const QJsonObject plan = call.row("SELECT name FROM plans WHERE id = ?", {call["plan"]});
        title = plan.isEmpty() ? QString("共读书单") : plan["name"].toString() + "书单";
        body = "<p>这个计划读过和正在读的书，一个月一本：</p>";
        // The body is put into the page as it stands, so the texts from the database are escaped
        // here, one by one, as they are added. The constant parts hold tags and must not be
        // escaped.
        for (const QJsonValue row :
             call.rows("SELECT book_title, author FROM plan_past_books WHERE plan_id = ? "
                       "ORDER BY months_ago",
                       {call["plan"]}))
            body += QString("<p>《%1》 %2</p>")
                        .arg(row["book_title"].toString().toHtmlEscaped(),
                             row["author"].toString().toHtmlEscaped());
    } else if (kind == "book") {
        const QJsonObject book = call.row("SELECT title FROM rec_books WHERE id = ?", {call["id"]});
        if (book.isEmpty())
            return missingPage("这本书不存在");
        title = "《" + book["title"].toString() + "》";
        body = "<p>Tavro推荐的一本好书，和书友一起读，读完在书友圈里聊聊。</p>";
    } else {
        return missingPage();
    }
    // The title is plain text up to this point and is escaped where it enters the heading. The
    // body is already HTML, and escaping it as well would show its tags to the reader.
    return Response::html(pageWith(
        title,
        QString("<header><h1>%1</h1></header><section>%2</section>").arg(title.toHtmlEscaped(), body)));
}

} // namespace

void addPlans(Feature &feature)
{
    // The seeding reads tables that this function does not create, so addPlans has to come after
    // the features that make them.
    feature.install(seedPlans);
    feature.api("book/packlist", packList);
    feature.api("planuser/plan_resume", restartPlan);
    feature.api("find/bookList", pastBooks);
    feature.api("plan/planlist", planList);
    feature.api("plan/myplan", myPlans);
    feature.api("rec/bookData", recommendedBooks);
    feature.page("/reading/*", readingPage);
}

} // namespace sandbox
