// The pages of the service's site that shared links lead to: a pack, a comment, a group's invitation, a
// book, the day's line, a book list, a reader's level and reading ring; and the page of an own address that
// leads nowhere, which is installed last so that every other page is found first.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Figures.h"
#include "sandbox/features/Pages.h"

#include <QUrl>

namespace sandbox {
namespace {

// Goes through QVariant because QJsonValue::toString() gives an empty string for a number; this
// way a count of 12 becomes "12". Null becomes an empty text.
QString escaped(const QJsonValue &value)
{
    return value.toVariant().toString().toHtmlEscaped();
}

// A page that invites whoever opens the link to read along.
Response sharedPage(const QString &title, const QString &heading, const QString &lead, const QString &body)
{
    // `heading`, `lead` and `body` are inserted as HTML, so callers must escape stored text before
    // passing it; `title` is handed to pageWith() as it is. The three are filled in by a single
    // arg() call, so a "%1" inside a reader's text is not mistaken for a place to fill.
    return Response::html(
        pageWith(title, QString("<header><h1>%1</h1><p>%2</p></header><section>%3"
                                "<p>下载Tavro，和书友一起每天读一点。</p>"
                                "<a href=\"/share/app\"><button>打开Tavro</button></a></section>")
                            .arg(heading, lead, body)));
}

Response packPage(Call &call)
{
    // The id is the end of the path, "12" in "/share/pack/12", and is bound as a parameter.
    const QJsonObject pack =
        call.row("SELECT title, pack_abs, book_title FROM packs WHERE id = ?", {call.request.tail()});
    if (pack.isEmpty())
        return missingPage("这个书包不存在");
    return sharedPage(pack["title"].toString(), escaped(pack["title"]),
                      QString("《%1》的书包").arg(escaped(pack["book_title"])),
                      QString("<p>%1</p>").arg(escaped(pack["pack_abs"])));
}

Response commentPage(Call &call)
{
    // The comment's id comes from the field "bpc_id", not from the path. The cast makes user_id
    // comparable with the numeric reader id. As this is an inner join, a comment whose reader is
    // gone counts as missing.
    const QJsonObject comment = call.row("SELECT c.content, r.name FROM pack_comments c JOIN readers r ON "
                                         "r.id = CAST(c.user_id AS INTEGER) WHERE c.id = ?",
                                         {call["bpc_id"]});
    if (comment.isEmpty())
        return missingPage("这条评论不存在");
    return sharedPage(comment["name"].toString() + "的评论",
                      QString("%1的评论").arg(escaped(comment["name"])), "来自Tavro共读的书包",
                      QString("<p>%1</p>").arg(escaped(comment["content"])));
}

Response groupInvitation(Call &call)
{
    // Only the SQL expression for the points is put in by arg(), built for the fixed column
    // "g.id"; the id from the path is bound to the "?". The members are counted in a subquery, so
    // a group without any still gives a row, with 0.
    const QJsonObject group =
        call.row(QString("SELECT g.group_name, g.group_desc, %1 AS points, "
                         "(SELECT count(*) FROM group_members m WHERE m.group_id = g.id) "
                         "AS members FROM reading_groups g WHERE g.id = ?")
                     .arg(groupPointsOf("g.id")),
                 {call.request.tail()});
    if (group.isEmpty())
        return missingPage("这个群组不存在");
    const QString desc = group["group_desc"].toString().isEmpty() ? QString("一起读书，一起打卡。")
                                                                  : group["group_desc"].toString();
    return sharedPage(
        "邀请你加入" + group["group_name"].toString(), escaped(group["group_name"]),
        QString("%1位书友 · 本周群积分 %2").arg(escaped(group["members"]), escaped(group["points"])),
        QString("<p>%1</p><p>书友邀请你加入这个读书群。</p>").arg(desc.toHtmlEscaped()));
}

Response bookPage(Call &call)
{
    // Reads `card_books`, the table that addSharing() fills and bookCard() links from, not the
    // `books` table that the book lists use.
    const QJsonObject book =
        call.row("SELECT title, author, line FROM card_books WHERE id = ?", {call.request.tail()});
    if (book.isEmpty())
        return missingPage("这本书不存在");
    return sharedPage("《" + book["title"].toString() + "》", QString("《%1》").arg(escaped(book["title"])),
                      escaped(book["author"]), QString("<p>“%1”</p>").arg(escaped(book["line"])));
}

// The line of the day in the path, as the day's card chose it.
Response dayPage(Call &call)
{
    // A path that is no such date gives an invalid QDate, and the page then falls back to today
    // instead of reporting a missing page.
    const QDate day = QDate::fromString(call.request.tail(), "yyyy-MM-dd");
    const QJsonObject line =
        call.row("SELECT line, source FROM day_lines WHERE id = 1 + CAST(julianday(?) AS INTEGER) % "
                 "(SELECT COUNT(*) FROM day_lines)",
                 {day.isValid() ? day.toString("yyyy-MM-dd") : QDate::currentDate().toString("yyyy-MM-dd")});
    // Falls back to today just as the query does, so that the date shown belongs to the line.
    return sharedPage("每日一句", "每日一句",
                      (day.isValid() ? day : QDate::currentDate()).toString("yyyy年M月d日"),
                      QString("<p>“%1”</p><p>—— %2</p>").arg(escaped(line["line"]), escaped(line["source"])));
}

// "/share/booklist/12" or "/share/booklist?id=12".
Response bookListPage(Call &call)
{
    // Both routes lead here. Only the exact path without an id at its end reads the field "id".
    const QString id = call.request.path == "/share/booklist" ? call["id"] : call.request.tail();
    // A list that is not public is answered exactly like one that does not exist.
    const QJsonObject list = call.row("SELECT l.name, l.description, r.name AS owner FROM book_lists l JOIN "
                                      "readers r ON r.id = l.owner WHERE l.id = ? AND l.is_pub = 1",
                                      {id});
    if (list.isEmpty())
        return missingPage("这个书单不存在");
    QString books;
    // Books come in the order they were added, those added at the same time by id. An empty list
    // is no error: the page then shows only the description.
    for (const QJsonValue book :
         call.rows("SELECT b.title, b.author FROM list_books l JOIN books b ON b.id = "
                   "l.book_id WHERE l.list_id = ? ORDER BY l.added, b.id",
                   {id}))
        books += QString("<p>《%1》 %2</p>").arg(escaped(book["title"]), escaped(book["author"]));
    const QString desc = list["description"].toString().isEmpty() ? QString("书友整理的一份书单。")
                                                                  : list["description"].toString();
    return sharedPage(list["name"].toString(), escaped(list["name"]),
                      QString("%1的书单").arg(escaped(list["owner"])),
                      QString("<p>%1</p>%2").arg(desc.toHtmlEscaped(), books));
}

QString readerName(Call &call, const QString &id)
{
    const QString name = call.text("SELECT name FROM readers WHERE id = ?", {id});
    // Covers a reader without a name as well as an unknown id, since both come back as an empty
    // text.
    return name.isEmpty() ? QString("书友") : name;
}

Response levelPage(Call &call)
{
    const QJsonObject reader =
        call.row("SELECT name, level, exp FROM readers WHERE id = ?", {call["user_id"]});
    if (reader.isEmpty())
        return missingPage("这位书友不存在");
    // Asked for only after the reader has been found, so an unknown id never gets as far as the
    // figures.
    const ReaderFigures figures = figuresOf(call, call["user_id"]);
    // The figures are filled in one after another, which works because a number cannot bring in a
    // new "%" marker; the texts from the database are escaped and put into strings of their own.
    return sharedPage(reader["name"].toString() + "升级了",
                      QString("%1升到了 Lv.%2").arg(escaped(reader["name"]), escaped(reader["level"])),
                      QString("经验值 %1").arg(escaped(reader["exp"])),
                      QString("<p>参加Tavro共读 %1 天，签到 %2 次，读过 %3 本书。</p>")
                          .arg(figures.readingDays)
                          .arg(figures.checkIns)
                          .arg(figures.booksRead));
}

// The reading ring that a scan recognised: the reader whose ring it is, by the id.
Response ringPage(Call &call)
{
    const QString reader = call["id"];
    // An unknown reader has to be caught here: readerName() would hide it behind its general name
    // and the page would show a ring that belongs to nobody.
    if (call.text("SELECT id FROM readers WHERE id = ?", {reader}).isEmpty())
        return missingPage("这个阅历年轮不存在");
    const ReaderFigures figures = figuresOf(call, reader);
    return sharedPage("阅历年轮", "阅历年轮",
                      readerName(call, reader).toHtmlEscaped() + "的阅读，一圈一圈长出来",
                      QString("<p>参加Tavro共读 %1 天，读过 %2 本书，写下 %3 条随笔。</p>"
                              "<p>每读完一本书，年轮就多一圈。</p>")
                          .arg(figures.readingDays)
                          .arg(figures.booksRead)
                          .arg(figures.notes));
}

// An own address that no page has: the service's page that says so, in the app's language. The calls and
// the other hosts answer as they always did.
Response unknownPage(Call &call)
{
    // Paths under "/m/" and requests to any other host get the plain not-found answer instead of a
    // page. host() drops the scheme and port of `api_host`, so only the host names are compared;
    // the setting needs its scheme, as without one host() is empty.
    if (call.request.path.startsWith("/m/") ||
        call.request.address != QUrl(call.deployment["api_host"].toString()).host())
        return Response::notFound();
    return missingPage();
}

} // namespace

void addSitePages(Feature &feature)
{
    feature.page("/share/pack/*", packPage);
    feature.page("/share/comment", commentPage);
    feature.page("/share/group/group_id/*", groupInvitation);
    feature.page("/share/book/*", bookPage);
    feature.page("/share/day/*", dayPage);
    // The list is registered twice, with and without an id in the path; bookListPage() tells the
    // two apart by the path.
    feature.page("/share/booklist", bookListPage);
    feature.page("/share/booklist/*", bookListPage);
    feature.page("/share/level", levelPage);
    feature.page("/pages/ring", ringPage);
}

void addUnknownPages(Feature &feature)
{
    feature.page("/*", unknownPage);
}

} // namespace sandbox
