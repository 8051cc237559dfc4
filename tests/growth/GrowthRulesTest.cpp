/*
 * Checks the growth rules by calling them with fixed inputs and comparing the results with
 * literals: level progress, task texts, medal grouping, titles, share texts, greyscale and cell
 * geometry. Small builders make the task dictionaries and medals that the tests feed in, and a
 * helper flattens medal lists so that one comparison covers order and earned state. The medal test
 * also writes the stored login record, which decides the worn medal, so each save there must
 * precede the question. The pixel expectations assume a width of 375.
 */
#include "growth/GrowthRules.h"
#include "growth/chart/FruitsCell.h"
#include "growth/medals/MedalInfoModel.h"
#include "growth/record/ExperienceController.h"
#include "growth/record/YueLiReadCell.h"
#include "growth/record/YueLiReadingCell.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "services/session/SaveInfo.h"
#include "support/EnvironmentTest.h"

namespace {

using namespace growth;

class GrowthRules : public EnvironmentTest
{
};

// Count and target are Values so that a case can pass text such as "100%" as well as numbers. The
// type is repeated under "show".
Value task(const QString &type, const Value &count, const Value &target, const QString &reward = "5")
{
    return Dict{{"type", type}, {"cnum", count}, {"sum", target}, {"add_exp", reward}, {"show", type}};
}

// Leaves create_time unset, which is what makes the medal count as not earned until medalWall
// merges an entry into it.
MedalInfoModel medal(const QString &id, const QString &type)
{
    MedalInfoModel made;
    made.medal_id = id;
    made.type = type;
    return made;
}

// Marks an earned medal with a star, so medals 1 and earned 2 become {"1", "2*"} and one list
// comparison checks membership, order and state together.
QStringList idsOf(const QList<MedalInfoModel> &medals)
{
    QStringList ids;
    for (const MedalInfoModel &each : medals)
        ids << each.medal_id + (each.isEarned() ? "*" : "");
    return ids;
}

// The shipped table: 1 at 0, 2 at 100, 3 at 300, 4 at 600 … 29 at 40600, 30 at 999999999.
TEST_F(GrowthRules, LevelTableBoundariesAndTheHint)
{
    // An empty current means that levelProgress must return nothing; the other fields of that row
    // are then not looked at.
    struct Case {
        const char *experience;
        std::optional<int> current;
        int next;
        qint64 missing;
        double progress;
    };
    // 420 lies between 300 and 600, so 600 - 420 = 180 is missing and (420 - 300) / 300 = 0.4 is
    // done. From the last threshold on there is no next level and hence no result. 5000000000 does
    // not fit in 32 bits, and text that is no number counts as 0.
    const Case cases[] = {
        {"0", 1, 2, 100, 0},        {"99", 1, 2, 1, 0.99},       {"100", 2, 3, 200, 0},
        {"420", 3, 4, 180, 0.4},    {"40599", 28, 29, 1, -1},    {"40600", 29, 30, 999959399, 0},
        {"999999999", {}, 0, 0, 0}, {"5000000000", {}, 0, 0, 0}, {"many", 1, 2, 100, 0},
    };
    for (const Case &each : cases) {
        const std::optional<LevelProgress> standing = levelProgress(QString(each.experience));
        // Ends the test on a mismatch, so the dereference of each.current further down is reached
        // only when both optionals hold a value.
        ASSERT_EQ(standing.has_value(), each.current.has_value()) << each.experience;
        if (!standing)
            continue;
        EXPECT_EQ(standing->currentLevel, *each.current) << each.experience;
        EXPECT_EQ(standing->nextLevel, each.next) << each.experience;
        EXPECT_EQ(standing->missing, each.missing) << each.experience;
        // A negative progress in the table means that the fraction is not compared for that row.
        if (each.progress >= 0) {
            EXPECT_NEAR(standing->progress, each.progress, 1e-6) << each.experience;
        }
    }
    EXPECT_EQ(levelHint(*levelProgress(QString("420"))), "再获得180点经验值即可升级为V4");
}

TEST_F(GrowthRules, TheExperienceRidesOnTheBarOrStandsAsideAtEitherEnd)
{
    // W 375: the bar is 345 long.
    const ScorePlacement middle = scorePlacement(0.5, 20);
    // Half of 345 is 172.5, and the bar starts 15 in from the edge. The label ends at the marker,
    // so its own width of 20 is taken off.
    EXPECT_TRUE(middle.markerShown);
    EXPECT_DOUBLE_EQ(middle.markerX, 172.5 + 15);
    EXPECT_DOUBLE_EQ(middle.labelX, 172.5 + 15 - 20);
    const ScorePlacement nearStart = scorePlacement(0.1, 20); // 34.5 − 20 is not above 20
    EXPECT_FALSE(nearStart.markerShown);
    EXPECT_DOUBLE_EQ(nearStart.labelX, 35);
    const ScorePlacement nearEnd = scorePlacement(0.98, 20); // 338.1 ≥ 330
    EXPECT_FALSE(nearEnd.markerShown);
    // Mirrors the inset of 35 used at the start: the label runs from 320 to 340.
    EXPECT_DOUBLE_EQ(nearEnd.labelX, 375 - 35 - 20);
}

TEST_F(GrowthRules, TaskRewardAndProgressTexts)
{
    struct Case {
        Value task;
        const char *reward;
        const char *progress;
        bool done;
    };
    // The wording depends on the type: save_info turns 3 of 5 into 60% and gives 0% for a zero
    // target, continu_check and note_add show the bare count, and share_note and read_aloud show
    // count/target. Done goes with equal numbers, so 2/2 is done and 3/2 is not, while the text
    // "100%" is done whatever the target.
    const Case cases[] = {
        {task("fav_note", "100%", 5), "+5经验值/次", "已完成100%", true},
        {task("week_book", "99%", 5), "+5经验值", "已完成99%", false},
        {task("save_info", 3, 5), "+5经验值", "60%", false},
        {task("save_info", 3, 0), "+5经验值", "0%", false},
        {task("share_note", 2, 2), "+5经验值/次", "2/2", true},
        {task("share_note", 3, 2), "+5经验值/次", "3/2", false},
        {task("continu_check", 4, 7), "+5经验值/次", "4", false},
        {task("note_add", "1", "1"), "+5经验值/次", "1", true},
        {task("read_aloud", 1, 3), "+5经验值/次", "1/3", false},
    };
    for (const Case &each : cases) {
        EXPECT_EQ(taskRewardText(each.task), each.reward) << each.task.toJson().toStdString();
        const TaskProgress progress = taskProgress(each.task);
        EXPECT_EQ(progress.text, each.progress) << each.task.toJson().toStdString();
        EXPECT_EQ(progress.done, each.done) << each.task.toJson().toStdString();
    }

    // Only the first finished profile task goes; an unfinished one stays like any other.
    const List tasks{task("save_info", 3, 5), task("save_info", 5, 5), task("week_book", 1, 5),
                     task("save_info", 4, 4)};
    const List listed = listedTasks(tasks);
    // The 5 of 5 entry is dropped and the counts 3, 1 and 4 remain in order. The size is asserted
    // first because the lines below index into the list.
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0]["cnum"].text(), "3");
    EXPECT_EQ(listed[2]["cnum"].text(), "4");
}

TEST_F(GrowthRules, RewardsOpenFromTheirLevelOn)
{
    // The first argument is the level reached, the second the level required, as text or number.
    // Equal levels already unlock.
    EXPECT_FALSE(rewardLocked(4, "4"));
    EXPECT_FALSE(rewardLocked(4, 2));
    EXPECT_TRUE(rewardLocked(4, "6"));
    EXPECT_TRUE(rewardLocked(0, "1"));
}

TEST_F(GrowthRules, MedalDatesRowsAndSections)
{
    EXPECT_EQ(medalDateText("2016-11-20 08:00:00"), "2016/11/20");
    EXPECT_EQ(medalDateText("2017-03-05 09:12:00"), "2017/03/05");
    // A date without dashes comes back unchanged, time included.
    EXPECT_EQ(medalDateText("20161120 08:00"), "20161120 08:00");
    EXPECT_FALSE(medal("1", "0").isEarned());

    QList<MedalInfoModel> seven;
    for (int id = 1; id <= 7; ++id)
        seven << medal(QString::number(id), "0");
    // Rows hold three medals: seven give 3, 3 and 1, and six give exactly two rows with no empty
    // one behind them. An empty section keeps its place, so section indexes do not shift.
    const MedalModel grouped({seven, seven.mid(0, 6), {}});
    ASSERT_EQ(grouped.medalArray().size(), 3);
    QList<qsizetype> sizes;
    for (const QList<MedalInfoModel> &row : grouped.medalArray()[0])
        sizes << row.size();
    EXPECT_EQ(sizes, (QList<qsizetype>{3, 3, 1}));
    EXPECT_EQ(grouped.medalArray()[1].size(), 2);
    EXPECT_TRUE(grouped.medalArray()[2].isEmpty());

    // Type "0" goes to the normal section and "1" to the special one; medal 9 with type "2"
    // appears in neither. The kinds are interleaved to show that each section keeps the order of
    // definition.
    const QList<MedalInfoModel> definitions{medal("1", "0"), medal("7", "1"), medal("2", "0"),
                                            medal("8", "1"), medal("9", "2")};
    const auto entry = [](const QString &id, const QString &time) {
        return Value(Dict{{"id", id}, {"create_time", time}});
    };
    // No special medal earned: only the normal section, even though the file defines special ones.
    MedalWall wall = medalWall(definitions, {}, {entry("2", "2017-01-01 00:00:00"), entry("7", "x")});
    // The entry for 7 stands in the normal list, so it does not earn special medal 7 and the
    // special section stays hidden.
    EXPECT_FALSE(wall.showsSpecial);
    ASSERT_EQ(wall.sections.size(), 1);
    EXPECT_EQ(idsOf(wall.sections[0]), (QStringList{"1", "2*"}));
    // With one: every special medal shows above, and entries match only their own kind; the first wins.
    wall = medalWall(definitions, {entry("8", "2017-02-02 00:00:00"), entry("8", "2018-01-01 00:00:00")},
                     {entry("1", "2017-01-01 00:00:00")});
    EXPECT_TRUE(wall.showsSpecial);
    ASSERT_EQ(wall.sections.size(), 2);
    EXPECT_EQ(idsOf(wall.sections[0]), (QStringList{"7", "8*"}));
    EXPECT_EQ(wall.sections[0][1].create_time, "2017-02-02 00:00:00");
    EXPECT_EQ(idsOf(wall.sections[1]), (QStringList{"1*", "2"}));
    EXPECT_TRUE(medalWall({}, {}, {}).sections.isEmpty());

    // Each header names what its section holds, also when only one kind is defined.
    const auto titles = [](const MedalWall &shown) {
        QStringList all;
        for (int section = 0; section < shown.sections.size(); ++section)
            all << shown.sectionTitle(section);
        return all;
    };
    EXPECT_EQ(titles(medalWall(definitions, {}, {})), QStringList{"Tavro勋章"});
    EXPECT_EQ(titles(wall), (QStringList{"特殊勋章", "Tavro勋章"}));
    const Value specialEarned = entry("7", "2017-02-02 00:00:00");
    EXPECT_EQ(titles(medalWall({medal("7", "1"), medal("8", "1")}, {specialEarned}, {})),
              QStringList{"特殊勋章"});
    // An earned entry without a special definition opens no special section, so index 0 is the
    // normal title here.
    EXPECT_EQ(titles(medalWall({medal("1", "0")}, {specialEarned}, {})), QStringList{"Tavro勋章"});

    // Worn is the login record's id; an empty one matches nothing.
    SaveInfo::saveLoginInfo(Dict{{"user_id", "1"}, {"badge_id", ""}});
    // Both ids are empty and would compare equal, so this case needs its own guard in isWorn.
    EXPECT_FALSE(medal("", "0").isWorn());
    SaveInfo::saveLoginInfo(Dict{{"user_id", "1"}, {"badge_id", "2"}});
    EXPECT_TRUE(medal("2", "0").isWorn());
    EXPECT_FALSE(medal("1", "0").isWorn());
}

TEST_F(GrowthRules, ExperienceTitlesMonthsAndTiles)
{
    // Two types share one title, and an unknown type gives an empty title instead of its raw name.
    const std::pair<const char *, const char *> titles[] = {{"share_pack", "分享拆书包"},
                                                            {"continu_check", "签到"},
                                                            {"day_check_bonus", "签到"},
                                                            {"save_info", "完善个人信息"},
                                                            {"mystery", ""}};
    for (const auto &[type, title] : titles)
        EXPECT_EQ(experienceTitle(type), title) << type;

    // The leading zero of "05" goes but the zero of "10" stays. A month written with one digit is
    // not recognised and keeps its bare number without 月.
    const std::pair<const char *, const char *> months[] = {
        {"2017-05", "5月 2017"}, {"2017-11", "11月 2017"}, {"2017-7", "7 2017"}, {"2017-10", "10月 2017"}};
    for (const auto &[stime, title] : months)
        EXPECT_EQ(monthTitle(stime), title) << stime;
    const ui::StyledText styled = styledMonthTitle("2017-05");
    ASSERT_FALSE(styled.runs().isEmpty());
    // In "5月 2017" the year follows the digit, 月 and a space, hence offset 3.
    EXPECT_EQ(styled.runs().last().start, 3); // "2017" small
    EXPECT_EQ(styled.runs().last().length, 4);

    const ui::StyledText tile = tileQuantity("12/本");
    EXPECT_EQ(tile.text(), "12/本");
    ASSERT_FALSE(tile.runs().isEmpty());
    // The small run begins at the slash, behind the two digits.
    EXPECT_EQ(tile.runs().last().start, 2);
    EXPECT_EQ(ui::fontSize(*tile.runs().last().style.font), 11);
    // Without a slash there is no unit to set apart, and the result is empty instead of the plain
    // number.
    EXPECT_TRUE(tileQuantity("123").isEmpty());

    // A share without its unit: the one character is small and nothing is bold.
    const ui::StyledText header = headerLabelText("5\n今日成长超越了全国");
    ASSERT_FALSE(header.runs().isEmpty());
    for (const ui::StyledText::Run &run : header.runs())
        EXPECT_FALSE(run.style.font->bold());
    EXPECT_EQ(headerLabelText("plain").runs().size(), 0);
    // Offsets beyond either end are held at 0 and 1, so a negative offset cannot give a negative
    // alpha.
    EXPECT_EQ(barAlpha(32), 0.5);
    EXPECT_EQ(barAlpha(200), 1);
    EXPECT_EQ(barAlpha(-40), 0);
}

TEST_F(GrowthRules, RulesPageTextsAndDestinations)
{
    // Only week_book and continu_check work the count "2" into their line; the other types return
    // the fallback text passed as the third argument.
    const std::tuple<const char *, const char *, const char *> types[] = {
        {"week_book", "去看领读包", "本周已签到 2 篇文章"},
        {"continu_check", "去签到", "已签到 2 次"},
        {"early_check", "去签到", "我的任务"},
        {"note_add", "去Tavro圈发随笔", "我的任务"},
        {"other", "去做任务", "我的任务"}};
    for (const auto &[type, button, line] : types) {
        EXPECT_EQ(rulerButtonTitle(type), button) << type;
        EXPECT_EQ(rulerProgressLine(type, "2", "我的任务"), line) << type;
    }
    EXPECT_TRUE(isCheckType("early_check"));
    EXPECT_FALSE(isCheckType("week_book"));

    // The count is enlarged where it first stands in the whole line, and nowhere when it is not there.
    const ui::StyledText counted = rulerProgressText("本周已签到 2 篇文章", "2");
    EXPECT_EQ(counted.text(), "当前任务：本周已签到 2 篇文章");
    ASSERT_FALSE(counted.runs().isEmpty());
    // The prefix 当前任务： takes 5 characters, then 本周已签到 and a space take 6, so the count stands at
    // 11.
    EXPECT_EQ(counted.runs().last().start, 11);
    EXPECT_EQ(ui::fontSize(*counted.runs().last().style.font), 20);
    const ui::StyledText named = rulerProgressText("第1次发随笔", "1");
    EXPECT_EQ(named.runs().last().start, 6);
    const ui::StyledText without = rulerProgressText("写一篇随笔", "3");
    for (const ui::StyledText::Run &run : without.runs())
        EXPECT_EQ(ui::fontSize(*run.style.font), 14);

    // A known type overrides the number passed with it: 2 becomes 0 and 0 becomes 2. Only the
    // empty type falls back to that number.
    EXPECT_EQ(rulerDestination("week_cont_shar", 2), 0);
    EXPECT_EQ(rulerDestination("com_shar_col", 0), 2);
    EXPECT_EQ(rulerDestination("note_add", 0), 3);
    EXPECT_EQ(rulerDestination("", 2), 2);
    // The second flag adds a section only when the first is set as well.
    EXPECT_EQ(rulerSectionCount(false, false), 3);
    EXPECT_EQ(rulerSectionCount(false, true), 3);
    EXPECT_EQ(rulerSectionCount(true, false), 4);
    EXPECT_EQ(rulerSectionCount(true, true), 5);
}

TEST_F(GrowthRules, ShareTextsByPlatform)
{
    // Platform 0 joins title and text and adds the closing mention, platform 2 gets no text, and 5
    // gets the text alone.
    EXPECT_EQ(achievementShareText(0, "林小满的「Tavro共读」成就", "我已参加Tavro共读【3】天。"),
              "林小满的「Tavro共读」成就，我已参加Tavro共读【3】天。来自@Tavro共读。");
    EXPECT_EQ(achievementShareText(2, "t", "x"), "");
    EXPECT_EQ(achievementShareText(5, "t", "x"), "x");
    const QString text = "参与Tavro共读【100】天，读过【20】本书。";
    EXPECT_EQ(readingShareText(0, text),
              "分享我的#Tavro共读#阅历，参与Tavro共读【100】天，读过【20】本书。来自@Tavro共读。");
    EXPECT_EQ(readingShareText(2, text), "");
    EXPECT_EQ(readingShareText(1, text), text);
}

TEST_F(GrowthRules, GreyscaleWeighsTheChannelsAndKeepsAlpha)
{
    // One opaque coloured pixel checks the weights, and one fully transparent pixel checks that
    // alpha survives.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(200, 100, 50, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const QImage grey = ui::grayscale(picture).convertToFormat(QImage::Format_ARGB32);
    const int expected = int(0.3 * 200 + 0.59 * 100 + 0.11 * 50); // 124.5 → 124
    EXPECT_EQ(qRed(grey.pixel(0, 0)), expected);
    EXPECT_EQ(qGreen(grey.pixel(0, 0)), expected);
    EXPECT_EQ(qBlue(grey.pixel(0, 0)), expected);
    EXPECT_EQ(qAlpha(grey.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(grey.pixel(1, 0)), 0);
    EXPECT_TRUE(ui::grayscale(QImage()).isNull());
}

TEST_F(GrowthRules, RowsOfTheRankingAndTheReadingRecord)
{
    // W 375: the room beside the avatar is 199; a long name gives way to the own rank.
    EXPECT_EQ(FruitsCell::nameAndRankWidths(60, 50), std::make_pair(60.0, 50.0));
    EXPECT_EQ(FruitsCell::nameAndRankWidths(180, 50), std::make_pair(199.0 - 50 - 10, 50.0));

    EXPECT_EQ(YueLiReadCell::periodText("2017-03-01", "2017-04-15"), "共读时间：03月01日 - 04月15日");
    // One unreadable date empties the whole text, so half a period is never shown.
    EXPECT_EQ(YueLiReadCell::periodText("2017-03-01", "soon"), "");
    // A cell taken again for a book without both dates shows no period of the book before.
    YueLiReadCell reading;
    reading.setBookDic(Dict{{"start_time", "2017-03-01"}, {"end_time", "2017-04-15"}}, {70, 92});
    EXPECT_EQ(reading.periodLabel()->text(), "共读时间：03月01日 - 04月15日");
    reading.setBookDic(Dict{{"start_time", "2017-03-01"}}, {70, 92});
    EXPECT_EQ(reading.periodLabel()->text(), "");

    const QSizeF cover = ExperienceController::coverSize();
    EXPECT_DOUBLE_EQ(cover.width(), (375 - 90) / 4.0);
    EXPECT_NEAR(cover.height(), cover.width() * 37 / 28, 1e-9);

    YueLiReadingCell cell;
    cell.setFrame({0, 0, 375, cover.height() + 84});
    List books;
    for (int index = 1; index <= 6; ++index)
        books << Dict{{"id", QString("pb%1").arg(index)}, {"stime", "2017-05"}};
    QString opened;
    // The handler captures opened by reference and is therefore valid only within this test body.
    cell.TapBookBlock = {this, [&](const Value &book) { opened = book["id"].text(); }};
    cell.setBooks(books, cover, false);
    // Six covers have five gaps of 10 between them.
    EXPECT_DOUBLE_EQ(cell.strip()->contentSize().width(), 6 * cover.width() + 50);
    EXPECT_EQ(cell.monthLabel()->text(), "5月 2017");
    // Cover and gap together are 81.25 wide, so 2.5 of them is 203.125, inside the third cover.
    cell.tapAt(2.5 * (cover.width() + 10));
    EXPECT_EQ(opened, "pb3");
    opened.clear();
    // This lies past the sixth cover and its gap. Clearing opened first keeps the earlier "pb3"
    // from hiding the result.
    cell.tapAt(6 * (cover.width() + 10) + 1);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
