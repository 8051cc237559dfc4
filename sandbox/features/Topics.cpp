// The topics: a topic's page with its picture, description and the notes that name it, and the page
// that a shared topic links to. The hot topics themselves are kept by Publishing.cpp.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Circle.h"
#include "sandbox/features/Pages.h"
#include "sandbox/features/Search.h"

namespace sandbox {
namespace {

// The topic without a picture has two notes of its own.
void seed(Database &database)
{
    const QStringList notes{
        "#一句话书评#《长安的荔枝》：一个小人物，把不可能的差事办成了，也把自己看明白了。",
        "#一句话书评#《我与地坛》：读完想去公园里坐一个下午。"};
    for (int i = 0; i < notes.size(); ++i)
        database.execute("INSERT INTO notes (user_id, content, is_pub, created) VALUES (?, ?, '0', "
                         "strftime('%s', 'now', ?))",
                         {3 + i, notes[i], QString("-%1 hours").arg(30 + i * 7)});
}

// A topic that nobody has described yet still lists its notes; it has no id, so it cannot be shared.
QJsonObject topicInfo(Call &call)
{
    const QString name = call["title"];
    if (name.isEmpty())
        throw Refusal{"缺少话题"};
    QJsonObject topic = call.row("SELECT id, img, content AS topic_content, join_nums FROM hot_topics "
                                 "WHERE title = ?",
                                 {name});
    if (topic.isEmpty())
        topic = {{"id", ""}, {"img", ""}, {"topic_content", ""}, {"join_nums", "0"}};
    topic["list"] = notesWhere(call, "n.content LIKE ? ESCAPE '\\'", {containing("#" + name + "#")});
    return {{"data", topic}};
}

Response topicPage(Call &call)
{
    const QString title =
        call.text("SELECT title FROM hot_topics WHERE id = ?", {call.request.field("topic_id")});
    if (title.isEmpty())
        return missingPage("这个话题不存在");
    return Response::html(pageWith(
        "#" + title + "#", QString("<header><h1>#%1#</h1><p>Tavro共读的话题</p></header>"
                                   "<section><p>来Tavro共读，一起参加这个话题，写下你读到的、想到的。</p>"
                                   "</section>")
                               .arg(title.toHtmlEscaped())));
}

} // namespace

void addTopics(Feature &feature)
{
    feature.install(&seed);
    feature.api("topic/info", &topicInfo);
    feature.page("/share/topic", &topicPage);
}

} // namespace sandbox
