/*
 * Exercises search from its plain rules up to whole journeys: highlighting, book lines, recent
 * books, history and tag layout are tested as functions, then SessionSearchController and
 * SearchController run against the sandbox backend. A typical test sets the field, starts a search
 * through the fixture's helper, waits for rows or page counters to change and reads the last
 * request. Replies can be stalled, broken or cut, and that has to be undone before a retry can
 * succeed. The page counters differ: bookPage() counts the pages loaded, while booklistPage() is
 * the page to ask for next.
 */
#include "foundation/widgets/lists/Refresh.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PagedTabs.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TagCloud.h"
#include "platform/ui/TextField.h"
#include "services/network/NetWorkTools.h"
#include "writing/WritingScreens.h"
#include "writing/search/GroupSearchTableView.h"
#include "writing/search/MoreDataController.h"
#include "writing/search/ResultTableView.h"
#include "writing/search/SearchController.h"
#include "writing/search/SearchLogCell.h"
#include "writing/search/SearchRoutes.h"
#include "writing/search/SearchRules.h"
#include "writing/search/SearchScrollView.h"
#include "writing/search/SessionSearchController.h"

namespace {

using namespace writing_test;

// Joins the runs drawn in the match colour, in the order of the text. The result tells which
// characters are lit but not where they stand, so a key of 着活 against 好好活着 gives 活着.
QString litCharacters(const ui::StyledText &text)
{
    QString lit;
    for (const ui::StyledText::Run &run : text.runs())
        if (run.style.color == theme::matchGreen)
            lit += text.text().mid(run.start, run.length);
    return lit;
}

// The key is a set of characters rather than a phrase: order and adjacency do not matter, case
// does. A plain e does not light the accented é of Café, because the letter and its mark are
// compared as one unit.
TEST(SearchRules, EveryCharacterOfTheKeyLightsUpWhereverItStands)
{
    struct Case {
        QString title, key, lit;
    };
    const Case cases[] = {
        {"活着", "活着", "活着"},
        {"好好活着", "着活", "活着"},
        {"活着为了讲述", "活", "活"},
        {"红楼梦", "活着", ""},
        {"", "活着", ""},
        // A letter with its combining mark is one character, and so is an emoji.
        {"Cafe\u0301 👍🏽", "e\u0301👍🏽", "e\u0301👍🏽"},
        {"Cafe\u0301", "e", ""},
        {"ABC", "abc", ""},
    };
    for (const Case &each : cases) {
        const ui::StyledText text = search::highlightedTitle(each.title, each.key);
        // Highlighting may change style alone; the text has to come back as it went in, also when
        // it is empty or nothing matches.
        EXPECT_EQ(text.text(), each.title);
        EXPECT_EQ(litCharacters(text), each.lit) << each.title.toStdString();
    }
}

// Parts are joined with a dot and missing ones are left out together with their separator. The
// author is the exception: an empty or absent list gives 无, so a book with just a score of 8 reads
// 无 · 8分.
TEST(SearchRules, APublicBookSaysItsFirstAuthorDateAndScore)
{
    EXPECT_EQ(search::bookDescription(Dict{{"author", List{"余华", "某人"}},
                                           {"pubdate", "2012-8"},
                                           {"rating", Dict{{"average", "9.4"}}}}),
              "余华 · 2012-8 · 9.4分");
    EXPECT_EQ(
        search::bookDescription(Dict{{"author", List{}}, {"pubdate", ""}, {"rating", Dict{{"average", ""}}}}),
        "无");
    EXPECT_EQ(search::bookDescription(Dict{{"rating", Dict{{"average", "8"}}}}), "无 · 8分");
}

TEST(SearchRules, RecentBooksKeepTheirPlaceAndOnlyTheFourNewest)
{
    const auto book = [](const QString &isbn) { return Value(Dict{{"isbn13", isbn}, {"title", isbn}}); };
    List books;
    // New books go to the front, so adding 1, 2, 3, 4 leaves 4, 3, 2, 1.
    for (const char *isbn : {"1", "2", "3", "4"})
        books = search::withRecentBook(books, book(isbn));
    const auto isbns = [](const List &list) {
        QStringList texts;
        for (const Value &each : list)
            texts << each["isbn13"].text();
        return texts;
    };
    EXPECT_EQ(isbns(books), (QStringList{"4", "3", "2", "1"}));
    // A book already in the list is not moved to the front: 2 stays third. A new one, 5, goes
    // first and pushes the oldest, 1, out.
    EXPECT_EQ(isbns(search::withRecentBook(books, book("2"))), (QStringList{"4", "3", "2", "1"}));
    EXPECT_EQ(isbns(search::withRecentBook(books, book("5"))), (QStringList{"5", "4", "3", "2"}));
}

// Unlike a recent book, a repeated keyword moves to the front: the second Read passes read. The
// leading space makes " Read" an entry of its own, so three entries remain, and forty numbers
// bring the list to 43.
TEST(SearchRules, TheHistoryComparesExactlyAndHasNoLimit)
{
    QStringList history;
    for (const char *keyword : {"Read", "read", "Read", " Read"})
        history = search::withKeyword(history, keyword);
    EXPECT_EQ(history, (QStringList{" Read", "Read", "read"}));
    for (int i = 0; i < 40; ++i)
        history = search::withKeyword(history, QString::number(i));
    EXPECT_EQ(history.size(), 43);
}

TEST(TagCloudLayout, RowsFillFromTheLeftAndStartAgainAtTheMargin)
{
    // The first row keeps 14 points between buttons, later rows 10; a button never outgrows the width.
    const QList<ui::Rect> frames = ui::TagCloud::layout({100, 100, 100, 100, 400}, 375);
    ASSERT_EQ(frames.size(), 5);
    EXPECT_EQ(frames[0], ui::Rect(14, 0, 100, 30));
    EXPECT_EQ(frames[1], ui::Rect(128, 0, 100, 30));
    EXPECT_EQ(frames[2], ui::Rect(242, 0, 100, 30));
    // The third button ends at 342, so a fourth would start at 356 and end at 456, beyond the
    // width of 375. It opens a row at 40, which is the height of 30 plus a gap of 10.
    EXPECT_EQ(frames[3], ui::Rect(14, 40, 100, 30));
    // The width of 400 is cut to 347, which is 375 less a margin of 14 on both sides.
    EXPECT_EQ(frames[4], ui::Rect(14, 80, 347, 30));
    EXPECT_TRUE(ui::TagCloud::layout({}, 375).isEmpty());
}

class SearchTest : public WritingScreenTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the search routes are then added to the shared router,
        // so that open() can resolve route::Search and route::SessionSearch.
        WritingScreenTest::SetUp();
        addSearchRoutes(shared<Router>());
    }

    // Calls the search action directly, as setting the text does not start a search by itself.
    // Tests rely on that difference when they change the field while older results still show.
    template <class Screen>
    static void search(Screen *screen, const QString &text)
    {
        screen->searchBar()->setText(text);
        screen->searchAction();
    }

    // Looks at direct children of the screen and at visible ones, so a spinner deeper in the tree,
    // or one that exists but is hidden, does not count.
    static bool spins(const ui::View *screen)
    {
        for (const QWidget *child : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<const ui::Spinner *>(child) && child->isVisible())
                return true;
        return false;
    }

    static QStringList titles(const List &rows)
    {
        QStringList texts;
        for (const Value &row : rows)
            texts << row["mu_title"].text();
        return texts;
    }
};

TEST_F(SearchTest, TheCircleSearchFindsPublicBooksWithAnIsbnAndPassesWholePagesOn)
{
    auto *screen = open<SessionSearchController>(route::SessionSearch{});
    // The hot words arrive from a request, so the tap on the first one has to wait for them.
    ASSERT_TRUE(eventually([&] { return screen->hotwordArr().size() == 7; }));
    EXPECT_EQ(screen->labelView()->words().first(), "活着");
    screen->tapHotWord(0);
    ASSERT_TRUE(eventually([&] { return screen->bookData().size() == 20; }));
    EXPECT_TRUE(screen->showsResults());
    const sandbox::Request first = backend().requests("/v2/book/search").last();
    EXPECT_EQ(first.address, "127.0.0.3");
    EXPECT_EQ(first.field("q"), "活着");
    EXPECT_EQ(first.field("start"), "0");
    EXPECT_EQ(first.field("count"), "20");
    EXPECT_TRUE(labelWith("余华 · 2012-8 · 9.4分"));
    ASSERT_TRUE(eventually([&] { return !backend().requests("/m/book/save").isEmpty(); }));
    // The page of 20 is passed on to the backend as JSON text in one field, hence the parse before
    // counting.
    EXPECT_EQ(Value::fromJson(lastRequest("book/save").field("douban_data").toUtf8())->list().size(), 20);

    // The second page holds two books without an ISBN-13: they are not rows, but go to the backend.
    backend().forgetRequests();
    footerBeginRefresh(screen->pager()->bookView());
    ASSERT_TRUE(eventually([&] { return screen->bookPage() == 2; }));
    // The offset is counted in books, not pages: one loaded page of 20 makes the next one start at
    // 20.
    EXPECT_EQ(backend().requests("/v2/book/search").last().field("start"), "20");
    // The second page brings three books. One has an ISBN-13 and becomes row 21, while the request
    // below carries the three of them.
    EXPECT_EQ(screen->bookData().size(), 21);
    // The requests were forgotten before paging, so this waits for the save of the second page and
    // cannot be satisfied by the first.
    ASSERT_TRUE(eventually([&] { return !backend().requests("/m/book/save").isEmpty(); }));
    EXPECT_EQ(Value::fromJson(lastRequest("book/save").field("douban_data").toUtf8())->list().size(), 3);
}

// Each key is a search of its own while the service answers late: only the last one's books show.
TEST_F(SearchTest, RepliesOfAnEarlierKeywordAreDroppedWhenTheyComeLate)
{
    auto *screen = open<SessionSearchController>(route::SessionSearch{});
    backend().stall("/v2/book/search");
    for (const char *keys : {"红", "红楼", "红楼梦"})
        search(screen, keys);
    // The three requests must be held at the same time before the release. If one were answered
    // earlier, its reply would not be late and the test would prove nothing.
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 3; }));
    backend().release();
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 0 && screen->bookPage() == 1; }));
    // Gives a superseded reply time to arrive and spoil the list before the rows are compared.
    advance(1);
    EXPECT_EQ(titles(screen->bookData()), QStringList{"红楼梦"});
    EXPECT_EQ(screen->pager()->searchKey(), "红楼梦");
    // A dropped reply must not leave the spinner turning either.
    EXPECT_FALSE(spins(screen));

    auto *keyword = open<SearchController>(route::Search{.type = 0});
    backend().stall("search/data");
    search(keyword, "读");
    search(keyword, "诗");
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 2; }));
    backend().release();
    ASSERT_TRUE(eventually([&] { return keyword->resultView()->count(ResultTableView::Groups) > 0; }));
    advance(1);
    // The wait above guarantees at least one group, so this loop cannot pass by having nothing to
    // check.
    for (const Value &group : keyword->resultView()->groupList())
        EXPECT_TRUE(group["group_name"].text().contains("诗")) << group["group_name"].text().toStdString();
    EXPECT_EQ(keyword->resultView()->searchKey(), "诗");
}

TEST_F(SearchTest, TabsFetchOnceAFailureStopsTheSpinnerAndMorePagesKeepTheShownKeyword)
{
    auto *screen = open<SessionSearchController>(route::SessionSearch{});
    search(screen, "书单");
    ASSERT_TRUE(eventually([&] { return screen->bookPage() == 1; }));
    EXPECT_TRUE(screen->pager()->showsEmpty(SearchScrollView::Books));

    backend().answer("search/data", QByteArray("broken"), 500);
    screen->pager()->pages()->selectPage(SearchScrollView::BookLists, false);
    ASSERT_TRUE(eventually([&] { return !backend().requests("/m/search/data").isEmpty(); }));
    advance(1);
    EXPECT_FALSE(spins(screen));
    // A failed first page leaves the counter at 1, so the same page is asked for next time.
    EXPECT_EQ(screen->booklistPage(), 1);
    backend().restore("search/data");

    // The field changes without a search: the tab still empty asks with the field's text, the next
    // page with the keyword whose rows show.
    screen->searchBar()->setText("书");
    // Moving to another tab and back makes the list, still empty after its failure, ask again;
    // setting the field did not.
    screen->pager()->pages()->selectPage(SearchScrollView::Plans, false);
    screen->pager()->pages()->selectPage(SearchScrollView::BookLists, false);
    ASSERT_TRUE(eventually([&] { return screen->booklistData().size() == 10; }));
    EXPECT_EQ(lastRequest("search/data").field("keyword"), "书");
    EXPECT_TRUE(footerOf(screen->pager()->booklistView()));
    footerBeginRefresh(screen->pager()->booklistView());
    ASSERT_TRUE(eventually([&] { return screen->booklistPage() == 3; }));
    EXPECT_EQ(lastRequest("search/data").field("keyword"), "书单");
    EXPECT_EQ(lastRequest("search/data").field("page"), "2");
    // Ten rows from the first page and two from the second; the counter stands at 3 by then.
    EXPECT_EQ(screen->booklistData().size(), 12);

    screen->pager()->pages()->selectPage(SearchScrollView::Others, false);
    // The tab of other results asks without a type, which tells its request from those of the
    // lists and plans.
    ASSERT_TRUE(eventually([&] { return lastRequest("search/data").field("type").isEmpty(); }));
    advance(1);
    // The count is taken once the tab has its answer. Going away and back must leave it unchanged,
    // because a tab that has loaded is not fetched again.
    const int asked = int(backend().requests("/m/search/data").size());
    screen->pager()->pages()->selectPage(SearchScrollView::BookLists, false);
    screen->pager()->pages()->selectPage(SearchScrollView::Others, false);
    advance(1);
    EXPECT_EQ(backend().requests("/m/search/data").size(), asked);
}

TEST_F(SearchTest, AnOpenedBookIsRememberedAndClearingTheFieldShowsItAgain)
{
    auto *screen = open<SessionSearchController>(route::SessionSearch{});
    search(screen, "活着");
    ASSERT_TRUE(eventually([&] { return screen->bookData().size() == 20; }));
    screen->pager()->selectBook(2);
    advance(1);
    const route::BookDetail *detail = shared<Router>().lastOpened<route::BookDetail>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->isbn13, "9787544291187");
    const Value json = *Value::fromJson(detail->bookJson.toUtf8());
    EXPECT_EQ(json["title"].text(), "活着为了讲述");
    // mu_title is a field of the result rows that titles() reads; it must not travel in the JSON
    // handed to the detail page.
    EXPECT_TRUE(json["mu_title"].isNull());
    screen->navigationController()->popViewController(false);
    advance(1);
    // Opening the same book a second time must not add a second entry.
    screen->pager()->selectBook(2);
    advance(1);
    EXPECT_EQ(search::recentBooksStored().size(), 1);

    // An emptied field acts as a reset: results hide, the start table returns and the page counter
    // goes back to 0. The log then shows the remembered book without the screen being reopened.
    screen->searchBar()->setText("");
    advance(1);
    EXPECT_FALSE(screen->showsResults());
    EXPECT_FALSE(screen->startTable()->isHidden());
    EXPECT_EQ(screen->bookPage(), 0);
    ASSERT_EQ(screen->logCell()->books().size(), 1);
    EXPECT_EQ(screen->logCell()->books()[0]["title"].text(), "活着为了讲述");
}

TEST_F(SearchTest, InPickerModeABookGoesToTheCallbackAsTheBackendKeepsIt)
{
    // Declared before the screen because the callback writes to it by reference.
    Value picked;
    auto *screen = open<SessionSearchController>(
        route::SessionSearch{.type = 0, .onPickBook = {this, [&](const Value &book) { picked = book; }}});
    search(screen, "活着");
    ASSERT_TRUE(eventually([&] { return screen->bookData().size() == 20; }));
    screen->pager()->selectBook(0);
    // Picking a row first asks the backend with the ISBN and the book's public data, so the
    // callback runs later and the test has to wait for it.
    ASSERT_TRUE(eventually([&] { return picked.isDict(); }));
    EXPECT_EQ(picked["title"].text(), "活着");
    EXPECT_EQ(lastRequest("book/info").field("isbn13"), "9787506365437");
    EXPECT_FALSE(lastRequest("book/info").field("douban_data").isEmpty());
}

TEST_F(SearchTest, TheKeywordSearchKeepsItsHistoryBeforeTheAnswerAndShowsMoreOfAKind)
{
    // Clears what is stored under the key, so that the comparison below sees this test's keywords
    // alone.
    UserDefaults::remove("kHistorySearch");
    auto *screen = open<SearchController>(route::Search{.type = 0});
    backend().answer("search/data", QByteArray("broken"), 500);
    search(screen, "读");
    ASSERT_TRUE(eventually([&] { return !spins(screen); }));
    // The search failed, yet the keyword is kept: it is stored without waiting for a good answer.
    EXPECT_EQ(search::historyStored(), QStringList{"读"});
    backend().restore("search/data");

    search(screen, "读");
    // The mixed page shows three groups with a footer for more, while the list behind that footer
    // holds 16, loaded as 10 and then 6.
    ASSERT_TRUE(eventually([&] { return screen->resultView()->count(ResultTableView::Groups) == 3; }));
    EXPECT_TRUE(screen->showsResults());
    EXPECT_TRUE(screen->resultView()->hasMoreFooter(ResultTableView::Groups));
    EXPECT_FALSE(screen->resultView()->hasMoreFooter(ResultTableView::Users));
    EXPECT_TRUE(labelWith("查看更多相关群组"));
    screen->resultView()->openMore(ResultTableView::Groups);
    advance(1);
    // The cast gives null when another controller is on top, which the next assertion turns into a
    // clear failure.
    auto *more = dynamic_cast<MoreDataController *>(screen->navigationController()->topViewController());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->title(), "更多");
    ASSERT_TRUE(eventually([&] { return more->groupView()->datas().size() == 10; }));
    ASSERT_TRUE(footerOf(more->groupView()));
    footerBeginRefresh(more->groupView());
    ASSERT_TRUE(eventually([&] { return more->groupView()->datas().size() == 16; }));
    EXPECT_EQ(lastRequest("search/data").field("page"), "2");
    EXPECT_EQ(lastRequest("search/data").field("type"), "group");
    EXPECT_EQ(lastRequest("search/data").field("keyword"), "读");

    screen->searchBar()->setText("");
    advance(1);
    EXPECT_FALSE(screen->showsResults());
    EXPECT_TRUE(screen->resultView()->isEmpty());

    auto *users = open<SearchController>(route::Search{.type = 2});
    // The user search shows the keyword entered in the mixed search, so both types share one
    // history. The second search for 读 added no duplicate.
    EXPECT_EQ(users->historyList(), QStringList{"读"});
    users->clearAction();
    EXPECT_TRUE(search::historyStored().isEmpty());
    EXPECT_EQ(UserDefaults::get("kHistorySearch").list().size(), 0);
}

// The arrow of "查看更多相关群组" is as tall as every other row's, however tall the place it is drawn in.
TEST_F(SearchTest, TheMoreFootersArrowIsDrawnAtItsOwnSize)
{
    auto *screen = open<SearchController>(route::Search{.type = 0});
    search(screen, "读");
    ASSERT_TRUE(eventually([&] { return screen->resultView()->hasMoreFooter(ResultTableView::Groups); }));
    advance(1);
    // The picture's natural height in points is the limit that the drawn arrow is measured against
    // below.
    const double pictureHeight = ui::imageSize("mine_detail").height();
    int arrows = 0;
    for (ui::ImageView *arrow : viewsOf<ui::ImageView>(screen->resultView())) {
        if (arrow->shownImageName() != "mine_detail" || !arrow->isVisibleTo(screen))
            continue;
        ++arrows;
        const QImage drawn = arrow->grab().toImage();
        // The corner pixel is taken as the background; a pixel counts as drawn when its grey value
        // differs from it by more than 24.
        const int ground = qGray(drawn.pixel(0, 0));
        // Starting values for an empty picture: with nothing drawn, top stays at the height and
        // bottom at -1, so the inked height comes out negative and the check for more than 0
        // fails.
        int top = drawn.height();
        int bottom = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (std::abs(qGray(drawn.pixel(x, y)) - ground) > 24) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // The grabbed image is in device pixels and the picture's size in points. At a ratio of 2,
        // 40 inked rows make a height of 20.
        const double inkedHeight = (bottom - top + 1) / drawn.devicePixelRatio();
        EXPECT_GT(inkedHeight, 0);
        EXPECT_LE(inkedHeight, pictureHeight) << "in a place " << arrow->height() << " points tall";
    }
    // Without this the test would pass when no arrow was found at all.
    EXPECT_GE(arrows, 1);
}

TEST_F(SearchTest, GroupModePagesWithTheShownKeywordAndAFailedPageIsAskedForAgain)
{
    auto *screen = open<SearchController>(route::Search{.type = 1});
    search(screen, "读");
    ASSERT_TRUE(eventually([&] { return screen->groupView()->datas().size() == 10; }));
    ASSERT_TRUE(footerOf(screen->groupView()));
    // Changes the field without searching, so the paging below must go on with 读, whose rows are
    // showing.
    screen->searchBar()->setText("读书");

    backend().answer("search/data", QByteArray("broken"), 500);
    footerBeginRefresh(screen->groupView());
    // Waits until the pager is idle, so that the next pull is not made while the failed request is
    // still running.
    ASSERT_TRUE(eventually([&] { return !screen->pager().isLoading(); }));
    backend().restore("search/data");
    footerBeginRefresh(screen->groupView());
    // Page 2 is asked for again and adds 6 rows to the 10. Had the failure moved the counter on,
    // page 3 would have been requested.
    ASSERT_TRUE(eventually([&] { return screen->groupView()->datas().size() == 16; }));
    EXPECT_EQ(lastRequest("search/data").field("page"), "2");
    EXPECT_EQ(lastRequest("search/data").field("keyword"), "读");

    // A new keyword starts again at its first page.
    search(screen, "诗");
    ASSERT_TRUE(eventually([&] { return screen->groupView()->datas().size() == 3; }));
    EXPECT_EQ(lastRequest("search/data").field("page"), "1");
}

TEST_F(SearchTest, AScreenOfOneKindAsksForThatKindOnlyAndShowsNoEmptyPage)
{
    auto *lists = open<SessionSearchController>(route::SessionSearch{.type = 1});
    search(lists, "书单");
    ASSERT_TRUE(eventually([&] { return lists->booklistData().size() == 10; }));
    EXPECT_TRUE(backend().requests("/v2/book/search").isEmpty());
    EXPECT_FALSE(lists->pager()->toolBar());
    search(lists, "没有这样的书单");
    // An empty answer is still a loaded page, so the counter moves on to 2; that separates it from
    // a failure, which leaves it at 1.
    ASSERT_TRUE(eventually([&] { return lists->booklistPage() == 2; }));
    EXPECT_TRUE(lists->booklistData().isEmpty());
    // The screen of all kinds shows an empty page when a search finds nothing; a screen of one
    // kind does not.
    EXPECT_FALSE(lists->pager()->showsEmpty(SearchScrollView::BookLists));
}

TEST_F(SearchTest, TheBackendTakesKeywordsAsTextAndAPlanOpensOnlyAWebAddress)
{
    Value found;
    // In SQL, % and _ are LIKE wildcards and the third keyword closes a quoted string. Taken as
    // plain text they match no group name; read as SQL they could match many.
    for (const char *keyword : {"%", "_", "' OR 1=1 --"}) {
        // Back to null in each round; otherwise the wait would be satisfied by the reply to the
        // previous keyword.
        found = Value();
        NetWorkTools::postRequest("search/data", {{"keyword", keyword}, {"type", "group"}, {"page", 1}},
                                  {this, [&](const Value &reply) { found = reply; }});
        ASSERT_TRUE(eventually([&] { return !found.isNull(); }));
        EXPECT_TRUE(found["data"]["group"].list().isEmpty()) << keyword;
    }

    auto *screen = open<SessionSearchController>(route::SessionSearch{});
    search(screen, "共读");
    screen->pager()->pages()->selectPage(SearchScrollView::Plans, false);
    ASSERT_TRUE(eventually([&] { return !screen->planData().isEmpty(); }));
    const int before = int(screen->navigationController()->viewControllers().size());
    // Works on a copy of the plans, changes the address of the first one and hands the list back
    // to the pager. The second plan keeps its own address and serves as the counterpart.
    List plans = screen->planData();
    Dict unsafe = plans[0].dict();
    unsafe["plan_info_url"] = "javascript:alert(1)";
    plans[0] = unsafe;
    screen->pager()->setPlanArr(plans);
    screen->pager()->selectPlan(0);
    advance(1);
    // Selecting the changed plan must push nothing, since its address is a script and not a web
    // page.
    EXPECT_EQ(screen->navigationController()->viewControllers().size(), before);
    screen->pager()->selectPlan(1);
    advance(1);
    ASSERT_TRUE(shared<Router>().lastOpened<route::WebPage>());
    EXPECT_TRUE(shared<Router>().lastOpened<route::WebPage>()->url.startsWith("http://127.0.0.1"));
    EXPECT_TRUE(shared<Router>().lastOpened<route::WebPage>()->addUserID);
}

// A follow made from a profile opened by a search is counted under the list that found the user.
TEST_F(SearchTest, AUserRowOpensTheProfileWithTheEventOfItsList)
{
    const Value user = Dict{{"user_id", "2"}, {"name", "周一苇"}};
    auto *all = open<SearchController>(route::Search{.type = 0});
    all->resultView()->setData(Dict{{"user", List{user}}});
    // The single user answers to row 1 of its section, not to row 0.
    all->resultView()->selectRow({ResultTableView::Users, 1});
    advance(1);
    ASSERT_TRUE(shared<Router>().lastOpened<route::OtherUser>());
    EXPECT_EQ(shared<Router>().lastOpened<route::OtherUser>()->id, "2");
    EXPECT_EQ(shared<Router>().lastOpened<route::OtherUser>()->userEvent, "Session_search_follow");

    auto *users = open<SearchController>(route::Search{.type = 2});
    // The first row has an empty user_id, so selecting it must leave the stack as it is; the
    // second one opens the profile.
    users->groupView()->setDatas({Dict{{"user_id", ""}}, user});
    users->groupView()->reloadData();
    const auto stack = users->navigationController()->viewControllers().size();
    users->groupView()->selectRow(0);
    advance(1);
    EXPECT_EQ(users->navigationController()->viewControllers().size(), stack);
    users->groupView()->selectRow(1);
    advance(1);
    ASSERT_TRUE(shared<Router>().lastOpened<route::OtherUser>());
    // The same user opened from the user search carries another event than from the mixed results
    // above.
    EXPECT_EQ(shared<Router>().lastOpened<route::OtherUser>()->userEvent, "Session_SearchUser_follow");
}

} // namespace

namespace {

// A first page of results that does not come says so on its list, and a tap there asks again with the
// keyword shown; the answer takes the text away.
TEST_F(SearchTest, AFailedFirstPageOfResultsSaysSoAndATapAsksAgain)
{
    // The failure text is the table's footer view, recognised by its object name; a paging footer
    // or no footer at all does not count.
    const auto failed = [](ui::TableView *table) {
        return table->tableFooterView() && table->tableFooterView()->objectName() == "list_failure";
    };
    // Waits for the failure text, brings the service back and taps the text. The restore must come
    // before the tap, or the retry would fail as well. An ASSERT in here leaves just this lambda,
    // not the test.
    const auto retry = [&](ui::TableView *table, const std::function<bool()> &loaded) {
        ASSERT_TRUE(eventually([&] { return failed(table); }));
        backend().restore();
        advance(3); // The transport's message goes.
        tapOn(table->tableFooterView());
        ASSERT_TRUE(eventually(loaded));
        EXPECT_FALSE(failed(table));
    };

    auto *circle = open<SessionSearchController>(route::SessionSearch{});
    backend().cut("/*");
    search(circle, "活着");
    retry(circle->pager()->bookView(), [&] { return circle->bookPage() == 1; });
    // The retry has lifted the cut, so it is made again before the next tab is selected for its
    // first load.
    backend().cut("/*");
    circle->pager()->pages()->selectPage(SearchScrollView::Others, false);
    retry(circle->pager()->resultView(), [&] { return !circle->pager()->resultView()->isEmpty(); });
    // The retry has to ask with the keyword of the search, not with an empty one.
    EXPECT_EQ(lastRequest("search/data").field("keyword"), "活着");
    circle->cancelAction();
    advance(1);

    auto *keyword = open<SearchController>(route::Search{});
    backend().cut("search/data");
    search(keyword, "读");
    retry(keyword->resultView(), [&] { return !keyword->resultView()->isEmpty(); });
    keyword->cancelAction();
    advance(1);

    auto *groups = open<SearchController>(route::Search{.type = 1});
    backend().cut("search/data");
    search(groups, "读");
    // Group mode has a table of its own, so the failure text and the tap are checked there too;
    // success is a full first page of 10.
    retry(groups->groupView(), [&] { return groups->groupView()->datas().size() == 10; });
}

} // namespace
