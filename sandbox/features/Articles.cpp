// Recommended articles: packs outside any plan, read on their one page, without a check-in. One goes
// with a book and has audio, the other stands alone.
#include "sandbox/core/Feature.h"

namespace sandbox {
namespace {

// Set as the lessons are, with the margins of the page's title.
constexpr char articleStyle[] = R"(<style>body{margin:0 14px;line-height:1.75;color:#333;font-size:16px})"
                                R"(h2{color:#323232}blockquote{margin:12px 0;padding-left:12px;)"
                                R"(border-left:3px solid #3DD571;color:#555}img{border-radius:4px}</style>)";

// Today's article came out two hours ago, or at midnight when the day is younger than that.
void seedArticles(Database &database)
{
    database.execute(
        "INSERT INTO packs (plan_id, pb_id, book_id, book_title, time_type, pub_time, title, pack_abs, "
        "content,"
        " media, media_time) VALUES ('', '0', '201', '论语', '4', max(strftime('%Y-%m-%d %H:%M:%S', 'now', "
        "'localtime', '-2 hours'), date('now', 'localtime') || ' 00:00:00'), ?, ?, ?, "
        "'{host}/media/lunyu.mp3', "
        "'1:00')",
        {QString("读《论语》的三种方法"), QString("先读白文，再读注解，最后读自己。"),
         QString(articleStyle) +
             QString(
                 "<h2>读《论语》的三种方法</h2>"
                 "<p>第一遍只读原文，不看注解，哪里读不懂就在旁边画一个圈。</p>"
                 "<blockquote>子曰：学而时习之，不亦说乎？</blockquote>"
                 "<p><img src=\"{host}/pictures/scene/3.jpg\" style=\"width:100%\"></p>"
                 "<p>第二遍对着注解读，把圈一个一个划掉。第三遍合上书，想一想这一章和今天的自己有什么关系。</"
                 "p>")});
    database.execute(
        "INSERT INTO packs (plan_id, pb_id, book_id, book_title, time_type, pub_time, title, pack_abs, "
        "content)"
        " VALUES ('', '0', '0', '', '4', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 days'), ?, ?, "
        "?)",
        {QString("早起读书的一年"), QString("一年里，每天早起半小时。"),
         QString(articleStyle) +
             QString("<h2>早起读书的一年</h2>"
                     "<p>闹钟定在六点，第一个月最难，第二个月开始习惯，第三个月起不来反而觉得可惜。</p>"
                     "<p>一年读完了二十四本书，记下了三百多条笔记。"
                     "最大的收获不是书，是每天早上那半小时只属于自己。</p>")});
}

} // namespace

void addArticles(Feature &feature)
{
    feature.install(seedArticles);
}

} // namespace sandbox
