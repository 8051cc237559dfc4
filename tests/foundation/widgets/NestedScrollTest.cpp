/*
 * Checks how one vertical drag is shared between an outer table with a header and the lists nested
 * under its tabs. Going up, the outer table moves until its tabs stick at 300 points and then the
 * inner list takes over; going down, the list returns to its top before the header comes back. The
 * inner lists also report turns of direction, which hide or show a tool bar, and the page counts
 * those notices. Several tests put two pages in one window to prove that a handover or a notice
 * stays within its own page.
 */
#include "foundation/Notifications.h"
#include "foundation/widgets/lists/BaseInternalTableView.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "tests/platform/ui/GestureTest.h"

namespace {

constexpr double headerHeight = 300;
constexpr double tabsHeight = 44;

// A page with a header above tabs, and two lists under the tabs side by side.
struct Page {
    // Borrowed pointers: the views belong to the window's view tree, not to this struct.
    RecognizeSimultaneousTableView *outer;
    BaseInternalTableView *lists[2];
    int toolBarToggles = 0;
};

void fillInner(BaseInternalTableView *list, const Owner *owner)
{
    // Forty rows of 60 make 2400 points, enough for the offsets the tests set.
    list->setSource({.owner = owner,
                     .rows = [](int) { return 40; },
                     .height = [](ui::IndexPath) { return 60.0; },
                     .cell = [list](ui::IndexPath) { return list->dequeue<ui::View>(); }});
    list->reloadData();
}

} // namespace

class NestedScrollTest : public GestureTest
{
protected:
    std::unique_ptr<Page> addPage()
    {
        auto page = std::make_unique<Page>();
        auto *outer = window().add<RecognizeSimultaneousTableView>(ui::screenBounds());
        outer->setBackgroundColor(theme::white);
        outer->setTableHeaderView(std::make_unique<ui::View>(theme::background))
            ->setFrame({0, 0, 375, headerHeight});
        // This view is both a child of the outer content and the cell handed out below, so a
        // reload returns the same pager and lists with their offsets intact.
        auto *below = outer->content()->add<ui::View>({0, 0, 375, ui::screenHeight});
        auto *pager = below->add<ui::ScrollView>({0, tabsHeight, 375, ui::screenHeight - tabsHeight});
        pager->setPagingEnabled(true);
        pager->setContentSize({375 * 2, pager->height()});
        for (int index = 0; index < 2; ++index) {
            page->lists[index] =
                pager->content()->add<BaseInternalTableView>({375.0 * index, 0, 375, pager->height()});
            fillInner(page->lists[index], this);
        }
        // One row as tall as the screen under a 300-point header leaves the outer table 300 points
        // to scroll, which is just where the tabs stick.
        outer->setSource({.owner = this,
                          .rows = [](int) { return 1; },
                          .height = [](ui::IndexPath) { return ui::screenHeight; },
                          .cell = [below](ui::IndexPath) { return below; }});
        outer->reloadData();
        page->outer = outer;
        // The page lives on the heap, so the captured address stays right when the owning pointer
        // is returned to the test.
        outer->observe(notice::HandleToolView, {this, [counted = page.get()] { ++counted->toolBarToggles; }});
        return page;
    }

    // The x coordinate stays at 187, so the drag is purely vertical and gives the sideways pager
    // nothing to follow.
    static void slowDrag(double fromY, double toY) { drag({187, fromY}, {187, toY}, 20, 0.016, true); }
};

TEST_F(NestedScrollTest, OneDragScrollsTheHeaderAwayThenTheListAndBack)
{
    const auto page = addPage();
    BaseInternalTableView *list = page->lists[0];
    EXPECT_FALSE(list->canScroll());

    slowDrag(600, 500);
    advance(1);
    EXPECT_NEAR(page->outer->contentOffset().y(), 100, 1) << "the header moves first";
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 0) << "a locked list stays at its top";

    // Of these 400 points the outer table takes the 200 it has left (300 - 100), and the list gets
    // the other 200.
    slowDrag(600, 200);
    advance(1);
    EXPECT_DOUBLE_EQ(page->outer->contentOffset().y(), headerHeight) << "the tabs stick";
    EXPECT_TRUE(page->outer->isStuck());
    EXPECT_TRUE(list->canScroll());
    EXPECT_NEAR(list->contentOffset().y(), 200, 1) << "the rest of the drag goes on in the list";

    // In reverse, 300 points down first undo the list's 200, and the remaining 100 bring the outer
    // table from 300 to 200.
    slowDrag(200, 500);
    advance(1);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 0) << "the list goes back to its top first";
    EXPECT_NEAR(page->outer->contentOffset().y(), headerHeight - 100, 1) << "and then the header comes back";
    EXPECT_FALSE(list->canScroll());
}

TEST_F(NestedScrollTest, APageBeneathKeepsItsListsWhileTheTopPageHandsOver)
{
    const auto beneath = addPage();
    // The tabs must stick before the lists are scrolled, because a list is locked to its top until
    // then.
    beneath->outer->scrollToTabs(false);
    beneath->lists[0]->setContentOffset({0, 500});
    beneath->lists[1]->setContentOffset({0, 250});
    beneath->toolBarToggles = 0; // Scrolling down those lists hid its tool bar.

    const auto top = addPage();
    // A full handover and back on the top page: 500 up is 300 for the header and 200 for the list,
    // then 400 down empties the list and leaves the header at 100, no longer stuck.
    slowDrag(600, 100);
    advance(1);
    ASSERT_TRUE(top->outer->isStuck());
    slowDrag(200, 600);
    advance(1);
    ASSERT_FALSE(top->outer->isStuck());

    EXPECT_TRUE(beneath->outer->isStuck());
    EXPECT_TRUE(beneath->lists[0]->canScroll());
    EXPECT_DOUBLE_EQ(beneath->lists[0]->contentOffset().y(), 500);
    EXPECT_DOUBLE_EQ(beneath->lists[1]->contentOffset().y(), 250);
    EXPECT_EQ(beneath->toolBarToggles, 0);
}

TEST_F(NestedScrollTest, TheToolBarHidesOnTheWayDownAndShowsOnTheWayUp)
{
    const auto other = addPage();
    const auto page = addPage();
    page->outer->scrollToTabs(false);
    BaseInternalTableView *list = page->lists[0];

    const auto scrollTo = [list](double y) { list->setContentOffset({0, y}); };
    // A toggle needs a move of more than fifty points from a mark. 60 hides the bar. 200 is
    // further down, so the bar stays hidden but the mark follows, and 140 then counts as sixty
    // points back up and shows it. Had the mark stayed at 60, 140 would still look like a move
    // down.
    scrollTo(50);
    EXPECT_EQ(page->toolBarToggles, 0) << "fifty points are no turn";
    scrollTo(60);
    EXPECT_TRUE(list->isToolBarHidden());
    EXPECT_EQ(page->toolBarToggles, 1);
    scrollTo(100);
    scrollTo(200);
    EXPECT_EQ(page->toolBarToggles, 1) << "the mark moves on without a toggle";
    scrollTo(140);
    EXPECT_EQ(page->toolBarToggles, 2);
    EXPECT_FALSE(list->isToolBarHidden());
    EXPECT_EQ(other->toolBarToggles, 0);

    slowDrag(500, 300);
    advance(1);
    EXPECT_TRUE(list->isToolBarHidden()) << "a real drag down the list hides it too";
    EXPECT_EQ(page->toolBarToggles, 3);

    // An announcement from the outer table sets the state in both of its lists, including the one
    // that was not scrolled.
    page->outer->announceToolBar(true);
    EXPECT_FALSE(page->lists[0]->isToolBarHidden());
    EXPECT_FALSE(page->lists[1]->isToolBarHidden());
    page->outer->announceToolBar(false);
    EXPECT_TRUE(page->lists[1]->isToolBarHidden());
    EXPECT_FALSE(other->lists[1]->isToolBarHidden()) << "another page's lists are not told";
}
