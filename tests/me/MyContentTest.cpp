/*
 * Covers what the reader keeps, favourites and joined or recommended plans, and how these screens
 * behave when a page is empty or fails to load. A few text rules are called directly. The rest
 * runs in the app against the sandbox server, whose replies a test rewrites with transform(),
 * replaces with answer() or cuts off, and later brings back with restore(). The screens' pagers
 * tell a finished load from a successful one: isLoading() ends in both cases, hasLoaded() only
 * turns true after success.
 */
#include "foundation/widgets/lists/Refresh.h"
#include "me/content/CollectionController.h"
#include "me/content/MineReadPlanController.h"
#include "me/content/PackCollectionCell.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "support/AppTest.h"
#include "support/EnvironmentTest.h"
#include "support/Views.h"

#include <QJsonArray>
#include <QTest>

namespace {

class FavouriteRules : public EnvironmentTest
{
};

// The day's run takes at most what "pub_time" holds, however short or odd it is.
TEST_F(FavouriteRules, TheTimeLineCutsOnlyWhatThePublishingTimeHolds)
{
    // The day is at most the five characters after "2026-": a full time gives "03-05", "2026-03-0"
    // gives the four that are left, and "2026-" or anything shorter gives nothing.
    const std::pair<const char *, const char *> days[] = {
        {"2026-03-05 08:00:00", "03-05"}, {"2026-03-0", "03-0"}, {"2026-", ""}, {"", ""}, {"ab", ""}};
    for (const auto &[time, day] : days) {
        const QString line =
            PackCollectionCell::getReadWeek(Dict{{"time_type", "1"}, {"pub_time", time}}).text();
        EXPECT_TRUE(line.endsWith(QString("早读 ") + day)) << time << " " << line.toStdString();
    }
    EXPECT_EQ(PackCollectionCell::convertTimeWithString("2026-03-05 08:00:00", "ddd").value(1), "03-05");
    // The dash does not come from the input here: "2026-3" has none after the 3, yet the result is
    // "3-", the month part with an empty day.
    EXPECT_EQ(PackCollectionCell::convertTimeWithString("2026-3", "ddd").value(1), "3-");
    EXPECT_EQ(PackCollectionCell::convertTimeWithString("", "ddd").value(1), "");
    // A kind without a name stands alone, without a weekday.
    EXPECT_EQ(
        PackCollectionCell::getReadWeek(Dict{{"time_type", "3"}, {"pub_time", "2026-03-05 08:00:00"}}).text(),
        "303-05");
}

class MyContentTest : public AppTest
{
};

// A failed page of recommended plans is asked for again, not skipped.
TEST_F(MyContentTest, MyPlansAskAgainForARecommendedPageThatFailed)
{
    // Every page is full: ten plans made from the first one the sandbox lists.
    const auto model = std::make_shared<QJsonObject>();
    // The first listed plan is remembered through a shared pointer, so that all copies of this
    // function use the same one. It is installed twice below, and a later page is filled even if
    // the sandbox itself has no plans for it.
    const auto fullPages = [model](QJsonObject reply) {
        if (model->isEmpty() && !reply["data"].toArray().isEmpty())
            *model = reply["data"].toArray().first().toObject();
        QJsonArray plans;
        for (int i = 0; i < 10 && !model->isEmpty(); ++i) {
            QJsonObject plan = *model;
            // Ids must differ across pages for the lists to add up: page 1 gives 810 to 819 and
            // page 2 gives 820 to 829.
            plan["id"] = QString("8%1").arg(plans.size() + 10 * reply["page"].toInt());
            plans.append(plan);
        }
        reply["data"] = plans;
        return reply;
    };
    backend().transform("plan/planlist", fullPages);
    run("login");
    run("open MineReadPlanController");
    run("wait 参加的");
    MineReadPlanController *screen = shown<MineReadPlanController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->joined().isEmpty(); }, 10'000));
    EXPECT_EQ(screen->joined().size(), 2); // "reading" and "over"
    EXPECT_FALSE(screen->showsEmptyView());

    run("tap 推荐的");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->recommended().size() == 10; }, 10'000));
    EXPECT_EQ(screen->type(), "recommend");
    EXPECT_EQ(backend().requests("plan/planlist").size(), 1);

    backend().answer("plan/planlist", QByteArray("broken"), 500);
    footerBeginRefresh(screen->myTableView());
    // The order of the two waits matters. Before the request is on its way the pager is not
    // loading either, so the second wait alone could pass before anything had been asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend().requests("plan/planlist").size() == 2; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->pager().isLoading(); }, 10'000));
    EXPECT_EQ(backend().requests("plan/planlist").last().field("page"), "2");
    EXPECT_EQ(screen->recommended().size(), 10);

    // Ends the failing answer, then sets the page maker again so that the repeated request gets
    // ten plans.
    backend().restore("plan/planlist");
    backend().transform("plan/planlist", fullPages);
    footerBeginRefresh(screen->myTableView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->recommended().size() == 20; }, 10'000));
    // Still page 2: the failure did not move the counter on. With page 3 asked for instead, the
    // ten plans of page 2 would be missing for good.
    EXPECT_EQ(backend().requests("plan/planlist").last().field("page"), "2");

    // Back and forth asks for nothing again.
    run("tap 参加的");
    run("tap 推荐的");
    // Three in all: page 1, the failed page 2 and the repeated page 2. Switching tabs has added
    // none, and the joined plans were loaded once.
    EXPECT_EQ(backend().requests("plan/planlist").size(), 3);
    EXPECT_EQ(backend().requests("plan/myplan").size(), 1);
}

} // namespace

namespace {

TEST_F(MyContentTest, AReaderWithoutPlansSeesTheEmptyPicture)
{
    // Every table that can link reader 1 to a plan is cleared before the login. The table name is
    // put into the text because SQL parameters can stand only for values.
    for (const char *table : {"pack_plan_readers", "plan_members", "plan_joins"})
        backend().execute(QString("DELETE FROM %1 WHERE reader = '1'").arg(table));
    run("login");
    run("open MineReadPlanController");
    run("wait 未加入任何计划");
    MineReadPlanController *screen = shown<MineReadPlanController>();
    ASSERT_TRUE(screen);
    // The request must have gone out and the loading text be gone before the list is judged, since
    // a list still being loaded is empty as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend().requests("plan/myplan").size() == 1; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run("texts").contains("加载中"); }, 10'000));
    EXPECT_TRUE(screen->joined().isEmpty());
    EXPECT_TRUE(screen->showsEmptyView());
    EXPECT_FALSE(run("texts").contains("进行中"));
}

} // namespace

// With nothing kept, each tab shows the one empty picture of the screen, in the middle of the screen.
TEST_F(MyContentTest, EmptyFavouritesShowOnePictureInTheMiddleOfTheScreen)
{
    run("login");
    run("open CollectionController");
    CollectionController *screen = shown<CollectionController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->notesPager().hasLoaded(); }, 10'000));
    // Collects the visible pictures only, so a second one left showing by the other tab would
    // raise the count above one.
    const auto pictures = [&] {
        QList<ui::ImageView *> shown;
        for (ui::ImageView *view : viewsOf<ui::ImageView>(screen))
            if (view->shownImageName() == "mine_null_nocollect" && view->isVisible())
                shown << view;
        return shown;
    };
    for (const char *next : {"共读", "随笔", "共读"}) { // each check is of the tab before `next`
        EXPECT_TRUE(screen->showsEmptyImage()) << next;
        const QList<ui::ImageView *> shown = pictures();
        ASSERT_EQ(shown.size(), 1) << next;
        const ui::ImageView *picture = shown.first();
        const QPoint centre = picture->mapTo(screen, picture->rect().center());
        EXPECT_NEAR(centre.x(), screen->width() / 2, 1) << next;
        EXPECT_NEAR(centre.y(), (ui::screenHeight - picture->height()) / 2, 1) << next;
        run(QString("tap ") + next);
        // The tap to the packs tab starts its first load, and the next round must not look before
        // that has ended. In the later rounds the pager has already loaded and the wait returns at
        // once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->packsPager().hasLoaded(); }, 10'000));
    }
}

// The favourites' two tabs and another reader's page offer a retry where their first page failed, and
// the retry brings the page.
TEST_F(MyContentTest, AFailedFirstPageOffersARetryThatBringsThePage)
{
    const QString retry = "加载失败，轻触重试";
    run("login");
    // Both lists are cut before the screen opens, so that neither tab can get its first page.
    backend().cut("user/fav");
    backend().cut("user/favList");
    run("open CollectionController");
    run("wait " + retry);
    CollectionController *favourites = shown<CollectionController>();
    ASSERT_TRUE(favourites);
    run("tap 共读");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !favourites->packsPager().isLoading(); }, 5000));
    // Together with the wait above, this tells a load that ended in failure from one that has not
    // finished.
    EXPECT_FALSE(favourites->packsPager().hasLoaded());
    run("wait " + retry);
    backend().restore();
    run("tap " + retry);
    EXPECT_TRUE(QTest::qWaitFor([&] { return favourites->packsPager().hasLoaded(); }, 5000));
    // Each tab failed on its own and needs its own retry. The one on the packs tab has not loaded
    // the notes, so their retry is still there to tap.
    run("tap 随笔");
    run("tap " + retry);
    EXPECT_TRUE(QTest::qWaitFor([&] { return favourites->notesPager().hasLoaded(); }, 5000));
    EXPECT_FALSE(run("texts").contains(retry));
    run("back");

    backend().cut("user/data");
    run("open OtherUserController 2");
    run("wait " + retry);
    backend().restore();
    run("tap " + retry);
    run("wait 静夜思里的月亮");
    EXPECT_FALSE(run("texts").contains(retry));
}

// My plans never say that nothing is joined or recommended when a load failed, offline, on an HTTP error
// or on a refusal: each tab says that its load failed, and a tap brings its plans.
TEST_F(MyContentTest, MyPlansThatFailedToLoadSaySoAndAskAgain)
{
    const QString retry = "加载失败，轻触重试";
    const QStringList paths{"plan/myplan", "plan/planlist"};
    struct Case {
        const char *name;
        std::function<void()> fail;
    };
    run("login");
    // The same steps run for three kinds of failure: no network, an HTTP error with an empty body,
    // and a readable reply whose code "0" refuses the request. The last arrives intact, so a
    // screen that looked only at the transport would take it for an empty list.
    for (const Case &each : {
             Case{"offline", [&] { run("phone network 0"); }},
             Case{"HTTP 500",
                  [&] {
                      for (const QString &path : paths)
                          backend().answer(path, QByteArray(), 500);
                  }},
             Case{"refused",
                  [&] {
                      for (const QString &path : paths)
                          backend().answer(path, R"({"code":"0","msg":"服务器维护中"})");
                  }},
         }) {
        SCOPED_TRACE(each.name);
        each.fail();
        run("open MineReadPlanController");
        run("wait " + retry);
        MineReadPlanController *screen = shown<MineReadPlanController>();
        ASSERT_TRUE(screen);
        // The empty view would claim that nothing is joined, which a failed load cannot know.
        EXPECT_FALSE(screen->showsEmptyView());
        run("tap 推荐的");
        run("wait " + retry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->pager().isLoading(); }, 10'000));
        EXPECT_FALSE(screen->showsEmptyView());
        // Back on the first tab, its failure shows again.
        run("tap 参加的");
        run("wait " + retry);
        EXPECT_FALSE(screen->showsEmptyView());
        const QStringList shown = run("texts");
        EXPECT_FALSE(shown.contains("未加入任何计划"));
        EXPECT_FALSE(shown.contains("暂时未有推荐计划"));

        // Both ways of failing are undone whichever case is running: the network comes back on,
        // and the server drops its prepared answers.
        run("phone network 1");
        backend().restore();
        run("tap " + retry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->joined().isEmpty(); }, 10'000));
        run("tap 推荐的");
        // The retry on the first tab has brought only the joined plans, so the recommended tab
        // still shows its own failure and is asked separately.
        run("tap " + retry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->recommended().isEmpty(); }, 10'000));
        EXPECT_FALSE(run("texts").contains(retry));
        run("tap 参加的");
        EXPECT_FALSE(run("texts").contains(retry));
        // Leaves the screen, so that the next case opens it anew and its first pages are loaded
        // again.
        run("back");
    }
}
