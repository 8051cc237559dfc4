// The activities that lead readers attach to book packs: a notice on pack 1, a vote on pack 2 and a
// topic PK on pack 3, with their readers' answers, comments and likes.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Readers.h"

namespace sandbox {
namespace {

constexpr int commentPage = 10;
constexpr int longestComment = 140;

QJsonObject activityRow(Call &call, const QString &id)
{
    QJsonObject activity = call.row("SELECT * FROM activities WHERE id = ?", {id});
    if (activity.isEmpty())
        throw Refusal{"活动不存在或已结束"};
    return activity;
}

// Every option with its votes, its share of them and the text shown beside its bar.
QJsonArray options(Call &call, const QString &actId)
{
    const qint64 total =
        call.number("SELECT count(*) FROM act_answers WHERE act_id = ? AND point_id <> ''", {actId});
    return each(call.rows(R"(
        SELECT p.id, p.act_id, p.name, p.color, p.content,
               (SELECT count(*) FROM act_answers a WHERE a.point_id = p.id) AS vote_count
        FROM act_points p WHERE p.act_id = ? ORDER BY p.id)",
                          {actId}),
                [&](QJsonObject &row) {
                    const qint64 votes = row["vote_count"].toVariant().toLongLong();
                    const double percent = total ? 100.0 * double(votes) / double(total) : 0;
                    row["percent"] = QString::number(percent, 'f', 1);
                    row["label"] = QString::number(qRound(percent)) + "%";
                });
}

QJsonObject activityInfo(Call &call)
{
    const QString id = call["act_id"];
    QJsonObject activity = activityRow(call, id);
    const QJsonObject answer =
        call.row("SELECT point_id FROM act_answers WHERE act_id = ? AND user_id = :me", {id});
    activity["user_data"] = userData(call, activity.take("author_id").toString());
    activity["is_done"] = answer.isEmpty() ? "0" : "1";
    activity["user_point_id"] = answer["point_id"].toString();
    activity["comment_count"] =
        QString::number(call.number("SELECT count(*) FROM act_comments WHERE act_id = ?", {id}));
    activity["join_count"] =
        QString::number(call.number("SELECT count(*) FROM act_answers WHERE act_id = ?", {id}));
    activity["act_point"] = options(call, id);
    return {{"data", activity}};
}

// A notice is marked as read with no option; a vote or a PK takes one of its own, once.
QJsonObject answer(Call &call)
{
    const QString id = call["act_id"];
    const QJsonObject activity = activityRow(call, id);
    const bool notice = activity["type"].toString() == "10";
    const QString point = notice ? QString() : call["point_id"];
    if (!notice && call.row("SELECT id FROM act_points WHERE id = ? AND act_id = ?", {point, id}).isEmpty())
        throw Refusal{"请选择一个选项"};
    if (!call.row("SELECT point_id FROM act_answers WHERE act_id = ? AND user_id = :me", {id}).isEmpty())
        throw Refusal{notice ? "你已经读过这条公告了" : "你已经参与过了"};
    call.execute("INSERT INTO act_answers (act_id, user_id, point_id) VALUES (?, :me, ?)", {id, point});
    return {{"data", options(call, id)}};
}

QJsonObject commentList(Call &call)
{
    activityRow(call, call["act_id"]);
    const QJsonArray rows = call.page(R"(
        SELECT c.id, c.act_id, c.user_id, c.point_id, c.content, c.created AS create_time,
               (SELECT count(*) FROM act_comment_likes WHERE comment_id = c.id) AS digg_count,
               (SELECT count(*) FROM act_comment_likes WHERE comment_id = c.id AND user_id = :me) AS is_digg
        FROM act_comments c WHERE c.act_id = ? ORDER BY c.id DESC)",
                                      commentPage, {call["act_id"]});
    return {{"data", withUserData(call, rows)}};
}

QJsonObject addComment(Call &call)
{
    const QString id = call["act_id"];
    activityRow(call, id);
    const QString content = call["content"];
    if (content.isEmpty())
        throw Refusal{"评论内容不能为空"};
    if (content.size() > longestComment)
        throw Refusal{"请将文字控制在140字内"};
    const QString added = call.insert(R"(
        INSERT INTO act_comments (act_id, user_id, point_id, content, created)
        VALUES (?, :me, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')))",
                                      {id, call["point_id"], content});
    return {{"id", added}};
}

QJsonObject toggleLike(Call &call)
{
    const QString id = call["comment_id"];
    call.requireRow("SELECT id FROM act_comments WHERE id = ?", {id});
    if (!call.execute("DELETE FROM act_comment_likes WHERE comment_id = ? AND user_id = :me", {id}))
        call.execute("INSERT INTO act_comment_likes (comment_id, user_id) VALUES (?, :me)", {id});
    return {{"data",
             call.row("SELECT count(*) AS digg_count FROM act_comment_likes WHERE comment_id = ?", {id})}};
}

} // namespace

void addActivities(Feature &feature)
{
    feature.install(R"(
        CREATE TABLE activities (id INTEGER PRIMARY KEY, pack_id TEXT, type TEXT, title TEXT, content TEXT,
                                 author_id TEXT);
        CREATE TABLE act_points (id INTEGER PRIMARY KEY, act_id TEXT, name TEXT, color TEXT, content TEXT);
        CREATE TABLE act_answers (act_id TEXT, user_id TEXT, point_id TEXT, PRIMARY KEY (act_id, user_id));
        CREATE TABLE act_comments (id INTEGER PRIMARY KEY, act_id TEXT, user_id TEXT, point_id TEXT,
                                   content TEXT, created TEXT);
        CREATE TABLE act_comment_likes (comment_id INTEGER, user_id TEXT, PRIMARY KEY (comment_id, user_id));

        INSERT INTO activities (id, pack_id, type, title, content, author_id) VALUES
            (1, '1', '10', '本周共读安排', '这一周我们读《论语·学而》。每天早上的音频在七点更新，晚上九点前打卡都算当天。读完请在下面留一句你最有感触的话。', '2'),
            (2, '2', '20', '你最喜欢哪一句？', '读完今天的几章，选出最打动你的一句，再说说为什么。', '2'),
            (3, '3', '30', '学而不思与思而不学，哪个更危险？', '站一边，说出你的理由。', '6');
        INSERT INTO act_points (id, act_id, name, color, content) VALUES
            (1, '2', 'A', '3DD571', '学而时习之，不亦说乎'),
            (2, '2', 'B', '#F5A623', '有朋自远方来，不亦乐乎'),
            (3, '2', 'C', '0x4A90E2', '人不知而不愠，不亦君子乎'),
            (4, '3', '正方', 'FE7277', '学而不思则罔，更危险'),
            (5, '3', '反方', '4A90E2', '思而不学则殆，更危险');
        INSERT INTO act_answers (act_id, user_id, point_id) VALUES
            ('1', '3', ''), ('2', '2', '1'), ('2', '3', '1'), ('2', '4', '2'), ('2', '5', '3'),
            ('3', '2', '4'), ('3', '3', '5'), ('3', '4', '4');
        INSERT INTO act_comments (act_id, user_id, point_id, content, created) VALUES
            ('1', '3', '', '收到，每天早上通勤路上听。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 hours')),
            ('1', '4', '', '“吾日三省吾身”，今天就从这一句开始。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-40 minutes')),
            ('3', '2', '4', '只读不想，读得再多也只是记住了别人的话。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 hours')),
            ('3', '3', '5', '空想而不读书，越想越偏，这才危险。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 hours'));
        INSERT INTO act_comment_likes (comment_id, user_id) VALUES (1, '2'), (1, '5'), (3, '4');
    )");
    // The vote has more comments than one page holds.
    feature.install([](Database &database) {
        const QStringList sayings = {"温故而知新。",           "每天读一点，不急。", "这一句最像生活。",
                                     "读出声来更有味道。",     "想起了小时候背书。", "朋友从远方来，真好。",
                                     "不被理解也不生气，难。", "学了就要用。",       "今天的音频很好听。",
                                     "和孩子一起读的。",       "想再读一遍。",       "第一次读懂这句话。"};
        for (int i = 0; i < sayings.size(); ++i)
            database.execute("INSERT INTO act_comments (act_id, user_id, point_id, content, created) VALUES "
                             "('2', ?, ?, ?, "
                             "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', ?))",
                             {QString::number(2 + i % 6), QString::number(1 + i % 3), sayings[i],
                              QString("-%1 minutes").arg(20 * (sayings.size() - i))});
    });
    feature.api("pack/act_info", activityInfo);
    feature.api("pack/do_act", answer);
    feature.api("pack/act_comment_list", commentList);
    feature.api("pack/act_comment", addComment);
    feature.api("pack/act_comment_digg", toggleLike);
}

} // namespace sandbox
