/*
 * Posts the app's reminder calls to the sandbox and checks the replies, as the logged-in first
 * reader. What "set/time" stores is read back through "config", and "user/ctime" counts the
 * readers who chose a time. Two tests also query the database directly, to see or add rows of
 * other readers that the replies to this reader do not show.
 */
#include "support/SandboxTest.h"

#include <QTime>

#include <utility>

namespace {

// What the sandbox answers the app about reminder times.
class ReminderSandboxTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        logInFirstReader();
    }

    Value post(const QString &path, const Dict &fields = {}) { return postForReply(path, fields); }
};

TEST_F(ReminderSandboxTest, TheConfigurationCarriesTheReadersOwnTimesOnceSet)
{
    Value setUp = post("config")["nao_ling"];
    EXPECT_EQ(setUp["atitle"].text(), "开始读书吧");
    EXPECT_TRUE(setUp["is_config"].isNull());

    EXPECT_EQ(post("set/time", {{"atime", "7:05"}, {"ptime", ""}, {"is_tishi", "1"}})["code"].text(), "1");
    setUp = post("config")["nao_ling"];
    EXPECT_EQ(setUp["is_config"].text(), "1");
    EXPECT_EQ(setUp["atime"].text(), "7:05") << "as the app sent it";
    EXPECT_EQ(setUp["ptime"].text(), "");
    EXPECT_EQ(setUp["is_tishi"].text(), "1");

    // A refusal comes back as code "0" in an ordinary reply. Both an "is_tishi" of "2" and a word
    // in place of a time are refused, while the empty "ptime" beside them was accepted above.
    EXPECT_EQ(post("set/time", {{"atime", "7:05"}, {"ptime", ""}, {"is_tishi", "2"}})["code"].text(), "0");
    EXPECT_EQ(post("set/time", {{"atime", "早上"}, {"ptime", ""}, {"is_tishi", "1"}})["code"].text(), "0");
    EXPECT_EQ(post("config")["nao_ling"]["atime"].text(), "7:05") << "a refused change leaves the times";
}

// What scripted journeys, tests and benchmarks ask for: no reminder falls due while they drive the app.
TEST_F(ReminderSandboxTest, RemindersHeldAwayFallHoursFromNowForEveryReader)
{
    backend().holdRemindersAway();
    const Value setUp = post("config")["nao_ling"];
    EXPECT_EQ(setUp["is_config"].text(), "1");
    EXPECT_EQ(setUp["is_tishi"].text(), "1");
    const QTime now = QTime::currentTime();
    for (const auto &[key, hours] : {std::pair{"atime", 6}, {"ptime", 7}}) {
        const QTime time = QTime::fromString(setUp[key].text(), "HH:mm");
        ASSERT_TRUE(time.isValid()) << key;
        // The remainder carries the distance over midnight: at 20:00 a reminder at 02:00 gives
        // -64800 s, plus 86400 s is 21600 s, six hours. "HH:mm" drops the seconds, so the time can
        // lie up to 59 s short, and the minute may change between the two calls; the lower bound
        // allows 120 s for this.
        const int ahead = (now.secsTo(time) + 24 * 3600) % (24 * 3600);
        EXPECT_GT(ahead, hours * 3600 - 120) << key;
        EXPECT_LT(ahead, hours * 3600 + 60) << key;
    }
    // The configuration shows the first reader's times alone, so the table is asked whether a
    // reader was left without a row.
    EXPECT_EQ(
        query("SELECT count(*) AS left_out FROM readers WHERE id NOT IN (SELECT reader FROM reminder_times)")
            [0]["left_out"]
                .text(),
        "0");
}

TEST_F(ReminderSandboxTest, CountsAreGivenForTheTimesAskedAboutInEitherForm)
{
    const Value onlyMorning = post("user/ctime", {{"atime", "7:30"}})["array_count"];
    EXPECT_FALSE(onlyMorning["count_atime"].isNull());
    // A time that is not sent gets no count at all, whereas one sent empty gets "0", as the last
    // check of this test shows.
    EXPECT_TRUE(onlyMorning["count_ptime"].isNull());
    EXPECT_EQ(post("user/ctime", {{"atime", "07:30"}})["array_count"]["count_atime"],
              onlyMorning["count_atime"]);
    // The sandbox's own readers may already have chosen this time, so the test compares with a
    // count taken first and not with a fixed number.
    const qint64 before = onlyMorning["count_atime"].integer();
    // Another reader chooses the same time.
    query("INSERT INTO reminder_times VALUES ('4', '07:30', '', '1', '07:30', '')");
    EXPECT_EQ(post("user/ctime", {{"atime", "7:30"}, {"ptime", ""}})["array_count"]["count_atime"].integer(),
              before + 1);
    EXPECT_EQ(post("user/ctime", {{"atime", "7:30"}, {"ptime", ""}})["array_count"]["count_ptime"].text(),
              "0");
}

} // namespace
