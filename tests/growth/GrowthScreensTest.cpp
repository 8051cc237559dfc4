/*
 * Opens the reader's growth pages (achievements, medal wall, ranking, reading record, task rules)
 * against the sandbox's backend and checks what they show, request and store. The fixture stores a
 * login and registers the routes; a test then pushes a route, waits with eventually() until the
 * reply is visible, and only then compares labels, models, recorded requests or database rows. A
 * test that needs other data sets the answer, or cuts it, before opening the page that asks for
 * it. SaveInfo, the shared Router and the recorded outside calls are common state between the
 * pages and the tests.
 */
#include "foundation/Notifications.h"
#include "growth/GrowthRoutes.h"
#include "growth/OwnBar.h"
#include "growth/achievements/AwardView.h"
#include "growth/achievements/LevelProgressView.h"
#include "growth/achievements/MineFruitsController.h"
#include "growth/chart/BookChartController.h"
#include "growth/chart/FruitsCell.h"
#include "growth/medals/MedalDetailCell.h"
#include "growth/medals/MedalDetailController.h"
#include "growth/medals/MineMedalController.h"
#include "growth/record/ExperienceController.h"
#include "growth/record/YueLiView.h"
#include "growth/rules/TaskRulerController.h"
#include "home/HomeScreens.h"
#include "home/collections/CollectionRoutes.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SocialManager.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "services/config/LaunchModel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

namespace {

using namespace home_test;

class GrowthScreens : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // The pages and several tests read this stored login (level, badge_id) or write to it, so
        // it has to be in place before the first page opens.
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addGrowthRoutes(shared<Router>());
        addCollectionRoutes(shared<Router>());
        m_screen = showPlainScreen();
        advance(1);
    }

    // Pushes the route from the root screen and lets a second pass so that the page is in place.
    // The cast gives null when the route led to another class of page or to none, which is why
    // callers check the result before using it. It doesn't wait for the page's data; that is left
    // to eventually().
    template <class Screen, class Route>
    Screen *open(const Route &route)
    {
        auto *screen = dynamic_cast<Screen *>(m_screen->push(route));
        advance(1);
        return screen;
    }

    ui::ViewController *top() const { return m_screen->navigationController()->topViewController(); }

    // The medal file, as the start-up download leaves it.
    void downloadMedals()
    {
        LaunchModel::loadBadges();
        // A failed ASSERT returns from the enclosing function, which is why this helper is void.
        // The eight medals have to be in the file before a wall opens, so callers run it first.
        ASSERT_TRUE(eventually([] { return MedalInfoModel::fromMedalFile().size() == 8; }));
    }

    // The root of the navigation stack. Pages opened one after another pile up above it unless a
    // test pops them.
    BaseController *m_screen = nullptr;
};

// Follows one reader through the whole page: 420 experience gives level 3, and 420 + 180 = 600 is
// where level 4 begins. The hint, both level pictures, the stored login and the reward locks must
// all agree on that level.
TEST_F(GrowthScreens, AchievementsShowTheLevelMedalsRewardsAndTasks)
{
    auto *page = open<MineFruitsController>(route::MineFruits{});
    ASSERT_TRUE(page);
    ASSERT_TRUE(eventually([&] { return !page->taskList().isEmpty() && labelWith("我的勋章"); }));
    // Reader 1 has 420 experience: level 3 of the table, 180 short of the next.
    ASSERT_TRUE(eventually([&] { return page->levelProgressView()->hintLabel()->text() != ""; }));
    EXPECT_EQ(page->levelProgressView()->hintLabel()->text(), "再获得180点经验值即可升级为V4");
    // The level still to be reached has the normal picture on the right, the one already held the
    // light picture on the left.
    EXPECT_EQ(page->levelProgressView()->rightLevelView()->shownImageName(), "level_4_normal");
    EXPECT_EQ(page->levelProgressView()->leftLevelView()->shownImageName(), "level_3_light");
    EXPECT_EQ(SaveInfo::getLoginInfo()["level"].text(), "3");
    EXPECT_EQ(page->medalRow()->countLabel()->text(), "3");
    EXPECT_TRUE(labelWith("38点\n今日经验值"));

    // The first reward needs level 2 and is open; the others wear the level they need.
    AwardView *awards = page->awardView();
    EXPECT_TRUE(awards->lockBadge(0)->isHidden());
    EXPECT_EQ(awards->lockBadge(1)->title(), "v4可领");
    EXPECT_EQ(awards->lockBadge(3)->title(), "v10可领");
    // Tile 2 needs level 6 and the reader is at 3, so the tap answers with a message that names
    // the missing level.
    awards->tapTile(2);
    EXPECT_TRUE(eventually([] { return labelWith("等级达到v6才可以领取哟！"); }));

    // The unfinished profile task is listed like the others; a task opens its rules.
    EXPECT_EQ(page->taskList().size(), 8);
    EXPECT_EQ(page->taskList().last()["type"].text(), "save_info");
    // The first task is the daily check-in, which is why the button on its rules page offers to go
    // and sign in.
    page->openTask(page->taskList().first());
    advance(1);
    auto *rules = dynamic_cast<TaskRulerController *>(top());
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->gotoButton()->title(), "去签到");
}

// Sets the offset by hand and calls scrolled() itself, so both positions are checked without a
// drag. A negative offset means the table is pulled down past its top.
TEST_F(GrowthScreens, TheAvatarStretchesAndTheBarFadesInAsTheTableScrolls)
{
    auto *page = open<MineFruitsController>(route::MineFruits{});
    ASSERT_TRUE(eventually([&] { return !page->taskList().isEmpty(); }));
    page->tableView()->setContentOffset({0, -100});
    page->scrolled();
    EXPECT_DOUBLE_EQ(page->blurView()->height(), 432);
    // A pull of 100 turns a base of 282 into 382, and the width grows by that same ratio: 375 *
    // 382 / 282 is about 508. The centre stays at 187.5, so the picture overflows both sides
    // equally.
    EXPECT_DOUBLE_EQ(page->blurView()->width(), 375.0 * 382 / 282);
    EXPECT_DOUBLE_EQ(page->blurView()->centerX(), 375.0 / 2);
    EXPECT_EQ(page->ownBar().backButton()->shownImageName(), "common_back_white");
    EXPECT_EQ(page->customNavigationBar()->backgroundColor().alpha(), 0);

    page->tableView()->setContentOffset({0, 32});
    page->scrolled();
    // At 32 the bar is half faded in and the buttons have changed to their other pictures. The
    // tolerance of 0.01 allows for a colour that holds its alpha in coarse steps.
    EXPECT_NEAR(page->customNavigationBar()->backgroundColor().alphaF(), 0.5, 0.01);
    EXPECT_EQ(page->ownBar().backButton()->shownImageName(), "common_back");
    EXPECT_EQ(page->ownBar().shareButton()->shownImageName(), "session_share_gai");
    // Scrolled up, the picture keeps its size rule out of play and simply moves with the content:
    // 32 down the table puts its top at -32.
    EXPECT_DOUBLE_EQ(page->blurView()->top(), -32);
}

// Five rewards, one of them with an address that is no web page: four tiles, and that one opens nothing.
TEST_F(GrowthScreens, RewardsBeyondFourAreLeftOutAndOnlyWebAddressesOpen)
{
    List rewards;
    // Reward number n needs level n, so tile index i needs level i + 1. The address is the same
    // for all five, and it is a file address, not a web one.
    for (int level = 1; level <= 5; ++level)
        rewards << Dict{{"need_level", QString::number(level)}, {"img", ""}, {"href", "file:///etc/passwd"}};
    answerWith("user/cj", Dict{{"code", "1"}, {"data", Dict{{"exp", "420"}, {"grow_prize", rewards}}}});
    auto *page = open<MineFruitsController>(route::MineFruits{});
    // Waiting for level 3 also proves that the prepared reply has been applied; the tiles are
    // meaningful only after that.
    ASSERT_TRUE(eventually([&] { return page->awardView()->currentLevel() == 3; }));
    for (int index = 0; index < AwardView::tileCount; ++index)
        EXPECT_FALSE(page->awardView()->tile(index)->isHidden()) << index;
    EXPECT_TRUE(page->awardView()->lockBadge(2)->isHidden()); // needs level 3, which the reader has
    EXPECT_FALSE(page->awardView()->lockBadge(3)->isHidden());
    // Tile 0 needs level 1, which the reader has, so a lock can't be what stops the tap. Only the
    // address is left as the reason that the same page stays on top.
    page->awardView()->tapTile(0);
    advance(1);
    EXPECT_EQ(top(), page);
}

// Goes through the life of a worn medal: put on, taken off, and refused when not earned. Each
// change is checked both in the stored login and in the service's readers table, so the two can't
// drift apart unnoticed.
TEST_F(GrowthScreens, AWornMedalMovesAndIsStoredAndOnlyAnEarnedOneCanBeWorn)
{
    downloadMedals();
    auto *wall = open<MineMedalController>(route::Medals{});
    ASSERT_TRUE(eventually([&] { return wall->medalModel().medalArray().size() == 2; }));
    EXPECT_TRUE(wall->showsSpecial());
    EXPECT_TRUE(labelWith("特殊勋章"));
    EXPECT_TRUE(labelWith("Tavro勋章"));
    EXPECT_EQ(wall->tableView()->rectForRow({0, 0}).height(), 165);
    EXPECT_EQ(wall->tableView()->rectForRow({1, 0}).height(), 150);
    // Between the sections a grey gap of 20, then 10 of white before the second header.
    const double footerTop = wall->tableView()->rectForSection(0).bottom() - 30;
    const QImage shot = wall->tableView()->snapshot();
    // Takes a height in the table's own units and scales it to the snapshot's pixels, since the
    // picture may be taller than the view. Column 10 is used for every sample. With the footer
    // starting at footerTop, 5 and 15 fall in the grey 20 and 25 falls in the white 10.
    const auto shade = [&](double y) {
        return QColor(shot.pixel(QPoint(10, int(y * shot.height() / wall->tableView()->height())))).rgb();
    };
    EXPECT_EQ(shade(footerTop + 5), theme::background.rgb());
    EXPECT_EQ(shade(footerTop + 15), theme::background.rgb());
    EXPECT_EQ(shade(footerTop + 25), theme::white.rgb());

    // Walks sections, then rows, then medals, and reads the wall's model anew on each call. An
    // unknown id gives a default medal, so the isEarned() check below also guards against a medal
    // that isn't there.
    const auto medalWithId = [&](const QString &id) {
        for (const MedalRows &section : wall->medalModel().medalArray())
            for (const QList<MedalInfoModel> &row : section)
                for (const MedalInfoModel &medal : row)
                    if (medal.medal_id == id)
                        return medal;
        return MedalInfoModel();
    };
    // Reader 1 wears medal 1 and has earned 2; medal 3 is not theirs.
    ASSERT_TRUE(medalWithId("2").isEarned());
    wall->showDetailHandle(medalWithId("2"));
    advance(1);
    auto *card = dynamic_cast<MedalDetailController *>(wall->presentedViewController());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->useButton()->title(), "使用勋章");
    card->useButtonClicked();
    // The stored login is the signal to wait for; the database row and the closing of the card are
    // checked after it.
    ASSERT_TRUE(eventually([] { return SaveInfo::getLoginInfo()["badge_id"].text() == "2"; }));
    EXPECT_EQ(query("SELECT badge_id FROM readers WHERE id = 1")[0]["badge_id"].text(), "2");
    advance(1);
    EXPECT_FALSE(wall->presentedViewController());
    EXPECT_EQ(backend().requests("user/badge").size(), 1); // the wall redraws without asking again

    wall->showDetailHandle(medalWithId("2"));
    advance(1);
    card = dynamic_cast<MedalDetailController *>(wall->presentedViewController());
    ASSERT_TRUE(card);
    // Opened again, the card of the medal now worn offers the opposite action.
    EXPECT_EQ(card->useButton()->title(), "不使用勋章");
    card->cancelClicked();
    ASSERT_TRUE(eventually([] { return SaveInfo::getLoginInfo()["badge_id"].text().isEmpty(); }));
    // Taking a medal off names no medal in the request: a reader wears one at a time, held in the
    // single badge_id column.
    EXPECT_EQ(lastRequest("cancel/badge").fields.contains("badge_id"), false);
    EXPECT_EQ(query("SELECT badge_id FROM readers WHERE id = 1")[0]["badge_id"].text(), "");
    advance(1);

    // An unearned medal's card shows its rule and no button.
    wall->showDetailHandle(medalWithId("3"));
    advance(1);
    card = dynamic_cast<MedalDetailController *>(wall->presentedViewController());
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->useButton()->isHidden());
    EXPECT_EQ(card->hintLabel()->top(), 212);

    // The service refuses a medal the reader has not earned.
    std::optional<Value> refusal;
    // Posts straight to the service because the card offers no button for this medal. The optional
    // stays empty until a reply comes, which keeps "no answer yet" apart from an answer that
    // refuses.
    NetWorkTools::postRequestCode("use/badge", {{"badge_id", "3"}},
                                  {this, [&](const Value &reply) { refusal = reply; }});
    ASSERT_TRUE(eventually([&] { return refusal.has_value(); }));
    EXPECT_NE((*refusal)["code"].text(), "1");
    // Still empty from the cancel before, so the refused request has written nothing.
    EXPECT_EQ(query("SELECT badge_id FROM readers WHERE id = 1")[0]["badge_id"].text(), "");
}

// Section 0 holds today's experience records and section 1 the ranking. Each tab keeps its own
// rows and page number, which the test shows by paging the total and then going back to today.
TEST_F(GrowthScreens, RankingShowsTheOwnPlaceAndPagesEachTabOnItsOwn)
{
    auto *chart = open<BookChartController>(route::BookChart{});
    ASSERT_TRUE(eventually([&] { return chart->rows().size() == 11; }));
    EXPECT_EQ(lastRequest("user/rank").field("type"), "now");
    EXPECT_EQ(chart->rows()[0]["paihang"].text(), "1");
    EXPECT_TRUE(eventually([] { return labelWith("第1名"); }));
    // The reader's own place is row 0, and the ranking proper starts at row 1. This reader leads,
    // so both rows carry rank 1.
    auto *second = dynamic_cast<FruitsCell *>(chart->tableView()->cellAt({1, 1}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rankLabel()->text(), "1");

    // Five records today: three, then all five.
    ASSERT_TRUE(eventually([&] { return chart->tableView()->cellAt({0, 2}) != nullptr; }));
    EXPECT_FALSE(chart->tableView()->cellAt({0, 3}));
    chart->moreAction();
    EXPECT_TRUE(chart->showsMore());
    EXPECT_TRUE(chart->tableView()->rectForRow({0, 4}).height() == 64);

    chart->changeChart(false);
    ASSERT_TRUE(eventually([&] { return chart->rows().size() == 11; }));
    EXPECT_EQ(lastRequest("user/rank").field("type"), "sum");
    // The second page is a short one: it adds two rows to the eleven, and the page number moves on
    // to 3.
    chart->loadData();
    ASSERT_TRUE(eventually([&] { return chart->rows().size() == 13; }));
    EXPECT_EQ(chart->nextPage(), 3);
    // An empty page leaves the page number: the next pull asks for page 3 again.
    chart->loadData();
    ASSERT_TRUE(eventually([&] { return lastRequest("user/rank").field("page") == "3"; }));
    // The wait above ends when the request is seen. This second lets its empty reply be handled,
    // or the checks below would pass before it could change anything.
    advance(1);
    EXPECT_EQ(chart->nextPage(), 3);
    EXPECT_EQ(chart->rows().size(), 13);

    // Back on today's tab the kept rows show without a request.
    const int before = int(backend().requests("user/rank").size());
    chart->changeChart(true);
    advance(1);
    EXPECT_EQ(chart->rows().size(), 11);
    EXPECT_EQ(int(backend().requests("user/rank").size()), before);
}

// Today's experience that did not come is not said to be empty: its footer says so and asks again.
TEST_F(GrowthScreens, ExperienceThatFailedToComeSaysSoAndComesAtATap)
{
    // Three ways for the same request to fail: no connection, an HTTP error without a body, and a
    // proper reply whose code isn't 1. The page must treat them alike.
    struct Case {
        const char *name;
        std::function<void()> fail;
    };
    for (const Case &each : {
             Case{"cut", [&] { backend().cut("day/exp"); }},
             Case{"HTTP 500", [&] { backend().answer("day/exp", QByteArray(), 500); }},
             Case{"refused", [&] { backend().answer("day/exp", R"({"code":"0","msg":"服务器维护中"})"); }},
         }) {
        SCOPED_TRACE(each.name);
        each.fail();
        auto *chart = open<BookChartController>(route::BookChart{});
        ASSERT_TRUE(eventually([&] { return chart->moreButton()->title() == "加载失败，轻触重试"; }));
        EXPECT_TRUE(chart->moreButton()->isEnabled());
        // The text for a day without finished tasks must not appear, since nothing is known about
        // the day yet.
        EXPECT_FALSE(labelWith("还没有完成任务"));

        backend().restore();
        // Once the ranking's busy sign and the refusal's message have gone.
        ASSERT_TRUE(eventually([&] { return chart->rows().size() == 11; }));
        advance(5);
        tapOn(chart->moreButton());
        ASSERT_TRUE(eventually([&] { return chart->tableView()->cellAt({0, 2}) != nullptr; }));
        EXPECT_EQ(chart->moreButton()->title(), "查看更多详情");
        // Leaves the stack as the next case expects it, with a new ranking page to load from the
        // start.
        m_screen->navigationController()->popViewController(false);
        advance(1);
    }
}

// The sandbox's reader has five months of books: three show at first and one pull brings the last
// two.
TEST_F(GrowthScreens, ReadingRecordShowsItsCountersAndMonthsAndOpensABook)
{
    auto *record = open<ExperienceController>(route::Experience{});
    ASSERT_TRUE(eventually([&] { return record->showingArr().size() == 3; }));
    EXPECT_TRUE(record->progressLabel()->text().startsWith("参加Tavro共读"));
    EXPECT_EQ(record->tiles()[0]->topLabel()->text(), "10/本"); // ten books, one of them read twice
    EXPECT_EQ(SaveInfo::bookCount(), "10");
    EXPECT_TRUE(labelWith("在读"));
    EXPECT_TRUE(labelWith("读过"));
    record->loadMoreData();
    // Checked without waiting, because the months come from the reply already received and not
    // from a new request.
    EXPECT_EQ(record->showingArr().size(), 5);

    record->openBook(record->showingArr()[0]["book"][0]);
    advance(1);
    EXPECT_EQ(top()->className(), "BookCollectionController");
}

// A reply without the counters leaves the stored ones as they were.
TEST_F(GrowthScreens, AReadingRecordWithoutCountersKeepsTheStoredOnes)
{
    // Values that differ from the sandbox's own ten books, so a counter overwritten by any means
    // would be noticed.
    SaveInfo::synchronizeBooksWithString("7");
    SaveInfo::synchronizeCheckInWithString("30");
    answerWith("user/read", Dict{{"code", "1"}, {"achieve", Dict{{"sum_date", "3"}}}});
    auto *record = open<ExperienceController>(route::Experience{});
    // The three days come from the prepared reply. Seeing them proves it was applied; without this
    // wait the kept counters would pass before the reply had any say.
    ASSERT_TRUE(eventually([&] { return record->progressLabel()->text() == "参加Tavro共读3天"; }));
    EXPECT_EQ(SaveInfo::bookCount(), "7");
    EXPECT_EQ(SaveInfo::checkInDays(), "30");
    EXPECT_EQ(record->tableView()->rectForSection(1).height(), 0); // one section only
}

// Three months at first, then up to six more a pull.
TEST_F(GrowthScreens, MonthsOfBooksReadComeThreeThenSixAPull)
{
    List months;
    for (int month = 1; month <= 10; ++month)
        months << Dict{{"book", List{Dict{{"id", "pb211"}, {"stime", QString("2017-%1").arg(month)}}}}};
    answerWith("user/read", Dict{{"code", "1"}, {"achieve", Dict{}}, {"BookData", months}});
    auto *record = open<ExperienceController>(route::Experience{});
    ASSERT_TRUE(eventually([&] { return record->showingArr().size() == 3; }));
    // Ten months in all: 3, then 3 + 6 = 9, then the single month left makes 10.
    record->loadMoreData();
    EXPECT_EQ(record->showingArr().size(), 9);
    record->loadMoreData();
    EXPECT_EQ(record->showingArr().size(), 10);
}

// Listens for the notices the button posts and collects them in one list, so their order is
// checked too: first the tab to show, then the switch to the notes.
TEST_F(GrowthScreens, RulesPageLeadsWhereItsRedirectSays)
{
    QStringList posted;
    NotificationCenter::observe(notice::EventRootTabBar,
                                {this, [&](const Notification &note) { posted << note.object.text(); }});
    NotificationCenter::observe(notice::ExchangeNote,
                                {this, [&](const Notification &) { posted << "notes"; }});

    auto *rules =
        open<TaskRulerController>(route::TaskRuler{.requestType = "continu_check", .name = "每日签到"});
    ASSERT_TRUE(eventually([&] { return rules->sectionCount() == 5; }));
    EXPECT_EQ(rules->progressLabel()->text(), "当前任务：已签到 4 次");
    EXPECT_TRUE(rules->countLabel()->isHidden());
    EXPECT_TRUE(labelWith("中断签到后从第一天重新计算。"));
    rules->gotoAction();
    EXPECT_EQ(posted, (QStringList{"2", "notes"}));

    // Without a redirect the button leads home; the type's own text stands for a line it has not.
    posted.clear();
    // Prepared only now, after the first page has its own reply. It has no redirect and no
    // progress line, but a count of 2 out of 3, which the first page hides.
    answerWith("user/rule",
               Dict{{"code", "1"}, {"data", Dict{{"rule", List{"写一篇"}}, {"cnum", 2}, {"sum", 3}}}});
    auto *other =
        open<TaskRulerController>(route::TaskRuler{.requestType = "read_aloud", .name = "朗读一段"});
    ASSERT_TRUE(eventually([&] { return lastRequest("user/rule").field("type") == "read_aloud"; }));
    // The reply is there once the rule shows.
    ASSERT_TRUE(eventually([&] { return labelWith("写一篇") != nullptr; }));
    EXPECT_EQ(other->sectionCount(), 3);
    EXPECT_EQ(other->progressLabel()->text(), "当前任务：朗读一段");
    EXPECT_EQ(other->countLabel()->text(), "2/3");
    other->gotoAction();
    // Only tab 0 is posted; the notes notice must not follow when there is no redirect.
    EXPECT_EQ(posted, (QStringList{"0"}));
}

// The shares lead to the service's pages of the reader's achievements and reading record.
TEST_F(GrowthScreens, SharesSayWhatEachPlatformTakesAndLeadToTheReadersPages)
{
    auto *page = open<MineFruitsController>(route::MineFruits{});
    ASSERT_TRUE(eventually([&] { return page->medalRow()->countLabel()->text() == "3"; }));
    // Empties the record of outside calls so that index 0 below is the share made next.
    OutsideCalls::clear();
    page->share(int(SocialPlatform::Weibo));
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value weibo = OutsideCalls::of("social", "share")[0];
    // Weibo takes the link inside its text.
    EXPECT_TRUE(weibo["text"].text().contains(backend().url("/share/achieve?uid=1")));
    EXPECT_TRUE(weibo["text"].text().contains("林小满的「Tavro共读」成就，我已参加Tavro共读【"));
    EXPECT_TRUE(weibo["text"].text().contains("来自@Tavro共读。"));
    advance(1);

    auto *record = open<ExperienceController>(route::Experience{});
    ASSERT_TRUE(eventually([&] { return !record->showingArr().isEmpty(); }));
    OutsideCalls::clear();
    record->share(int(SocialPlatform::WechatTimeline));
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value timeline = OutsideCalls::of("social", "share")[0];
    // The timeline gets the link in a field of its own, unlike Weibo. The reading record's page
    // also names its parameter user_id, where the achievements page takes uid.
    EXPECT_EQ(timeline["url"].text(), backend().url("/share/yueli?user_id=1"));
    EXPECT_EQ(timeline["title"].text().trimmed(), "林小满的「Tavro共读」阅历");
    advance(1);

    // Fetches the shared pages over HTTP, as a person following the link would. The first two must
    // name the reader; the third belongs to no reader and is known by its heading.
    for (const char *address : {"/share/achieve?uid=1", "/share/yueli?user_id=1", "/share/hezuo"}) {
        const HttpResponse answer = send(HttpRequest::get(QUrl(backend().url(address))));
        EXPECT_EQ(answer.status, 200) << address;
        EXPECT_TRUE(QString::fromUtf8(answer.body)
                        .contains(QString(address).contains("hezuo") ? "成长奖品" : "林小满"))
            << address;
    }
}

// The medal file is there and only the reader's own record is cut, so the message can come from
// nothing but that request.
TEST_F(GrowthScreens, AMedalWallWhoseRecordDoesNotComeSaysSo)
{
    downloadMedals();
    backend().cut("user/badge");
    open<MineMedalController>(route::Medals{});
    EXPECT_TRUE(eventually([&] { return labelWith("网络不给力，请稍后再试") != nullptr; }));
}

} // namespace
