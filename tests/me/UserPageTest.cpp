/*
 * Checks the page of a reader, with its notes, book lists and plans, from single rules up to the
 * whole page against the sandbox server. The rule tests take the bar, the headings and the tab
 * header by themselves. The nested scroll test rebuilds the page's layout from plain parts, an
 * outer table whose one row holds sideways pages of lists, so that offsets can be worked out
 * exactly. The page tests store a login reply for reader 1, open a page with showPage(), wait for
 * its record with loaded(), and then compare the views with the last request and the database.
 */
#include "circle/detail/NotePreview.h"
#include "circle/note/NoteListTableView.h"
#include "circle/note/TavroCell.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "me/space/OtherUserController.h"
#include "me/space/OtherUserHeaderFooterView.h"
#include "me/space/ProfileListTables.h"
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedTabs.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "tests/platform/ui/GestureTest.h"

namespace {

// Rules and the header, without a screen

class UserPageRules : public EnvironmentTest
{
};

TEST_F(UserPageRules, TheBarFadesInOverTheFirstSixtyFourPoints)
{
    // The opacity is offset / 64 held between 0 and 1: 32 gives 0.5, a table pulled down to -40
    // stays at 0, and 300 stays at 1.
    const std::pair<double, double> cases[] = {{-40, 0}, {0, 0}, {32, 0.5}, {64, 1}, {300, 1}};
    for (const auto &[offset, alpha] : cases)
        EXPECT_DOUBLE_EQ(OtherUserController::barAlpha(offset), alpha) << offset;
}

TEST_F(UserPageRules, TableHeadersCountTheirSectionAndAThirdHasNone)
{
    EXPECT_EQ(profilelists::planHeader(0, 3), "我参加的计划（3）");
    EXPECT_EQ(profilelists::planHeader(1, 0), "我创建的计划（0）");
    // Sections past the second get an empty heading whatever their count.
    EXPECT_EQ(profilelists::planHeader(2, 4), "");
    EXPECT_EQ(profilelists::shuDanHeader(0, 0), "我创建的书单（0）");
    EXPECT_EQ(profilelists::shuDanHeader(1, 2), "我收藏的书单（2）");
    EXPECT_EQ(profilelists::shuDanHeader(2, 1), "");
    // The address already has a query, so the system is appended with an ampersand.
    EXPECT_EQ(profilelists::planAddress(Dict{{"plan_info_url", "http://h/share/plan?id=3"}}),
              "http://h/share/plan?id=3&os=ios");
}

TEST_F(UserPageRules, TheHeaderRetitlesOnlyGivenCountsAndAMissingMedalStaysHidden)
{
    OtherUserHeaderFooterView header;
    EXPECT_EQ(header.tabButton(0)->title(), "随笔0");
    EXPECT_EQ(header.tabButton(1)->title(), "书单0");
    EXPECT_EQ(header.tabButton(2)->title(), "计划0");
    EXPECT_EQ(header.selectedIndex(), 0);
    EXPECT_DOUBLE_EQ(header.underline()->left(), header.tabButton(0)->left());
    // isHidden() is asked, not isVisible(), because the header is in no shown window here and
    // isVisible() would be false for all its parts.
    EXPECT_TRUE(header.medalVerLine()->isHidden()) << "no separator before a medal has come";

    // An empty or null count means that none was given: that tab keeps its old title and is not
    // reset or blanked.
    header.fillNoteCount("12", "", QString());
    EXPECT_EQ(header.tabButton(0)->title(), "随笔12");
    EXPECT_EQ(header.tabButton(1)->title(), "书单0");
    EXPECT_EQ(header.tabButton(2)->title(), "计划0");

    QImage medal(33, 28, QImage::Format_RGB32);
    medal.fill(Qt::yellow);
    header.fillViewWithFollowCount("5", "3", medal);
    EXPECT_FALSE(header.medalImageView()->isHidden());
    // A null image takes away the medal and its separator, while the two counts are still filled
    // in.
    header.fillViewWithFollowCount("5", "3", QImage());
    EXPECT_EQ(header.followLab()->text(), "关注5");
    EXPECT_EQ(header.fansLab()->text(), "粉丝3");
    EXPECT_TRUE(header.medalImageView()->isHidden());
    EXPECT_TRUE(header.medalVerLine()->isHidden());
    header.fillViewWithFollowCount("5", "4", medal);
    EXPECT_TRUE(header.medalImageView()->isHidden()) << "once gone, the medal stays hidden";
    header.changeFansCount("9");
    EXPECT_EQ(header.fansLab()->text(), "粉丝9");
}

TEST_F(UserPageRules, OnlyATapOnAnotherTabIsReported)
{
    ui::keyWindow().makeVisible();
    auto *header = ui::keyWindow().add(std::make_unique<OtherUserHeaderFooterView>());
    QList<int> taps;
    header->tapped = {this, [&](int index) { taps.append(index); }};
    // Tab 0 is selected from the start, so this tap reports nothing and the list of taps holds
    // only the 2 that follows.
    tapOn(header->tabButton(0));
    tapOn(header->tabButton(2));
    advance(1);
    EXPECT_EQ(taps, QList<int>{2});
    EXPECT_EQ(header->selectedIndex(), 2);
    EXPECT_DOUBLE_EQ(header->underline()->left(), header->tabButton(2)->left());
    // This is the way a page turned by other means moves the tabs. It selects without calling
    // tapped, so a turned page does not come back as a tap.
    header->changeBottomViewFrame(1);
    advance(1);
    EXPECT_EQ(taps, QList<int>{2}) << "the page's selection tells nobody";
    EXPECT_EQ(header->selectedIndex(), 1);
}

// The nested scroll: a header, pinned tabs, and sideways pages of lists

class InnerList : public BaseInternalTableView
{
public:
    // Forty rows of 50 points make 2000 points of content, so the list has ample room to scroll.
    InnerList()
    {
        setSource({.owner = this,
                   .rows = [](int) { return 40; },
                   .height = [](ui::IndexPath) { return 50.0; },
                   .cell = [this](ui::IndexPath) -> ui::View * { return dequeue<ui::View>(theme::white); }});
    }
};

// Holds the layout under test: a 256 point header, the tab row as section header, and one table
// row that contains three pages with a list in each.
class NestedScrollTest : public GestureTest
{
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        // Copied into the callbacks below by value, since the table still calls them after SetUp()
        // has returned.
        const double tabs = OtherUserHeaderFooterView::height;
        page = window().add<RecognizeSimultaneousTableView>(ui::screenBounds());
        page->setPinsHeaders(false);
        auto header = std::make_unique<ui::View>(theme::white);
        header->setFrame({0, 0, ui::screenWidth, 256});
        page->setTableHeaderView(std::move(header));
        // The table's content takes ownership of the tab row and the pages; the members only point
        // to them.
        row = page->content()->add(std::make_unique<OtherUserHeaderFooterView>());
        pages = page->content()->add<ui::PagedTabs>({0, 0, ui::screenWidth, ui::screenHeight - tabs});
        for (int i = 0; i < 3; ++i)
            lists.append(pages->addPage<InnerList>());
        // Ties the tab row to the pages, so that a turned page selects its tab.
        pages->setTabs(row);
        // The callbacks hand out the tab row and the pages made above, so both have to exist
        // before the source is set. The row is the screen's height less the tabs, so together they
        // fill the screen exactly once the header has scrolled away.
        page->setSource({.owner = this,
                         .rows = [](int) { return 1; },
                         .height = [tabs](ui::IndexPath) { return ui::screenHeight - tabs; },
                         .cell = [this](ui::IndexPath) -> ui::View * { return pages; },
                         .headerHeight = [tabs](int) { return tabs; },
                         .header = [this](int) -> ui::View * { return row; }});
        advance(1);
    }

    // These pointers are borrowed from the window's view tree and are valid only while it stands.
    RecognizeSimultaneousTableView *page = nullptr;
    OtherUserHeaderFooterView *row = nullptr;
    ui::PagedTabs *pages = nullptr;
    QList<InnerList *> lists;
};

TEST_F(NestedScrollTest, AVerticalDragOnAnInnerListInsideTheSidewaysPagesGoesBackToTheOuterTable)
{
    // The content is 256 + tabs + (screen - tabs) high and the screen shows one screen height of
    // it, so the table can scroll by 256, just the header.
    const double pinned = page->maxContentOffset().y();
    ASSERT_DOUBLE_EQ(pinned, 256);
    const QPointF low{187, 620};

    // A swipe sideways turns the pages and selects the tab; the table stays where it is.
    drag({300, 620}, {50, 620});
    advance(2);
    // An assertion, because the drags below act on the list of the page in front and are checked
    // on lists[1].
    ASSERT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(row->selectedIndex(), 1);
    EXPECT_DOUBLE_EQ(page->contentOffset().y(), 0);

    // Upwards, the outer table takes the header away first, then the list under the tabs moves.
    drag(low, {187, 220}, 10, 0.016, true);
    advance(1);
    EXPECT_DOUBLE_EQ(page->contentOffset().y(), pinned);
    // The finger travels 620 - 220 = 400 points: the outer table uses 256 and the list gets the
    // remaining 144.
    EXPECT_DOUBLE_EQ(lists[1]->contentOffset().y(), 400 - pinned);
    EXPECT_TRUE(page->isStuck());

    // Downwards, the inner list goes back to its top, and the rest of the drag moves the outer table.
    drag({187, 220}, {187, 520}, 10, 0.016, true);
    advance(1);
    EXPECT_DOUBLE_EQ(lists[1]->contentOffset().y(), 0);
    // Of the 300 points downwards the list takes its 144 back first; the other 156 pull the table
    // from 256 to 100.
    EXPECT_DOUBLE_EQ(page->contentOffset().y(), pinned - (300 - (400 - pinned)));
    EXPECT_FALSE(page->isStuck());
    // The lists on the other pages share the outer table but must not move with the one in front.
    EXPECT_DOUBLE_EQ(lists[0]->contentOffset().y(), 0);
    EXPECT_DOUBLE_EQ(lists[2]->contentOffset().y(), 0);
}

// The page against the sandbox

class UserPageTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Signs reader 1 in without any login screen. It has to come before a page is opened, and
        // if it fails Google Test does not run the test body.
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        ui::keyWindow().makeVisible();
    }

    // Shows the page alone in a navigation stack, for either of the two routes the tests use. The
    // window owns the stack, and a later call puts a new one in its place, so a page from an
    // earlier call should not be used after that.
    template <class Route>
    OtherUserController *showPage(const Route &route)
    {
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<OtherUserController>(route));
        // Taken before the stack is moved into the window, after which the local pointer is null.
        // The cast is sound because the root was made as this type one line above.
        auto *screen = static_cast<OtherUserController *>(stack->rootViewController());
        ui::keyWindow().setRootViewController(std::move(stack));
        advance(1);
        return screen;
    }

    // Waits until the reader's record has come. Tests read the counts and the first notes right
    // after it, so these have to be in place by the time the id is set.
    static bool loaded(OtherUserController *page)
    {
        return eventually([page] { return !page->userModel().user_id.isEmpty(); });
    }
};

TEST_F(UserPageTest, AnotherReadersPageShowsTheRecordAndCountsAndFollowsFromTheSignedSession)
{
    OtherUserController *page = showPage(route::OtherUser{.id = "2"});
    ASSERT_TRUE(loaded(page));
    EXPECT_EQ(page->className(), "OtherUserController");
    EXPECT_EQ(lastRequest("user/data").field("ta_user_id"), "2");
    EXPECT_EQ(lastRequest("user/data").field("page"), "1");
    EXPECT_EQ(page->nameLabel()->text(), "沈知秋");
    // The expected number is counted in the database, so it follows the seed. For notes, is_pub
    // '0' marks the ones that other readers get to see.
    const QString notes =
        query("SELECT count(*) AS n FROM notes WHERE user_id = 2 AND is_pub = '0'")[0]["n"].text();
    EXPECT_EQ(page->sectionHeaderView()->tabButton(0)->title(), "随笔" + notes);
    ASSERT_TRUE(page->followButton());
    EXPECT_FALSE(page->followButton()->isHidden());
    EXPECT_FALSE(page->followButton()->isSelected());
    EXPECT_EQ(page->sectionHeaderView()->fansLab()->text(), "粉丝0");

    // Pulled down, the cover and its mask stretch and the button stays; pushed up, all go up with it.
    page->tableView()->setContentOffset({0, -40});
    // The cover is 130 high at rest and grows by the pull: 130 + 40 = 170.
    EXPECT_DOUBLE_EQ(page->topImageView()->height(), 170);
    EXPECT_DOUBLE_EQ(page->maskView()->height(), 170);
    EXPECT_DOUBLE_EQ(page->followButton()->top(), 19);
    page->tableView()->setContentOffset({0, 32});
    // Pushed up by 32, the cover keeps its height and moves, and the button goes from 19 to -13.
    EXPECT_DOUBLE_EQ(page->topImageView()->top(), -32);
    EXPECT_DOUBLE_EQ(page->topImageView()->height(), 130);
    EXPECT_DOUBLE_EQ(page->followButton()->top(), 19 - 32);
    page->tableView()->setContentOffset({0, 0});
    advance(1);

    tapOn(page->followButton());
    // The button changes only after the server has answered, hence the wait; the counts checked
    // next belong to the same answer.
    ASSERT_TRUE(eventually([&] { return page->followButton()->isSelected(); }));
    EXPECT_EQ(page->followButton()->title(), "已关注");
    EXPECT_EQ(page->sectionHeaderView()->fansLab()->text(), "粉丝1");
    // The follow also raises the count in the reader's own stored login record, not just the fans
    // shown on this page.
    EXPECT_EQ(SaveInfo::getLoginInfo()["follow_count"].text(), "1");
    const sandbox::Request follow = lastRequest("user/follow");
    EXPECT_EQ(follow.field("fuser_id"), "2");
    // The request may leave out who follows, but if it names a reader it has to be the one signed
    // in.
    EXPECT_FALSE(follow.fields.contains("user_id") && follow.field("user_id") != "1");
    EXPECT_EQ(query("SELECT user_id FROM follows WHERE fuser_id = '2'")[0]["user_id"].text(), "1");
    // One follow changes two counters: the fans of reader 2 and the follows of reader 1.
    EXPECT_EQ(query("SELECT fans_count FROM readers WHERE id = 2")[0]["fans_count"].text(), "1");
    EXPECT_EQ(query("SELECT follow_count FROM readers WHERE id = 1")[0]["follow_count"].text(), "1");

    // The server toggles: the same tap unfollows.
    advance(3);
    tapOn(page->followButton());
    ASSERT_TRUE(eventually([&] { return !page->followButton()->isSelected(); }));
    EXPECT_EQ(page->sectionHeaderView()->fansLab()->text(), "粉丝0");
    EXPECT_EQ(query("SELECT fans_count FROM readers WHERE id = 2")[0]["fans_count"].text(), "0");
}

TEST_F(UserPageTest, EachListLoadsOnceWhenItsTabFirstShowsAndPrivateListsOfOthersStayHidden)
{
    // Done before the page opens, so the list is already private when it is first asked for. Note
    // the meaning: 0 hides a book list, whereas the queries for notes count '0' as visible.
    backend().execute("UPDATE book_lists SET is_pub = 0 WHERE owner = 2 AND name = '乡愁'");
    OtherUserController *page = showPage(route::OtherUser{.id = "2"});
    ASSERT_TRUE(loaded(page));
    // Opening the page loads the notes only; the book lists wait for their tab.
    EXPECT_TRUE(backend().requests("booklist/user").isEmpty());

    page->pages()->selectPage(1, false);
    // Two is the number of sections, created lists in 0 and collected lists in 1, not the number
    // of lists.
    ASSERT_TRUE(eventually([&] { return page->shuDanView()->shuDanArray().size() == 2; }));
    page->pages()->selectPage(0, false);
    page->pages()->selectPage(1, false);
    advance(1);
    // Leaving the tab and coming back asks for nothing again.
    EXPECT_EQ(backend().requests("booklist/user").size(), 1);
    EXPECT_EQ(lastRequest("booklist/user").field("ta_user_id"), "2");
    QStringList names;
    for (const ShuDanModel &list : page->shuDanView()->shuDanArray()[0])
        names << list.name;
    EXPECT_TRUE(names.contains("夏天的书单"));
    EXPECT_FALSE(names.contains("乡愁"));

    // A list deleted on its page leaves the section it was opened from, and only that.
    ShuDanTableView *lists = page->shuDanView();
    const qsizetype created = lists->shuDanArray()[0].size();
    const qsizetype collected = lists->shuDanArray()[1].size();
    // The names were gathered in the order of section 0, so the position of the name is also the
    // table row.
    const int row = int(names.indexOf("夏天的书单"));
    ui::View *cell = lists->cellAt({0, row});
    ASSERT_TRUE(cell);
    tapOn(cell);
    advance(1);
    const route::ShuDanDetail *opened = shared<Router>().lastOpened<route::ShuDanDetail>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->id, lists->shuDanArray()[0][row].shuDanID);
    // Calls what the detail page was given for a deletion, without deleting on the server, so the
    // change below is made by the list itself.
    opened->onDelete(opened->id);
    EXPECT_EQ(lists->shuDanArray()[0].size(), created - 1);
    EXPECT_EQ(lists->shuDanArray()[1].size(), collected);
    for (const ShuDanModel &list : lists->shuDanArray()[0])
        EXPECT_NE(list.name, "夏天的书单");
    // The detail page is still in front and has to go before the next tab is used.
    ui::keyWindow()
        .rootViewController()
        ->descendantOrSelf<RootNavigationController>()
        ->popToRootViewController(false);
    advance(1);

    page->pages()->selectPage(2, false);
    ASSERT_TRUE(eventually([&] { return !page->planView()->planArray().isEmpty(); }));
    EXPECT_EQ(lastRequest("plan/myplan").field("ta_user_id"), "2");
    // One request without a type brings both kinds of plans.
    EXPECT_FALSE(lastRequest("plan/myplan").fields.contains("type"));
    const QList<List> &plans = page->planView()->planArray();
    ASSERT_EQ(plans.size(), 2);
    const qint64 plansCreated = query("SELECT id FROM plans WHERE author_id = '2'").size();
    // Plans are ordered the other way round from book lists: joined ones in section 0 and created
    // ones in section 1, as in planHeader.
    EXPECT_EQ(plans[1].size(), plansCreated);
    // value(0) yields an empty value if the section has no plan, so the check fails and does not
    // crash.
    EXPECT_TRUE(plans[0].value(0)["plan_info_url"].text().contains("/share/plan?id="));
}

TEST_F(UserPageTest, AFollowFromASearchIsCountedUnderItsEventAndAnUnfollowIsNot)
{
    // Gives the names of the analytics events reported so far, in the order they were sent.
    const auto events = [] {
        QStringList names;
        for (const Value &call : OutsideCalls::of("analytics", "event"))
            names << call["name"].text();
        return names;
    };
    OtherUserController *page = showPage(route::OtherUser{.id = "3", .userEvent = "Session_search_follow"});
    ASSERT_TRUE(loaded(page));
    ASSERT_FALSE(page->followButton()->isSelected());
    // Events from opening the page are left out by counting from here.
    const qsizetype before = events().size();
    tapOn(page->followButton());
    ASSERT_TRUE(eventually([&] { return page->followButton()->isSelected(); }));
    // The event named by the route comes first, and the general one is still reported after it.
    EXPECT_EQ(events().mid(before), (QStringList{"Session_search_follow", "AddFollow"}));
    advance(3);
    tapOn(page->followButton());
    ASSERT_TRUE(eventually([&] { return !page->followButton()->isSelected(); }));
    // The total is still two more than before, so the unfollow has reported neither event.
    EXPECT_EQ(events().size(), before + 2);
}

TEST_F(UserPageTest, LikesAndDeletionsReachTheNoteTheyNameWhateverWasOpenedLast)
{
    OtherUserController *page = showPage(route::OtherUser{.id = "2"});
    ASSERT_TRUE(loaded(page));
    NoteListTableView *notes = page->noteView();
    ASSERT_GE(notes->notes().size(), 3);
    // Marks the first note as the one opened last. A handler that went by the selected row and not
    // by the id it is given would change this note, and the checks below would catch it.
    notes->setSelectRow(0);
    // The id and the count are copied now, since the notes are reached through pointers and the
    // list is about to change.
    const QString second = notes->notes()[1]->forum_id;
    const QString firstCount = notes->notes()[0]->digg_count;

    NotificationCenter::post(notice::DiggNotification,
                             {.userInfo = Dict{{"count", "8"}, {"is_digg", "1"}, {"noteId", "99999"}}});
    // An unknown id must not fall back to the selected row.
    EXPECT_EQ(notes->notes()[0]->digg_count, firstCount) << "a note that is not listed changes nothing";
    NotificationCenter::post(notice::DiggNotification,
                             {.userInfo = Dict{{"count", "8"}, {"is_digg", "1"}, {"noteId", second}}});
    EXPECT_EQ(notes->notes()[1]->digg_count, "8");
    EXPECT_EQ(notes->notes()[1]->is_digg, "1");
    EXPECT_EQ(notes->notes()[0]->digg_count, firstCount);

    const qsizetype before = notes->notes().size();
    NotificationCenter::post(notice::DeleteNoteNotification, {.userInfo = Dict{{"noteId", second}}});
    ASSERT_EQ(notes->notes().size(), before - 1);
    for (const NotePointer &note : notes->notes())
        EXPECT_NE(note->forum_id, second);
}

TEST_F(UserPageTest, NotesComeTenAPageAndAFailedPageIsAskedForAgain)
{
    OtherUserController *page = showPage(route::OtherUser{.id = "2"});
    ASSERT_TRUE(loaded(page));
    // Counted in the database, because the last check depends on how many notes there are beyond
    // the first page.
    const qint64 all = query("SELECT id FROM notes WHERE user_id = 2 AND is_pub = '0'").size();
    ASSERT_GE(all, 10) << "the seed gives the reader a full first page";
    EXPECT_EQ(page->noteView()->notes().size(), 10);
    EXPECT_EQ(page->notePager().hasMore(), true);

    backend().cut("user/data");
    // The pager is handed out as const; the cast lets the test ask for the next page without
    // scrolling to the end.
    const_cast<Pager &>(page->notePager()).loadMore();
    // A failed load adds no notes to wait for, so the end of loading is the only sign that it is
    // over.
    ASSERT_TRUE(eventually([&] { return !page->notePager().isLoading(); }));
    EXPECT_EQ(page->noteView()->notes().size(), 10);
    backend().restore("user/data");
    const_cast<Pager &>(page->notePager()).loadMore();
    ASSERT_TRUE(eventually([&] { return !page->notePager().isLoading(); }));
    // The failed attempt has not used up its number: the next one asks for page 2 again, not for
    // 3.
    EXPECT_EQ(lastRequest("user/data").field("page"), "2");
    // Two pages hold at most 20: with 13 notes there would be 13, with 25 there would be 20.
    EXPECT_EQ(page->noteView()->notes().size(), std::min<qint64>(all, 20));
}

TEST_F(UserPageTest, TheOwnSpaceNamesNobodyOpensNotesWithoutAnAuthorAndChangesItsCover)
{
    OtherUserController *page = showPage(route::MyNotes{});
    ASSERT_TRUE(loaded(page));
    // The same controller class serves both routes but reports another name for the reader's own
    // space.
    EXPECT_EQ(page->className(), "MyNotesController");
    EXPECT_FALSE(lastRequest("user/data").fields.contains("ta_user_id"));
    // There is no button at all here, unlike the page opened by the reader's own id, where it
    // exists but is hidden.
    EXPECT_EQ(page->followButton(), nullptr);
    EXPECT_EQ(page->userModel().user_id, "1");

    ASSERT_FALSE(page->noteView()->notes().isEmpty());
    TavroCell *cell = page->noteView()->cellForRow(0);
    ASSERT_TRUE(cell);
    tapOn(cell, QPoint(cell->width() / 2, 30));
    advance(1);
    const route::NoteDetail *opened = shared<Router>().lastOpened<route::NoteDetail>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->id, page->noteView()->notes()[0]->forum_id);
    // Notes opened from the own space carry no author id, while those from another reader's page
    // do.
    EXPECT_TRUE(opened->userId.isEmpty());
    // The note has to be closed first, so that the tap on the cover reaches this page.
    ui::keyWindow()
        .rootViewController()
        ->descendantOrSelf<RootNavigationController>()
        ->popToRootViewController(false);
    advance(1);

    ui::View *coverArea = nullptr;
    // The cover area is found by its accessible name among the page's widgets.
    for (QWidget *widget : page->findChildren<QWidget *>())
        if (auto *view = dynamic_cast<ui::View *>(widget); view && view->accessibleName() == "更换封面")
            coverArea = view;
    ASSERT_TRUE(coverArea);
    tapOn(coverArea);
    advance(1);
    // Looks for a visible button by its title anywhere in the window, since the choice need not
    // lie inside the page.
    const auto showing = [](const QString &text) {
        for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (auto *button = dynamic_cast<ui::Button *>(widget);
                button && button->title() == text && button->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(showing("从手机相册选择"));
    EXPECT_TRUE(showing("拍照"));

    // Both addresses are noted because avatar and cover are saved through the same request: only
    // the cover may change.
    const QString avatar = query("SELECT avatar FROM readers WHERE id = 1")[0]["avatar"].text();
    const QString cover = query("SELECT user_img FROM readers WHERE id = 1")[0]["user_img"].text();
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    page->useCover(picture);
    // Checked before any waiting, so the new cover shows without the server's answer.
    EXPECT_FALSE(page->topImageView()->image().isNull());
    ASSERT_TRUE(eventually(
        [&] { return query("SELECT user_img FROM readers WHERE id = 1")[0]["user_img"].text() != cover; }));
    EXPECT_EQ(query("SELECT avatar FROM readers WHERE id = 1")[0]["avatar"].text(), avatar);
    // The name of the uploaded file's field is what makes it a cover; value(0) gives an empty
    // entry if nothing was sent.
    EXPECT_EQ(lastRequest("userinfo/save").files.value(0).name, "user_img");
}

TEST_F(UserPageTest, OwnIdHidesTheFollowButtonAndNotesFromAnotherPageNameTheirAuthor)
{
    OtherUserController *own = showPage(route::OtherUser{.id = "1"});
    ASSERT_TRUE(loaded(own));
    // The route for other readers makes the button even for the own id and hides it once the page
    // knows whose it is.
    ASSERT_TRUE(own->followButton());
    EXPECT_TRUE(own->followButton()->isHidden());

    // Replaces the page above in the window, so own is not touched from here on.
    OtherUserController *other = showPage(route::OtherUser{.id = "2"});
    ASSERT_TRUE(loaded(other));
    TavroCell *cell = other->noteView()->cellForRow(0);
    ASSERT_TRUE(cell);
    tapOn(cell, QPoint(cell->width() / 2, 30));
    advance(1);
    const route::NoteDetail *opened = shared<Router>().lastOpened<route::NoteDetail>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->userId, "2");

    // Held up, the same note names no author.
    NotePreview *preview = other->noteView()->previewRow(0);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->route().id, other->noteView()->notes()[0]->forum_id);
    // The preview builds a route of its own, with the id of the note but without the author that
    // the tap passes on.
    EXPECT_TRUE(preview->route().userId.isEmpty());
    preview->goBack();
    advance(1);
}

} // namespace
