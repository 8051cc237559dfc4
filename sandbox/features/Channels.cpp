// The channel blocks. Each item leads to something that the seed data holds: the pack of plan 11, the
// book of its packs, the first note, the about page, a live room, a group, a book list and a book.
#include "sandbox/features/Channels.h"

#include <QJsonObject>
#include <QUrl>

namespace sandbox {
namespace {

// Builds the channel blocks as nested JSON: a block holds rows, a row holds cols, and each col
// pairs a picture with a jump. The content stands as literal tables in channelBlocks(); row()
// turns its items into numbered cols, and block() wraps finished rows with their heading. No state
// is kept and nothing is looked up, so each call builds the same value. "{host}" stays in the
// addresses as plain text.
struct Item {
    const char *title;
    const char *picture; // KIND/NUMBER.EXT?w=..&h=.., lettered with the title
    const char *jumpType;
    const char *jumpData;
    // Defaults let an item stop after four values; only the "c-1-book" row gives an author and an
    // intro.
    const char *author = "";
    const char *intro = "";
};

QString pictureAddress(const Item &item)
{
    QString address = QString("{host}/pictures/") + item.picture;
    // The picture path may bring its own query, so "banner/1.jpg?w=710&h=266" takes the title
    // after "&", while a path without a query would take it after "?".
    address += address.contains('?') ? '&' : '?';
    // Encoding keeps the title inside the query: the "#" of "#每日共读#" becomes "%23" and does not
    // start a fragment.
    return address + "title=" + QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(item.title)));
}

QJsonObject row(const char *id, const char *type, bool captions, std::initializer_list<Item> items)
{
    QJsonArray cols;
    int sort = 0;
    for (const Item &item : items) {
        ++sort;
        // The id is the row's id followed by the position from 1, so the second item of row "11"
        // gets "112".
        cols.append(QJsonObject{{"id", QString("%1%2").arg(id).arg(sort)},
                                {"block_row_id", id},
                                {"title", QString::fromUtf8(item.title)},
                                {"image", pictureAddress(item)},
                                {"content", QString::fromUtf8(item.intro)},
                                {"ext", QString::fromUtf8(item.author)},
                                {"column_type", item.jumpType},
                                {"col_data", item.jumpData},
                                {"sort", QString::number(sort)}});
    }
    // Each row has the same sort, "1", so the order of rows is their order in the array. Flags
    // leave as the texts "1" and "0", not as booleans.
    return {{"id", id},      {"row_type", type}, {"has_subtitle", captions ? "1" : "0"},
            {"status", "1"}, {"sort", "1"},      {"cols", cols}};
}

QJsonObject block(const char *id, const char *title, const char *showTitle, const char *moreType,
                  const char *moreData, const QJsonArray &rows)
{
    // The icon is named after the block's id. has_more follows from the first character of
    // moreType: "book_rec" gives "1", "" gives "0", and a null pointer is not allowed.
    return {{"id", id},
            {"title", QString::fromUtf8(title)},
            {"img", QString("{host}/pictures/icon/%1.png?w=54&h=54").arg(id)},
            {"show_title", showTitle},
            {"has_more", *moreType ? "1" : "0"},
            {"more_type", moreType},
            {"more_data", moreData},
            {"rows", rows}};
}

} // namespace

QJsonArray channelBlocks()
{
    // The order of the items here is the order shown, and also decides their sort and id; moving
    // one renumbers those after it.
    const QJsonArray picks{
        row("11", "c-1", false,
            {{"Tavro共读，每天一个书包", "banner/1.jpg?w=710&h=266", "h5", "{host}/pages/about"},
             {"今日早读：学而", "banner/2.jpg?w=710&h=266", "pack", "7"}}),
        row("12", "c-2", true,
            {{"全部共读计划", "scene/3.jpg?w=688&h=388", "plan_list", ""},
             {"《论语》全部书包", "scene/4.jpg?w=688&h=388", "book_pack", "pb201"},
             {"论语百日共读往期书", "scene/5.jpg?w=688&h=388", "plan_book", "11"}}),
        row("13", "c-3", true,
            {{"晨读小组", "scene/6.jpg?w=452&h=452", "group", "1"},
             {"夏天的书单", "scene/7.jpg?w=452&h=452", "book_list", "1"},
             {"我的成就", "scene/8.jpg?w=452&h=452", "user_sort", ""}}),
        row("14", "c-4", true,
            {{"活着", "cover/1.png?w=272&h=380", "wish_book", "101"},
             {"人间词话", "cover/2.png?w=272&h=380", "wish_book", "102"},
             {"小王子", "cover/3.png?w=272&h=380", "wish_book", "103"},
             {"平凡的世界", "cover/4.png?w=272&h=380", "wish_book", "104"},
             {"乡土中国", "cover/6.png?w=272&h=380", "wish_book", "106"}}),
        row("15", "c-1-book", false,
            {{"额尔古纳河右岸", "cover/5.png?w=300&h=440", "wish_book", "105", "迟子建",
              "一位鄂温克族老人的自述，讲她的民族在大兴安岭的百年，驯鹿、篝火与离开。"},
             {"我与地坛", "cover/9.png?w=300&h=440", "book_rec", "", "史铁生",
              "地坛里的四季，母亲的脚印，一个人怎样与命运和解。"}}),
        row("16", "c-1-topic", false,
            {{"#每日共读#", "scene/9.jpg?w=590&h=220", "topic", "每日共读"},
             {"今日笔记精选", "scene/10.jpg?w=590&h=220", "note", "1"},
             {"周末读书会直播", "scene/11.jpg?w=590&h=220", "live", "1"}}),
    };
    const QJsonArray topics{
        row("21", "c-1-topic", false,
            {{"#读书笔记#", "scene/12.jpg?w=590&h=220", "topic", "读书笔记"},
             {"更多话题", "scene/13.jpg?w=590&h=220", "more_topic", ""}}),
    };
    const QJsonArray untitled{
        row("31", "c-2", false,
            {{"21天共读《小王子》", "scene/14.jpg?w=688&h=388", "h5", "{host}/share/plan?id=16"},
             {"今日晚读：若水", "scene/15.jpg?w=688&h=388", "pack", "18"}}),
    };
    // The third block has no title, hides it with "0", and has an empty moreType, so its has_more
    // is "0".
    return {block("1", "每日精选", "1", "book_rec", "", picks),
            block("2", "热门话题", "1", "more_topic", "", topics), block("3", "", "0", "", "", untitled)};
}

} // namespace sandbox
