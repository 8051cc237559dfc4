/*
 * Checks the rules behind the start-up popups, mostly by calling static functions with plain
 * values and comparing the results. The level, card and ad checks build no view, and the reading
 * reminder is constructed but never put in a window. The ad footer alone is laid out in a real
 * window and tapped through GestureTest, since its skip rule depends on where a press lands.
 */
#include "platform/ui/Images.h"
#include "shell/popups/ADController.h"
#include "shell/popups/AdIconView.h"
#include "shell/popups/CongratulationsController.h"
#include "shell/popups/Levels.h"
#include "shell/popups/ReadAlertView.h"

#include "tests/platform/ui/GestureTest.h"

#include <gtest/gtest.h>

namespace {

TEST(Levels, TheLevelIsTheOneBeforeTheFirstHigherThreshold)
{
    const List table{Dict{{"level", 1}, {"maxExp", 0}}, Dict{{"level", 2}, {"maxExp", 100}},
                     Dict{{"level", 3}, {"maxExp", 300}}};
    // A threshold belongs to its own level, so 100 already gives "2" while 99 still gives "1". The
    // answer needs a higher row to stand before: 300 has none above it, and for -5 the first
    // higher row is the first of the table with nothing before it, so both give no level.
    const std::tuple<qint64, std::optional<QString>> cases[] = {
        {150, "2"}, {100, "2"}, {99, "1"}, {0, "1"}, {300, std::nullopt}, {-5, std::nullopt},
    };
    for (const auto &[experience, level] : cases)
        EXPECT_EQ(levels::levelFor(table, experience), level) << experience;
    EXPECT_EQ(levels::levelFor({}, 10), std::nullopt);
}

TEST(LevelCard, ValuesCardTopAndStyle)
{
    // The number and the rest are styled apart: "12" is the first run, two characters in bold 21,
    // and what follows is set in 10. Text without a unit, such as "7", gets no runs.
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
    // The live row has no href, so its action type and note id are enough. In the other rows the
    // scheme of href decides, and an empty or absent address is no target.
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
    // Only 0 means morning here; the other values tried, -1 among them, fall to the evening
    // picture and heading.
    for (int style : {1, 2, -1}) {
        const ReadAlertView evening(style, "晚上好", "10分钟后提醒", "好");
        EXPECT_EQ(evening.imageName(), "ReadAlertImg_afternoon");
        EXPECT_EQ(evening.heading(), "Tavro共读·晚读提醒");
    }
    EXPECT_TRUE(ReadAlertView::lineSpacingString({}).isEmpty());
    EXPECT_EQ(ReadAlertView::lineSpacingString("读书").lineSpacing(), 10);
}

// The footer shows the seconds it is given, keeps "跳过" beside the logo's foot and skips only on a tap
// on it.
class AdFooterTest : public GestureTest
{
};

TEST_F(AdFooterTest, ShowsTheSecondsItIsGivenAndSkipsOnATapOnTheSkipLabel)
{
    auto *footer = window().add<AdIconView>({0, 567, 375, 100});
    EXPECT_EQ(footer->timeLabel()->text(), "3s");
    footer->setInterval(5);
    EXPECT_EQ(footer->timeLabel()->text(), "5s");

    const ui::Rect skip = footer->skipLabel()->frame();
    EXPECT_EQ(skip.size(), QSizeF(76, 34));
    EXPECT_EQ(skip.right(), 375 - 15);
    // The logo is centred in the footer's height of 100, so its foot lies at half the sum of both
    // heights.
    EXPECT_EQ(skip.bottom(), (100 + ui::imageSize("ad_logo").height()) / 2) << "level with the logo's foot";
    EXPECT_EQ(footer->timeLabel()->frame(), ui::Rect(40, 0, 76 - 15 - 40, 34));

    int skipped = 0;
    footer->setSkipAdsBlock({this, [&] { ++skipped; }});
    // The footer's centre is at x 187.5, left of the skip label, which spans 284 to 360, so this
    // tap must not count.
    const QPointF onLogo = footer->screenFrame().center();
    press(onLogo);
    release(onLogo);
    EXPECT_EQ(skipped, 0);
    const QPointF onSkip = footer->skipLabel()->screenFrame().center();
    press(onSkip);
    release(onSkip);
    EXPECT_TRUE(eventually([&] { return skipped == 1; }));
}

} // namespace
