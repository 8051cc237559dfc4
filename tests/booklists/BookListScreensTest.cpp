/*
 * Drives the book page, the list page, the list picker, the reader's own lists and the list form
 * against a sandbox backend. A test pushes a route, acts by taps or by the controller's own
 * methods, waits for the answer with eventually(), and then compares the screen with the request
 * that went out and the rows in the database. Replies come later than the call that asks for them,
 * so state that depends on one is read after a wait. A path's reply can be replaced or its
 * connection cut, and stays so until it is restored. The tests share a login as reader 1 and one
 * root screen.
 */
#include "booklists/BookListsRoutes.h"
#include "booklists/book/BookDetailActionView.h"
#include "booklists/book/BookDetailController.h"
#include "booklists/book/BookDetailHeadView.h"
#include "booklists/book/BookDetailListCell.h"
#include "booklists/book/BookRatingView.h"
#include "booklists/list/ShuDanDetailCollectionCell.h"
#include "booklists/list/ShuDanDetailController.h"
#include "booklists/list/ShuDanHeaderView.h"
#include "booklists/mine/CreateShuDanController.h"
#include "booklists/mine/CustomToolBar.h"
#include "booklists/mine/JoinMineShuDanController.h"
#include "booklists/mine/MineShuDanController.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/lists/FoldTableViewController.h"
#include "home/HomeScreens.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <cmath>

namespace {

using namespace home_test;

// Fixture that logs the reader in, registers the book list routes and shows the root screen the
// tests push from. Its helpers open screens, send bare requests and read the database.
class BookListScreens : public SandboxTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the next line already needs its backend. The routes must be
        // registered before a test pushes one. A failed login is a fatal failure here, so the test
        // body does not run.
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addBookListsRoutes(shared<Router>());
        m_screen = showPlainScreen();
        advance(1);
    }

    // Pushes from the root screen, also when another page is open, and lets a second pass so that
    // the transition is over. The result is null if the route leads to a screen of another class,
    // which is why callers assert it first.
    template <class Screen, class Route>
    Screen *open(const Route &route)
    {
        auto *screen = dynamic_cast<Screen *>(m_screen->push(route));
        advance(1);
        return screen;
    }

    // Finds a screen that was opened by another screen and not by open(). It gives null when the
    // topmost one has a different class.
    template <class Screen>
    Screen *top()
    {
        return dynamic_cast<Screen *>(ui::keyWindow().topViewController());
    }

    // The reply's code of a request sent as the reader.
    QString codeOf(const QString &path, const Dict &parameters)
    {
        // An empty code stands for "no reply yet", so the wait ends with the first reply that
        // carries one. If none comes, the check fails with the path as its message and the code
        // stays empty.
        QString code;
        NetWorkTools::postRequestCode(path, parameters,
                                      {this, [&](const Value &reply) { code = reply["code"].text(); }});
        EXPECT_TRUE(eventually([&] { return !code.isEmpty(); })) << path.toStdString();
        return code;
    }

    // Meant for queries that select one column: it takes the first entry of the first row, and an
    // empty string when there is no row.
    QString firstValue(const QString &sql, const QVariantList &values = {})
    {
        const Value rows = query(sql, values);
        return rows.list().isEmpty() ? QString() : rows.list().first().dict().first().text();
    }

    // Reads any single number, not only a count(*). No row gives 0 too, because an empty string
    // converts to 0.
    int count(const QString &sql, const QVariantList &values = {}) { return firstValue(sql, values).toInt(); }

    // Set anew in SetUp() for each test; the root that open() pushes from.
    BaseController *m_screen = nullptr;
};

// Must show: a book's page with its score, the reader's stars and status, its lists; marking and rating
// it last, and move the public score.
TEST_F(BookListScreens, ABookIsMarkedAndRatedAndStaysSoWhenOpenedAgain)
{
    auto *page = open<BookDetailController>(route::BookDetail{.id = "102"});
    ASSERT_TRUE(page);
    // The header and the tabs are waited for together, since the checks below read both.
    ASSERT_TRUE(eventually([&] { return page->headView() && !page->tabTitles().isEmpty(); }));
    EXPECT_EQ(lastRequest("book/info").field("wish_book_id"), "102");
    EXPECT_FALSE(lastRequest("book/info").fields.contains("isbn13"));
    BookDetailHeadView *head = page->headView();
    EXPECT_EQ(head->book_model(), page->bookModel()); // one record
    EXPECT_EQ(head->scoreLab()->text(), "   豆瓣：8.6");
    EXPECT_EQ(head->statu(), 0);
    EXPECT_EQ(head->readBtn()->title(), "想读");
    EXPECT_EQ(page->tabTitles(), QStringList{"书单"});
    ASSERT_TRUE(labelWith("夏天的书单"));
    EXPECT_TRUE(labelWith("周末读诗"));
    // The route held only an id, yet the keyword is the book's title: the lists are searched for
    // with what the book's record brought.
    const sandbox::Request search = lastRequest("search/data");
    EXPECT_EQ(search.field("keyword"), "人间词话");
    EXPECT_EQ(search.field("page"), "1");

    tapOn(head->readBtn(), QPoint(30, 20)); // the main part, not the arrow end
    ASSERT_TRUE(eventually([&] { return head->statu() == 1; }));
    // Marking names the kind of list, not a list: type 1 is want to read, and no list id is sent
    // with it.
    const sandbox::Request marked = lastRequest("booklist/add");
    EXPECT_EQ(marked.field("type"), "1");
    EXPECT_FALSE(marked.fields.contains("book_list_id"));
    // The title reads the same for status 0 and 1, so it cannot show the change; statu() and the
    // record's read_status do.
    EXPECT_EQ(head->readBtn()->title(), "想读");
    EXPECT_EQ(page->bookModel()->read_status, "1");

    // The arrow end opens the sheet; a rating there reaches the header's stars and status.
    head->openStatusSheet();
    advance(1);
    // value(0) gives null when no sheet is shown, so the next line fails cleanly in place of
    // reading past an empty list.
    auto *sheet = shown<BookDetailActionView>().value(0);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->wantReadBtn()->isSelected());
    EXPECT_EQ(sheet->model(), page->bookModel());
    // Stars are numbered from 0, so star 3 is the fourth and gives a score of 4.
    tapOn(sheet->ratingView()->star(3));
    EXPECT_EQ(sheet->ratingView()->score(), 4); // lit before the answer
    // Rating also marks the book as read: the status goes from 1 to 2 without a tap on the status
    // button.
    ASSERT_TRUE(eventually([&] { return head->statu() == 2; }));
    EXPECT_EQ(lastRequest("book/score").field("score"), "4");
    EXPECT_EQ(head->ratingView()->score(), 4);
    EXPECT_EQ(head->readBtn()->title(), "已读");
    EXPECT_TRUE(sheet->wantReadBtn()->isSelected()); // the sheet's buttons stay
    EXPECT_EQ(page->bookModel()->user_score, "4");

    // A rating of another book changes nothing here.
    NotificationCenter::post(notice::BookratingNitification,
                             {.userInfo = Dict{{"book_id", "101"}, {"score", 1}}});
    EXPECT_EQ(head->ratingView()->score(), 4);

    // A second page for the same book has to fetch its record again, so the status and stars here
    // come from what was stored. The public score works out as (34.4 + 8) ÷ 5 = 8.48, shown as
    // 8.5.
    auto *again = open<BookDetailController>(route::BookDetail{.id = "102"});
    ASSERT_TRUE(eventually([&] { return again->headView() != nullptr; }));
    EXPECT_EQ(again->headView()->statu(), 2);
    EXPECT_EQ(again->headView()->ratingView()->score(), 4);
    // (8.6 × 4 + 4 stars × 2) ÷ 5
    EXPECT_EQ(again->headView()->scoreLab()->text(), "   豆瓣：8.5");
    EXPECT_EQ(firstValue("SELECT status FROM reader_books WHERE reader = 1 AND book_id = 102"), "2");
}

// Fault mended: a list that the reader collects shows collected, and its button sends nothing.
TEST_F(BookListScreens, ACollectedListShowsCollectedAndOnlyAnotherOneIsCollected)
{
    auto *page = open<BookDetailController>(route::BookDetail{.id = "105"});
    ASSERT_TRUE(eventually([&] { return page->hasPlans(); }));
    EXPECT_TRUE(page->isCollected("1"));
    EXPECT_FALSE(page->isCollected("7"));
    // Brings the second row to the bottom edge, so that both list rows are on screen before their
    // cells are fetched and tapped.
    page->tableView()->scrollToRow({1, 1}, Qt::AlignBottom);
    advance(1);
    for (int row : {0, 1}) {
        auto *cell = dynamic_cast<BookDetailListCell *>(page->tableView()->cellAt({1, row}));
        ASSERT_TRUE(cell);
        // Row 0 is list 1, which the reader already collects; row 1 is list 7. Both buttons are
        // tapped, and only the second may send a request.
        EXPECT_EQ(cell->addButton()->isSelected(), row == 0);
        tapOn(cell->addButton());
    }
    ASSERT_TRUE(eventually([&] { return page->isCollected("7"); }));
    ASSERT_EQ(backend().requests("booklist/fav").size(), 1);
    EXPECT_EQ(backend().requests("booklist/fav").first().field("book_list_id"), "7");
    EXPECT_EQ(count("SELECT count(*) FROM list_favs WHERE list_id = 7 AND reader = 1"), 1);
    // The request toggles, as the list page's collect() shows further down. Had the tap on the
    // collected list sent one, this row would be gone.
    EXPECT_EQ(count("SELECT count(*) FROM list_favs WHERE list_id = 1 AND reader = 1"), 1);
}

TEST_F(BookListScreens, TheBookPagesTabsLeadToListsAndPlansAndItsLeadReading)
{
    auto *page = open<BookDetailController>(route::BookDetail{.id = "103"});
    ASSERT_TRUE(eventually([&] { return page->hasPlans(); }));
    EXPECT_EQ(page->tabTitles(), (QStringList{"书单", "共读"}));
    // The lead reading row exists for every book here and is given no height when there is nothing
    // to read, so the lists and plans stay in section 1.
    EXPECT_EQ(page->tableView()->rectForRow({0, 0}).height(), 0); // no lead reading
    // Both tabs share section 1: choosing the second one puts plans where the lists were.
    page->selectTab(1);
    EXPECT_EQ(page->tableView()->rectForRow({1, 0}).height(), 113); // a plan row
    page->tableView()->scrollToRow({1, 0});
    advance(1);
    ASSERT_TRUE(page->tabBarView());
    const ui::View *line = viewOf<ui::View>(page->tabBarView(), "book_tab_line");
    ASSERT_TRUE(line);
    // The first tab is 75 wide, so the second starts at 75, and the line stands 12.5 inside it.
    EXPECT_EQ(line->left(), 75 + 12.5); // under the second tab
    tapOn(page->tableView()->cellAt({1, 0}));
    const route::WebPage *plan = shared<Router>().lastOpened<route::WebPage>();
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->url.endsWith("/share/plan?id=16")); // the paid plan sorts first
    EXPECT_TRUE(plan->addUserID);

    // Book 201 has a lead reading, so the same row that had no height above is now 44 high and
    // opens a page.
    auto *lead = open<BookDetailController>(route::BookDetail{.id = "201"});
    ASSERT_TRUE(eventually([&] { return lead->hasPlans(); }));
    EXPECT_EQ(lead->tableView()->rectForRow({0, 0}).height(), 44);
    tapOn(lead->tableView()->cellAt({0, 0}));
    const route::WebPage *reading = shared<Router>().lastOpened<route::WebPage>();
    ASSERT_TRUE(reading);
    EXPECT_TRUE(reading->url.endsWith("/reading/booklist?plan=11"));
    EXPECT_TRUE(reading->addUserID);
}

TEST_F(BookListScreens, BookPageAsksByIdOrByIsbnAndMakesABookFromTheOutsideRecord)
{
    // An id wins and the isbn is then left out. Without an id the isbn is sent, and the outside
    // record goes along only if there is one.
    EXPECT_EQ(BookDetailController::infoParameters({.id = "9", .isbn13 = "9787020002207"}),
              (Dict{{"wish_book_id", "9"}}));
    EXPECT_EQ(BookDetailController::infoParameters({.isbn13 = "9787020002207", .bookJson = "{}"}),
              (Dict{{"isbn13", "9787020002207"}, {"douban_data", "{}"}}));
    EXPECT_EQ(BookDetailController::infoParameters({.isbn13 = "9787020002207"}),
              (Dict{{"isbn13", "9787020002207"}}));

    // The outside record goes out as it came, and its text is stored as it is.
    const QString record =
        R"({"title":"红楼梦'); DROP TABLE books; --","author":["曹雪芹"],"image":"","rating":{"average":"9.6"},"summary":""})";
    auto *page = open<BookDetailController>(route::BookDetail{.isbn13 = "9787020002207", .bookJson = record});
    ASSERT_TRUE(eventually([&] { return page->headView() != nullptr; }));
    EXPECT_EQ(lastRequest("book/info").field("douban_data"), record);
    EXPECT_EQ(page->bookModel()->title, "红楼梦'); DROP TABLE books; --");
    // The outside record has an empty summary, and the page gets this stock sentence in its place.
    EXPECT_EQ(page->bookModel()->intro, "此书暂无简介");
    // The quote and the SQL words in the title must come back letter for letter, which shows that
    // the title was stored as a value and not read as part of the statement.
    EXPECT_EQ(firstValue("SELECT title FROM books WHERE isbn13 = '9787020002207'"),
              "红楼梦'); DROP TABLE books; --");
    // Code "0" is a refusal. The first isbn has 11 digits in place of 13, the second has text
    // after its 13 digits.
    EXPECT_EQ(codeOf("book/info", {{"isbn13", "97870200022"}}), "0");
    EXPECT_EQ(codeOf("book/info", {{"isbn13", "9787020002207 OR 1=1"}}), "0");
}

// As the owner: the add tile, the edit sheet, marking and removing two books, then the list itself.
TEST_F(BookListScreens, TheOwnerRemovesBooksOnTheServersWordAndThenTheList)
{
    QStringList deleted;
    auto *page = open<ShuDanDetailController>(
        route::ShuDanDetail{.id = "3", .onDelete = {this, [&](const QString &id) { deleted << id; }}});
    ASSERT_TRUE(eventually([&] { return page->isFilled(); }));
    QStringList ids;
    // The add tile is written as "+". It stands first, so in the taps below tile 1 is the first
    // book and tile 3 the third.
    for (const BookModel &tile : page->dataSource())
        ids << (tile.showBook ? "+" : tile.book_id);
    EXPECT_EQ(ids, (QStringList{"+", "201", "203", "102"}));
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "GuideController"); // first visit as the owner
    page->collect();
    EXPECT_TRUE(backend().requests("booklist/fav").isEmpty()); // the owner's tap sends nothing

    page->chooseEditOption("删除图书");
    ASSERT_TRUE(page->isDeleting());
    // With no marks this must send nothing; the wait for exactly one request further down would
    // fail if it did.
    page->deleteMarkedBooks(); // nothing marked: nothing sent
    page->tapTile(0);          // the add tile takes no tap now
    page->tapTile(1);
    page->tapTile(3);
    // The first attempt is refused, to show that tiles leave the page only after the server has
    // agreed.
    backend().answer("booklist/bookDel", QByteArray(R"({"code":"0","msg":"稍后再试"})"));
    page->deleteMarkedBooks();
    ASSERT_TRUE(eventually([&] { return backend().requests("booklist/bookDel").size() == 1; }));
    // A refusal changes nothing that could be waited for, so a fixed second lets the reply arrive
    // before the tiles are checked.
    advance(1);
    EXPECT_EQ(page->dataSource().size(), 4); // refused: the marks stay
    EXPECT_TRUE(page->dataSource()[1].selected);
    backend().restore("booklist/bookDel");
    // Nothing is tapped again: the marks that outlived the refusal are sent as they are, so tiles
    // 1 and 3 become "201,102" in one request.
    page->deleteMarkedBooks();
    ASSERT_TRUE(eventually([&] { return page->dataSource().size() == 2; }));
    EXPECT_EQ(lastRequest("booklist/bookDel").field("wish_book_id"), "201,102");
    EXPECT_EQ(lastRequest("booklist/bookDel").field("type"), "10");
    // What is left is the add tile and the one unmarked book, and the page has left deleting mode
    // by itself.
    EXPECT_EQ(page->dataSource()[1].book_id, "203");
    EXPECT_FALSE(page->isDeleting());
    EXPECT_EQ(count("SELECT count(*) FROM list_books WHERE list_id = 3"), 1);

    // The add tile's search hands back a book, which goes in after the add tile.
    page->tapTile(0);
    const route::SessionSearch *search = shared<Router>().lastOpened<route::SessionSearch>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->type, 0);
    // Calls the callback that the route carried, in the place of a reader picking a book on the
    // search screen.
    search->onPickBook(Dict{{"id", "104"}, {"title", "平凡的世界"}, {"cover", ""}});
    ASSERT_TRUE(eventually([&] { return page->dataSource().size() == 3; }));
    EXPECT_EQ(page->dataSource()[1].title, "平凡的世界");
    EXPECT_EQ(lastRequest("booklist/add").field("book_list_id"), "3");

    page->chooseEditOption("删除书单");
    advance(1);
    // Choosing the option only asks; the request goes out after this button. The route's onDelete
    // then gets the list's id, which is how an opener learns that the list is gone.
    tapOn(buttonWith("确认删除"));
    ASSERT_TRUE(eventually([&] { return deleted == QStringList{"3"}; }));
    EXPECT_EQ(count("SELECT count(*) FROM book_lists WHERE id = 3"), 0);
}

// The server keeps a book once in a want-to-read list, so adding one that is there shows no second tile.
TEST_F(BookListScreens, ABookAddedAgainToMyWantToReadListShowsOnce)
{
    // List 1011 is the reader's want-to-read list. It starts with two tiles, the add tile and book
    // 101.
    auto *page = open<ShuDanDetailController>(route::ShuDanDetail{.id = "1011"});
    ASSERT_TRUE(eventually([&] { return page->isFilled(); }));
    ASSERT_EQ(page->dataSource().size(), 2);
    EXPECT_EQ(page->dataSource()[1].book_id, "101");

    page->addPickedBook(Dict{{"id", "101"}, {"title", "活着"}, {"cover", ""}});
    // No new tile will appear, so there is none to wait for: the test waits for the request and
    // then gives the reply a second to arrive.
    ASSERT_TRUE(eventually([&] { return backend().requests("booklist/add").size() == 1; }));
    advance(1);
    EXPECT_EQ(page->dataSource().size(), 2);
    EXPECT_EQ(count("SELECT count(*) FROM list_books WHERE list_id = 1011 AND book_id = 101"), 1);

    page->addPickedBook(Dict{{"id", "102"}, {"title", "人间词话"}, {"cover", ""}});
    ASSERT_TRUE(eventually([&] { return page->dataSource().size() == 3; }));
    // A book that is new to the list goes in right after the add tile, ahead of book 101.
    EXPECT_EQ(page->dataSource()[1].book_id, "102");
    EXPECT_EQ(lastRequest("booklist/add").field("type"), "1");
}

// Fault mended: a page that was never filled reports nothing as it goes; a filled one reports the
// collected state each time it goes out of view.
TEST_F(BookListScreens, AnotherReadersListIsCollectedAndReportedOnlyOnceFilled)
{
    QList<bool> reports;
    backend().answer("booklist/info", QByteArray(R"({"code":"0","msg":"书单不存在"})"));
    auto *empty = open<ShuDanDetailController>(
        route::ShuDanDetail{.id = "1", .onDisappear = {this, [&](bool collected) { reports << collected; }}});
    // The page will not be filled this time, so the wait is for the request itself.
    ASSERT_TRUE(eventually([&] { return !backend().requests("booklist/info").isEmpty(); }));
    advance(1);
    empty->pop();
    advance(1);
    EXPECT_TRUE(reports.isEmpty());
    // Without this the next page of the same list would be refused as well.
    backend().restore("booklist/info");

    auto *page = open<ShuDanDetailController>(
        route::ShuDanDetail{.id = "1", .onDisappear = {this, [&](bool collected) { reports << collected; }}});
    ASSERT_TRUE(eventually([&] { return page->isFilled(); }));
    EXPECT_FALSE(page->dataSource().first().showBook); // not the reader's list: no add tile
    // Either there is no right item or it is hidden; both mean that the edit entry is out of reach
    // on another reader's list.
    EXPECT_FALSE(page->navigationBar().rightItem() && page->navigationBar().rightItem()->isVisible());
    EXPECT_EQ(page->shuDanModel().fav_count, "11");
    // The reader already collects list 1, so the first call takes it off and the count falls from
    // 11 to 10. The second call puts it back.
    page->collect();
    ASSERT_TRUE(eventually([&] { return page->shuDanModel().is_fav == "0"; }));
    EXPECT_EQ(page->shuDanModel().fav_count, "10");
    EXPECT_EQ(count("SELECT count(*) FROM list_favs WHERE list_id = 1 AND reader = 1"), 0);
    page->collect();
    ASSERT_TRUE(eventually([&] { return page->shuDanModel().is_fav == "1"; }));
    EXPECT_EQ(page->shuDanModel().fav_count, "11");

    page->tapTile(0); // a book over the list
    advance(1);
    // One report, though the page is only covered and not closed. Neither call of collect()
    // reported anything on its own, and the value is the state at the time of leaving.
    EXPECT_EQ(reports, QList<bool>{true});

    // Sharing to the circle hands the card to the forward screen, with its success callback.
    top<BaseController>()->pop();
    advance(1);
    // The page must be in front again before it shares, so the book opened over it was popped
    // first.
    page->shareToCircle();
    const route::NoteShare *share = shared<Router>().lastOpened<route::NoteShare>();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->shareType, "bookList");
    EXPECT_EQ(share->shareData["id"].text(), "1");
    EXPECT_EQ(share->shareData["tag"].text(), "书单");
    EXPECT_EQ(share->shareData["description"].text(), "by 沈知秋");
    EXPECT_TRUE(share->shareData["href"].text().endsWith("/share/booklist/1"));
    EXPECT_TRUE(bool(share->onSuccess));
}

// Must show: a new private list from the list picker takes the book, and renaming keeps it private.
TEST_F(BookListScreens, ANewPrivateListTakesTheBookAndStaysPrivateWhenRenamed)
{
    QStringList joined;
    auto *picker = open<JoinMineShuDanController>(
        route::JoinMineShuDan{.id = "104", .onJoin = {this, [&](const QString &type) { joined << type; }}});
    // The picker has its two sections: the want-to-read and read lists in 0, the lists the reader
    // made in 1.
    ASSERT_TRUE(eventually([&] { return picker->shuDanArr().size() == 2; }));
    EXPECT_EQ(picker->shuDanArr()[0].size(), 2);
    picker->openCreator();
    advance(1);
    auto *form = top<CreateShuDanController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "新建书单");
    EXPECT_FALSE(form->isPrivate());
    form->nameTF()->setText("夏夜");
    form->descTV()->setText("每晚一章");
    tapOn(form->hookBtn());
    EXPECT_TRUE(form->isPrivate());
    form->finish();
    // The picker puts a new list first in its section. value(0) gives an empty model while the
    // section has no list, so the wait can poll from the start.
    ASSERT_TRUE(eventually([&] { return picker->shuDanArr()[1].value(0).name == "夏夜"; }));
    EXPECT_EQ(lastRequest("booklist/create").field("is_pub"), "0");
    // A copy of the list as the picker holds it, whose id is needed for the join, the queries and
    // the route below.
    const ShuDanModel made = picker->shuDanArr()[1].first();
    picker->join(made);
    // onJoin is given the type of the chosen list, not its id: "10" for one the reader made.
    ASSERT_TRUE(eventually([&] { return joined == QStringList{"10"}; }));
    EXPECT_EQ(count("SELECT count(*) FROM list_books WHERE list_id = ? AND book_id = 104", {made.shuDanID}),
              1);

    EXPECT_EQ(count("SELECT is_pub FROM book_lists WHERE id = ?", {made.shuDanID}), 0);
    auto *mine = open<MineShuDanController>(route::MineShuDan{});
    ASSERT_TRUE(eventually([&] { return !mine->lists(0).isEmpty(); }));
    // Here the same list comes last among the created ones, where the picker showed it first. Its
    // count of 1 is the book that was just joined.
    EXPECT_EQ(mine->lists(0).last().name, "夏夜");
    EXPECT_EQ(mine->lists(0).last().book_count, "1");

    auto *page = open<ShuDanDetailController>(route::ShuDanDetail{.id = made.shuDanID});
    ASSERT_TRUE(eventually([&] { return page->isFilled(); }));
    page->chooseEditOption("编辑信息");
    advance(1);
    auto *editor = top<CreateShuDanController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), "编辑书单");
    EXPECT_TRUE(editor->isPrivate()); // fault mended: it starts from the list's privacy
    // Only the name is changed; description and privacy go out as the form took them over from the
    // list.
    editor->nameTF()->setText("夏夜读物");
    editor->finish();
    ASSERT_TRUE(eventually([&] { return page->title() == "夏夜读物"; }));
    const sandbox::Request edit = lastRequest("booklist/create");
    // Creating and editing share one path, and the list id is what makes this an edit.
    EXPECT_EQ(edit.field("book_list_id"), made.shuDanID);
    // An edit sends the privacy along with the name. A form that started as public would therefore
    // publish a private list on a mere renaming.
    EXPECT_EQ(edit.field("is_pub"), "0");
    EXPECT_EQ(count("SELECT is_pub FROM book_lists WHERE id = ?", {made.shuDanID}), 0);
}

// Must show: "我的书单" lists both kinds, keeps the reader's own lists, and drops an uncollected one once.
// The more menu shrinks to half its size, its left edge a quarter of its width in and its bottom edge at
// its height over the square root of two; once hidden it is back in its place for the next showing.
TEST_F(BookListScreens, TheMoreMenuShrinksTowardsItsPointerAndComesBackWhole)
{
    auto *mine = open<MineShuDanController>(route::MineShuDan{});
    mine->showMenu();
    CustomToolBar *menu = mine->chooseView();
    ASSERT_TRUE(menu);
    advance(1);
    // Taken after the showing has had its second, so that this is the resting place the menu must
    // return to.
    const ui::Rect place = menu->frame();
    EXPECT_TRUE(menu->isVisible());

    // Scale, frame and opacity are read directly after this call, before time moves on, so they
    // are the end values of the shrinking.
    menu->hidden();
    const double scale = menu->scale();
    const QSizeF shown = menu->size() * scale;
    // The frame does not include the scale, so the visible rectangle is worked out here: the
    // scaled size around the frame's centre. Halving about the centre alone would leave the bottom
    // of a 100 high menu at 75. It has to be at about 70.7, so the frame moves up by some 4.3 as
    // well.
    const ui::Rect shrunk{menu->frame().center() - QPointF(shown.width(), shown.height()) / 2, shown};
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_NEAR(shrunk.left(), place.left() + place.width() * 0.25, 1e-9);
    EXPECT_NEAR(shrunk.bottom(), place.top() + place.height() / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(shrunk.width(), place.width() / 2, 1e-9);
    EXPECT_DOUBLE_EQ(menu->alpha(), 0);

    advance(1);
    EXPECT_FALSE(menu->isVisible());
    // Place, scale and opacity are all put back once the menu is hidden. Any one left over would
    // show in the next opening, which does not wait for anything before its frame is checked.
    EXPECT_EQ(menu->frame(), place);
    EXPECT_DOUBLE_EQ(menu->scale(), 1);
    EXPECT_DOUBLE_EQ(menu->alpha(), 1);
    mine->showMenu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->frame(), place);
}

TEST_F(BookListScreens, MyListsDeleteUncollectAndFollowTheListPage)
{
    auto *mine = open<MineShuDanController>(route::MineShuDan{});
    ASSERT_TRUE(eventually([&] { return !mine->lists(0).isEmpty(); }));
    // The five are the three fixed lists and two the reader made.
    EXPECT_EQ(mine->accordion()->sectionTitle(0), "我创建的书单（5）");
    EXPECT_EQ(mine->accordion()->sectionTitle(1), "我收藏的书单（1）");
    QStringList names;
    for (const ShuDanModel &list : mine->lists(0))
        names << list.name;
    EXPECT_EQ(names, (QStringList{"想读", "已读", "自选", "周末读诗", "私房书"}));

    // The first three rows cannot be deleted. The refusal is made on the spot: a message appears
    // and no request goes out.
    mine->deleteRow({0, 0});
    advance(0.2);
    EXPECT_TRUE(labelWith("想读、已读、自选的书不可删除"));
    EXPECT_TRUE(backend().requests("booklist/del").isEmpty());

    // The list page uncollects; coming back twice removes it once.
    mine->openList({1, 0});
    auto *page = top<ShuDanDetailController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(eventually([&] { return page->isFilled(); }));
    page->collect();
    ASSERT_TRUE(eventually([&] { return page->shuDanModel().is_fav == "0"; }));
    // Covering the list page makes it report that the list is no longer collected, and the row
    // goes at once, while that page is still open.
    page->tapTile(0);
    advance(1);
    EXPECT_TRUE(mine->lists(1).isEmpty());
    EXPECT_EQ(mine->accordion()->sectionTitle(1), "我收藏的书单（0）");
    top<BaseController>()->pop();
    advance(1);
    // Closing the page reports the same thing a second time. The list is gone by then, so the
    // report must find nothing to remove and leave the section as it is.
    page->pop();
    advance(1);
    EXPECT_TRUE(mine->lists(1).isEmpty());

    // Managing: every row shows its control; one deletes a created list.
    mine->chooseMenuItem(MineShuDanController::Manage);
    advance(1);
    EXPECT_TRUE(mine->tableView()->isEditing());
    // Rows 0 to 2 are the fixed lists, so row 3 is the first that may go. It is list 3, as the
    // request below shows.
    ASSERT_TRUE(mine->tableView()->deleteControlAt({0, 3}));
    tapOn(mine->tableView()->deleteControlAt({0, 3}));
    advance(1);
    // The control only asks; the request follows this button, and the row leaves when the answer
    // is in.
    tapOn(buttonWith("删除"));
    ASSERT_TRUE(eventually([&] { return mine->lists(0).size() == 4; }));
    EXPECT_EQ(lastRequest("booklist/del").field("book_list_id"), "3");
    EXPECT_EQ(mine->accordion()->sectionTitle(0), "我创建的书单（4）");
    EXPECT_EQ(count("SELECT count(*) FROM book_lists WHERE id = 3"), 0);
    // Leaving the managing mode has to take the controls away too, not only the editing state.
    mine->setManaging(false);
    EXPECT_FALSE(mine->tableView()->isEditing());
    EXPECT_FALSE(mine->tableView()->deleteControlAt({0, 0}));

    // A list made from the menu comes last among the created ones.
    mine->chooseMenuItem(MineShuDanController::NewList);
    advance(1);
    auto *form = top<CreateShuDanController>();
    ASSERT_TRUE(form);
    form->nameTF()->setText("睡前读物");
    form->descTV()->setText("每晚一章");
    form->finish();
    ASSERT_TRUE(eventually([&] { return mine->lists(0).size() == 5; }));
    EXPECT_EQ(mine->lists(0).last().name, "睡前读物");
    // The new list carries the reader's id, so it counts as the reader's own without the lists
    // being opened anew.
    EXPECT_EQ(mine->lists(0).last().user_id, "1");
    EXPECT_EQ(mine->accordion()->sectionTitle(0), "我创建的书单（5）");
}

// Must show: a list collected on its page is among my collected lists, and uncollecting it there
// takes it off the server too.
TEST_F(BookListScreens, AListCollectedOnItsPageIsUncollectedFromMyLists)
{
    auto *page = open<ShuDanDetailController>(route::ShuDanDetail{.id = "7"});
    ASSERT_TRUE(eventually([&] { return page->isFilled(); }));
    page->collect();
    ASSERT_TRUE(eventually([&] { return page->shuDanModel().is_fav == "1"; }));
    page->pop();
    advance(1);

    auto *mine = open<MineShuDanController>(route::MineShuDan{});
    ASSERT_TRUE(eventually([&] { return !mine->lists(1).isEmpty(); }));
    EXPECT_EQ(mine->accordion()->sectionTitle(1), "我收藏的书单（2）");
    // A newly collected list comes last, which makes it row 1 of the section and the one deleted
    // next.
    EXPECT_EQ(mine->lists(1).last().shuDanID, "7");
    // In the collected section a deletion sends the toggling booklist/fav, not booklist/del: the
    // list itself belongs to someone else and stays. No confirmation is asked for here.
    mine->deleteRow({1, 1});
    ASSERT_TRUE(eventually([&] { return mine->lists(1).size() == 1; }));
    EXPECT_EQ(lastRequest("booklist/fav").field("book_list_id"), "7");
    EXPECT_EQ(mine->accordion()->sectionTitle(1), "我收藏的书单（1）");
    EXPECT_EQ(count("SELECT count(*) FROM list_favs WHERE list_id = 7 AND reader = 1"), 0);
}

// A long book title and a long owner's name keep both their ends: they are cut in the middle.
TEST_F(BookListScreens, LongTitlesAndOwnerNamesAreCutInTheMiddle)
{
    // Changed before the page is opened, so that the page receives the long name with its record.
    query("UPDATE readers SET name = '沈知秋和她的读书会的朋友们' WHERE id = 2");
    auto *page = open<ShuDanDetailController>(route::ShuDanDetail{.id = "7"});
    ASSERT_TRUE(eventually([&] { return page->isFilled(); }));
    advance(1);
    QString title;
    // The label holds the text already cut, so the cell cannot be found by its full title and is
    // looked for by its first characters. If none matches, the title stays empty and the checks
    // below fail.
    for (const ShuDanDetailCollectionCell *cell : shown<ShuDanDetailCollectionCell>())
        if (cell->titleLabel()->text().startsWith("额尔"))
            title = cell->titleLabel()->text();
    EXPECT_TRUE(title.endsWith("右岸")) << title.toStdString();
    EXPECT_TRUE(title.contains(QChar(0x2026))) << title.toStdString();
    const QString owner = page->headerView()->ownerLabel()->text();
    EXPECT_TRUE(owner.startsWith("沈知") && owner.endsWith("朋友们") && owner.contains(QChar(0x2026)))
        << owner.toStdString();
}

// A self-chosen list has no header, and its add tile leads to the recommended books.
TEST_F(BookListScreens, TheSelfChosenListHasNoHeaderAndAddsFromTheRecommendedBooks)
{
    auto *page = open<ShuDanDetailController>(route::ShuDanDetail{.id = "1013"});
    ASSERT_TRUE(eventually([&] { return page->isFilled(); }));
    EXPECT_FALSE(page->headerView());
    EXPECT_TRUE(page->dataSource().first().showBook);
    // The reader owns this list too, but opening it brings no guide, unlike list 3.
    EXPECT_NE(shared<Router>().lastOpenedClass(), "GuideController");
    page->tapTile(0);
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "TavroRecController");
}

// The sandbox lets only a list's owner change it, hides others' private lists, and binds every id.
TEST_F(BookListScreens, SandboxChecksOwnersPrivacyAndIds)
{
    // Code "0" is a refusal throughout. List 1 belongs to another reader; list 3 is the reader's
    // own, so the next call is refused for its book id alone.
    EXPECT_EQ(codeOf("booklist/bookDel", {{"book_list_id", "1"}, {"wish_book_id", "101"}, {"type", "10"}}),
              "0");
    EXPECT_EQ(
        codeOf("booklist/bookDel", {{"book_list_id", "3"}, {"wish_book_id", "102) OR (1=1"}, {"type", "10"}}),
        "0");
    // The two refused removals must leave the nine books of both lists in place.
    EXPECT_EQ(count("SELECT count(*) FROM list_books WHERE list_id IN (1, 3)"), 9);
    EXPECT_EQ(codeOf("booklist/del", {{"book_list_id", "1"}}), "0");
    EXPECT_EQ(codeOf("booklist/del", {{"book_list_id", "1011"}}), "0"); // one's own want-to-read list
    EXPECT_EQ(
        codeOf("booklist/create", {{"book_list_id", "1"}, {"name", "改名"}, {"desc", ""}, {"is_pub", 1}}),
        "0");
    EXPECT_EQ(codeOf("booklist/add", {{"book_list_id", "1"}, {"wish_book_id", "201"}, {"type", "10"}}), "0");
    // A reader cannot collect a list of their own.
    EXPECT_EQ(codeOf("booklist/fav", {{"book_list_id", "3"}}), "0");
    EXPECT_EQ(codeOf("booklist/info", {{"book_list_id", "5"}}), "0"); // another reader's private list
    EXPECT_EQ(codeOf("booklist/info", {{"book_list_id", "1 OR 1=1"}}), "0");
    // 21 characters, one more than a name may have. The form has the same limit, and here the
    // server is asked without it.
    EXPECT_EQ(codeOf("booklist/create", {{"name", QString(21, QChar(u'书'))}, {"desc", ""}, {"is_pub", 1}}),
              "0");
    // The refused renaming above must not have reached the table.
    EXPECT_EQ(firstValue("SELECT name FROM book_lists WHERE id = 1"), "夏天的书单");

    Value lists;
    NetWorkTools::postRequest("booklist/user", {{"ta_user_id", "3"}},
                              {this, [&](const Value &reply) { lists = reply; }});
    ASSERT_TRUE(eventually([&] { return !lists.isNull(); }));
    QStringList ids;
    for (const Value &list : lists["data"]["created_book_list"].list())
        ids << list["id"].text();
    EXPECT_FALSE(ids.contains("5"));
    // The number matters as much as the missing id: an empty reply would also lack list 5.
    EXPECT_EQ(ids.size(), 3);
}

} // namespace

// A page whose records do not come says so in place of a blank page: a broken connection as the
// network's fault, a refusal as the data's.
TEST_F(BookListScreens, ABookOrListPageWhoseRecordFailsSaysSo)
{
    // The loop below tells these two apart by address, so each case has to refer to one of these
    // very objects.
    const QString broken = "网络不给力，请稍后再试";
    const QString refused = "获取数据失败";
    const std::function<void()> book = [&] { open<BookDetailController>(route::BookDetail{.id = "101"}); };
    const std::function<void()> list = [&] { open<ShuDanDetailController>(route::ShuDanDetail{.id = "1"}); };
    const std::function<void()> mine = [&] { open<MineShuDanController>(route::MineShuDan{}); };
    const std::function<void()> join = [&] {
        open<JoinMineShuDanController>(route::JoinMineShuDan{.id = "101"});
    };
    struct Case {
        QString path;
        // A reference, so the openers above are declared as std::function: a plain lambda would be
        // converted into a temporary, and the case would refer to that.
        const std::function<void()> &open;
        const QString &text;
    };
    for (const Case &each : {Case{"book/info", book, broken}, Case{"booklist/info", list, broken},
                             Case{"booklist/info", list, refused}, Case{"booklist/user", mine, broken},
                             Case{"booklist/user", join, refused}}) {
        SCOPED_TRACE((each.path + " " + each.text).toStdString());
        // Compares addresses, not texts. It works because the case holds a reference; with a
        // copied string no case would match and each would cut the connection.
        if (&each.text == &refused)
            backend().answer(each.path, R"({"code":"0","msg":"没有这个书单"})");
        else
            backend().cut(each.path);
        each.open();
        EXPECT_TRUE(eventually([&] { return shownTexts().contains(each.text); }));
        // Popped without animation from the root's navigation, so that the next case starts from
        // the same screen.
        m_screen->navigationController()->popViewController(false);
        advance(1);
        // The message must go with its page, or the next case could pass on the text left by this
        // one.
        EXPECT_FALSE(shownTexts().contains(each.text));
        backend().restore(each.path);
    }
}
