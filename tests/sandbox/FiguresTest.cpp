/*
 * Reads the same figure from many replies and pages, checks that they agree, changes the records
 * behind it and reads them again. The collecting methods label each number with the place it came
 * from, and agreed() compares them and gives the common value, from which the tests work out the
 * expected change. The first reader must be logged in before any figures are collected, since the
 * pages are asked for with that reader's id.
 */
#include "platform/system/HttpClient.h"
#include "support/SandboxTest.h"

#include <QRegularExpression>

// Every reply and page that carries one of a reader's or a group's figures gives the same number, before
// and after the records behind it change.
class FiguresTest : public SandboxTest
{
protected:
    // The figure stays text, so a missing one is seen as empty instead of passing for 0.
    struct Sighting {
        std::string where;
        QString figure;
    };

    // Checks with EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and
    // cannot stand in a method that gives one. After a failure the reply is still handed on.
    Value post(const QString &path, const Dict &fields = {})
    {
        const Value reply = postForReply(path, fields);
        EXPECT_EQ(reply["code"].text(), "1")
            << path.toStdString() << ": " << reply["msg"].text().toStdString();
        return reply;
    }

    // The number that follows `before` on the page.
    QString onPage(const QString &path, const QString &before)
    {
        const HttpResponse page = send(HttpRequest::get(QUrl(backend().url(path))));
        EXPECT_EQ(page.status, 200) << path.toStdString();
        // The words are escaped to match literally, and a `<b>` may stand before the digits: "读过
        // <b>12</b>" gives "12". The first match on the page counts. Without a match the result is
        // empty, which agreed() reports as missing.
        return QRegularExpression(QRegularExpression::escape(before) + "\\s*(?:<b>)?(\\d+)")
            .match(QString::fromUtf8(page.body))
            .captured(1);
    }

    // Each figure as every reply and page of the first reader carries it.
    std::map<std::string, std::vector<Sighting>> readerFigures(const Value &checkIn = {})
    {
        const Value count = post("userinfo/get")["user_data"]["count"];
        const Value home = post("home");
        const Value record = post("user/read")["achieve"];
        const Value achievements = post("user/cj")["data"];
        std::map<std::string, std::vector<Sighting>> seen{
            {"books read",
             {{"login", count["book_count"].text()},
              {"home", home["book_num"].text()},
              {"reading record", record["book_sum"].text()},
              {"achievements", achievements["book_sum"].text()},
              {"reading page", onPage("/share/yueli?user_id=1", "读过")},
              {"level page", onPage("/share/level?user_id=1", "读过")}}},
            {"check-ins",
             {{"login", count["check_count"].text()},
              {"home", home["day_num"].text()},
              {"reading record", record["qd_sum"].text()},
              {"reading page", onPage("/share/yueli?user_id=1", "签到")},
              {"level page", onPage("/share/level?user_id=1", "签到")}}},
            {"days of co-reading",
             {{"reading record", record["sum_date"].text()},
              {"achievements", achievements["sum_date"].text()},
              {"reading page", onPage("/share/yueli?user_id=1", "参与Tavro共读")},
              {"achievement page", onPage("/share/achieve?uid=1", "参加Tavro共读")},
              {"level page", onPage("/share/level?user_id=1", "参加Tavro共读")},
              {"reading ring", onPage("/pages/ring?id=1", "参加Tavro共读")}}},
            {"notes",
             {{"reading record", record["note_sum"].text()},
              {"achievements", achievements["note_sum"].text()}}}};
        // The reply to a check-in carries totals of its own. They must already include that
        // check-in, as they are compared with replies fetched after it.
        if (!checkIn.isNull()) {
            seen["books read"].push_back({"check-in", checkIn["book_num"].text()});
            seen["check-ins"].push_back({"check-in", checkIn["check_count"].text()});
        }
        return seen;
    }

    // The points of the first reader's morning group as every reply and page carries them.
    std::vector<Sighting> groupPoints()
    {
        std::vector<Sighting> seen{
            {"group home", post("group/details", {{"group_id", "1"}})["group_info"]["group_score"].text()}};
        // A search may find several groups, so the one with id 1 is picked out.
        for (const Value &group :
             post("search/data", {{"keyword", "晨读会"}, {"type", "group"}})["data"]["group"].list())
            if (group["id"].text() == "1")
                seen.push_back({"search", group["group_score"].text()});
        const Value week = post("group/groupWeekInfo", {{"group_id", "1"}, {"plan_id", ""}});
        seen.push_back({"ranking's summary", week["groupInfo"]["score"].text()});
        // The ranking lists other groups as well; the row is found by the group's name.
        for (const Value &row : week["groupList"].list())
            if (row["group_name"].text() == "晨读会")
                seen.push_back({"ranking's row", row["score"].text()});
        seen.push_back({"history", onPage("/lishi?id=1", "群积分")});
        seen.push_back({"invitation", onPage("/share/group/group_id/1", "本周群积分")});
        return seen;
    }

    // All agree, and are a number; gives it.
    static qint64 agreed(const std::string &figure, const std::vector<Sighting> &seen)
    {
        // The first sighting is the reference, so the list must not be empty; both collecting
        // methods put in at least one. With "12", "12" and "13" the third is reported and the
        // result is 12.
        for (const Sighting &each : seen) {
            EXPECT_FALSE(each.figure.isEmpty()) << figure << " is missing from the " << each.where;
            EXPECT_EQ(each.figure, seen.front().figure)
                << figure << ": the " << each.where << " says " << each.figure.toStdString() << ", the "
                << seen.front().where << " " << seen.front().figure.toStdString();
        }
        return seen.front().figure.toLongLong();
    }
};

TEST_F(FiguresTest, EveryReplyGivesTheReadersFiguresAlike)
{
    logInFirstReader();
    std::map<std::string, qint64> before;
    for (const auto &[figure, seen] : readerFigures())
        before[figure] = agreed(figure, seen);
    // Figures that are all 0 would agree too, so this makes sure there is something to compare.
    EXPECT_GT(before["books read"], 0);
    // A day can hold more than one check-in but counts once as a day of co-reading, so the days
    // cannot exceed the check-ins.
    EXPECT_GE(before["check-ins"], before["days of co-reading"]);

    // Today's first check-in adds one check-in and one day, and a note one note.
    const QString pack = query("SELECT id FROM packs WHERE plan_id = '11' AND time_type = '1' AND "
                               "date(pub_time) = date('now', 'localtime')")[0]["id"]
                             .text();
    // The reply is kept because its own totals join the comparison below.
    const Value checkIn = post("check/in", {{"id", pack}, {"pb_id", "pb201"}, {"plan_id", "11"}});
    // The note goes straight into the table, past the service's calls, so the figures must follow
    // the stored records.
    backend().execute(
        "INSERT INTO notes (user_id, title, content, created) VALUES (1, '', '今天读完了学而篇。', "
        "strftime('%s', 'now'))");
    std::map<std::string, qint64> after;
    for (const auto &[figure, seen] : readerFigures(checkIn))
        after[figure] = agreed(figure, seen);
    EXPECT_EQ(after["check-ins"], before["check-ins"] + 1);
    EXPECT_EQ(after["days of co-reading"], before["days of co-reading"] + 1);
    // Checking in does not finish a book, so this figure has to stay as it was.
    EXPECT_EQ(after["books read"], before["books read"]);
    EXPECT_EQ(after["notes"], before["notes"] + 1);
}

TEST_F(FiguresTest, EveryReplyGivesTheGroupsPointsAlike)
{
    logInFirstReader();
    const qint64 points = agreed("the group's points", groupPoints());
    EXPECT_GT(points, 0);

    // A member's points of the week move the group's.
    backend().execute("UPDATE group_scores SET score = score + 25 WHERE group_id = 1 AND user_id = 1");
    EXPECT_EQ(agreed("the group's points", groupPoints()), points + 25);
}
