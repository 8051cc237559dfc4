/*
 * Checks the overlay that introduces the free plan: its text, its layout, the ways to close it and
 * what joining the plan changes. A tap on the plan card's join button makes the tab open the
 * overlay, whose last page holds the link and the join button, so most tests load the tab, open
 * the overlay and turn to that page first. The results are read from the tab's overlay pointer,
 * the request log, the event names and the sandbox database. One test starts the whole app instead
 * and follows the join from the discover tab to the home tab.
 */
#include "discover/intro/NewGuidenView.h"
#include "discover/intro/ReadView.h"
#include "discover/tab/DiscoverNewController.h"
#include "discover/tab/DiscoverRecplanCell.h"
#include "home/tab/ReadController.h"
#include "navigation/Router.h"
#include "platform/system/HttpClient.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "shell/AppStart.h"
#include "shell/tabs/RootTabBarController.h"
#include "support/Touch.h"
#include "tests/discover/DiscoverScreens.h"

using namespace discover_test;

namespace {

TEST(IntroRules, TheParticipationLineStylesTheNumberAndTheLink)
{
    const QString text = "已有150000人参加，了解详情";
    // The text has 16 characters: the number covers positions 2 to 7 and the link the last four,
    // from 12. What lies between has no run and keeps the grey base style.
    const ui::StyledText line = ReadView::convertString(text);
    EXPECT_EQ(line.text(), text);
    EXPECT_EQ(ui::fontSize(*line.baseStyle().font), 12);
    EXPECT_EQ(line.baseStyle().color, theme::greyText);
    // The runs as they fall: the number bold and dark, the last four characters blue.
    QList<std::tuple<int, int, bool, QColor>> runs;
    for (const ui::StyledText::Run &run : line.runs())
        runs.append({run.start, run.length, run.style.font->bold(), *run.style.color});
    const QList<std::tuple<int, int, bool, QColor>> expected{
        {2, 6, true, theme::darkText}, {int(text.size()) - 4, 4, false, ui::rgb(0x3D4BBA)}};
    EXPECT_EQ(runs, expected);
}

class IntroTest : public DiscoverTest
{
protected:
    // The overlay, opened from the card of the tab's first page.
    ReadView *openIntro(DiscoverNewController *tab)
    {
        auto *card = dynamic_cast<DiscoverRecplanCell *>(tab->page(0).table->cellAt({0, 0}));
        // EXPECT and a return instead of ASSERT, which cannot be used in a function that returns a
        // value. The callers assert on the result, and it is also null if the tap opened nothing.
        EXPECT_TRUE(card);
        if (!card)
            return nullptr;
        tapOn(card->joinButton());
        advance(1);
        return tab->readView();
    }

    static void turnToPlanPage(ReadView *intro)
    {
        // The pages are 300 wide, so an offset of 900 is the fourth, index 3.
        intro->pager()->setContentOffset({900, 0}, true);
        advance(1);
    }

    DiscoverNewController *showTab()
    {
        auto *tab = showScreen<DiscoverNewController>();
        // The page count is checked first, because page(0) has meaning only once the types are
        // known. The handled flag then ensures that the card has its content before it is tapped.
        EXPECT_TRUE(eventually([&] { return tab->pageCount() > 0 && tab->page(0).handled; }));
        advance(1);
        return tab;
    }
};

TEST_F(IntroTest, TheOverlayCentresItsPagerAndShowsThePlanPageLast)
{
    // Set before the overlay is made, so its text can take up this number.
    ConfigModel::shareInstance().insertNewConfigWithDictionary(Dict{{"tr_join_nums", "152036"}});
    DiscoverNewController *tab = showTab();
    ReadView *intro = openIntro(tab);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(eventNames().contains("Discover_Recommend_join"));
    EXPECT_EQ(intro->window(), &ui::keyWindow());
    EXPECT_EQ(intro->frame(), ui::screenBounds());
    // Centred on the 375 by 667 screen: 37.5 from the left and 108.5 from the top.
    EXPECT_EQ(intro->pager()->frame(), ui::Rect((375 - 300) / 2.0, (667 - 450) / 2.0, 300, 450));
    EXPECT_DOUBLE_EQ(intro->pageDots()->centerX(), 375 / 2.0);
    // Three guides and the plan page.
    EXPECT_EQ(intro->pageDots()->numberOfPages(), 4);
    EXPECT_EQ(intro->closeButton()->origin(), intro->pager()->origin());

    // The second guide has no third line; the others have.
    QList<bool> thirdLines;
    for (const QWidget *widget : intro->findChildren<QWidget *>())
        if (const auto *guide = dynamic_cast<const NewGuidenView *>(widget))
            thirdLines << (guide->textLabel() != nullptr);
    EXPECT_EQ(thirdLines, (QList<bool>{true, false, true}));

    // Another join tap does not make a second overlay.
    auto *card = dynamic_cast<DiscoverRecplanCell *>(tab->page(0).table->cellAt({0, 0}));
    // Called directly because the overlay covers the whole screen, and a tap at the card's place
    // would land on the overlay.
    card->ClickRecPlanBlock();
    EXPECT_EQ(tab->readView(), intro);

    turnToPlanPage(intro);
    EXPECT_EQ(intro->pageDots()->currentPage(), 3);
    EXPECT_EQ(intro->linkLabel()->text(), "已有152036人参加，了解详情") << "the configuration's number";

    tapOn(intro->closeButton());
    advance(1);
    EXPECT_FALSE(tab->readView());
    EXPECT_TRUE(eventNames().contains("Discover_Recommend_join_close"));

    // Esc closes it too.
    ASSERT_TRUE(openIntro(tab));
    // The window's way back, which has to reach the overlay before the screen behind it.
    ui::keyWindow().goBack();
    advance(1);
    EXPECT_FALSE(tab->readView());
}

TEST_F(IntroTest, TheLinkOpensTheExplanationAndTheNumberHasAStandIn)
{
    // An empty configuration has no number of participants, so the built-in one is used in the
    // text.
    ConfigModel::shareInstance().insertNewConfigWithDictionary(Dict{});
    EXPECT_EQ(ReadView::joinNumber(), "3294089");
    DiscoverNewController *tab = showTab();
    ReadView *intro = openIntro(tab);
    ASSERT_TRUE(intro);
    turnToPlanPage(intro);
    EXPECT_EQ(intro->linkLabel()->text(), "已有3294089人参加，了解详情");
    tapOn(intro->linkLabel());
    advance(1);
    // Following the link also closes the overlay, so it does not lie over the opened page.
    EXPECT_FALSE(tab->readView());
    const auto *page = shared<Router>().lastOpened<route::WebPage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, SaveInfo::getHost() + "/m/share/osexplain");
    EXPECT_TRUE(eventNames().contains("Home_realizePlan"));
}

// Plan 1 put on sale: the refusal leaves the overlay. Free again, the join closes it and asks for the
// page again; closed while the join is under way, the page is not asked for.
TEST_F(IntroTest, StartingJoinsOnlyAFreePlanOneAndReloadsThePage)
{
    // Changed in the database, so it is the server that refuses. The overlay still opens and the
    // join request is still sent.
    query("UPDATE plans SET price = 2990 WHERE id = '1'");
    DiscoverNewController *tab = showTab();
    ReadView *intro = openIntro(tab);
    ASSERT_TRUE(intro);
    turnToPlanPage(intro);
    tapOn(intro->joinButton());
    // The refusal is answered and its message shows before the clock moves on.
    ASSERT_TRUE(eventually([&] { return textShows("这个计划需要购买"); }));
    advance(1);
    EXPECT_EQ(lastRequest("plan/freejoin").field("plan_id"), "1");
    EXPECT_EQ(tab->readView(), intro) << "a refused join leaves the overlay";
    // The refusal left no record of a join, so the later check for one can be met only by the
    // second attempt.
    EXPECT_TRUE(query("SELECT * FROM plan_joins WHERE plan_id = '1'").list().isEmpty());

    advance(3); // the refusal's message fades
    EXPECT_FALSE(textShows("这个计划需要购买"));
    query("UPDATE plans SET price = 0 WHERE id = '1'");
    // Counted right before the second attempt, so exactly one more request means one reload,
    // however many the start needed.
    const qsizetype pages = backend().requests("find/block").size();
    tapOn(intro->joinButton());
    ASSERT_TRUE(eventually([&] { return !tab->readView(); }));
    ASSERT_TRUE(
        eventually([&] { return backend().requests("find/block").size() == pages + 1 && !busy(tab); }));
    EXPECT_FALSE(query("SELECT * FROM plan_joins WHERE plan_id = '1' AND reader = '1'").list().isEmpty());
    DiscoverRecplanCell *card = planCard(tab);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->joinButton()->title(), "已加入") << "the reloaded card knows the reader has joined";
    EXPECT_TRUE(eventNames().contains("Discover_Recommend_join_read"));
    EXPECT_TRUE(eventNames().contains("Home_newJoinPlan"));

    // Holds back the reply to the join until release, which leaves time to close the overlay while
    // the request is under way.
    backend().stall("plan/freejoin");
    intro = openIntro(tab);
    ASSERT_TRUE(intro);
    turnToPlanPage(intro);
    tapOn(intro->joinButton());
    // The request must have reached the server before the overlay closes; otherwise this would
    // test a join that was never sent.
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    tapOn(intro->closeButton());
    advance(1);
    // The reply now arrives with the overlay gone. The pause after it gives an unwanted reload
    // time to show up in the count.
    backend().release();
    advance(2);
    EXPECT_EQ(backend().requests("find/block").size(), pages + 1) << "no reload after a closed overlay";
}

// The whole app: from the discover tab's card to the free plan's card on the home tab.
class IntroAppTest : public DiscoverTest
{
protected:
    void TearDown() override
    {
        // The app has to go before the sandbox is taken down. Left to the fixture's destructor, it
        // would outlive the base class's TearDown.
        m_start.reset();
        DiscoverTest::TearDown();
    }

    std::unique_ptr<AppStart> m_start;
};

TEST_F(IntroAppTest, TheJoinedFreePlanShowsOnTheHomeTab)
{
    // Both values are stored before AppStart is built, so the start already finds them.
    UserDefaults::set("guiden", "1");
    SaveInfo::saveIsJoin("1");
    m_start = std::make_unique<AppStart>();
    m_start->window().makeVisible();
    advance(1);
    ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
    advance(1);
    auto *tabs = dynamic_cast<RootTabBarController *>(ui::keyWindow().rootViewController());
    ASSERT_TRUE(tabs);
    // Keeps only the navigation stacks of the tabs, so that no other child controller gets in the
    // way of the taps.
    for (ui::ViewController *child : tabs->childViewControllers())
        if (!dynamic_cast<ui::NavigationController *>(child))
            child->removeFromParent();
    advance(1);
    auto *home = dynamic_cast<ReadController *>(tabs->tabs()[0]->rootViewController());
    ASSERT_TRUE(home);
    // Reads the list anew at each call, so the same lambda serves for the check before the join
    // and for the wait after it.
    const auto planNames = [home] {
        QStringList names;
        for (const auto &plan : home->joinedPlans())
            names << plan->plan_name;
        return names;
    };
    // Without this check a plan that was on the home tab from the start would pass as joined.
    EXPECT_FALSE(planNames().contains("小王子共读营"));

    tabs->setSelectedIndex(1);
    advance(1);
    auto *tab = dynamic_cast<DiscoverNewController *>(tabs->tabs()[1]->rootViewController());
    ASSERT_TRUE(tab);
    ASSERT_TRUE(eventually([&] { return tab->pageCount() > 0 && tab->page(0).handled; }));
    advance(1);
    auto *card = dynamic_cast<DiscoverRecplanCell *>(tab->page(0).table->cellAt({0, 0}));
    ASSERT_TRUE(card);
    tapOn(card->joinButton());
    advance(1);
    ReadView *intro = tab->readView();
    ASSERT_TRUE(intro);
    // A point 17 above the bottom edge, in the middle of the tab bar. childAt returns the
    // innermost widget there, so a part of the overlay counts as well as the overlay itself.
    const QWidget *overTabBar = ui::keyWindow().childAt(187, 650);
    EXPECT_TRUE(overTabBar == intro || intro->isAncestorOf(overTabBar))
        << "the overlay lies over the tab bar";
    intro->pager()->setContentOffset({900, 0}, true);
    advance(1);
    tapOn(intro->joinButton());
    ASSERT_TRUE(eventually([&] { return !tab->readView(); }));

    tabs->setSelectedIndex(0);
    // A wait and not a single check, since the home tab's list may be updated only after the tab
    // has been selected.
    ASSERT_TRUE(eventually([&] { return planNames().contains("小王子共读营"); }));
}

} // namespace
