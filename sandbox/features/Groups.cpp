// Reading groups as their members use them: the groups page, creating a group, responding to one that
// gathers, joining and leaving, join checks and their review, the members, the settings, the weekly
// rankings and a class's attendance. The acting reader is always the one of the signed session.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Figures.h"
#include "sandbox/features/Files.h"
#include "sandbox/features/Pages.h"
#include "sandbox/features/Readers.h"

#include <QDateTime>

namespace sandbox {
namespace {

// A gathering group becomes active with its fifth member.
constexpr int responders = 5;

const char *schema = R"(
CREATE TABLE group_applications (
    group_id INTEGER NOT NULL,
    user_id INTEGER NOT NULL,
    content TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT '0',   -- '1' once the owner has let the reader in
    created INTEGER NOT NULL,
    PRIMARY KEY (group_id, user_id)
);
-- One row a member and a week's score; the current week is week 0.
CREATE TABLE group_scores (group_id INTEGER NOT NULL, user_id INTEGER NOT NULL, score INTEGER NOT NULL,
                           PRIMARY KEY (group_id, user_id));
-- A class's check-ins of today: time_type '1' the morning, '2' the evening.
CREATE TABLE class_checks (group_id INTEGER NOT NULL, user_id INTEGER NOT NULL, time_type TEXT NOT NULL,
                           check_time TEXT NOT NULL, PRIMARY KEY (group_id, user_id, time_type));
CREATE TABLE class_reminders (group_id INTEGER NOT NULL, sent INTEGER NOT NULL);
)";

struct Extra {
    int id;
    const char *name;
    const char *desc;
    const char *type;
    int owner;
    QList<int> members;
    bool check;
};

// What the groups page of the first readers needs beyond the groups that the searches find: a group of
// the first reader's that checks who joins and that the second reader is not in, and two classes.
const Extra extras[] = {
    {101, "周日书房", "每周日下午，一起读完一章。", "0", 1, {1, 3, 4, 5, 6}, true},
    {102, "三年二班", "", "2", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
    {103, "初二（3）班", "每天打卡，周末分享。", "2", 3, {3, 1, 4, 5, 6, 7}, false},
};

void seed(Database &database)
{
    database.script(schema);
    for (const Extra &group : extras) {
        database.execute("INSERT INTO reading_groups (id, group_name, group_type, group_desc, group_img, "
                         "is_need_check, is_jihuo, plan_id, admin_id, created) "
                         "VALUES (?, ?, ?, ?, ?, ?, '1', ?, ?, strftime('%s', 'now', '-90 days'))",
                         {group.id, QString::fromUtf8(group.name), group.type, QString::fromUtf8(group.desc),
                          QString("{host}/pictures/avatar/%1.png").arg(group.id % 24 + 1),
                          group.check ? "1" : "0", QString(group.type) == "0" ? "" : "p1", group.owner});
        for (int member : group.members)
            database.execute("INSERT INTO group_members VALUES (?, ?)", {group.id, member});
    }
    // The monitor of the second class can be reached on WeChat.
    database.execute("UPDATE readers SET wechat_id = 'tavro_monitor3' WHERE id = 3 AND wechat_id = ''");
    // Two readers wait to be let into the first reader's group that checks.
    for (int reader : {7, 8})
        database.execute(
            "INSERT INTO group_applications VALUES (2, ?, ?, '0', strftime('%s', 'now', '-2 hours'))",
            {reader, QString::fromUtf8(reader == 7 ? "我也在读小王子" : "想和大家一起读")});
    // The owner of the first reader's group that checks recommends a dozen of its members' notes.
    database.execute("INSERT INTO group_recs SELECT '2', id FROM notes WHERE is_pub = '0' AND user_id IN "
                     "(SELECT user_id FROM group_members WHERE group_id = 2) ORDER BY id LIMIT 12");
    // The owner of the morning group has recommended two of its newest notes.
    database.execute("INSERT INTO group_recs SELECT '1', id FROM notes WHERE is_pub = '0' AND user_id IN "
                     "(SELECT user_id FROM group_members WHERE group_id = 1) ORDER BY id DESC LIMIT 2");
    // Scores of the week: every member of every active group has some.
    database.execute(
        "INSERT INTO group_scores SELECT m.group_id, m.user_id, (m.group_id * 7 + m.user_id * 13) % 90 + 10 "
        "FROM group_members m JOIN reading_groups g ON g.id = m.group_id WHERE g.is_jihuo = '1'");
    // Today's check-ins of the classes: some morning and evening ones, some none.
    for (int member = 1; member <= 12; ++member) {
        if (member <= 6 && member != 3)
            database.execute(
                "INSERT INTO class_checks VALUES (102, ?, '1', date('now', 'localtime') || ' 07:' || ?)",
                {member, QString::number(10 + member)});
        if (member <= 6 && member % 2 == 0)
            database.execute(
                "INSERT INTO class_checks VALUES (102, ?, '2', date('now', 'localtime') || ' 21:' || ?)",
                {member, QString::number(10 + member)});
    }
}

QJsonObject requireGroup(Call &call)
{
    const QJsonObject group = call.row(
        "SELECT id, group_name, group_type, is_jihuo, is_need_check, CAST(admin_id AS TEXT) AS admin_id, "
        "plan_id FROM reading_groups WHERE id = :group_id");
    if (group.isEmpty())
        throw Refusal{"群组不存在"};
    return group;
}

bool isMember(Call &call, const QString &reader)
{
    return call.number("SELECT count(*) FROM group_members WHERE group_id = :group_id AND user_id = ?",
                       {reader}) > 0;
}

void requireOwner(Call &call, const QJsonObject &group, const QString &refusal)
{
    if (group["admin_id"].toString() != call.me)
        throw Refusal{refusal};
}

qint64 memberCount(Call &call)
{
    return call.number("SELECT count(*) FROM group_members WHERE group_id = :group_id");
}

// The user's groups (active or gathering) and classes, each its id, name and state.
QJsonObject groupIndex(Call &call)
{
    const QString columns = "SELECT CAST(g.id AS TEXT) AS id, g.group_name, g.is_jihuo FROM reading_groups g "
                            "JOIN group_members m ON m.group_id = g.id AND m.user_id = :me WHERE ";
    return {{"data",
             QJsonObject{{"my_group", call.rows(columns + "g.group_type IN ('0', '1') ORDER BY g.id")},
                         {"ban_list", call.rows(columns + "g.group_type NOT IN ('0', '1') ORDER BY g.id")}}}};
}

QJsonObject createGroup(Call &call)
{
    const QString name = call["name"].trimmed();
    const QString desc = call["desc"].trimmed();
    if (name.isEmpty() || name.size() > 14)
        throw Refusal{"群组名称为1到14个字"};
    if (desc.isEmpty() || desc.size() > 30)
        throw Refusal{"群组简介为1到30个字"};
    if (call.number("SELECT count(*) FROM reading_groups WHERE group_name = ?", {name}) > 0)
        throw Refusal{"这个群组名称已经有人用了"};
    const QString id =
        call.insert("INSERT INTO reading_groups (group_name, group_desc, is_jihuo, admin_id, created) "
                    "VALUES (?, ?, '0', :me, strftime('%s', 'now'))",
                    {name, desc});
    call.execute("INSERT INTO group_members VALUES (?, :me)", {id});
    return {{"id", id}, {"msg", "创建成功"}};
}

// A response to a gathering group, a direct join, or, where the owner checks, an application with its
// reason.
QJsonObject applyToGroup(Call &call)
{
    const QJsonObject group = requireGroup(call);
    if (isMember(call, call.me))
        throw Refusal{group["is_jihuo"].toString() == "1" ? "你已经是群组成员了" : "你已经响应过了"};
    if (group["is_jihuo"].toString() != "1") {
        call.execute("INSERT INTO group_members VALUES (:group_id, :me)");
        if (memberCount(call) >= responders)
            call.execute("UPDATE reading_groups SET is_jihuo = '1' WHERE id = :group_id");
        return {{"msg", "响应成功"}};
    }
    if (group["is_need_check"].toString() == "1") {
        const QString reason = call["content"].trimmed();
        if (reason.isEmpty())
            throw Refusal{"请填写申请理由"};
        if (reason.size() > 30)
            throw Refusal{"申请理由最多30个字"};
        call.execute("INSERT OR REPLACE INTO group_applications VALUES (:group_id, :me, ?, '0', "
                     "strftime('%s', 'now'))",
                     {reason});
        return {{"msg", "申请成功，正在审核中"}};
    }
    call.execute("INSERT INTO group_members VALUES (:group_id, :me)");
    return {{"msg", "入群成功"}};
}

// Leaving, withdrawing a response, removing a member (the owner only) and dissolving a gathering group
// (its owner naming himself).
QJsonObject leaveGroup(Call &call)
{
    const QJsonObject group = requireGroup(call);
    const QString reader = call["ti_user_id"].isEmpty() ? call.me : call["ti_user_id"];
    const bool owner = group["admin_id"].toString() == call.me;
    if (reader == call.me && owner) {
        if (group["is_jihuo"].toString() == "1")
            throw Refusal{"群主不能退出群组"};
        for (const char *table : {"group_members", "group_applications", "group_scores"})
            call.execute(QString("DELETE FROM %1 WHERE group_id = :group_id").arg(table));
        call.execute("DELETE FROM reading_groups WHERE id = :group_id");
        return {{"msg", "群组已解散"}};
    }
    if (reader != call.me && !owner)
        throw Refusal{"只有群主可以移除成员"};
    if (!isMember(call, reader))
        throw Refusal{"不是群组成员"};
    call.execute("DELETE FROM group_members WHERE group_id = :group_id AND user_id = ?", {reader});
    call.execute("DELETE FROM group_applications WHERE group_id = :group_id AND user_id = ?", {reader});
    return {{"msg", reader == call.me ? "已退出该群组" : "已移除"}};
}

QJsonObject groupUsers(Call &call)
{
    const QJsonObject group = requireGroup(call);
    const QJsonObject owner = userData(call, group["admin_id"].toString());
    return {
        {"data", call.page("SELECT CAST(r.id AS TEXT) AS user_id, r.name, r.avatar FROM group_members m "
                           "JOIN readers r ON r.id = m.user_id WHERE m.group_id = :group_id ORDER BY m.rowid",
                           100)},
        {"admin_user",
         QJsonObject{{"user_id", owner["user_id"]}, {"name", owner["name"]}, {"avatar", owner["avatar"]}}}};
}

QJsonObject applications(Call &call)
{
    requireOwner(call, requireGroup(call), "只有群主可以审核");
    return {{"data",
             each(call.rows("SELECT CAST(a.user_id AS TEXT) AS user_id, a.content AS apply_content, a.status "
                            "FROM group_applications a WHERE a.group_id = :group_id ORDER BY a.created DESC"),
                  [&](QJsonObject &row) {
                      const QJsonObject user = userData(call, row["user_id"].toString());
                      row["user_data"] = QJsonObject{{"name", user["name"]}, {"avatar", user["avatar"]}};
                  })}};
}

QJsonObject passApplication(Call &call)
{
    requireOwner(call, requireGroup(call), "只有群主可以审核");
    if (call.execute("UPDATE group_applications SET status = '1' WHERE group_id = :group_id "
                     "AND user_id = :apply_user_id AND status = '0'") == 0)
        throw Refusal{"没有这条申请"};
    call.execute("INSERT OR IGNORE INTO group_members VALUES (:group_id, :apply_user_id)");
    return {{"msg", "已通过"}};
}

// The owner changes one setting at a time: the notice, the cover or the join check.
QJsonObject setGroup(Call &call)
{
    requireOwner(call, requireGroup(call), "只有群主可以设置");
    if (!call.request.files.isEmpty()) {
        const QString cover = saveUploads(call).first();
        call.execute("UPDATE reading_groups SET group_img = ? WHERE id = :group_id", {cover});
        return {{"msg", "设置成功"}, {"group_img", cover}};
    }
    const std::pair<const char *, const char *> settings[] = {
        {"group_desc", "group_desc"}, {"group_img", "group_img"}, {"is_need_check", "is_need_check"}};
    int changed = 0;
    for (const auto &[field, column] : settings) {
        if (!call.request.fields.contains(field))
            continue;
        const QString value = call[field];
        if (QString(field) == "group_desc" && value.size() > 2000)
            throw Refusal{"群公告最多2000字"};
        if (QString(field) == "is_need_check" && value != "0" && value != "1")
            throw Refusal{"设置有误"};
        call.execute(QString("UPDATE reading_groups SET %1 = ? WHERE id = :group_id").arg(column), {value});
        ++changed;
    }
    if (changed == 0)
        throw Refusal{"没有要修改的设置"};
    return {{"msg", "设置成功"}};
}

// The periods' books, this week's first; the period of this week is the fifth.
const char *const periodBooks[] = {"小王子", "活着", "人类简史", "论语", "围城"};
const char *const periodNames[] = {"五", "四", "三", "二", "一"};

// The book of the current co-reading period and its dates, this week's Monday to Sunday.
QJsonObject periodBook()
{
    const QDate today = QDate::currentDate();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    return {{"book_cover", "{host}/pictures/cover/9.jpg?w=140&h=184"},
            {"book_title", QString::fromUtf8(periodBooks[0])},
            {"journal", QString::fromUtf8(periodNames[0])},
            {"start_time", monday.toString("yyyy-MM-dd")},
            {"end_time", monday.addDays(6).toString("yyyy-MM-dd")}};
}

// The members by this week's score, ten a page, with the reader's own row.
QJsonObject memberRanking(Call &call)
{
    requireGroup(call);
    const QString ranked =
        "SELECT CAST(s.user_id AS TEXT) AS user_id, r.name, r.avatar, CAST(s.score AS TEXT) AS score, "
        "CAST((SELECT count(*) FROM group_scores o WHERE o.group_id = s.group_id AND "
        "(o.score > s.score OR (o.score = s.score AND o.user_id < s.user_id))) + 1 AS TEXT) AS num "
        "FROM group_scores s JOIN readers r ON r.id = s.user_id WHERE s.group_id = :group_id";
    return {{"groupUser", call.page(ranked + " ORDER BY s.score DESC, s.user_id", 10)},
            {"userInfo", call.row(ranked + " AND s.user_id = :me")},
            {"book", periodBook()}};
}

// The groups that are ranked against each other: the active reading groups, not the classes.
const char *const rankedGroups = "g.is_jihuo = '1' AND g.group_type IN ('0', '1')";

struct Standing {
    int place = 0; // 0 when the group is not ranked.
    qint64 points = 0;
    qsizetype groups = 0;
};

// Where the group stands among `ranked`, rows of "id" and "score" best first.
Standing standingIn(const QJsonArray &ranked, const QString &groupId)
{
    Standing standing{.groups = ranked.size()};
    for (int i = 0; i < ranked.size(); ++i)
        if (ranked[i]["id"].toVariant().toString() == groupId) {
            standing.place = i + 1;
            standing.points = ranked[i]["score"].toVariant().toLongLong();
        }
    return standing;
}

// This week's standing of the group among all active groups, and the book of the period.
QJsonObject weekRanking(Call &call)
{
    requireGroup(call);
    const QJsonArray all =
        call.rows("SELECT g.id, g.group_name, " + groupPointsOf("g.id") +
                  " AS score FROM reading_groups g WHERE " + rankedGroups + " ORDER BY score DESC, g.id");
    const Standing standing = standingIn(all, call["group_id"]);
    const int place = standing.place;
    const qint64 score = standing.points;
    QJsonArray rows;
    for (int i = 0; i < std::min<qsizetype>(all.size(), 20); ++i) {
        const QJsonObject group = all[i].toObject();
        rows.append(QJsonObject{{"rank", QString::number(i + 1)},
                                {"group_name", group["group_name"]},
                                {"score", group["score"].toVariant().toString()}});
    }
    const int beaten = place == 0 ? 0 : int(all.size()) - place;
    const int share = all.size() > 1 ? beaten * 100 / int(all.size() - 1) : 0;
    return {{"groupInfo", QJsonObject{{"score", QString::number(score)},
                                      {"rank", place == 0 ? QString() : QString::number(place)},
                                      {"rate", QString("%1%").arg(share)}}},
            {"groupList", rows},
            {"book", periodBook()}};
}

// Today's attendance of a class, for whoever opens its home page: who checked in and who did not. Only
// the monitor may remind.
QJsonObject attendance(Call &call)
{
    requireGroup(call);
    QJsonArray checked, unchecked;
    for (const auto &value :
         call.rows("SELECT CAST(r.id AS TEXT) AS user_id, r.name, r.avatar FROM group_members m "
                   "JOIN readers r ON r.id = m.user_id WHERE m.group_id = :group_id ORDER BY r.id")) {
        QJsonObject member = value.toObject();
        QJsonArray checks;
        bool any = false;
        for (const char *slot : {"1", "2"}) {
            const QString time = call.text("SELECT check_time FROM class_checks WHERE group_id = :group_id "
                                           "AND user_id = ? AND time_type = ?",
                                           {member["user_id"].toString(), QString(slot)});
            any = any || !time.isEmpty();
            checks.append(QJsonObject{
                {"time_type", slot}, {"is_check", time.isEmpty() ? "0" : "1"}, {"check_time", time}});
        }
        member["check"] = checks;
        (any ? checked : unchecked).append(member);
    }
    return {{"data", QJsonObject{{"check_user", checked}, {"no_check_user", unchecked}}},
            {"tip", "提醒会发给所有未完成今日阅读目标的同学，每小时最多一次"}};
}

// The monitor reminds the members who have not checked in, at most once an hour.
QJsonObject remind(Call &call)
{
    const QJsonObject group = requireGroup(call);
    requireOwner(call, group, "只有班长可以提醒");
    if (call.number("SELECT count(*) FROM class_reminders WHERE group_id = :group_id AND sent > "
                    "strftime('%s', 'now', '-1 hours')") > 0)
        throw Refusal{"一小时内已经提醒过了"};
    call.execute("INSERT INTO class_reminders VALUES (:group_id, strftime('%s', 'now'))");
    return {{"msg", "提醒成功"}};
}

} // namespace

// How the points of groups and their members are earned.
Response pointsRules(Call &)
{
    return Response::html(pageWith("积分规则", R"HTML(
<header><h1>积分规则</h1><p>群成员读得越多，群组积分越高</p></header>
<section>
<h2>个人积分</h2>
<p>每天签到当天的书包得10分，写一条公开随笔得5分，评论书友的随笔得1分，每天最多20分。</p>
<h2>群积分</h2>
<p>群积分是全体成员本周个人积分的总和。成员退出后，他在本周得的积分也随之移出。</p>
<h2>排名</h2>
<p>群内排名按成员本周的个人积分排列，群间排名按群积分排列；积分相同时，先建的群在前。班级不参加群间排名。</p>
<h2>每周结算</h2>
<p>每周一零点结算上一周的积分，结果记入群组的历史记录，新的一周从零开始。</p>
</section>)HTML"));
}

// The group's standing this week and in the four weeks before, among the ranked groups of each week.
Response pointsHistory(Call &call)
{
    const QJsonObject group = call.row("SELECT group_name FROM reading_groups WHERE id = ?", {call["id"]});
    if (group.isEmpty())
        return missingPage("这个群组不存在");
    const QDate monday = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
    QString rows;
    for (int weeksAgo = 0; weeksAgo < 5; ++weeksAgo) {
        const QString points = weeksAgo == 0 ? groupPointsOf("g.id")
                                             : QString("coalesce((SELECT score FROM group_past_weeks w WHERE "
                                                       "w.group_id = g.id AND w.weeks_ago = %1), 0)")
                                                   .arg(weeksAgo);
        const Standing standing = standingIn(
            call.rows(
                QString("SELECT g.id, %1 AS score FROM reading_groups g WHERE %2 ORDER BY score DESC, g.id")
                    .arg(points, rankedGroups)),
            call["id"]);
        const QDate start = monday.addDays(-7 * weeksAgo);
        rows += QString("<h2>第%1期《%2》%3</h2><p>%4 至 %5 · 群积分 <b>%6</b> · %7</p>")
                    .arg(QString::fromUtf8(periodNames[weeksAgo]), QString::fromUtf8(periodBooks[weeksAgo]),
                         weeksAgo == 0 ? QString("（本周）") : QString(), start.toString("yyyy.MM.dd"),
                         start.addDays(6).toString("yyyy.MM.dd"))
                    .arg(standing.points)
                    .arg(standing.place == 0
                             ? QString("班级不参加群间排名")
                             : QString("群间排名第%1，共%2个群组").arg(standing.place).arg(standing.groups));
    }
    return Response::html(
        pageWith("历史记录", QString("<header><h1>%1</h1><p>每一期的群积分和群间排名</p></header>"
                                     "<section>%2</section>")
                                 .arg(group["group_name"].toString().toHtmlEscaped(), rows)));
}

void addGroups(Feature &feature)
{
    feature.install(&seed);
    feature.api("group/index", &groupIndex);
    feature.api("group/create", &createGroup);
    feature.api("group/apply", &applyToGroup);
    feature.api("group/out", &leaveGroup);
    feature.api("group/users", &groupUsers);
    feature.api("group/apply_list", &applications);
    feature.api("group/pass", &passApplication);
    feature.api("group/set", &setGroup);
    feature.api("group/groupMemRank", &memberRanking);
    feature.api("group/groupWeekInfo", &weekRanking);
    feature.api("group/check", &attendance);
    feature.api("group/remind", &remind);
}

// A feature of its own, so that a database made before the history was kept gets it too.
void addGroupHistory(Feature &feature)
{
    feature.install(R"(
        -- The points of each group in the four weeks before this one, as its history shows them.
        CREATE TABLE group_past_weeks (group_id INTEGER NOT NULL, weeks_ago INTEGER NOT NULL,
                                       score INTEGER NOT NULL, PRIMARY KEY (group_id, weeks_ago));
        INSERT INTO group_past_weeks SELECT g.id, w.n, (g.id * 53 + w.n * 71) % 600 + 150
        FROM reading_groups g, (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) w
        WHERE g.is_jihuo = '1' AND g.group_type IN ('0', '1');)");
    feature.page("/jifen", &pointsRules);
    feature.page("/lishi", &pointsHistory);
}

} // namespace sandbox
