// The reader's growth: achievements and the level-up card's counts, growth tasks and their rules,
// rewards, earned and worn medals, today's experience and the rankings, the reading record, and the
// pages that shares of them lead to.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Figures.h"
#include "sandbox/features/Pages.h"
#include "sandbox/features/Readers.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sandbox {
namespace {

// Rows per page handed to call.page() by ranking(). The first page can carry one more, because the
// reader's own row is put in front of these ten.
constexpr int rankingPage = 10;

// Today's experience of every reader, as a subquery with the columns reader and r.
const char *const todaysExperience = "SELECT r.id AS reader, COALESCE(SUM(e.exp_val), 0) AS r FROM readers r"
                                     " LEFT JOIN day_exp e ON e.reader = r.id GROUP BY r.id";

// Starts from the reader's exp row and adds the other keys to it. The counts go out as text, so
// QString::number() and call.text() are used in place of JSON numbers.
QJsonObject achievements(Call &call)
{
    QJsonObject data = call.row("SELECT exp FROM readers WHERE id = :me");
    const ReaderFigures figures = figuresOf(call, call.me);
    data["sum_date"] = QString::number(figures.readingDays);
    data["book_sum"] = QString::number(figures.booksRead);
    data["note_sum"] = QString::number(figures.notes);
    data["day_exp"] = call.text("SELECT COALESCE(SUM(exp_val), 0) FROM day_exp WHERE reader = :me");
    // The share of readers whose experience today is strictly below this reader's. Multiplying by
    // 100 before dividing keeps the integer division from dropping to zero: with 7 of 12 readers
    // below, 700 / 12 gives "58%". Ties do not count as below, and the reader is in the divisor
    // but not in the count, so even the leader stays under 100%.
    data["chao"] = call.text("SELECT CAST(100 * (SELECT COUNT(*) FROM (" + QString(todaysExperience) +
                             ") WHERE r < (SELECT COALESCE(SUM(exp_val), 0) FROM day_exp WHERE reader = :me))"
                             " / (SELECT COUNT(*) FROM readers) AS INTEGER) || '%'");
    data["badge_num"] = call.text("SELECT COUNT(*) FROM reader_medals WHERE reader = :me");
    // One entry for each prize, whatever the reader's level; need_level goes along for comparison.
    // The href carries the prize id that prizePage() looks up, so the two must keep the same path
    // and parameter name.
    data["grow_prize"] =
        call.rows("SELECT need_level, '{host}/pictures/scene/' || id || '.jpg?w=200&h=200' AS img,"
                  " '{host}/share/prize?id=' || id AS href FROM grow_prizes ORDER BY id");
    return {{"data", data}};
}

// The cnum and sum columns are text and go out as stored. The seeded fav_note row has "100%" as
// its cnum, so a cast to a number would change the reply. The sort column only orders the rows.
QJsonObject growthTasks(Call &call)
{
    return {{"data", call.rows("SELECT type, show, add_exp, cnum, sum FROM grow_tasks WHERE reader = :me"
                               " ORDER BY sort")}};
}

// Turns a text column that holds a JSON array into that array. Empty or malformed text yields an
// empty array, since the parsed document is then null.
QJsonArray jsonList(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// Joins two sources: the rules, which are the same for every reader, and this reader's own
// progress on the task of that type.
QJsonObject taskRules(Call &call)
{
    const QJsonObject rules =
        call.requireRow("SELECT rule, time, sign, tip, redirect FROM task_rules WHERE type = :type");
    QJsonObject data{
        {"rule", jsonList(rules["rule"].toString())}, {"tip", rules["tip"]}, {"redirect", rules["redirect"]}};
    // These two keys are left out when their column is empty, whereas "rule" is always present. In
    // the seeded rules only continu_check has both, so the replies for the other types lack them.
    for (const char *key : {"time", "sign"})
        if (!rules[key].toString().isEmpty())
            data[key] = jsonList(rules[key].toString());
    // Progress is optional, unlike the rule row above: tasks are seeded per reader, and a reader
    // without a row for this type gets "0" of "0".
    const QJsonObject progress =
        call.row("SELECT cnum, sum FROM grow_tasks WHERE reader = :me AND type = :type");
    data["cnum"] = progress.isEmpty() ? "0" : progress["cnum"];
    data["sum"] = progress.isEmpty() ? "0" : progress["sum"];
    return {{"data", data}};
}

QJsonObject earnedMedals(Call &call)
{
    // One statement serves both lists, with the medal's type as its positional value. Type 1 goes
    // under "teshu" and type 0 under "data"; a medal of another type would appear in neither. The
    // join also leaves out an earned id that has no row in medals.
    const QString earned = "SELECT m.id, e.create_time FROM reader_medals e JOIN medals m ON m.id = e.medal"
                           " WHERE e.reader = :me AND m.type = ? ORDER BY m.id";
    return {{"teshu", call.rows(earned, {"1"})}, {"data", call.rows(earned, {"0"})}};
}

// A reader may wear only a medal that they have earned.
QJsonObject wearMedal(Call &call)
{
    // The primary key of reader and medal makes this count 0 or 1. The check comes before the
    // update, so a refusal leaves the worn medal as it was.
    if (call.number("SELECT COUNT(*) FROM reader_medals WHERE reader = :me AND medal = :badge_id") == 0)
        throw Refusal{"你还没有获得这枚勋章"};
    // The column holds a single id, so wearing a medal replaces the one worn before.
    call.execute("UPDATE readers SET badge_id = :badge_id WHERE id = :me");
    return {};
}

// An empty badge_id means that no medal is worn, which is also how the seeding script reads it.
// The medal stays in reader_medals and can be worn again.
QJsonObject takeOffMedal(Call &call)
{
    call.execute("UPDATE readers SET badge_id = '' WHERE id = :me");
    return {};
}

// The table stores how many minutes ago each row was earned, not a time. The query builds a
// modifier such as "-5 minutes" and applies it to the present, so the rows keep the same age at
// each request. Ordering by minutes_ago puts the newest first.
QJsonObject todaysRows(Call &call)
{
    return {{"data", call.rows("SELECT type, exp_val, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime',"
                               " '-' || minutes_ago || ' minutes') AS create_time FROM day_exp"
                               " WHERE reader = :me ORDER BY minutes_ago")}};
}

// Page 1 begins with the reader's own row; every page then holds ten of the ranking.
QJsonObject ranking(Call &call)
{
    // Only "sum" ranks by total experience; any other value, or none, ranks by today's. Both
    // queries must yield the columns reader and r, which the next statement relies on.
    const QString scores =
        call["type"] == "sum" ? "SELECT id AS reader, exp AS r FROM readers" : QString(todaysExperience);
    // The reader's id breaks ties, so equal scores keep one fixed order. Without it a reader could
    // repeat or go missing between pages, and the place found below might not agree with the
    // pages.
    const QString ordered = "SELECT reader AS user_id, r FROM (" + scores + ") ORDER BY r DESC, reader";
    QJsonArray list = withUserData(call, call.page(ordered, rankingPage));
    // The whole ranking is read as well, because the reader's place may lie outside the requested
    // page.
    const QJsonArray all = call.rows(ordered);
    int place = 0;
    // Places count from 1, so 0 is left to mean that the reader is not in the ranking. Ids are
    // compared as text, whether the row holds them as numbers or strings.
    for (int at = 0; at < all.size(); ++at)
        if (all[at]["user_id"].toVariant().toString() == call.me)
            place = at + 1;
    // A missing or unreadable page number converts to 0 and so counts as the first page. The own
    // row is added to the ten, not moved: a reader in third place appears at the top and again as
    // the fourth entry.
    if (call["page"].toInt() <= 1 && place > 0)
        list.prepend(withUserData(call, QJsonArray{all[place - 1]}).first());
    return {{"code", 1}, {"data", QJsonObject{{"paihang", QString::number(place)}, {"list", list}}}};
}

QJsonObject readingRecord(Call &call)
{
    const ReaderFigures figures = figuresOf(call, call.me);
    const QJsonObject achieve{{"sum_date", QString::number(figures.readingDays)},
                              {"book_sum", QString::number(figures.booksRead)},
                              {"qd_sum", QString::number(figures.checkIns)},
                              {"note_sum", QString::number(figures.notes)}};
    // The books of the current month in plans 11 and 12. The query does not involve the reader, so
    // everybody gets the same list. The start and end dates come from the first and last pack of
    // each book and are null for a book without packs.
    const QJsonArray nowReading = call.rows(
        "SELECT b.pb_id AS id, b.book_title, b.author,"
        " '{host}/pictures/cover/' || b.cover || '.jpg?title=' || b.book_title AS book_cover,"
        " (SELECT min(date(pub_time)) FROM packs WHERE pb_id = b.pb_id) AS start_time,"
        " (SELECT max(date(pub_time)) FROM packs WHERE pb_id = b.pb_id) AS end_time"
        " FROM plan_past_books b WHERE b.months_ago = 0 AND b.plan_id IN ('11', '12') ORDER BY b.pb_id");
    QJsonArray months;
    // Collects the distinct months first, then the books of each. A month is stored as text like
    // "2024-03", so descending text order is newest first.
    for (const QJsonValue month :
         call.rows("SELECT DISTINCT stime FROM reading_record WHERE reader = :me ORDER BY stime DESC")) {
        const QJsonArray books =
            call.rows("SELECT b.pb_id AS id, b.book_title, r.stime,"
                      " '{host}/pictures/cover/' || b.cover || '.jpg?title=' || b.book_title AS book_cover"
                      " FROM reading_record r JOIN plan_past_books b ON b.pb_id = r.pb_id"
                      " WHERE r.reader = :me AND r.stime = ? ORDER BY r.rowid",
                      {month["stime"].toString()});
        // The month is not a key of its own here; each book in the list carries it as stime. Books
        // keep the order in which they were recorded.
        months.append(QJsonObject{{"book", books}});
    }
    // TotalDigg counts the likes that the reader's own notes have received, not the likes that the
    // reader has given.
    return {{"nowReading", nowReading},
            {"achieve", achieve},
            {"TotalDigg", call.text("SELECT COUNT(*) FROM note_diggs d JOIN notes n ON n.id = d.note_id"
                                    " WHERE n.user_id = :me")},
            {"avatar", call.text("SELECT avatar FROM readers WHERE id = :me")},
            {"BookData", months}};
}

// Returns the name already escaped for HTML, because the share pages insert it into markup; a
// caller must not escape it again. An unknown id or an empty name becomes 书友.
QString readerName(Call &call, const QString &id)
{
    const QString name = call.text("SELECT name FROM readers WHERE id = ?", {id});
    return (name.isEmpty() ? QString("书友") : name).toHtmlEscaped();
}

// The reader shown is the one named by "uid" in the link, not call.me, since a shared page is
// about the person who shared it. For an unknown uid the experience text is empty and is shown as
// 0.
Response achievementPage(Call &call)
{
    const QString exp = call.text("SELECT exp FROM readers WHERE id = ?", {call["uid"]});
    const ReaderFigures figures = figuresOf(call, call["uid"]);
    return Response::html(
        pageWith("Tavro共读成就", QString("<header><h1>%1的成就</h1><p>参加Tavro共读 %2 天</p></header>"
                                          "<section><p>经验值 %3。坚持阅读，让时间成为朋友。</p></section>")
                                      .arg(readerName(call, call["uid"]))
                                      .arg(figures.readingDays)
                                      .arg(exp.isEmpty() ? QString("0") : exp)));
}

// Works like achievementPage(), but its link names the reader as "user_id". The chained arg()
// calls fill %1 to %5 in order, so they must stay in step with the text.
Response readingPage(Call &call)
{
    const ReaderFigures figures = figuresOf(call, call["user_id"]);
    return Response::html(
        pageWith("Tavro共读阅历",
                 QString("<header><h1>%1的阅历</h1><p>参与Tavro共读 %2 天</p></header>"
                         "<section><p>读过 %3 本书，签到 %4 次，写下 %5 条随笔。</p>"
                         "<p>每一本读过的书，都是走过的一段路。来Tavro，和书友一起坚持阅读。</p></section>")
                     .arg(readerName(call, call["user_id"]))
                     .arg(figures.readingDays)
                     .arg(figures.booksRead)
                     .arg(figures.checkIns)
                     .arg(figures.notes)));
}

Response partnerPage(Call &)
{
    return Response::html(pageWith("成长奖品合作", R"HTML(
<header><h1>为书友提供成长奖品</h1><p>和Tavro一起，奖励坚持阅读的人</p></header>
<section><p>你可以为达到一定等级的书友提供图书、文具或课程作为成长奖励。</p>
<p>联系我们：partner@tavro.example</p></section>)HTML"));
}

Response prizePage(Call &call)
{
    const QJsonObject prize =
        call.row("SELECT title, need_level FROM grow_prizes WHERE id = ?", {call["id"]});
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside a title would
    // stay as it is. The title is escaped here because it comes straight from the table.
    return Response::html(
        pageWith("成长奖励", QString("<header><h1>%1</h1><p>等级达到v%2可领</p></header>"
                                     "<section><p>领取后我们会在三个工作日内寄出。</p></section>")
                                 .arg(prize["title"].toString().toHtmlEscaped(),
                                      prize["need_level"].toVariant().toString())));
}

} // namespace

void addGrowth(Feature &feature)
{
    // The script reads readers while it seeds, so that table must already be filled. INSERT OR
    // IGNORE keeps the dates of medals listed just above it. The first reader's experience adds up
    // to 10 + 5 + 2 + 20 + 1 = 38; the others get 1 to 30 by formula (reader 2: 14 % 30 + 1 = 15),
    // so the first reader leads today's ranking. Months go to their first day before stepping
    // back; from 31 March, "-1 month" alone would land on 31 February and roll over into March.
    feature.install(R"(
        CREATE TABLE reader_medals (reader TEXT, medal TEXT, create_time TEXT, PRIMARY KEY (reader, medal));
        INSERT INTO reader_medals VALUES
            ('1', '1', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-40 days')),
            ('1', '2', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-12 days')),
            ('1', '7', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 days'));
        -- Whoever wears a medal has earned it.
        INSERT OR IGNORE INTO reader_medals
            SELECT id, badge_id, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-20 days') FROM readers
            WHERE badge_id != '';
        CREATE TABLE grow_prizes (id INTEGER PRIMARY KEY, title TEXT, need_level TEXT);
        INSERT INTO grow_prizes (title, need_level) VALUES
            ('Tavro书签一套', '2'), ('定制帆布袋', '4'), ('年度好书一本', '6'), ('线下共读会门票', '10');
        CREATE TABLE grow_tasks (reader TEXT, sort INTEGER, type TEXT, show TEXT, add_exp TEXT, cnum TEXT,
                                 sum TEXT);
        INSERT INTO grow_tasks
            SELECT r.id, t.sort, t.type, t.show, t.add_exp, t.cnum, t.sum FROM readers r, (
                SELECT 1 AS sort, 'continu_check' AS type, '每日签到' AS show, '10' AS add_exp, '4' AS cnum,
                       '7' AS sum
                UNION ALL SELECT 2, 'week_book', '每周读完一本书', '50', '2', '5'
                UNION ALL SELECT 3, 'share_pack', '分享领读包', '5', '1', '3'
                UNION ALL SELECT 4, 'share_note', '分享随笔', '5', '2', '2'
                UNION ALL SELECT 5, 'comm_note', '评论随笔', '2', '3', '10'
                UNION ALL SELECT 6, 'fav_note', '收藏随笔', '1', '100%', '5'
                UNION ALL SELECT 7, 'note_add', '发布随笔', '20', '1', '1'
                UNION ALL SELECT 8, 'save_info', '完善个人信息', '30', '3', '5') t;
        CREATE TABLE task_rules (type TEXT PRIMARY KEY, rule TEXT, time TEXT, sign TEXT, tip TEXT, redirect TEXT);
        INSERT INTO task_rules VALUES
            ('continu_check', '["每天签到一次可获得10点经验值","连续签到七天额外获得30点经验值"]',
             '["早读：每天 06:00 - 12:00","晚读：每天 18:00 - 24:00"]',
             '["打开当天的领读包","读完后点击页面下方的“打卡”"]', '中断签到后从第一天重新计算。', 'com_shar_col'),
            ('week_book', '["每周读完一本书的全部领读包可获得50点经验值"]', '', '', '每周一零点重新计算。',
             'week_cont_shar'),
            ('share_pack', '["每分享一个领读包可获得5点经验值","每天最多计算三次"]', '', '', '分享到任一平台都算。',
             'week_cont_shar'),
            ('share_note', '["每分享一条随笔可获得5点经验值","每天最多计算两次"]', '', '', '', 'com_shar_col'),
            ('comm_note', '["每评论一条随笔可获得2点经验值","每天最多计算十次"]', '', '', '请友善评论。',
             'com_shar_col'),
            ('fav_note', '["每收藏一条随笔可获得1点经验值","每天最多计算五次"]', '', '', '', 'com_shar_col'),
            ('note_add', '["每发布一条随笔可获得20点经验值","每天计算一次"]', '', '', '随笔需不少于五十字。',
             'note_add');
        CREATE TABLE day_exp (reader TEXT, type TEXT, exp_val INTEGER, minutes_ago INTEGER);
        INSERT INTO day_exp VALUES ('1', 'continu_check', 10, 5), ('1', 'share_note', 5, 20),
                                   ('1', 'comm_note', 2, 45), ('1', 'note_add', 20, 70), ('1', 'fav_note', 1, 90);
        INSERT INTO day_exp SELECT id, 'continu_check', (id * 7) % 30 + 1, 30 FROM readers WHERE id != 1;
        CREATE TABLE reading_record (reader TEXT, pb_id TEXT, stime TEXT);
        INSERT INTO reading_record VALUES
            ('1', 'pb211', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-1 month')),
            ('1', 'pb212', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-1 month')),
            ('1', 'pb221', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-1 month')),
            ('1', 'pb213', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-2 months')),
            ('1', 'pb203', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-2 months')),
            ('1', 'pb214', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-3 months')),
            ('1', 'pb215', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-3 months')),
            ('1', 'pb216', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-4 months')),
            ('1', 'pb201', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-4 months')),
            ('1', 'pb202', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-5 months')),
            ('1', 'pb203', strftime('%Y-%m', 'now', 'localtime', 'start of month', '-5 months'));
    )");
    // The paths differ by little: "user/badge" lists the earned medals, while "use/badge" puts one
    // on.
    feature.api("user/cj", achievements);
    feature.api("grow/task", growthTasks);
    feature.api("user/rule", taskRules);
    feature.api("user/badge", earnedMedals);
    feature.api("use/badge", wearMedal);
    feature.api("cancel/badge", takeOffMedal);
    feature.api("day/exp", todaysRows);
    feature.api("user/rank", ranking);
    feature.api("user/read", readingRecord);
    // These pages are addressed by the ids in their links. "/share/prize" has to match the href
    // built in achievements().
    feature.page("/share/achieve", achievementPage);
    feature.page("/share/yueli", readingPage);
    feature.page("/share/hezuo", partnerPage);
    feature.page("/share/prize", prizePage);
}

} // namespace sandbox
