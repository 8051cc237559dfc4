// The discover tab's pages: banners, icons, the recommended plan and the channel blocks of each page
// type, and the page that explains co-reading.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Channels.h"

#include <QUrl>

namespace sandbox {
namespace {

// Builds the discover tab from fixed texts and picture addresses, and answers the lists of
// articles, featured readers, likers and followed readers from the database. findBlock chooses a
// page by its type, and the page functions assemble it from the small banner, icon and picture
// builders. Titles are percent-encoded into the picture address and filled in together with the
// size by one arg() call, so their percent signs are not taken for place markers. seedArticles
// writes packs rows with an empty plan_id, the mark by which recommendedArticles finds them. The
// paged lists count pages from 1.
QString lettered(const QString &kind, int number, const QString &size, const QString &title)
{
    return QString("{host}/pictures/%1/%2.jpg?%3&title=%4")
        .arg(kind)
        .arg(number)
        .arg(size, QString::fromUtf8(QUrl::toPercentEncoding(title)));
}

// Every banner carries all six keys, with empty strings for what does not apply. A plan's banner
// has both a link and an id, while the one for a note leaves href empty and names the note in
// note_id.
QJsonObject banner(int number, const QString &title, const QString &type, const QString &href,
                   const QString &id = {}, const QString &noteId = {})
{
    return {{"img", lettered("banner", number, "w=750&h=280", title)},
            {"action_type", type},
            {"href", href},
            {"id", id},
            {"note_id", noteId},
            {"title", title}};
}

// The encoded caption must be the last arg(). "关于" begins with %E5%85%B3, and a later arg() call
// would take %85 for a place marker.
QJsonObject icon(int number, const QString &caption, const QString &type, const QString &moreData = {})
{
    return {{"img", QString("{host}/pictures/icon/%1.png?w=90&h=130&title=%2")
                        .arg(number)
                        .arg(QString::fromUtf8(QUrl::toPercentEncoding(caption)))},
            {"type", type},
            {"more_data", moreData}};
}

// The card's button says what the reader can still do: join the free plan, or read on in it.
QJsonObject recommendPage(Call &call)
{
    // The plan id '1' here and the one in the card's href below must stay the same, or the button
    // would speak of another plan. Joining changes only the label.
    const bool joined =
        call.number("SELECT count(*) FROM plan_joins WHERE plan_id = '1' AND reader = :me") > 0;
    const QJsonObject plan{{"img", lettered("banner", 7, "w=160&h=48", "Tavro共读")},
                           {"plan_theme", "每周共读一本书"},
                           {"show_join_num", "12345"},
                           {"button", joined ? "已加入" : "免费加入"},
                           {"href", "{host}/share/plan?id=1"}};
    const QJsonObject book{{"cover", lettered("cover", 3, "w=156&h=220", "小王子")},
                           {"book_title", "小王子"},
                           {"ext", "圣埃克苏佩里"},
                           {"content", "一个来自小行星的孩子，讲他的玫瑰、他的狐狸，和大人们看不见的东西。"}};
    return {{"banner", QJsonArray{banner(1, "论语百日共读", "plan", "{host}/share/plan?id=11", "11"),
                                  banner(2, "关于Tavro", "banner", "{host}/pages/about"),
                                  banner(3, "书友随笔", "note", "", "", "1")}},
            {"icons", QJsonArray{icon(1, "日签", "day_check"), icon(2, "关于", "h5", "{host}/pages/about"),
                                 icon(3, "文章", "find_rec")}},
            {"tavro_plan", QJsonObject{{"plan", plan}, {"book_data", book}}},
            {"blocks", channelBlocks()}};
}

QJsonObject bestPlanPage()
{
    // Shows just the last of the channel blocks, so the order in channelBlocks() decides what
    // appears here. The empty tavro_plan keeps the key that the recommend page also sends.
    const QJsonArray blocks = channelBlocks();
    return {{"banner", QJsonArray{banner(4, "唐诗精读", "plan", "{host}/share/plan?id=13", "13"),
                                  banner(5, "道德经共读营", "plan", "{host}/share/plan?id=12", "12")}},
            {"tavro_plan", QJsonObject()},
            {"blocks", QJsonArray{blocks.last()}}};
}

// A missing type is refused like an unknown one; there is no default page.
QJsonObject findBlock(Call &call)
{
    const QString type = call["type"];
    if (type == "recommend")
        return {{"data", recommendPage(call)}};
    if (type == "best_plan")
        return {{"data", bestPlanPage()}};
    throw Refusal{"没有这个页面"};
}

Response explanation(Call &)
{
    return Response::html(R"HTML(<!doctype html><html><head><meta charset=utf-8>
<meta name=viewport content='width=device-width, initial-scale=1'><title>Tavro共读计划</title>
<style>body { margin: 0; font: 15px/1.6 "Noto Sans CJK SC", sans-serif; color: #333; }
header { padding: 28px 20px 22px; background: #3DD571; color: #fff; } h1 { margin: 0; font-size: 22px; }
section { padding: 6px 20px; } p { color: #666; }</style></head><body>
<header><h1>Tavro共读计划</h1></header>
<section><p>每周共读一本书：周一发下一本书，每天一个书包，周日写一篇读书笔记。</p>
<p>计划免费，随时可以加入，也可以随时退出。</p></section></body></html>)HTML");
}

// Articles on twelve more days before the two of Articles.cpp, so that the days fill a second page,
// with every time of day among them.
void seedArticles(Database &database)
{
    // Fourteen titles and seven times of day are both picked by n with a remainder, so the lists
    // may change length freely as long as neither is empty.
    const QStringList titles{"读书的人不会老", "把一本书读薄",   "慢读是一种能力",   "读诗的清晨",
                             "睡前的十页",     "旧书摊的下午",   "一句话记住一本书", "和孩子一起读",
                             "读不下去的时候", "书单是怎么来的", "借书还书",         "夜读随想",
                             "在路上读书",     "重读的乐趣"};
    const QStringList timeTypes{"1", "2", "4", "5", "6", "7", "3"};
    for (int day = 0; day < 12; ++day) {
        // Days 0, 3, 6 and 9 get two articles and the others one, 16 in all.
        for (int each = 0; each < (day % 3 == 0 ? 2 : 1); ++each) {
            // Leaves room for two numbers a day, so none is used twice: day 3 gives 6 and 7, day 4
            // gives 8. Day 7 gives 14, which wraps to the first title and the first time type.
            const int n = day * 2 + each;
            database.execute(
                "INSERT INTO packs (plan_id, pb_id, book_id, book_title, time_type, pub_time, title, "
                "pack_abs, content) VALUES ('', '0', '0', '', ?, strftime('%Y-%m-%d %H:%M:%S', "
                "'now', 'localtime', ?), ?, ?, ?)",
                {timeTypes[n % timeTypes.size()], QString("-%1 days").arg(day + 2), titles[n % titles.size()],
                 QString("推荐文章。"),
                 QString("<h2>%1</h2><p>这是沙盒里的一篇推荐文章。</p>").arg(titles[n % titles.size()])});
        }
    }
}

// The days that have articles, newest first, a page of ten at a time.
QJsonObject recommendedArticles(Call &call)
{
    constexpr int daysPerPage = 10;
    // A missing or unreadable page becomes 0 through toInt() and is raised to 1, which also keeps
    // the offset from going negative.
    const int page = std::max(call["page"].toInt(), 1);
    // Pages are cut by day, not by article, so a day's articles are never split between pages.
    // Page 2 skips ten days; a page past the end gives an empty list.
    const QJsonArray days = call.rows("SELECT DISTINCT date(pub_time) AS day FROM packs WHERE plan_id = '' "
                                      "ORDER BY day DESC LIMIT ? OFFSET ?",
                                      {daysPerPage, (page - 1) * daysPerPage});
    QJsonArray groups;
    for (const QJsonValue day : days) {
        // One query for each day, at most ten a page. The picture number is id % 8 + 1, from 1 to
        // 8: id 15 gives 8 and id 16 gives 1.
        const QJsonArray packs =
            call.rows("SELECT id, title, time_type, pub_time, '{host}/pictures/scene/' || (id % 8 + 1) || "
                      "'.jpg' AS top_img "
                      "FROM packs WHERE plan_id = '' AND date(pub_time) = ? ORDER BY pub_time DESC",
                      {day["day"].toString()});
        groups.append(QJsonObject{{"pub_time", day["day"].toString()}, {"bookdata", packs}});
    }
    return {{"data", groups}};
}

// The featured readers: those of level 6 and above, with the week's points.
// Type "0" asks for the promising newcomers, any other the readers of the highest levels.
QJsonObject talents(Call &call)
{
    // Newcomers are readers below level 6, the highest ids first and five at most, with id 1 left
    // out. The score is worked out from exp, not stored: exp 1450 leaves 50 after the division by
    // 700 and shows 80. The other list uses the same formula and has no limit.
    if (call["type"] == "0")
        return {
            {"data", call.rows("SELECT id AS user_id, name, avatar, intro, level, (exp % 700) + 30 AS score "
                               "FROM readers WHERE id > 1 AND level < 6 ORDER BY id DESC LIMIT 5")}};
    return {{"data", call.rows("SELECT id AS user_id, name, avatar, intro, level, (exp % 700) + 30 AS score "
                               "FROM readers WHERE level >= 6 ORDER BY level DESC, id")}};
}

// The readers who liked a note, 20 a page, as plain rows.
QJsonObject likers(Call &call)
{
    constexpr int perPage = 20;
    const int page = std::max(call["page"].toInt(), 1);
    // The value list fills only the limit and offset; :note_id is bound by name, as :me is
    // elsewhere. The empty score gives these rows the same keys as those of talents. The order is
    // by reader id, not by time of liking as on the note's page.
    return {
        {"data", call.rows("SELECT r.id AS user_id, r.name, r.avatar, r.intro, r.level, '' AS score "
                           "FROM note_diggs d JOIN readers r ON r.id = d.user_id WHERE d.note_id = :note_id "
                           "ORDER BY r.id LIMIT ? OFFSET ?",
                           {perPage, (page - 1) * perPage})}};
}

// The readers whom the caller follows, 10 a page.
QJsonObject followed(Call &call)
{
    constexpr int perPage = 10;
    const int page = std::max(call["page"].toInt(), 1);
    // Reads the rows that follow() in Comments.cpp adds and removes. Sorting by reader id keeps
    // the order steady between pages; page 2 starts after the first ten.
    return {{"data", call.rows("SELECT r.id AS user_id, r.name, r.avatar, r.intro, r.level, r.sex "
                               "FROM follows f JOIN readers r ON r.id = f.fuser_id WHERE f.user_id = :me "
                               "ORDER BY r.id LIMIT ? OFFSET ?",
                               {perPage, (page - 1) * perPage})}};
}

} // namespace

void addDiscover(Feature &feature)
{
    feature.api("find/exportNewer", talents);
    feature.api("note/diggall", likers);
    feature.api("user/flist", followed);
    // Installed as a function where Comments.cpp installs an SQL script, because its rows are
    // computed in a loop. It inserts into packs, so that table has to exist by the time it runs.
    feature.install(seedArticles);
    feature.api("find/block", findBlock);
    feature.api("pack/reclist", recommendedArticles);
    feature.page("/m/share/osexplain", explanation);
}

} // namespace sandbox
