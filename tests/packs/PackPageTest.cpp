/*
 * Checks the reading page of a daily pack at three levels: static rules called with plain values,
 * a reading clock driven by hand, and the whole page run in a window against a sandbox backend.
 * The page tests share a fixture that signs in, finds today's pack in the database and makes the
 * page the window's root. Replies arrive asynchronously, so a test waits for the pack to load
 * before it looks at the views. Replacing the root ends a visit, and the seconds reported then are
 * read back from the sandbox's tables.
 */
#include "navigation/RootNavigationController.h"
#include "packs/page/BookPackCell.h"
#include "packs/page/BookPackController.h"
#include "packs/page/BookPackHeadView.h"
#include "packs/page/PackFontPanel.h"
#include "packs/page/PackFontSlider.h"
#include "packs/page/PackReadTime.h"
#include "packs/page/TodayPackListView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

namespace {

TEST(PackPageRules, StepsAlphasHeadsAndIcons)
{
    // Five steps over a width of 200 lie 50 apart, and a touch goes to the nearest: 74 / 50 = 1.48
    // gives step 1, 75 / 50 = 1.5 gives step 2. Touches beyond either end are held to steps 0 and
    // 4.
    const std::pair<double, int> touches[] = {{74, 1}, {75, 2}, {-30, 0}, {260, 4}, {0, 0}, {200, 4}};
    for (const auto &[x, step] : touches)
        EXPECT_EQ(PackFontSlider::stepAt(x, 200, 5), step) << x;
    // Zoom starts at 100 and grows by 20 a step, so step 3 is 100 + 3 * 20 = 160; the two
    // functions must stay inverse to each other.
    EXPECT_EQ(PackFontPanel::zoomStep(100), 0);
    EXPECT_EQ(PackFontPanel::zoomStep(140), 2);
    EXPECT_EQ(PackFontPanel::zoomStep(180), 4);
    EXPECT_EQ(PackFontPanel::stepZoom(3), 160);

    using Alphas = std::array<double, 3>;
    EXPECT_EQ(BookPackController::barAlphas(0), (Alphas{1, 0, 0}));
    // Halfway between two tabs both bars are at half strength, and the third stays out of it. The
    // three alphas sum to 1 in each case here.
    EXPECT_EQ(BookPackController::barAlphas(0.5), (Alphas{0.5, 0.5, 0}));
    EXPECT_EQ(BookPackController::barAlphas(1), (Alphas{0, 1, 0}));
    EXPECT_EQ(BookPackController::barAlphas(2), (Alphas{0, 0, 1}));

    EXPECT_TRUE(BookPackCell::newestMayHaveMore(10));
    // Eleven comments mean that the last page came back part full, so there is nothing further to
    // ask for; 10 and 20 are whole pages and leave the question open.
    EXPECT_FALSE(BookPackCell::newestMayHaveMore(11));
    EXPECT_TRUE(BookPackCell::newestMayHaveMore(20));
    EXPECT_TRUE(BookPackCell::notesMayHaveMore(10));
    EXPECT_FALSE(BookPackCell::notesMayHaveMore(9));

    BookBagModel pack;
    EXPECT_EQ(BookPackHeadView::activityLook("10").image, "notice_10");
    EXPECT_EQ(BookPackHeadView::activityLook("30").title, "话题PK");
    EXPECT_EQ(BookPackHeadView::activityLook("40").image, "notice_40");
    pack.act_data.type = "20";
    EXPECT_EQ(BookPackHeadView::heightFor(pack), 170); // a type without an id is no activity
    pack.act_data.act_id = "4";
    // With both a type and an id the head gains 50 for the activity row: 170 + 50 = 220.
    EXPECT_EQ(BookPackHeadView::heightFor(pack), 220);

    pack.time_type = "2";
    pack.is_qian = "1";
    EXPECT_EQ(TodayPackCell::iconName(pack), "book_moon_1");
    pack.time_type = "1";
    // An empty flag counts as not set, so the icon's name ends in 0 and not in a bare underscore.
    pack.is_qian = "";
    EXPECT_EQ(TodayPackCell::iconName(pack), "book_sun_0");
}

class ReadingTime : public EnvironmentTest
{
};

TEST_F(ReadingTime, CountsOnlyWhileThePageShowsAndReportsWholeSeconds)
{
    // The report is a JSON object, whatever the id holds.
    EXPECT_EQ(PackReadTime::reportParameters("123", 36.2)["pack_time"].text(), R"({"123":"37"})");
    // Part seconds round up, so 0.4 is told as 1 while exactly 0 stays 0. The quote inside the id
    // has to be escaped, or the object would end its key early.
    EXPECT_EQ(PackReadTime::reportParameters("12\"3", 0.4)["pack_time"].text(), R"({"12\"3":"1"})");
    EXPECT_EQ(PackReadTime::reportParameters("5", 0)["pack_time"].text(), R"({"5":"0"})");

    ReadingClock clock;
    clock.appEnteredForeground(); // not yet shown
    EXPECT_FALSE(clock.isCounting());
    clock.pageAppeared();
    advance(10);
    // True says that the count stopped here and its 10 seconds went into the total; with audio
    // playing, further down, the answer is false and the count runs on.
    EXPECT_TRUE(clock.appEnteredBackground(false));
    EXPECT_EQ(clock.total(), 10);
    advance(100); // in the background
    clock.appEnteredForeground();
    advance(5);

    // A screen above the page: the mark goes, and a trip to the background from there counts nothing.
    clock.pageDisappearing();
    EXPECT_EQ(clock.total(), 15);
    clock.appEnteredBackground(false);
    advance(50);
    clock.appEnteredForeground();
    EXPECT_FALSE(clock.isCounting());
    advance(20);
    // A second disappearance with no count running must add nothing, so the total stays at the 15
    // made of 10 + 5.
    clock.pageDisappearing();
    EXPECT_EQ(clock.total(), 15);

    // Audio keeps the count going in the background; the time is added when the page goes.
    clock.pageAppeared();
    EXPECT_FALSE(clock.appEnteredBackground(true));
    advance(30);
    // Coming back while the count still runs must not start it afresh: the 30 seconds of audio
    // would be lost, and the total would stay at 15 instead of 45.
    clock.appEnteredForeground();
    clock.pageDisappearing();
    EXPECT_EQ(clock.total(), 45);
}

class PackPage : public SandboxTest
{
protected:
    // The base fixture goes first, since the login reply comes from its backend. A failed ASSERT
    // here keeps the test body from running without a user. The window must be visible because Qt
    // reports children of a hidden window as not visible.
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        ui::keyWindow().makeVisible();
    }

    BookPackController *show(const QString &id)
    {
        auto page = std::make_unique<BookPackController>(route::BookPack{.id = id});
        // The pointer is taken before the move, which leaves `page` null. From then on the
        // navigation controller owns the page, so the pointer is not to be used once the root has
        // been replaced.
        BookPackController *shown = page.get();
        ui::keyWindow().setRootViewController(std::make_unique<RootNavigationController>(std::move(page)));
        // This second counts as reading time, and the tests that check stored totals have to allow
        // for it. The pack itself may not have arrived when this returns.
        advance(1);
        return shown;
    }

    // Ids are looked up by local date because the pack of the day depends on when the test runs.
    // Time type "1" is the morning pack and "2" the evening one.
    QString todayPack(const QString &plan, const QString &timeType)
    {
        return query("SELECT id FROM packs WHERE plan_id = ? AND time_type = ? AND date(pub_time) = "
                     "date('now', 'localtime')",
                     {plan, timeType})[0]["id"]
            .text();
    }

    Value call(const QString &path, const Dict &parameters)
    {
        std::optional<Value> reply;
        NetWorkTools::postRequestCode(path, parameters, {this, [&](const Value &value) { reply = value; }});
        // EXPECT and not ASSERT, which may only be used in a function returning void. Without a
        // reply the test is marked failed and the caller goes on with an empty value.
        EXPECT_TRUE(eventually([&] { return reply.has_value(); }));
        return reply.value_or(Value());
    }
};

TEST_F(PackPage, ShowsThePackItsActivityAndItsComments)
{
    BookPackController *page = show(todayPack("11", "1"));
    ASSERT_TRUE(eventually([&] { return page->bagModel().has_value(); }));
    EXPECT_EQ(page->title(), "论语百日共读");
    EXPECT_EQ(page->headView()->height(), 220);
    EXPECT_EQ(page->headView()->noticeLabel()->shownText(), "领读者发起了一篇公告");
    EXPECT_EQ(page->headView()->avatarCount(), 3);
    EXPECT_EQ(page->commentBadge()->shownText(), "2");

    page->selectTab(1);
    ASSERT_TRUE(eventually([&] {
        // The list is tested for null first, as it may not exist until the tab's comments have
        // loaded. Its two entries agree with the "2" on the badge.
        return page->pagerCell()->newestComments() && page->pagerCell()->newestComments()->size() == 2;
    }));
    EXPECT_TRUE(page->pagerCell()->emptyView(1)->isHidden());
    EXPECT_EQ(page->selectType(), 1);
    page->selectTab(2);
    ASSERT_TRUE(eventually([&] { return !page->pagerCell()->notes().isEmpty(); }));
    EXPECT_EQ(page->pagerCell()->notes().first()->book_title, "论语");
}

// The evening pack has no activity: switching to it leaves nothing of the morning's row.
TEST_F(PackPage, SwitchesToAnotherPackOfTheSameDay)
{
    const QString evening = todayPack("11", "2");
    BookPackController *page = show(todayPack("11", "1"));
    ASSERT_TRUE(eventually([&] { return page->bagModel().has_value(); }));
    page->todaySingleAction();
    ASSERT_TRUE(eventually([&] { return page->todayList() && page->todayList()->isShown(); }));
    advance(1);
    EXPECT_EQ(page->todayList()->table()->rectForRow({0, 1}).height(), 75);
    // The navigation bar is shaded too, and its back button takes no tap while the sheet is up.
    QPointer<ui::View> shade = page->todayList()->shade();
    ASSERT_TRUE(shade);
    // The point is mapped to window coordinates, and childAt gives the deepest widget there. That
    // may be the shade or something inside it; the back button would be neither.
    const QWidget *hit = shade->window()->childAt(shade->mapTo(shade->window(), QPoint(20, 42)));
    EXPECT_TRUE(hit == shade || shade->isAncestorOf(hit));
    page->todayList()->dismissView();
    advance(1);
    EXPECT_TRUE(eventually([&] { return !shade; }));
    page->pickTodayPack(1);
    // The id is compared because the morning's pack was already loaded, so having a model would
    // not show that the switch is done.
    ASSERT_TRUE(eventually([&] { return page->bagModel() && page->bagModel()->bookBag_id == evening; }));
    EXPECT_EQ(page->headView()->height(), 170);
    EXPECT_FALSE(page->headView()->noticeLabel()->isVisible());
    EXPECT_EQ(page->selectType(), 0);
}

// Each pack of the day is told only the time spent on it, and the home's total adds them once.
TEST_F(PackPage, AfterASameDaySwitchEachPackIsToldItsOwnReadingTime)
{
    const QString morning = todayPack("11", "1");
    const QString evening = todayPack("11", "2");
    BookPackController *page = show(morning);
    ASSERT_TRUE(eventually([&] { return page->bagModel().has_value(); }));
    page->todaySingleAction();
    ASSERT_TRUE(eventually([&] { return page->todayList() && page->todayList()->isShown(); }));
    advance(30);
    page->pickTodayPack(1);
    ASSERT_TRUE(eventually([&] { return page->bagModel() && page->bagModel()->bookBag_id == evening; }));
    advance(5);
    // Taking the page out of the window ends the evening's count and sends its report.
    ui::keyWindow().setRootViewController(std::make_unique<ui::ViewController>());
    const auto seconds = [&](const QString &id) {
        const Value rows = query("SELECT seconds FROM pack_reading WHERE pack_id = ?", {id});
        // -1 stands for no row yet, which keeps an unreported pack apart from one stored with 0
        // seconds.
        return rows.isEmpty() ? qint64(-1) : rows[0]["seconds"].integer();
    };
    ASSERT_TRUE(eventually([&] { return seconds(evening) >= 0; }));
    EXPECT_GE(seconds(morning), 30);
    EXPECT_GE(seconds(evening), 5);
    // Were the evening given the running total, it would hold at least 30 + 5 = 35 seconds. The
    // lower bounds are loose because the waits and the opening of the page may add time.
    EXPECT_LT(seconds(evening), 30);
}

// The font panel goes when the page is touched elsewhere, and stays for a touch on itself.
TEST_F(PackPage, ATouchOnThePageClosesTheFontPanel)
{
    BookPackController *page = show(todayPack("11", "1"));
    ASSERT_TRUE(eventually([&] { return page->bagModel().has_value(); }));
    page->showFontViewAction();
    advance(1);
    // The panel counts as open while its top edge lies above the page's bottom edge, and as closed
    // once it has moved to that edge or below.
    ASSERT_LT(page->fontPanel()->top(), page->height());
    tapOn(page->fontPanel(), QPoint(5, 25));
    advance(1);
    EXPECT_LT(page->fontPanel()->top(), page->height());
    tapOn(page->headView());
    advance(1);
    EXPECT_GE(page->fontPanel()->top(), page->height());
}

// A pack that does not come leaves the lesson's tab saying so; a tap there asks again.
TEST_F(PackPage, APackThatFailsToComeIsAskedForAgainFromItsTab)
{
    // Code "0" marks a refused request. This answer stands in for the backend's own until
    // restore() is called, so the tap made later can succeed.
    answerWith("pack/info", Dict{{"code", "0"}, {"msg", "稍后再试"}});
    BookPackController *page = show(todayPack("11", "1"));
    ASSERT_TRUE(eventually([&] { return page->pagerCell()->emptyView(0) != nullptr; }));
    ui::View *failure = page->pagerCell()->emptyView(0);
    EXPECT_FALSE(failure->isHidden());
    ui::Label *saying = nullptr;
    // The label is found by its text, so that the tap lands on the words themselves and not on the
    // middle of the view.
    for (ui::Label *label : viewsOf<ui::Label>(failure))
        if (label->text() == "加载失败，轻触重试")
            saying = label;
    ASSERT_TRUE(saying);
    EXPECT_FALSE(page->bagModel().has_value());

    backend().restore("pack/info");
    advance(3);                                  // the message goes
    tapOn(failure, saying->geometry().center()); // the toolbar covers the tab's lower half
    ASSERT_TRUE(eventually([&] { return page->bagModel().has_value(); }));
    EXPECT_TRUE(failure->isHidden());
    // One request for the failed load and one for the tap: the page does not retry by itself.
    EXPECT_EQ(backend().requests("pack/info").size(), 2);
}

TEST_F(PackPage, TheSandboxKeepsTheReadingTimeAndFavourite)
{
    const QString id = todayPack("12", "1");
    BookPackController *page = show(id);
    ASSERT_TRUE(eventually([&] { return page->bagModel().has_value(); }));
    advance(36.2);
    ui::keyWindow().setRootViewController(std::make_unique<ui::ViewController>());
    ASSERT_TRUE(eventually([&] { return !query("SELECT seconds FROM pack_reading").isEmpty(); }));
    // The second spent in show() and the 36.2 here make 37.2, which rounds up to 38.
    EXPECT_EQ(query("SELECT seconds FROM pack_reading WHERE pack_id = ?", {id})[0]["seconds"].text(), "38");
    // A smaller total later does not lower it, and a malformed report is refused.
    EXPECT_EQ(call("pack/readtime", PackReadTime::reportParameters(id, 3))["code"].text(), "1");
    EXPECT_EQ(query("SELECT seconds FROM pack_reading WHERE pack_id = ?", {id})[0]["seconds"].text(), "38");
    EXPECT_EQ(call("pack/readtime", {{"pack_time", "{\"1\":\"x\"}"}})["code"].text(), "0");

    EXPECT_EQ(call("pack/fav", {{"pack_id", id}})["code"].text(), "1");
    // Marking a favourite twice is refused and does not undo the first, as the pack's own data
    // shows next.
    EXPECT_EQ(call("pack/fav", {{"pack_id", id}})["code"].text(), "0");
    EXPECT_EQ(call("pack/info", {{"id", id}})["data"]["is_fav"].text(), "1");
}

} // namespace
