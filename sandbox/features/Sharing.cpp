// What the share cards and the invitation poster are drawn from: a plan's introduction, a book's card
// and the day's card.
#include "sandbox/core/Feature.h"

namespace sandbox {
namespace {

// Plans are named as the pay-success page names them, so that both tell of the same plan.
QJsonObject planInfo(Call &call)
{
    const QString id = call["plan_id"];
    bool isNumber = false;
    if (id.toInt(&isNumber) <= 0 || !isNumber)
        throw Refusal{"没有这个共读计划"};
    return {{"data",
             QJsonObject{{"id", id},
                         {"plan_name", "共读计划 " + id},
                         {"plan_desc", "每天一个书包，二十一天读完一本好书。和书友一起听、一起读、一起写。"},
                         {"plan_url", "{host}/share/plan/" + id}}}};
}

QJsonObject bookCard(Call &call)
{
    return {
        {"data", call.requireRow("SELECT id AS book_id, title AS book_title, author, line AS content,"
                                 " '{host}/pictures/cover/' || id || '.jpg?title=' || title AS book_cover,"
                                 " '{host}/share/book/' || id AS share_url"
                                 " FROM card_books WHERE id = :book_id")}};
}

// The card of the day changes at local midnight and goes round the lines.
QJsonObject dayCard(Call &call)
{
    return {{"data", call.row("SELECT date('now', 'localtime') AS date, line AS content, source,"
                              " '{host}/pictures/scene/' || id || '.jpg' AS img,"
                              " '{host}/share/day/' || date('now', 'localtime') AS share_url FROM day_lines"
                              " WHERE id = 1 + CAST(julianday(date('now', 'localtime')) AS INTEGER)"
                              " % (SELECT COUNT(*) FROM day_lines)")}};
}

} // namespace

void addSharing(Feature &feature)
{
    feature.install(R"(
        CREATE TABLE card_books (id INTEGER PRIMARY KEY, title TEXT, author TEXT, line TEXT);
        INSERT INTO card_books VALUES
            (1, '人类简史', '尤瓦尔·赫拉利', '我们以为自己驯化了小麦，其实是小麦驯化了我们。'),
            (2, '活着', '余华', '人是为活着本身而活着，而不是为了活着之外的任何事物所活着。'),
            (3, '小王子', '圣埃克苏佩里', '真正重要的东西，用眼睛是看不见的。');
        CREATE TABLE day_lines (id INTEGER PRIMARY KEY, line TEXT, source TEXT);
        INSERT INTO day_lines VALUES
            (1, '读书不是为了雄辩和驳斥，而是为了思考和权衡。', '培根《论读书》'),
            (2, '书籍是在时代的波涛中航行的思想之船。', '培根'),
            (3, '一个人的阅读史，就是他的精神成长史。', '朱永新'),
            (4, '读一本好书，就是和许多高尚的人谈话。', '歌德'),
            (5, '书卷多情似故人，晨昏忧乐每相亲。', '于谦《观书》'),
            (6, '问渠那得清如许，为有源头活水来。', '朱熹《观书有感》'),
            (7, '腹有诗书气自华。', '苏轼');
    )");
    feature.api("plan/info", planInfo);
    feature.api("book/card", bookCard);
    feature.api("day/card", dayCard);
}

} // namespace sandbox
