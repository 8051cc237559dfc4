/*
 * Checks the free text functions: digests, Base64, validators, emoji detection, date labels,
 * cutting, device names and the lock code. Labels such as "today" depend on the shared Clock, so
 * those tests set it with setNow() before asking for a label, and one sets it again midway to come
 * just after midnight. Many inputs sit on both sides of a limit, where the result changes.
 */
#include "foundation/text/TextTools.h"
#include "foundation/dates/DateTexts.h"
#include "foundation/dates/RelativeDates.h"
#include "foundation/text/DeviceInfo.h"
#include "foundation/text/Digests.h"
#include "foundation/text/Validators.h"
#include "support/EnvironmentTest.h"

namespace {

using TextToolsTest = EnvironmentTest;

// The clock at a local time of day.
void setNow(const char *localTime)
{
    shared<Clock>().setNow(QDateTime::fromString(localTime, "yyyy-MM-dd HH:mm:ss"));
}

QDateTime local(const char *time)
{
    return QDateTime::fromString(time, "yyyy-MM-dd HH:mm:ss");
}

// Seconds are computed from local time in the machine's own zone, so the expected texts do not
// depend on where the tests run.
QString unixSeconds(const char *localTime)
{
    return QString::number(local(localTime).toSecsSinceEpoch());
}

TEST_F(TextToolsTest, DigestsAreLowerCaseAndStopAtAZeroCharacter)
{
    EXPECT_EQ(Md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The text is cut at its first zero character, so what follows leaves the digest unchanged; a
    // text that starts with one hashes like an empty text.
    EXPECT_EQ(Md5String(QString("abc") + QChar(0) + "def"), Md5String("abc"));
    EXPECT_EQ(Md5String(QString(QChar(0)) + "x"), "d41d8cd98f00b204e9800998ecf8427e");
    // The test deployment's suffix is "suffix": md5(md5("0suffix")), as the backend computes it.
    EXPECT_EQ(userIdMd5String("0"), "60c70c325edc685f299e7c6f7e23a513");
    EXPECT_EQ(userIdMd5String("12345"), "185ec0f5fdb761c31b6cebd38daf37f4");
}

TEST_F(TextToolsTest, Base64PadsTheLastGroup)
{
    EXPECT_EQ(base64EncodedStringFrom({}), "");
    EXPECT_EQ(base64EncodedStringFrom("a"), "YQ==");
    EXPECT_EQ(base64EncodedStringFrom("ab"), "YWI=");
    EXPECT_EQ(base64EncodedStringFrom("abc"), "YWJj");
    // These two bytes produce + and /, so the standard alphabet is in use and not the URL-safe
    // one.
    EXPECT_EQ(base64EncodedStringFrom(QByteArray("\xfb\xff", 2)), "+/8=");
    EXPECT_EQ(base64String(""), "");
    EXPECT_EQ(base64String("书"), "5Lmm");
    // 100 bytes fill 33 groups of three and leave one byte over: 34 groups of 4 characters, 136 in
    // all.
    EXPECT_EQ(base64String(QString(100, 'x')).size(), 4 * 34) << "no line breaks";
}

TEST_F(TextToolsTest, ValidatorsLookAtTheWholeText)
{
    struct Case {
        bool (*test)(const QString &);
        const char *text;
        bool passes;
    };
    // The line break case matters because $ in a regular expression can also match just before a
    // final one. Empty text passes isOnlyNumber and isPureNumandCharacters, so a caller that needs
    // at least one digit must check for emptiness itself.
    const Case cases[] = {
        {isPhoneNumber, "13912345678", true},
        {isPhoneNumber, "14712345678", true},
        {isPhoneNumber, "17012345678", true},
        {isPhoneNumber, "15412345678", false},
        {isPhoneNumber, "17112345678", false},
        {isPhoneNumber, "12912345678", false},
        {isPhoneNumber, "8613912345678", false},
        {isPhoneNumber, "139 1234 5678", false},
        {isPhoneNumber, "1391234567", false},
        {isPhoneNumber, "13912345678\n", false},
        {isAuthcode, "012345", true},
        {isAuthcode, "12345", false},
        {isInviteCode, "1234567", false},
        {isOnlyNumber, "", true},
        {isOnlyNumber, "0042", true},
        {isOnlyNumber, "42a", false},
        {isBarcode, "9787020002207", true},
        {isBarcode, "978702000220", false},
        {isPassword, "abc123", true},
        {isPassword, "abc12", false},
        {isPassword, "abcdefgh12345678x", false},
        {isPassword, "abc_123", false},
        {isValidateEmail, "reader.one+x@mail.example.cn", true},
        {isValidateEmail, "reader@example", false},
        {isValidateEmail, "reader@example.museum", false},
        {isValidateEmail, "读者@example.com", false},
        {isqq, "10001", true},
        {isqq, "01234", false},
        {isqq, "1234", false},
        {isqq, "1234567890123456", false},
        {isPureNumandCharacters, "", true},
        {isPureNumandCharacters, "123", true},
        {isPureNumandCharacters, "١٢٣", true},
        {isPureNumandCharacters, "0123", false},
        {isPureNumandCharacters, "12a3", false},
    };
    for (const Case &each : cases)
        EXPECT_EQ(each.test(QString::fromUtf8(each.text)), each.passes) << each.text;
}

TEST_F(TextToolsTest, EmojiAreFoundByTheirFirstCharacterAndKeycaps)
{
    // What a character looks like does not decide: the musical 𝄞 counts, as does a digit followed
    // by the keycap mark U+20E3, while a bracketed token is plain text.
    const std::pair<const char *, bool> cases[] = {
        {"", false},  {"读书", false}, {"[微笑脸]", false},   {"好😊", true},
        {"☀", true},  {"©", true},     {"1\u20E3", true},     {"⭕", true},
        {"〽", true}, {"𝄞", true},     {"\U0001F914", false}, // Later than the blocks that count.
    };
    for (const auto &[text, hasEmoji] : cases)
        EXPECT_EQ(containsEmoji(QString::fromUtf8(text)), hasEmoji) << text;
}

TEST_F(TextToolsTest, DayTextsFromTheServersForms)
{
    setNow("2017-05-03 10:00:00");
    EXPECT_EQ(convertTimeToChinaMD("2017-05-03"), "5月3日");
    EXPECT_EQ(convertTimeToYYMM("2017-12"), "2017年12月");
    EXPECT_EQ(convertToTimeInterval("2017-05-03 06:00:00"), "2017.05.03");
    EXPECT_EQ(convertYMDToTimeInterval("2017-05-03"), unixSeconds("2017-05-03 00:00:00"));
    const QString seconds = unixSeconds("2017-05-03 06:07:08");
    EXPECT_EQ(convertTimeIntervalToMD(seconds), "05.03");
    EXPECT_EQ(convertTimeIntervalToYMD(seconds), "2017.05.03");
    EXPECT_EQ(convertToDate(seconds), "2017.05.03");
    // A fraction of a second is dropped, not rounded: .6 still gives 08.
    EXPECT_EQ(convertTimeIntervalToYMDHSM(seconds + ".6"), "2017-05-03 06:07:08");
    EXPECT_EQ(convertTimeIntervalToMMdd(seconds), "5月3日");

    // Tomorrow also reads as today; yesterday has a name of its own, and the day before it shows
    // the full date.
    EXPECT_EQ(getIntervalWithDateString("2017-05-04"), "今天");
    EXPECT_EQ(getIntervalWithDateString("2017-05-03"), "今天");
    EXPECT_EQ(getIntervalWithDateString("2017-05-02"), "昨天");
    EXPECT_EQ(getIntervalWithDateString("2017-05-01"), "2017年05月01日");

    EXPECT_TRUE(convertCalendar("9"));
    EXPECT_FALSE(convertCalendar("10"));
    EXPECT_TRUE(isEveryDayFirst("11"));
    EXPECT_FALSE(isEveryDayFirst("10"));
}

TEST_F(TextToolsTest, FeedTimesCountMinutesAndHoursOnlyWithinTheDay)
{
    setNow("2017-05-03 12:00:00");
    // The edges are exact: 59 seconds are still "just now", 60 make a minute, 3599 seconds make 59
    // minutes and 3600 an hour. Earlier days go by the calendar, and the year appears when it
    // differs from the current one.
    const std::pair<const char *, const char *> cases[] = {
        {"2017-05-03 12:00:30", "刚刚"}, // A clock slightly ahead of the server's.
        {"2017-05-03 11:59:01", "刚刚"},       {"2017-05-03 11:59:00", "1分钟前"},
        {"2017-05-03 11:00:01", "59分钟前"},   {"2017-05-03 11:00:00", "1小时前"},
        {"2017-05-03 00:00:00", "12小时前"},   {"2017-05-02 23:59:59", "昨天"},
        {"2017-05-01 08:00:00", "前天"},       {"2017-04-30 08:00:00", "04-30"},
        {"2016-12-31 08:00:00", "2016-12-31"}, {"2017-05-05 08:00:00", "05-05"},
    };
    for (const auto &[time, text] : cases)
        EXPECT_EQ(perfectDate(local(time)), QString(text)) << time;

    // Only fifteen minutes ago, but across midnight, so the calendar day wins over the minutes.
    setNow("2017-05-03 00:05:00");
    EXPECT_EQ(perfectDate(local("2017-05-02 23:50:00")), "昨天");
    EXPECT_EQ(perfectDate(QDateTime()), "");
}

TEST_F(TextToolsTest, NoteAndChatDayLabels)
{
    setNow("2017-05-03 12:00:00");
    EXPECT_EQ(session_noteTime(local("2017-05-03 01:00:00")), "今天");
    EXPECT_EQ(session_noteTime(local("2017-05-02 01:00:00")), "昨天");
    EXPECT_EQ(session_noteTime(local("2017-05-01 01:00:00")), "前天");
    EXPECT_EQ(session_noteTime(local("2017-04-26 01:00:00")), "26\n2017.04");

    // Six days back still gives a weekday; at seven, when the name would be that of today, the
    // date takes over.
    EXPECT_EQ(chatListDate(local("2017-05-03 08:09:00")), "08:09");
    EXPECT_EQ(chatListDate(local("2017-04-27 08:09:00")), "星期四");
    EXPECT_EQ(chatListDate(local("2017-04-26 08:09:00")), "04-26");
    EXPECT_EQ(chatDate(local("2017-05-02 23:59:00")), "2017-05-02");
    // Elapsed time decides here, not the day: 23:59:59 ago shows the time alone, a full 24 hours
    // adds the date.
    EXPECT_EQ(chatDetailDate(local("2017-05-02 12:00:01")), "12:00");
    EXPECT_EQ(chatDetailDate(local("2017-05-02 12:00:00")), "2017-05-02 12:00");

    EXPECT_EQ(todayDateStringWithMMDD(), "05-03");
    EXPECT_EQ(getTimeForInterval(unixSeconds("2017-05-03 05:07:00")), "凌晨05:07");
    EXPECT_EQ(getTimeForInterval(unixSeconds("2017-05-03 09:30:00")), "上午09:30");
    // Afternoon hours have 12 taken off and no padding, so 12:05 reads 0:05, while morning hours
    // keep two digits.
    EXPECT_EQ(getTimeForInterval(unixSeconds("2017-05-03 12:05:00")), "下午0:05");
    EXPECT_EQ(getTimeForInterval(unixSeconds("2017-05-02 15:05:00")), "昨天 下午3:05");
}

TEST_F(TextToolsTest, CutsKeepSurrogatePairsWhole)
{
    // Lengths count UTF-16 units and the emoji takes two, so a cut at 3 would fall inside it and
    // backs off to 2.
    const QString text = "ab😊c";
    EXPECT_EQ(cutToLength(text, 3), "ab");
    EXPECT_EQ(cutToLength(text, 4), "ab😊");
    EXPECT_EQ(cutToLength(text, 9), text);
    EXPECT_EQ(cutToLength(text, 0), "");
}

TEST_F(TextToolsTest, DeviceNamesComeFromTheModelTable)
{
    EXPECT_EQ(deviceName("x86_64"), "iPhone");
    EXPECT_EQ(deviceName("iPhone7,2"), "iPhone 6");
    EXPECT_EQ(deviceName("iPad2,6"), "iPad mini");
    EXPECT_EQ(deviceName("iPod5,1"), "iPod Touch 5G");
    EXPECT_EQ(deviceName("iPhone9,1"), "");
    EXPECT_EQ(deviceName("iPhone"), "");
    EXPECT_TRUE(systemInfoDict().endsWith("_1.0.0")) << systemInfoDict().toStdString();
    EXPECT_EQ(systemInfoDict().count('_'), 2);
}

TEST_F(TextToolsTest, TheLockCodeCarriesTheReaderAndTheWholeSecond)
{
    // 1,500,000,000.6 seconds come out as 1500000001, so the fraction is not cut off here as it is
    // in convertTimeIntervalToYMDHSM.
    shared<Clock>().setNow(QDateTime::fromMSecsSinceEpoch(1'500'000'000'600));
    EXPECT_EQ(generateLockCode("0"), "pack|0|1500000001");
    EXPECT_EQ(generateLockCode("42"), "pack|42|1500000001");
}

} // namespace
