#include "shell/popups/ADController.h"
#include "shell/popups/CongratulationsController.h"
#include "shell/popups/Levels.h"
#include "shell/popups/ReadAlertView.h"

#include <gtest/gtest.h>

namespace {

TEST(Levels, TheLevelIsTheOneBeforeTheFirstHigherThreshold)
{
    const List table{Dict{{"level", 1}, {"maxExp", 0}}, Dict{{"level", 2}, {"maxExp", 100}},
                     Dict{{"level", 3}, {"maxExp", 300}}};
    const std::tuple<qint64, std::optional<QString>> cases[] = {
        {150, "2"}, {100, "2"}, {99, "1"}, {0, "1"}, {300, std::nullopt}, {-5, std::nullopt},
    };
    for (const auto &[experience, level] : cases)
        EXPECT_EQ(levels::levelFor(table, experience), level) << experience;
    EXPECT_EQ(levels::levelFor({}, 10), std::nullopt);
}

TEST(LevelCard, ValuesCardTopAndStyle)
{
    const ui::StyledText days = CongratulationsController::valueText("12/天");
    ASSERT_EQ(days.runs().size(), 2);
    EXPECT_EQ(days.runs()[0].length, 2);
    EXPECT_TRUE(days.runs()[0].style.font->bold());
    EXPECT_EQ(days.runs()[0].style.font->pointSizeF(), ui::boldFont(21).pointSizeF());
    EXPECT_EQ(days.runs()[1].style.font->pointSizeF(), ui::font(10).pointSizeF());
    EXPECT_TRUE(CongratulationsController::valueText("7").runs().isEmpty());

    EXPECT_EQ(CongratulationsController::cardTop(414), 256);
    EXPECT_EQ(CongratulationsController::cardTop(375), 218);
    EXPECT_EQ(CongratulationsController::cardTop(320), 150);
}

// A tapped ad opens a live room, or a web page at an http(s) address and nothing else.
TEST(StartAd, OnlyLiveRoomsAndWebPagesAreTargets)
{
    const std::tuple<Value, bool> cases[] = {
        {Dict{{"action_type", "live"}, {"note_id", "9"}}, true},
        {Dict{{"href", "https://127.0.0.1/pages/1"}}, true},
        {Dict{{"href", "http://127.0.0.1:8470/pages/1"}}, true},
        {Dict{{"href", ""}}, false},
        {Dict{{"href", "file:///etc/passwd"}}, false},
        {Dict{{"href", "tavro://open"}}, false},
        {Dict{}, false},
    };
    for (const auto &[ad, target] : cases)
        EXPECT_EQ(ADController::hasTarget(ad), target) << ad.toJson().toStdString();
}

TEST(ReadAlert, StyleChoosesPictureAndHeading)
{
    const ReadAlertView morning(0, "早上好", "10分钟后提醒", "好");
    EXPECT_EQ(morning.imageName(), "ReadAlertImg_morning");
    EXPECT_EQ(morning.heading(), "Tavro共读·早读提醒");
    for (int style : {1, 2, -1}) {
        const ReadAlertView evening(style, "晚上好", "10分钟后提醒", "好");
        EXPECT_EQ(evening.imageName(), "ReadAlertImg_afternoon");
        EXPECT_EQ(evening.heading(), "Tavro共读·晚读提醒");
    }
    EXPECT_TRUE(ReadAlertView::lineSpacingString({}).isEmpty());
    EXPECT_EQ(ReadAlertView::lineSpacingString("读书").lineSpacing(), 10);
}

} // namespace
