// The home tab: a card for each plan that the reader has joined, with today's packs, the counters of
// their reading, and one channel block; and the packs of one book, which the home tab's player plays.
//
// The first reader has joined 论语百日共读 and 道德经共读营; 唐诗精读 and 小王子共读营 are free and
// 21天共读《小王子》 paid, both left to join; 史记选读 has stopped and shows on no home tab.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Channels.h"
#include "sandbox/features/Figures.h"

namespace sandbox {
namespace {

// Needs readers and pack_plan_readers to exist, as it both copies from them and updates them. Term
// dates are stored as offsets from today, so the plans never age. The order of the card rows
// matters too, because joinedPlans() sorts by rowid. In home_history, reader 1 starts with 42 days
// and 5100 seconds, and a reader whose id is a multiple of 5 with 1500 seconds, or 25 minutes.
void seedHome(Database &database)
{
    database.script(R"(
        CREATE TABLE home_cards (
            plan_id TEXT PRIMARY KEY,
            name TEXT NOT NULL,
            class_type TEXT NOT NULL DEFAULT '1',  -- '4' a plan that the reader put together
            book_id TEXT NOT NULL DEFAULT '',
            book_title TEXT NOT NULL DEFAULT '',
            pb_id TEXT NOT NULL DEFAULT '',
            pack_sum TEXT NOT NULL DEFAULT '',
            check_count TEXT NOT NULL DEFAULT '0',  -- readers who have finished
            term_start TEXT NOT NULL DEFAULT '',    -- days from today, as '-3 days'
            term_end TEXT NOT NULL DEFAULT '',
            renew_name TEXT NOT NULL DEFAULT '',
            renew_url TEXT NOT NULL DEFAULT '',     -- '&os=ios' is appended to it
            pack_notify TEXT NOT NULL DEFAULT '',   -- shown while the plan has not begun
            stopped INTEGER NOT NULL DEFAULT 0
        );
        INSERT INTO home_cards (plan_id, name, class_type, book_id, book_title, pb_id, pack_sum, check_count,
                                term_start, term_end, renew_name, renew_url, pack_notify, stopped) VALUES
            ('11', '论语百日共读', '1', '201', '论语', 'pb201', '100', '1268', '-3 days', '+96 days', '', '', '', 0),
            ('12', '道德经共读营', '4', '202', '道德经', 'pb202', '81', '356', '-3 days', '+25 days',
             '续费共读营', '{host}/share/plan?id=12&renew=1', '', 0),
            ('13', '唐诗精读', '1', '203', '唐诗三百首', 'pb203', '300', '892', '-3 days', '+296 days', '', '', '', 0),
            ('16', '21天共读《小王子》', '1', '204', '小王子', '', '21', '0', '', '', '', '',
             '下周一开课，先去读读导读吧', 0),
            ('1', '小王子共读营', '1', '204', '小王子', '', '27', '0', '', '', '', '',
             '明天开课，先去读读导读吧', 0),
            ('15', '史记选读', '1', '205', '史记', 'pb205', '60', '97', '-90 days', '-30 days', '', '', '', 1);

        -- What each reader had done before this sandbox began: check-ins, one a day, and seconds read.
        CREATE TABLE home_history (reader TEXT PRIMARY KEY, days INTEGER, seconds INTEGER);
        INSERT INTO home_history SELECT id, 12 * id + 30, 3600 * (id % 5) + 1500 FROM readers;

        -- The plans that each reader reads, as the login counts them.
        UPDATE readers SET plan_count = (SELECT count(*) FROM pack_plan_readers WHERE reader = readers.id);
    )");
}

// Asks SQLite's own catalogue, so the answer reflects the tables present at the time of the call.
bool hasTable(Call &call, const QString &name)
{
    return call.number("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {name}) > 0;
}

// Whether the reader has checked in on each pack, where the check-ins are kept.
QString checkedColumn(Call &call)
{
    // SQLite rejects a statement that names a missing table, even inside EXISTS, so without
    // pack_checkins the column becomes the constant '0'. The result is SQL text, and it works only
    // in a query that calls the packs table p.
    return hasTable(call, "pack_checkins")
               ? "CASE WHEN EXISTS (SELECT 1 FROM pack_checkins c WHERE c.pack_id = p.id AND c.reader = :me) "
                 "THEN '1' ELSE '0' END"
               : "'0'";
}

// Shared by the home cards and bookPacks(). The condition is spliced in as SQL and must use the
// alias p; anything variable belongs in a placeholder, not in the text. One arg() call fills both
// markers in a single pass, so the strftime pattern inside a condition survives. The picture
// number runs from 1 to 8: pack 7 gets 8, pack 16 gets 1. The left join keeps packs whose plan has
// no row.
QJsonArray packRows(Call &call, const QString &where, const QVariantList &values)
{
    return call.rows(QString(R"(
        SELECT p.id, p.pb_id, p.plan_id, pp.name AS plan_name, p.book_id, p.book_title, p.title,
               p.pack_abs AS target, p.time_type, p.pub_time, p.media, p.media_time,
               '{host}/pictures/scene/' || (p.id % 8 + 1) || '.jpg' AS top_img,
               %1 AS is_check, %1 AS is_qian
        FROM packs p LEFT JOIN pack_plans pp ON pp.id = p.plan_id
        WHERE %2 ORDER BY p.pub_time)")
                         .arg(checkedColumn(call), where),
                     values);
}

// A plan joined in more than one way still appears once, as the three sources only feed an IN test
// on the cards. Stopped plans and plans without a card are left out. The result follows the order
// in which the cards were inserted.
QStringList joinedPlans(Call &call)
{
    // Joined with the packs, by paying, or for free.
    const QJsonArray rows = call.rows(R"(
        SELECT plan_id FROM home_cards WHERE stopped = 0 AND plan_id IN (
            SELECT plan_id FROM pack_plan_readers WHERE reader = :me
            UNION SELECT plan_id FROM plan_members WHERE reader = :me
            UNION SELECT plan_id FROM plan_joins WHERE reader = :me)
        ORDER BY rowid)");
    QStringList plans;
    for (const QJsonValue row : rows)
        plans << row["plan_id"].toString();
    return plans;
}

QJsonObject card(Call &call, const QString &planId)
{
    // Offsets become midnights counted from today: on 10 May, "-3 days" gives 7 May 00:00:00 and
    // "+96 days" gives 14 August. An empty offset stays empty, where datetime() would give null.
    // The renewal flag depends on the link alone, not on the name.
    const QJsonObject row = call.row(R"(
        SELECT plan_id, name AS plan_name, '1' AS plan_type, class_type, book_id, book_title, pb_id, pack_sum,
               check_count, pack_notify, renew_name AS plan_renew_name, renew_url AS plan_renew_url,
               CASE WHEN renew_url = '' THEN '0' ELSE '1' END AS is_show_renew,
               CASE WHEN term_start = '' THEN ''
                    ELSE datetime('now', 'localtime', 'start of day', term_start) END AS current_class_start_time,
               CASE WHEN term_end = '' THEN ''
                    ELSE datetime('now', 'localtime', 'start of day', term_end) END AS current_class_end_time
        FROM home_cards WHERE plan_id = ?)",
                                     {planId});
    QJsonObject plan = row;
    plan["book_cover"] = QString("{host}/pictures/cover/%1.jpg?title=%2")
                             .arg(row["book_id"].toString(), row["book_title"].toString());
    // Counts the packs of the plan that are out by this moment. The comparison is on text, which
    // works because both sides are written from year down to second.
    plan["cur_num"] = call.text("SELECT count(*) FROM packs WHERE plan_id = ? AND "
                                "pub_time <= strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')",
                                {planId});
    // Only the date is compared, so a pack due later today is already in this list although
    // cur_num does not count it yet. On a day without packs the list is empty.
    plan["bp_data"] =
        packRows(call, "p.plan_id = ? AND date(p.pub_time) = date('now', 'localtime')", {planId});
    return plan;
}

// "3856" or "1.2万".
QString wordCount(qint64 words)
{
    // Below ten thousand the number is shown whole; from there it is in units of 万, rounded to one
    // decimal. So 9999 stays "9999", 10000 becomes "1.0万" and 19960 becomes "2.0万".
    return words < 10000 ? QString::number(words) : QString::number(double(words) / 10000, 'f', 1) + "万";
}

// "25分钟" or "3.4小时".
QString readingTime(qint64 seconds)
{
    // Minutes are cut off, not rounded, so 59 seconds show as "0分钟". Hours begin at exactly 3600
    // seconds, and 12240 seconds give "3.4小时".
    return seconds < 3600 ? QString::number(seconds / 60) + "分钟"
                          : QString::number(double(seconds) / 3600, 'f', 1) + "小时";
}

QJsonObject home(Call &call)
{
    QJsonArray cards;
    // Read once and used for both the cards and plan_count, so the number always agrees with the
    // cards shown.
    const QStringList plans = joinedPlans(call);
    for (const QString &plan : plans)
        cards.append(card(call, plan));
    const QJsonObject history = call.row("SELECT * FROM home_history WHERE reader = :me");
    const ReaderFigures figures = figuresOf(call, call.me);
    // Seconds read in the packs, added below to the seeded history. The sum over no rows is null,
    // hence the coalesce. A reader without a history row contributes 0 seconds from it.
    const qint64 read = call.number("SELECT coalesce(sum(seconds), 0) FROM pack_reading WHERE reader = :me");
    // SQLite's length() counts the characters of a text, so this is a count of characters over all
    // the reader's notes.
    const qint64 words =
        call.number("SELECT coalesce(sum(length(content)), 0) FROM notes WHERE user_id = :me");
    return {{"data", cards},
            {"blocks", channelBlocks()},
            {"book_num", QString::number(figures.booksRead)},
            {"day_num", QString::number(figures.checkIns)},
            {"note_length", wordCount(words)},
            {"time_length", readingTime(history["seconds"].toVariant().toLongLong() + read)},
            {"plan_count", QString::number(plans.size())},
            {"book_list_count", call.text("SELECT booklist_count FROM readers WHERE id = :me")}};
}

// Who wrote each book, and which term of its plan reads it now.
struct BookFacts {
    const char *bookId;
    const char *author;
    const char *term;
};

// Books listed here take their author and term from this table; bookPacks() looks up any other
// book among the past ones. The first field must equal the book_id of the packs, as it is compared
// as text.
constexpr BookFacts bookFacts[] = {
    {"201", "孔子弟子", "第3期"}, {"202", "老子", "第1期"}, {"203", "蘅塘退士", "第2期"}};

// The packs of a book that have come out, oldest first, with the reader's check-ins and the book's term.
// A trial ("type" "shidu") gets the same packs.
QJsonObject bookPacks(Call &call)
{
    const QJsonArray packs = packRows(
        call, "p.pb_id = :pb_id AND p.pub_time <= strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')", {});
    // Refuses both an unknown book and one whose first pack is still to come. The code below takes
    // the book's facts from the first pack, so it needs at least one.
    if (packs.isEmpty())
        throw Refusal{"没有这本书的书包"};
    const QJsonObject first = packs.first().toObject();
    const QString bookId = first["book_id"].toString();
    QJsonArray checked;
    // Collects the ids of the packs that carry a check-in, so the client gets them both as flags
    // on the packs and as a list.
    for (const QJsonValue pack : packs)
        if (pack["is_qian"].toString() == "1")
            checked.append(pack["id"]);
    // Covers all the book's packs, including those not yet out, so end_time can lie after the last
    // pack in the reply.
    const QJsonObject term =
        call.row("SELECT min(date(pub_time)) AS start_time, max(date(pub_time)) AS end_time "
                 "FROM packs WHERE pb_id = :pb_id");
    // For a book outside the table this is the end iterator, which must not be dereferenced; each
    // later use of it is guarded by known.
    const auto facts =
        std::ranges::find_if(bookFacts, [&](const BookFacts &each) { return bookId == each.bookId; });
    const bool known = facts != std::end(bookFacts);
    // A book that a plan read in a past month.
    const QJsonObject past =
        known ? QJsonObject() : call.row("SELECT author, qi FROM plan_past_books WHERE pb_id = :pb_id");
    // Title, cover and plan come from the oldest pack. When neither source knows the book, its
    // term and author are empty strings.
    const QJsonObject book{
        {"id", call["pb_id"]},
        {"book_id", bookId},
        {"book_title", first["book_title"]},
        {"book_cover",
         QString("{host}/pictures/cover/%1.jpg?title=%2").arg(bookId, first["book_title"].toString())},
        {"plan_id", first["plan_id"]},
        {"qi", known ? QString::fromUtf8(facts->term) : past["qi"].toString()},
        {"author", known ? QString::fromUtf8(facts->author) : past["author"].toString()},
        {"start_time", term["start_time"]},
        {"end_time", term["end_time"]}};
    return {{"data", packs}, {"check", checked}, {"book_data", book}};
}

} // namespace

void addHome(Feature &feature)
{
    // Installs a function here, not a script text; seedHome() runs the script on the database
    // itself.
    feature.install(seedHome);
    feature.api("home", home);
    feature.api("book/pack", bookPacks);
}

} // namespace sandbox
