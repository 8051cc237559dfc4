/*
 * Tests the home section's reading plans in two groups. The first calls formatting and
 * record-keeping functions directly, with no screen. The second signs a reader in to a sandbox
 * server, pushes real screens by route and drives them through taps, pulls and scrolls. A test
 * steers the server by canned, transformed or stalled replies or by SQL on its tables, waits until
 * the screen shows the outcome, and then reads the last request to see which page was asked for.
 * Order matters throughout: a reply must be set up before the action that fetches it, and a wait
 * must come before the checks that depend on it.
 */
#include "foundation/Notifications.h"
#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "foundation/widgets/lists/Refresh.h"
#include "home/HomeScreens.h"
#include "home/collections/BookCollectionController.h"
#include "home/collections/CollectionRoutes.h"
#include "home/pastbooks/BookListController.h"
#include "home/pastbooks/BookListInfoScrollView.h"
#include "home/planlist/PlanlistController.h"
#include "home/planlist/ReadModel.h"
#include "home/planlist/ReadPlanManager.h"
#include "home/plans/BookwCell.h"
#include "home/plans/MarkSelectedView.h"
#include "home/plans/PastBookTableView.h"
#include "home/plans/PlanCollectionController.h"
#include "home/plans/PlanHeadView.h"
#include "home/plans/PlansRoutes.h"
#include "home/plans/ReadCell.h"
#include "home/plans/RestartPlanView.h"
#include "home/recommended/BookCollHeaderView.h"
#include "home/recommended/BookCollectCell.h"
#include "home/recommended/BookCollectionView.h"
#include "home/recommended/TavroRecController.h"
#include "packs/PacksRoutes.h"
#include "packs/page/BookPackCell.h"
#include "packs/page/BookPackController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/HttpClient.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/ScrollView.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

#include <QDeadlineTimer>
#include <QJsonArray>

#include <thread>

namespace {

using namespace home_test;

// Null means that the list has no load-more footer, and tests use that as a finding in its own
// right: the footer's absence shows that paging has ended or is locked.
LoadMoreFooter *footerOf(const ui::ScrollView *list)
{
    return ListAccessory::of<LoadMoreFooter>(list);
}

// Names come in the order in which the events were recorded, so last() gives the latest one.
// Nothing is cleared here, and events from earlier steps of the same test stay in the list.
QStringList eventNames()
{
    QStringList names;
    for (const Value &call : OutsideCalls::of("analytics", "event"))
        names << call["name"].text();
    return names;
}

// Rules that need no screen

class PlanRules : public EnvironmentTest
{
};

TEST_F(PlanRules, BadgesButtonsHeadingsAndColours)
{
    // One record serves all rows of the table. Both fields are set anew on each pass, so nothing
    // carries over from the row before.
    BookBagModel pack;
    // The time type picks the picture and the check-in flag picks its ending: "1" with "1" gives
    // book_sun_1. An empty flag counts as not checked in, so "2" with "" gives book_moon_0. Types
    // 3 and 5 give the same light whether checked or not.
    const std::tuple<const char *, const char *, const char *> badges[] = {
        {"1", "0", "book_sun_0"}, {"1", "1", "book_sun_1"},         {"2", "1", "book_moon_1"},
        {"2", "", "book_moon_0"}, {"3", "1", "common_other_light"}, {"5", "0", "common_other_light"}};
    for (const auto &[timeType, checked, badge] : badges) {
        pack.time_type = timeType;
        pack.is_qian = checked;
        EXPECT_EQ(ReadCell::badgeName(pack), badge) << timeType << checked;
    }

    using Buttons = QStringList;
    // Joins each title to its image name, so that one list comparison checks the buttons, their
    // pictures and their order together.
    const auto titles = [](const QString &chat, const QString &stress) {
        Buttons shown;
        for (const auto &[title, image] : PlanCollectionController::actionButtons(chat, stress))
            shown << title + ":" + image;
        return shown;
    };
    // Help is there with no conditions. A chat address adds the chat button and a stress value of
    // "1" adds restart, each independently of the other, as the third case shows with restart but
    // no chat.
    EXPECT_EQ(titles("", "0"), (Buttons{"帮助:interactive_help"}));
    EXPECT_EQ(titles("http://q", "1"), (Buttons{"帮助:interactive_help", "书友交流:interactive_chat",
                                                "重启共读:interactive_restart"}));
    EXPECT_EQ(titles("", "1"), (Buttons{"帮助:interactive_help", "重启共读:interactive_restart"}));

    // Three kinds of input: a year and month are spelled out, an empty text stands for the current
    // month, and a text that is no month leaves just the ending. The second expectation reads the
    // same Clock as the code does, so it holds in whatever month the test runs.
    EXPECT_EQ(pastbooks::monthHeading("2024-05"), "2024年05月共读");
    EXPECT_EQ(pastbooks::monthHeading(""), Clock::now().toString("yyyy年MM月") + "共读");
    EXPECT_EQ(pastbooks::monthHeading("五月"), "共读");

    // Surrounding blanks, a leading "#" or "0x" and the case of letters make no difference, but
    // exactly six hex digits must remain. Five digits, seven digits or a letter such as G give the
    // clear colour, not a partly read one.
    const std::pair<const char *, QColor> colours[] = {
        {"#3DD571", ui::rgb(0x3DD571)}, {" 0xff9f43\n", ui::rgb(0xFF9F43)}, {"#12345", theme::clear},
        {"#GG0000", theme::clear},      {"3dd571", ui::rgb(0x3DD571)},      {"#3DD5711", theme::clear}};
    for (const auto &[text, colour] : colours)
        EXPECT_EQ(BookCollHeaderView::colorWithHexString(text), colour) << text;
    EXPECT_EQ(BookCollHeaderView::categoryColor("#3DD571"), ui::rgb(0x3DD571));
    EXPECT_EQ(BookCollHeaderView::categoryColor("#FFF"), theme::clear);
    // Four categories fit in a height of 168, and the fifth adds 59. The tests of the recommended
    // books rely on the first figure for their four buttons.
    EXPECT_EQ(BookCollHeaderView::heightFor(4), 168);
    EXPECT_EQ(BookCollHeaderView::heightFor(5), 227);
    // The left edge moves in by 12.5 from one column to the next: 25, 12.5, 0.
    EXPECT_EQ(BookCollectCell::coverLeft(0), 25);
    EXPECT_EQ(BookCollectCell::coverLeft(1), 12.5);
    EXPECT_EQ(BookCollectCell::coverLeft(2), 0);
}

TEST_F(PlanRules, PlanRecordsAndReadingCounts)
{
    // With nothing saved yet, a look-up gives an empty record. An unknown id gives the same later
    // on, once records exist.
    EXPECT_TRUE(ReadPlanManager::getPlanInfoWithId("3").isEmpty());
    ReadPlanManager::savePlanInfo(
        List{Dict{{"id", "2"}, {"name", "英语"}}, Dict{{"id", "3"}, {"name", "国学"}}});
    EXPECT_EQ(Value(ReadPlanManager::getPlanInfoWithId("3"))["name"].text(), "国学");
    EXPECT_TRUE(ReadPlanManager::getPlanInfoWithId("9").isEmpty());
    // Saving a null value must not wipe the records saved before, so plan 2 can still be found
    // afterwards.
    ReadPlanManager::savePlanInfo(Value());
    EXPECT_EQ(Value(ReadPlanManager::getPlanInfoWithId("2"))["name"].text(), "英语");

    ReadModel counts;
    // Counts that were not set read as "0", so the labels that use them are not left blank.
    EXPECT_EQ(counts.dayNum(), "0");
    EXPECT_EQ(counts.bookNum(), "0");
    EXPECT_EQ(counts.planCountText(), "0");
    counts.plan_count = "3";
    EXPECT_EQ(counts.planCount().text(), "我的计划（3）");
    const ui::StyledText time = ReadModel::settingAttributedStringFont("12小时");
    EXPECT_EQ(time.baseStyle().font, ui::font(20));
    // Collects the text that the small font covers, by the start and length of each run. For
    // "12小时" that leaves "小时", while the digits keep the base font of 20.
    QString small;
    for (const ui::StyledText::Run &run : time.runs())
        if (run.style.font == ui::font(13))
            small += time.text().mid(run.start, run.length);
    EXPECT_EQ(small, "小时");
    // Digits without a unit need no second style, so there is no run at all.
    EXPECT_TRUE(ReadModel::settingAttributedStringFont("42").runs().isEmpty());
}

// The screens, on the sandbox

class PlanScreens : public SandboxTest
{
protected:
    // The order counts: the base class brings up the sandbox that gives the login reply, the
    // reader must be signed in before screens send requests, and the routes must be known before a
    // test pushes one. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addPlansRoutes(shared<Router>());
        addPacksRoutes(shared<Router>());
        addCollectionRoutes(shared<Router>());
        m_screen = showPlainScreen();
        advance(1);
    }

    // Pushes the route and gives the screen a second to settle, so its first request may already
    // be answered on return. The result is null when the route led to a screen of another class.
    template <class Screen, class Route>
    Screen *open(const Route &route)
    {
        auto *screen = dynamic_cast<Screen *>(m_screen->push(route));
        advance(1);
        return screen;
    }

    // Ids in row order, which lets a test compare the whole list before and after an action or
    // look for repeats.
    QStringList packIds(const PlanCollectionController *page) const
    {
        QStringList ids;
        for (const auto &pack : page->packList()->bookBagArray())
            ids << pack->bookBag_id;
        return ids;
    }

    // The plain screen at the bottom of the stack. Tests push from it and reach its navigation
    // controller to pop back to it.
    BaseController *m_screen = nullptr;
};

// Plan 11 has fourteen packs in the sandbox, which makes a full first page of ten and a short
// second page of four. The failed request in between must leave the page number where it was.
TEST_F(PlanScreens, PlanPageShowsItsPacksAndPagesOnWithoutSkippingAFailedPage)
{
    PlanCollectionController *page =
        open<PlanCollectionController>(route::PlanCollection{.id = "11", .name = "论语"});
    ASSERT_TRUE(page);
    ASSERT_TRUE(eventually([&] { return page->packList()->bookBagArray().size() == 10; }));
    const sandbox::Request first = lastRequest("book/packlist");
    EXPECT_EQ(first.field("page"), "1");
    EXPECT_FALSE(first.fields.contains("pb_id")); // a plan known only by its id
    EXPECT_EQ(page->title(), "论语");
    EXPECT_EQ(page->headerView()->titleLabel()->text(), "论语");
    QStringList titles;
    for (const ui::Button *button : page->headerView()->buttons())
        titles << button->title();
    EXPECT_EQ(titles, (QStringList{"帮助", "书友交流", "重启共读"}));
    // Separators stand between the buttons, so three buttons have two.
    EXPECT_EQ(page->headerView()->separators().size(), 2);
    ASSERT_TRUE(footerOf(page->packList()));

    // Yesterday's morning was checked in; its row shows the sun filled.
    const Value checked =
        query("SELECT c.pack_id FROM pack_checkins c JOIN packs p ON p.id = c.pack_id WHERE "
              "p.plan_id = '11' AND c.reader = '1'");
    // Without at least one check-in the loop below would compare nothing but "0" and could not
    // tell a working flag from a missing one.
    ASSERT_FALSE(checked.list().isEmpty());
    for (const auto &pack : page->packList()->bookBagArray()) {
        const bool isChecked = std::ranges::any_of(
            checked.list(), [&](const Value &row) { return row["pack_id"].text() == pack->bookBag_id; });
        EXPECT_EQ(pack->is_qian, isChecked ? "1" : "0") << pack->bookBag_id.toStdString();
    }

    // The second page fails: the list keeps its ten, and the next pull asks for page 2 again.
    backend().answer("book/packlist", QByteArray("broken"), 500);
    // Acts as the reader's pull at the end of the list.
    footerBeginRefresh(page->packList());
    // A failed page changes no row, so there is no new count to wait for. The end of loading is
    // the sign that the answer was dealt with.
    ASSERT_TRUE(eventually([&] { return !page->packPager().isLoading(); }));
    EXPECT_EQ(page->packList()->bookBagArray().size(), 10);
    // The broken answer stands until it is taken back, so this must come before the next pull.
    backend().restore("book/packlist");
    footerBeginRefresh(page->packList());
    ASSERT_TRUE(eventually([&] { return page->packList()->bookBagArray().size() == 14; }));
    EXPECT_EQ(lastRequest("book/packlist").field("page"), "2");
    const QStringList ids = packIds(page);
    // Fourteen rows could still include a pack twice. A set of their ids that also counts fourteen
    // rules that out.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 14);
    EXPECT_FALSE(footerOf(page->packList())); // four is less than a page
}

// A plan that has not begun has neither packs nor a book: its list says so, and no 在读 tag stands over
// an empty header.
TEST_F(PlanScreens, APlanWithoutPacksSaysSoUnderAHeaderWithoutTheReadingTag)
{
    PlanCollectionController *page =
        open<PlanCollectionController>(route::PlanCollection{.id = "1", .name = "21天共读《小王子》"});
    // The list is empty before its answer comes, too. Waiting for both the end of loading and the
    // notice keeps the checks below from passing too early.
    ASSERT_TRUE(eventually([&] { return !page->packPager().isLoading() && labelWith("暂无内容"); }));
    EXPECT_TRUE(page->packList()->bookBagArray().isEmpty());
    EXPECT_FALSE(labelWith("在读"));

    // This page goes on top of the first one, whose notice must no longer be found once it is
    // covered.
    PlanCollectionController *reading =
        open<PlanCollectionController>(route::PlanCollection{.id = "11", .name = "论语"});
    ASSERT_TRUE(eventually([&] { return reading->packList()->bookBagArray().size() == 10; }));
    EXPECT_TRUE(labelWith("在读"));
    EXPECT_FALSE(labelWith("暂无内容"));
}

TEST_F(PlanScreens, ACheckInOnThePackPageMarksItsRowAndCountsTheDay)
{
    // Starts the day count from a known 4, so that the 5 below can come only from the check-in.
    SaveInfo::synchronizeCheckInWithString("4");
    PlanCollectionController *page = open<PlanCollectionController>(route::PlanCollection{.id = "11"});
    ASSERT_TRUE(eventually([&] { return !page->packList()->bookBagArray().isEmpty(); }));
    int row = 0;
    // Looks for the first row that is not checked in. It counts on the sandbox leaving one such
    // pack on the first page.
    while (page->packList()->bookBagArray()[row]->is_qian == "1")
        ++row;
    // Shares the record with the list, so a change that the check-in makes to that row is seen
    // through this pointer without asking for the list again.
    const std::shared_ptr<BookBagModel> pack = page->packList()->bookBagArray()[row];
    page->packList()->openPack(row);
    advance(1);
    auto *packPage = dynamic_cast<BookPackController *>(ui::keyWindow().topViewController());
    ASSERT_TRUE(packPage);
    EXPECT_EQ(packPage->bagId(), pack->bookBag_id);
    // What the page runs once the sandbox has taken a check-in.
    const route::BookPack *opened = shared<Router>().lastOpened<route::BookPack>();
    ASSERT_TRUE(opened);
    // Runs the callback that the plan page put into the route, which is how the pack page reports
    // back. One call must both mark the row and raise the stored count from 4 to 5.
    opened->onCheckIn();
    EXPECT_EQ(pack->is_qian, "1");
    EXPECT_EQ(UserDefaults::get("day_num").text(), "5");
    EXPECT_TRUE(eventNames().contains("read_planCollection_historyClicked"));
}

TEST_F(PlanScreens, PastBooksLoadOnceOnTheSecondTabAndALockedHistoryHasNoFooter)
{
    PlanCollectionController *page = open<PlanCollectionController>(route::PlanCollection{.id = "11"});
    ASSERT_TRUE(eventually([&] { return !page->packList()->bookBagArray().isEmpty(); }));
    advance(1); // the busy mark fades
    // The second tab loads when it is first opened, not along with the page, so no request for
    // books may have gone out yet.
    EXPECT_TRUE(backend().requests("find/bookList").isEmpty());

    tapOn(page->sectionView()->label(1));
    ASSERT_TRUE(eventually([&] { return !page->pastBookList()->bookArray().isEmpty(); }));
    // The tabs lie side by side in one scroll view, so the second tab is one screen width along.
    // The tap must move both this offset and the marked label.
    EXPECT_EQ(page->contentScrollView()->contentOffset().x(), ui::screenWidth);
    EXPECT_EQ(page->sectionView()->selectedIndex(), 1);
    // Past books count their pages from 0, whereas the packs of a plan start at 1.
    EXPECT_EQ(lastRequest("find/bookList").field("page"), "0");
    const QList<MonthGroup> &groups = page->pastBookList()->bookArray();
    // An empty month in monthHeading stands for the current one, so the newest group carries this
    // month's heading.
    EXPECT_EQ(groups[0].mouth, pastbooks::monthHeading(""));
    EXPECT_EQ(groups[0].books[0].book_title, "论语");
    EXPECT_EQ(page->pastBookList()->sd_name(), "论语百日共读书单");
    EXPECT_FALSE(page->isUnlocked());
    EXPECT_FALSE(footerOf(page->pastBookList()));
    // The rows never show the term that the server sends.
    const QList<BookwCell *> rows = shown<BookwCell>();
    // Guards the loop below, which would pass without checking anything if no row were on show.
    ASSERT_FALSE(rows.isEmpty());
    for (const BookwCell *row : rows)
        EXPECT_TRUE(row->periodLabel()->text().isEmpty());

    // Back to the first page and over again: no second load.
    tapOn(page->sectionView()->label(0));
    // Comes back by moving the scroll view instead of tapping the label, so the rule of a single
    // load is tested for both ways to the tab.
    page->contentScrollView()->setContentOffset({ui::screenWidth, 0});
    // Gives an unwanted second request time to go out before the requests are counted.
    advance(1);
    EXPECT_EQ(backend().requests("find/bookList").size(), 1);
}

TEST_F(PlanScreens, PastBooksOfAnUnlockedReaderPageOnAndAnEmptyPageSaysSo)
{
    // Set before the page opens, so that the very first reply already describes an unlocked
    // reader.
    query("UPDATE readers SET is_unlock = 1 WHERE id = 1");
    PlanCollectionController *page = open<PlanCollectionController>(route::PlanCollection{.id = "11"});
    page->selectTab(1);
    // The count is of month groups, not books: pages 0, 1 and 2 bring the total to 2, 4 and 5, and
    // a fourth request brings nothing more.
    ASSERT_TRUE(eventually([&] { return page->pastBookList()->bookArray().size() == 2; }));
    ASSERT_TRUE(footerOf(page->pastBookList()));
    footerBeginRefresh(page->pastBookList());
    ASSERT_TRUE(eventually([&] { return page->pastBookList()->bookArray().size() == 4; }));
    EXPECT_EQ(lastRequest("find/bookList").field("page"), "1");
    footerBeginRefresh(page->pastBookList());
    ASSERT_TRUE(eventually([&] { return page->pastBookList()->bookArray().size() == 5; }));
    footerBeginRefresh(page->pastBookList());
    // The last page adds no group, so the test waits for the fourth request and then for the end
    // of loading instead of for a new count.
    ASSERT_TRUE(eventually([&] { return backend().requests("find/bookList").size() == 4; }));
    ASSERT_TRUE(eventually([&] { return !page->bookPager().isLoading(); }));
    EXPECT_FALSE(page->bookPager().hasMore());
    ASSERT_TRUE(footerOf(page->pastBookList())); // in its no-more-data state
    // A pull on a footer that has reached its end must send nothing, so the number of requests
    // stays at four.
    footerBeginRefresh(page->pastBookList());
    advance(1);
    EXPECT_EQ(backend().requests("find/bookList").size(), 4);
}

TEST_F(PlanScreens, RestartReplacesThePacksEndsThePagingAndTheCardLeadsHome)
{
    PlanCollectionController *page = open<PlanCollectionController>(route::PlanCollection{.id = "11"});
    // Restart is the third button, so the test waits for all three before it uses index 2.
    ASSERT_TRUE(eventually([&] { return page->headerView()->buttons().size() == 3; }));
    advance(1); // the busy mark fades
    // Makes sure that there are check-ins to remove. Otherwise the empty result after the restart
    // would prove nothing.
    ASSERT_FALSE(query("SELECT * FROM pack_checkins WHERE reader = '1'").list().isEmpty());

    // Each notice is written down as its name joined to its object's text, in the order of
    // posting. The second one thus reads "EventRootTabBar0": the name, then the object 0.
    QStringList posted;
    for (const char *name : {notice::restartPlan, notice::EventRootTabBar})
        NotificationCenter::observe(name, {this, [&posted, name](const Notification &notification) {
                                               posted << name + notification.object.text();
                                           }});
    ui::Button *restart = page->headerView()->buttons()[2];
    tapOn(restart);
    // The tap disables the button at once, which keeps a second restart from being sent while the
    // first is under way. It can be used again once the answer has been dealt with.
    EXPECT_FALSE(restart->isEnabled());
    ASSERT_TRUE(eventually([] { return !shown<RestartPlanView>().isEmpty(); }));
    advance(1);
    EXPECT_TRUE(restart->isEnabled());
    // Looks in the server's own tables, so the check does not rest on what the page shows. It is
    // narrowed to this plan and this reader.
    EXPECT_TRUE(
        query("SELECT c.* FROM pack_checkins c JOIN packs p ON p.id = c.pack_id WHERE p.plan_id = '11' AND "
              "c.reader = '1'")
            .list()
            .isEmpty());
    EXPECT_EQ(page->packList()->bookBagArray().size(), 10);
    for (const auto &pack : page->packList()->bookBagArray())
        EXPECT_EQ(pack->is_qian, "0");
    // The plan still has fourteen packs on the server, but after a restart the ten in the reply
    // are all that is listed, and there is no footer to pull.
    EXPECT_FALSE(footerOf(page->packList()));
    EXPECT_FALSE(page->packPager().hasMore());
    EXPECT_EQ(page->headerView()->buttons().size(), 3); // not built again

    // The dimmed area takes the tap and does nothing; "去首页" posts and closes.
    QPointer<RestartPlanView> modal = shown<RestartPlanView>().first();
    // A real mouse event at a window position, because the dimmed area is hit by place and not
    // through a button. The point lies near the corner, outside the card.
    QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    advance(1);
    EXPECT_TRUE(modal && !modal->isLeaving());
    EXPECT_TRUE(posted.isEmpty());
    tapOn(modal->goHomeButton());
    EXPECT_EQ(posted, (QStringList{"restartPlan", "EventRootTabBar0"}));
    advance(1);
    // Objects given to deleteLater go when their deferred deletion is delivered. Sending those
    // events here makes the guarded pointer tell whether the card has really been deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(modal);

    // The close mark only closes.
    posted.clear();
    // The card can be shown without a restart. The list of notices was emptied first, so whatever
    // it holds at the end came from the close mark.
    modal = RestartPlanView::show();
    advance(1);
    tapOn(modal->closeButton());
    advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(modal);
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(PlanScreens, AFailedRestartLeavesThePageAsItWas)
{
    PlanCollectionController *page = open<PlanCollectionController>(route::PlanCollection{.id = "11"});
    ASSERT_TRUE(eventually([&] { return page->headerView()->buttons().size() == 3; }));
    advance(1); // the busy mark fades
    const QStringList before = packIds(page);
    // The request itself succeeds, and the refusal is in the reply's code "0". The page must treat
    // that as a failure too.
    backend().answer("planuser/plan_resume", QByteArray(R"({"code":"0","msg":"重启失败"})"));
    ui::Button *restart = page->headerView()->buttons()[2];
    tapOn(restart);
    // The tap has disabled the button, so its coming back marks the end of the request even though
    // no card appears.
    ASSERT_TRUE(eventually([&] { return restart->isEnabled(); }));
    advance(1);
    EXPECT_TRUE(shown<RestartPlanView>().isEmpty());
    // The same ids in the same order, and a footer that is still there: a refused restart neither
    // replaces the packs nor ends the paging.
    EXPECT_EQ(packIds(page), before);
    EXPECT_TRUE(footerOf(page->packList()));
}

TEST_F(PlanScreens, PlanListPagesRefreshesWithoutDuplicatesAndShowsItsEmptyState)
{
    // Twelve plans a page so that the list pages on; the sandbox's two close it.
    backend().transform("plan/planlist", [](QJsonObject reply) {
        QJsonArray plans = reply["data"].toArray();
        const QJsonObject model = plans.first().toObject();
        // Fills a reply up to ten plans with copies of the first one. Each copy gets an id made of
        // 9 and its position, so three real plans are followed by 93 to 99.
        for (int i = plans.size(); i < 10; ++i) {
            QJsonObject plan = model;
            plan["id"] = QString("9%1").arg(i);
            plans.append(plan);
        }
        reply["data"] = plans;
        return reply;
    });
    PlanlistController *list = open<PlanlistController>(route::PlanList{});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "共读计划列表");
    ASSERT_TRUE(eventually([&] { return list->tableView()->dataArray().size() == 10; }));
    ASSERT_TRUE(footerOf(list->tableView()));
    EXPECT_TRUE(list->tableView()->nullLab()->isHidden());
    footerBeginRefresh(list->tableView());
    ASSERT_TRUE(eventually([&] { return list->tableView()->dataArray().size() == 20; }));

    // A failed pull-down keeps both pages, and the next page is the third, not the second again.
    backend().answer("plan/planlist", QByteArray("broken"), 500);
    headerBeginRefresh(list->tableView());
    // The rows do not change on a failure, so the end of loading is what shows that the broken
    // answer has arrived.
    ASSERT_TRUE(eventually([&] { return !list->pager().isLoading(); }));
    EXPECT_EQ(list->tableView()->dataArray().size(), 20);
    backend().restore("plan/planlist");
    backend().answer("plan/planlist", QByteArray(R"({"code":"1","data":[]})"));
    footerBeginRefresh(list->tableView());
    ASSERT_TRUE(eventually([&] { return !footerOf(list->tableView()); }));
    // Two pages were in before the failed pull-down. Had that pull reset the page number when it
    // was sent, this request would have asked for page 2 or page 1.
    EXPECT_EQ(lastRequest("plan/planlist").field("page"), "3");
    EXPECT_EQ(list->tableView()->dataArray().size(), 20);

    // A pull-down that succeeds with nothing shows the empty state.
    headerBeginRefresh(list->tableView());
    // The canned empty reply still stands. Coming as the answer to a pull-down it replaces all
    // twenty rows, whereas as a next page it left them in place.
    ASSERT_TRUE(eventually([&] { return list->tableView()->dataArray().isEmpty(); }));
    EXPECT_FALSE(list->tableView()->nullLab()->isHidden());
    EXPECT_FALSE(list->tableView()->nullImgView()->isHidden());
    EXPECT_EQ(list->tableView()->nullLab()->text(), "您已参加完所有计划");
}

// An empty next page says there is no more while the list shows, and nothing over the screen that shows
// once it has gone, even while the list is off the window but not yet deleted.
TEST_F(PlanScreens, PlanListSaysNoMoreOnlyWhileItShows)
{
    // Opens a list with a full first page and makes every later answer an empty page. It begins
    // with a restore because the second use would otherwise meet the empty answer that the first
    // one left behind.
    const auto openFullPage = [&] {
        backend().restore("plan/planlist");
        backend().transform("plan/planlist", [](QJsonObject reply) {
            QJsonArray plans = reply["data"].toArray();
            const QJsonObject model = plans.first().toObject();
            for (int i = plans.size(); i < 10; ++i) {
                QJsonObject plan = model;
                plan["id"] = QString("9%1").arg(i);
                plans.append(plan);
            }
            reply["data"] = plans;
            return reply;
        });
        PlanlistController *list = open<PlanlistController>(route::PlanList{});
        EXPECT_TRUE(eventually([&] { return list->tableView()->dataArray().size() == 10; }));
        // The answers may be swapped only now that the first page is in. Done earlier, the list
        // would open empty, with no next page to pull.
        backend().restore("plan/planlist");
        backend().answer("plan/planlist", QByteArray(R"({"code":"1","data":[]})"));
        return list;
    };

    PlanlistController *shownList = openFullPage();
    footerBeginRefresh(shownList->tableView());
    ASSERT_TRUE(eventually([&] { return !shownList->pager().isLoading(); }));
    EXPECT_TRUE(eventually([&] { return labelWith("没有更多数据"); }));
    // The message must have faded before the second part, whose last check would otherwise find
    // this one.
    advance(2);
    ASSERT_TRUE(eventually([&] { return !labelWith("没有更多数据"); }));
    m_screen->navigationController()->popToRootViewController(false);
    advance(1);

    // A guarded pointer, because the screen is popped while the test still needs to know whether
    // it exists.
    const QPointer<PlanlistController> list = openFullPage();
    // Holds the next reply back, so that the screen can be popped while its request is still out.
    backend().stall("plan/planlist");
    footerBeginRefresh(list->tableView());
    // The request must have reached the server before the pop. If not, there would be no late
    // answer to test.
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    m_screen->navigationController()->popToRootViewController(false);
    backend().release();
    // The answer comes before deferred deletions run, so the list is still there, off the window.
    QDeadlineTimer deadline(30'000);
    // Runs events by hand in short waits until the client has no request left, for thirty seconds
    // at most.
    while (!shared<HttpClient>().isIdle() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    ASSERT_TRUE(shared<HttpClient>().isIdle());
    ASSERT_TRUE(list) << "the list went before its answer came";
    // Confirms that the late answer was for page 2, the empty page that would bring up the message
    // if the list were still showing.
    EXPECT_EQ(lastRequest("plan/planlist").field("page"), "2");
    EXPECT_FALSE(labelWith("没有更多数据")) << "no message over the screen that shows now";
}

// A first page that does not come says so, rather than leave a blank list; the pull that brings it clears it.
TEST_F(PlanScreens, PlanListAndRecommendedBooksSayWhenTheirFirstPageFailed)
{
    // The failure must be in place before the screen opens, since opening sends the first request.
    backend().answer("plan/planlist", QByteArray("broken"), 500);
    PlanlistController *list = open<PlanlistController>(route::PlanList{});
    ASSERT_TRUE(eventually([&] { return labelWith("共读计划没有加载出来，下拉重试"); }));
    EXPECT_TRUE(list->tableView()->nullLab()->isHidden()) << "not the empty state";
    backend().restore("plan/planlist");
    headerBeginRefresh(list->tableView());
    ASSERT_TRUE(eventually([&] { return list->tableView()->dataArray().size() == 3; }));
    EXPECT_FALSE(labelWith("共读计划没有加载出来，下拉重试"));

    backend().answer("rec/bookData", QByteArray("broken"), 500);
    open<TavroRecController>(route::RecommendedBooks{});
    ASSERT_TRUE(eventually([&] { return labelWith("推荐的书没有加载出来，请稍后再试"); }));
}

TEST_F(PlanScreens, PlanListOpensAPlansIntroductionAndCountsItsKind)
{
    PlanlistController *list = open<PlanlistController>(route::PlanList{});
    // Three plans are what the sandbox has by itself, with no transform to fill the page.
    ASSERT_TRUE(eventually([&] { return list->tableView()->dataArray().size() == 3; }));
    EXPECT_FALSE(footerOf(list->tableView())); // fewer than ten
    for (const PlanListModel &plan : list->tableView()->dataArray()) {
        // Opens every plan in turn. The last route and the last event are read inside the loop, so
        // both belong to the plan just opened.
        list->openPlan(plan);
        const auto *web = shared<Router>().lastOpened<route::WebPage>();
        ASSERT_TRUE(web);
        // The parameter is joined on with "&", so plan_info_url has to carry a query part already.
        EXPECT_EQ(web->url, plan.plan_info_url + "&os=ios");
        EXPECT_EQ(web->planID, plan.plan_id);
        // Type "1" counts as one kind and every other value as the second.
        EXPECT_EQ(eventNames().last(), plan.plan_type == "1" ? "Home_TavroPlan" : "Home_PersonPlan");
    }
}

TEST_F(PlanScreens, RecommendedBooksKeepTheirCategoriesAndDropALateReply)
{
    TavroRecController *books = open<TavroRecController>(route::RecommendedBooks{});
    ASSERT_TRUE(books);
    BookCollectionView *grid = books->collectionView();
    ASSERT_TRUE(eventually([&] { return grid->bookArr().size() == 9; }));
    // The first load names no category. The id goes along only after a category has been picked.
    EXPECT_FALSE(lastRequest("rec/bookData").fields.contains("id"));
    EXPECT_EQ(grid->header()->buttons().size(), 4);
    EXPECT_EQ(grid->header()->height(), 168);
    // A copy for later: replies for a single category must leave the row of categories as the
    // first load gave it.
    const List categories = grid->category();

    // Two picks in a row: the first category's reply is held until the second's has gone out, and dropped.
    auto secondServed = std::make_shared<std::atomic<bool>>(false);
    // The transform waits on one thread while the test goes on tapping on another, so the flags
    // are atomic. They are shared so that they last as long as the transform that uses them.
    auto firstServed = std::make_shared<std::atomic<bool>>(false);
    backend().transform("rec/bookData", [secondServed, firstServed](QJsonObject reply) {
        // The transform is given the reply but not the request, so it tells the two categories
        // apart by their first book.
        const QString first = reply["data"].toObject()["rec_book"].toArray().first()["book_title"].toString();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        if (first == "红楼梦") {
            // The wait ends after five seconds in any case, so a second request that does not come
            // makes the test fail instead of hanging the server.
            while (!*secondServed && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            *firstServed = true;
        } else if (first == "论语") {
            *secondServed = true;
        }
        return reply;
    });
    tapOn(grid->header()->buttons()[0]);
    // The opening load was the first request, so this pick makes two. The second tap waits for it,
    // which fixes the order in which the requests go out.
    ASSERT_TRUE(eventually([&] { return backend().requests("rec/bookData").size() == 2; }));
    tapOn(grid->header()->buttons()[2]);
    ASSERT_TRUE(eventually([&] { return backend().requests("rec/bookData").size() == 3; }));
    ASSERT_TRUE(eventually([&] { return grid->bookArr().size() == 5; }));
    // Long enough after the held reply has gone out for it to arrive, were it not dropped.
    ASSERT_TRUE(eventually([&] { return firstServed->load(); }));
    QElapsedTimer since;
    since.start();
    // Half a second by the real clock. A sound result cannot be waited for here, because a dropped
    // reply changes nothing that could be seen.
    ASSERT_TRUE(eventually([&] { return since.elapsed() > 500 && !books->pager().isLoading(); }));
    QStringList titles;
    for (const Value &book : grid->bookArr())
        titles << book["book_title"].text();
    EXPECT_EQ(titles, (QStringList{"论语", "孟子", "庄子", "道德经", "传习录"}));
    // The third button stands for category 3, and its list starts again from page 1.
    EXPECT_EQ(lastRequest("rec/bookData").field("id"), "3");
    EXPECT_EQ(lastRequest("rec/bookData").field("page"), "1");
    EXPECT_EQ(grid->category(), categories);

    // The category already picked asks for nothing; an empty page ends the list.
    tapOn(grid->header()->buttons()[2]);
    // Allows time for a request that should not go out, before the count is checked to be still
    // three.
    advance(1);
    EXPECT_EQ(backend().requests("rec/bookData").size(), 3);
    ASSERT_TRUE(footerOf(grid));
    footerBeginRefresh(grid);
    ASSERT_TRUE(eventually([&] { return !footerOf(grid); }));
    EXPECT_EQ(lastRequest("rec/bookData").field("page"), "2");

    // A book opens its page with the user's id.
    grid->openBook(1);
    const auto *web = shared<Router>().lastOpened<route::WebPage>();
    ASSERT_TRUE(web);
    // The address is the book's own, unchanged, and the wish for the user's id travels in a
    // separate flag of the route.
    EXPECT_TRUE(web->addUserID);
    EXPECT_EQ(web->url, grid->bookArr()[1]["href"].text());
}

TEST_F(PlanScreens, PastBooksScreenIsLockedUntilTheUnlockAndShowsTheBookReadNow)
{
    BookListController *screen = open<BookListController>(route::PastBooks{.id = "11"});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "往期共读");
    ASSERT_TRUE(eventually([&] { return !screen->datas().isEmpty(); }));
    EXPECT_FALSE(screen->tableView()->isHidden());
    EXPECT_EQ(lastRequest("find/bookList").field("page"), "0");
    ASSERT_TRUE(screen->firstModel());
    EXPECT_EQ(screen->firstModel()->book_title, "论语");
    ASSERT_TRUE(eventually([] { return labelWith("论语百日共读简介") != nullptr; }));
    EXPECT_TRUE(labelWith("一百天，一天一章，和书友一起把《论语》读成家常话。"));
    EXPECT_TRUE(buttonWith("解锁更多"));
    EXPECT_FALSE(footerOf(screen->tableView()));

    // A fling of the table leaves the pager's dot alone.
    screen->bookScroll()->setContentOffset({ui::screenWidth, 0});
    // The dot follows the end of a scroll, which the test signals by hand. One screen width along
    // is page 1, counted from 0.
    screen->bookScroll()->didEndScrolling.notify();
    EXPECT_EQ(screen->pageCtrl()->currentPage(), 1);
    screen->tableView()->didEndScrolling.notify();
    EXPECT_EQ(screen->pageCtrl()->currentPage(), 1);

    // Unlocked: the footer gives way to load-more, which asks for the next page.
    query("UPDATE readers SET is_unlock = 1 WHERE id = 1");
    // The server's record is changed first and the notice tells the screen. The next two checks
    // have no wait, so the change from unlock button to load-more must happen while the notice is
    // being delivered.
    NotificationCenter::post(notice::UnlockNotification);
    EXPECT_FALSE(buttonWith("解锁更多"));
    ASSERT_TRUE(footerOf(screen->tableView()));
    footerBeginRefresh(screen->tableView());
    ASSERT_TRUE(eventually([&] { return screen->datas().size() == 4; }));
    EXPECT_EQ(lastRequest("find/bookList").field("page"), "1");
}

TEST_F(PlanScreens, AnUnlockAfterAFailedFirstPageOfPastBooksAsksForItAgain)
{
    backend().answer("find/bookList", QByteArray("broken"), 500);
    backend().answer("plan/info", QByteArray("broken"), 500);
    BookListController *screen = open<BookListController>(route::PastBooks{.id = "11"});
    // The table shows itself even after a failure. Waiting for that and for the end of loading
    // makes sure the failed answer has been handled.
    ASSERT_TRUE(eventually([&] { return !screen->tableView()->isHidden() && !screen->pager().isLoading(); }));
    EXPECT_FALSE(footerOf(screen->tableView()));
    EXPECT_FALSE(buttonWith("解锁更多"));
    EXPECT_TRUE(labelWith("往期共读没有加载出来，请返回重试"));
    // Without the plan's information its section takes no room: no heading "简介" over nothing.
    EXPECT_EQ(screen->tableView()->rectForSection(0).height(), 0);
    EXPECT_FALSE(labelWith("简介"));

    backend().restore("find/bookList");
    query("UPDATE readers SET is_unlock = 1 WHERE id = 1");
    NotificationCenter::post(notice::UnlockNotification);
    // The unlock brings load-more to a list that is still empty, and that gives the reader a way
    // to ask again.
    ASSERT_TRUE(footerOf(screen->tableView()));
    footerBeginRefresh(screen->tableView());
    ASSERT_TRUE(eventually([&] { return screen->datas().size() == 2; }));
    // The failed request did not count as a page, so the pull asks for page 0 and not for page 1.
    EXPECT_EQ(lastRequest("find/bookList").field("page"), "0");
    EXPECT_TRUE(screen->firstModel());
    EXPECT_FALSE(labelWith("往期共读没有加载出来，请返回重试"));
}

TEST_F(PlanScreens, PastBooksOfAStoppedPlanShowNoCurrentBookAndAFailedPageIsAskedAgain)
{
    query("UPDATE readers SET is_unlock = 1 WHERE id = 1");
    // A status of '2' stops the plan, which then has no book being read now.
    query("UPDATE plans SET status = '2' WHERE id = '11'");
    BookListController *screen = open<BookListController>(route::PastBooks{.id = "11", .title = "论语书单"});
    EXPECT_EQ(screen->title(), "论语书单");
    ASSERT_TRUE(eventually([&] { return screen->datas().size() == 2; }));
    EXPECT_FALSE(screen->firstModel());
    // The current book's row shrinks to nothing instead of being taken out, so the months further
    // down keep their section numbers.
    EXPECT_EQ(screen->tableView()->rectForRow({1, 0}).height(), 0);

    backend().answer("find/bookList", QByteArray("broken"), 500);
    footerBeginRefresh(screen->tableView());
    // The failed page leaves two groups in place, so the test waits for the loading to end and not
    // for a count.
    ASSERT_TRUE(eventually([&] { return !screen->pager().isLoading(); }));
    backend().restore("find/bookList");
    footerBeginRefresh(screen->tableView());
    ASSERT_TRUE(eventually([&] { return screen->datas().size() == 4; }));
    EXPECT_EQ(lastRequest("find/bookList").field("page"), "1");

    // A month row opens its book's pack collection, which a past book has too.
    screen->selectRow({3, 0});
    // The months begin at section 3, so {3, 0} is the first book of datas()[0] and {4, 0} the
    // first book of datas()[1].
    const auto *collection = shared<Router>().lastOpened<route::BookCollection>();
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->id, screen->datas()[0].books[0].pb_id);
    // Copied before the next screen opens, so that the comparison does not depend on the list
    // staying as it is.
    const ReadHistoryModel past = screen->datas()[1].books[0];
    screen->selectRow({4, 0});
    auto *pastBook = dynamic_cast<BookCollectionController *>(ui::keyWindow().topViewController());
    ASSERT_TRUE(pastBook);
    ASSERT_TRUE(eventually([&] { return !pastBook->dataSource().isEmpty(); }));
    EXPECT_EQ(pastBook->response()["book_data"]["author"].text(), past.author);
    // Each pack must name the chosen book, which shows that the collection is that of the past
    // book and not of the current one.
    for (const auto &pack : pastBook->dataSource())
        EXPECT_EQ(pack->pb_id, past.pb_id);
}

} // namespace
