// The reading reminders: each reader's chosen times and how many others chose the same, and the
// messages that the push service brings to the message centre.
//
// "/control/messages?reader=1&send=comment,digg,group,system&each=1" pushes the seed messages of those
// kinds (all four when `send` is left out), the first `each` of each kind (all of them when left out), to
// every push client of the reader. The reply tells how many were sent.
#include "sandbox/features/Reminders.h"

#include "sandbox/core/Feature.h"
#include "sandbox/features/Pushes.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTime>

namespace sandbox {
namespace {

constexpr char morningText[] = "开始读书吧";
constexpr char eveningText[] = "睡前读几页，好梦";

// "7:05" and "07:05" are one time.
QString normalTime(const QString &text)
{
    // "H:mm" takes an hour of one or two digits, and the result has two, so "7:05" becomes
    // "07:05". Text that is no time of day, such as "25:00", gives an empty string, which the
    // callers use as their test for a bad or absent time.
    const QTime time = QTime::fromString(text.trimmed(), "H:mm");
    return time.isValid() ? time.toString("HH:mm") : QString();
}

// The readers who chose the time, and a base that stands for those who are not in the sandbox.
QString countFor(Call &call, const char *column, const QString &time)
{
    // setTimes stores atime and ptime in this same form, so comparing them as text in the query is
    // enough to find equal times.
    const QString chosen = normalTime(time);
    if (chosen.isEmpty())
        return "0";
    const QTime at = QTime::fromString(chosen, "HH:mm");
    // A column name cannot be bound as a value, so it is put into the SQL text. That is why
    // `column` must be a literal of this code, as "atime" and "ptime" are below, and must not come
    // from a request. The time and the reader are bound.
    const qint64 others =
        call.number(QString("SELECT count(*) FROM reminder_times WHERE %1 = ? AND reader != ?").arg(column),
                    {chosen, call.me});
    // The base depends on the time alone and lies between 12 and 51, so the same time keeps the
    // same base from call to call. With the installed rows, reader 1 asking for 07:30 finds two
    // others: 2 + 12 + (7 * 7 + 30) % 40 = 2 + 12 + 39 = 53.
    return QString::number(others + 12 + (at.hour() * 7 + at.minute()) % 40);
}

// Answers for the fields that were sent, so the reply may hold one count or both. A field that is
// present but empty or malformed is not refused here: countFor gives "0" for it.
QJsonObject chosenCounts(Call &call)
{
    QJsonObject counts;
    if (!call.request.fields.contains("atime") && !call.request.fields.contains("ptime"))
        throw Refusal{"缺少时间"};
    if (call.request.fields.contains("atime"))
        counts["count_atime"] = countFor(call, "atime", call["atime"]);
    if (call.request.fields.contains("ptime"))
        counts["count_ptime"] = countFor(call, "ptime", call["ptime"]);
    return {{"array_count", counts}};
}

// Checks everything before it writes, so a refused request leaves the reader's stored times as
// they were.
QJsonObject setTimes(Call &call)
{
    const QString tishi = call["is_tishi"];
    if (tishi != "0" && tishi != "1")
        throw Refusal{"提醒状态不对"};
    QStringList times;
    for (const char *field : {"atime", "ptime"}) {
        const QString given = call[field];
        // An empty time is allowed and means that the reader has none for that part of the day.
        // Text that is there must parse.
        if (!given.isEmpty() && normalTime(given).isEmpty())
            throw Refusal{"时间格式不对"};
        times << given;
    }
    // The reader is the primary key, so a second call replaces the reader's row instead of adding
    // one. Each time is kept twice: for "7:05", atime holds "07:05" for counting equal times, and
    // sent_atime holds "7:05" for alarmSetUp to give back.
    call.execute(
        "INSERT OR REPLACE INTO reminder_times (reader, atime, ptime, is_tishi, sent_atime, sent_ptime)"
        " VALUES (?, ?, ?, ?, ?, ?)",
        {call.me, normalTime(times[0]), normalTime(times[1]), tishi, times[0], times[1]});
    return {};
}

// The seed messages, in the order in which each kind sends them.
QList<QJsonObject> seedMessages(Call &call, const QString &reader)
{
    const QString host = call.deployment["api_host"].toString();
    const QUrl shopUrl(call.deployment["shop_url"].toString());
    // Keeps the scheme and the authority, port included, and drops any path of shop_url, because
    // the goods link below brings its own path from the root.
    const QString shop = shopUrl.scheme() + "://" + shopUrl.authority();
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    // The inbox lists by arrival, so the system messages sent later are the newer ones.
    const auto hoursAgo = [](int hours) {
        return QDateTime::currentDateTime().addSecs(-3600 * hours).toString("yyyy-MM-dd HH:mm:ss");
    };
    // In SQL the comparison counts as 1 or 0, so every id has two picture numbers of its own:
    // reader 3 gets 5.png when sex is '2' and 6.png otherwise.
    const auto sender = [&](int id) {
        return call.row("SELECT id AS notify_user_id, name, sex, level, "
                        "'" +
                            host +
                            "/pictures/avatar/' || (2 * id - (sex = '2')) || '.png' AS avatar "
                            "FROM readers WHERE id = ?",
                        {id});
    };
    // Builds a message in three layers, where a later one overrides an earlier: the defaults, the
    // sender's columns, then the message's own fields. So a create_time among the fields replaces
    // `now`. Sender values that are not strings are turned into decimal text, which leaves strings
    // throughout the message.
    const auto message = [&](QJsonObject fields, const QJsonObject &from) {
        QJsonObject full{{"id", ""},           {"type", ""},         {"href", ""},
                         {"ext", ""},          {"content", ""},      {"right", ""},
                         {"create_time", now}, {"is_show_msg", "1"}, {"is_show_notify", "1"},
                         {"push_title", ""},   {"push_header", ""}};
        for (auto it = from.begin(); it != from.end(); ++it)
            full[it.key()] =
                it.value().isString() ? it.value() : QJsonValue(QString::number(it.value().toInteger()));
        for (auto it = fields.begin(); it != fields.end(); ++it)
            full[it.key()] = it.value();
        return full;
    };
    QJsonObject note = call.row("SELECT id, substr(content, 1, 14) AS opening FROM notes WHERE user_id = ? "
                                "ORDER BY id LIMIT 1",
                                {reader});
    // A reader without notes borrows the first note of all, so that the comments and likes still
    // point to one. With no notes at all the id becomes "0" and the opening is empty.
    if (note.isEmpty())
        note = call.row("SELECT id, substr(content, 1, 14) AS opening FROM notes ORDER BY id LIMIT 1");
    const QString noteId =
        note["id"].isString() ? note["id"].toString() : QString::number(note["id"].toInteger());
    const QString opening = note["opening"].toString();
    // Has the same keys as the row that `sender` reads, so `message` can take either of them as
    // its source.
    const QJsonObject assistant{{"notify_user_id", "0"},
                                {"name", "Tavro小助手"},
                                {"sex", "2"},
                                {"level", "1"},
                                {"avatar", host + "/pictures/avatar/1.png"}};

    QList<QJsonObject> messages;
    // The order within a kind matters, since sendMessages takes the first `each` of it. The system
    // messages run from two hours ago to now, oldest first.
    messages << message({{"source", "system"},
                         {"type", "note"},
                         {"id", noteId},
                         {"content", "本周共读书单已经上线，快来看看大家都在读什么吧[书呆子]"},
                         {"right", host + "/pictures/poster/6.jpg?title=本周书单"},
                         {"create_time", hoursAgo(2)}},
                        assistant)
             << message({{"source", "system"},
                         {"type", "h5"},
                         {"href", host + "/pages/about"},
                         {"content", "共读规则有了新的变化，点这里了解："},
                         {"create_time", hoursAgo(1)}},
                        assistant)
             << message({{"source", "system"},
                         {"type", "pack"},
                         {"href", shop + "/shop/goods/1"},
                         {"content", "书店新到一批好书，限时优惠："}},
                        assistant);
    const char *comments[] = {"写得真好[点个赞]，我也有同感", "这一段我读了三遍[流眼泪]",
                              "明天一起打卡吧[握握手]"};
    // The senders are readers 2 to 4 here, 5 to 9 for the likes, and 10 and 11 for the group
    // messages, so no two of these messages share a sender.
    for (int index = 0; index < 3; ++index)
        messages << message({{"source", "comment"},
                             {"type", "note"},
                             {"id", noteId},
                             {"content", comments[index]},
                             {"right", opening}},
                            sender(2 + index));
    for (int index = 0; index < 5; ++index)
        messages << message({{"source", "digg"},
                             {"type", "note"},
                             {"id", noteId},
                             {"content", "赞了你的笔记"},
                             {"right", opening}},
                            sender(5 + index));
    messages << message({{"source", "group"},
                         {"type", "group_apply"},
                         {"id", "5"},
                         {"content", "申请加入你的小组「晨读会」"},
                         {"right", "晨读会"}},
                        sender(10))
             << message({{"source", "group"},
                         {"type", "group_info"},
                         {"id", "5"},
                         {"content", "你已成为「晨读会」的成员"},
                         {"right", "晨读会"}},
                        sender(11));
    return messages;
}

// The order of sending is that of seedMessages, whatever the order of the names in `send`. A name
// that matches no kind just selects nothing.
Response sendMessages(Call &call)
{
    const QString reader = call["reader"].isEmpty() ? "1" : call["reader"];
    const QStringList kinds = call["send"].isEmpty() ? QStringList{"comment", "digg", "group", "system"}
                                                     : call["send"].split(',', Qt::SkipEmptyParts);
    // 1000 stands for no limit, as the largest kind has five messages. Zero, or text that is no
    // number, gives 0 and sends nothing.
    const int each = call["each"].isEmpty() ? 1000 : call["each"].toInt();
    const QJsonArray clients = call.rows("SELECT cid FROM push_clients WHERE reader = ?", {reader});
    QMap<QString, int> sentOfKind;
    int sent = 0;
    for (const QJsonObject &message : seedMessages(call, reader)) {
        const QString kind = message["source"].toString();
        if (!kinds.contains(kind) || sentOfKind[kind] >= each)
            continue;
        // Counts messages and not deliveries, so `each=1` still sends the first message of a kind
        // to every client of the reader.
        ++sentOfKind[kind];
        const QString payload = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
        // The payload travels as JSON text inside the push, not as a nested object. Only the
        // pushes that the service accepted are counted: all 13 seed messages to two clients that
        // it knows give 26.
        for (const QJsonValue &client : clients)
            sent += pushToClient(client.toObject()["cid"].toString(), {{"payload", payload}}) ? 1 : 0;
    }
    return Response::json({{"sent", sent}, {"clients", clients.size()}});
}

} // namespace

// Without a reader, or before the reader has set any times, the reply holds the two texts alone
// and no "is_config".
QJsonObject alarmSetUp(Call &call)
{
    QJsonObject setUp{{"atitle", morningText}, {"ptitle", eveningText}};
    if (call.me.isEmpty())
        return setUp;
    const QJsonObject stored = call.row(
        "SELECT sent_atime AS atime, sent_ptime AS ptime, is_tishi FROM reminder_times WHERE reader = ?",
        {call.me});
    if (stored.isEmpty())
        return setUp;
    // The three parts have no key in common, so nothing is overridden. The times are those that
    // the reader sent, not their normalised form.
    return merged(setUp, merged(stored, {{"is_config", "1"}}));
}

void addReminders(Feature &feature)
{
    // The empty ptime of reader 3 is never counted as a choice, since countFor returns before its
    // query when the time is empty.
    feature.install(R"(
        CREATE TABLE reminder_times (reader TEXT PRIMARY KEY, atime TEXT NOT NULL, ptime TEXT NOT NULL,
                                     is_tishi TEXT NOT NULL, sent_atime TEXT NOT NULL,
                                     sent_ptime TEXT NOT NULL);
        INSERT INTO reminder_times VALUES ('2', '07:30', '21:30', '1', '07:30', '21:30'),
                                          ('3', '07:30', '', '1', '07:30', ''),
                                          ('6', '06:45', '22:00', '1', '06:45', '22:00');
    )");
    feature.api("user/ctime", chosenCounts);
    feature.api("set/time", setTimes);
    feature.page("/control/messages", sendMessages);
}

} // namespace sandbox
