/*
 * Checks that a row of tab buttons and the pages under it stay in step, whichever of them is moved
 * first. The fixture joins the two and records two kinds of news apart: taps on a tab, and pages
 * settled on. Taps, swipes, direct moves of the offset and selectPage() are then compared by what
 * they add to those lists. Animations run on a clock the tests advance, so a state can be checked
 * before and after one.
 */
#include "platform/ui/PagedTabs.h"

#include "tests/platform/ui/GestureTest.h"

using namespace ui;

namespace {

// The tabs of a pair of pages as the discover tab draws them, over four pages.
TabButtons::Style spacedStyle()
{
    return {.buttonWidth = 75,
            .edge = 25,
            .font = font(16),
            .selectedFont = boldFont(17),
            .underline = {65, 1.5},
            .hairline = theme::line};
}

} // namespace

class PagedTabsTest : public GestureTest
{
protected:
    // Makes as many pages as titles, so that an index means the same in both. It replaces row and
    // tabs, so a test that builds again must first take the old views off the window.
    void build(int pages, const TabButtons::Style &style = {})
    {
        QStringList titles;
        for (int i = 0; i < pages; ++i)
            titles.append(QString("页%1").arg(i));
        row = window().add<TabButtons>({0, 0, screenWidth, 40}, titles, style);
        tabs = window().add<PagedTabs>({0, 40, screenWidth, 400});
        for (int i = 0; i < pages; ++i)
            tabs->addPage<View>(theme::white);
        tabs->setTabs(row);
        tabs->didTapTab = {this, [this](int index) { taps.append(index); }};
        tabs->didSettleOnPage = {this, [this](int index) { settled.append(index); }};
    }

    static void tap(const View *view)
    {
        // The clock stands still between press and release, so whatever a test sees right after a
        // tap happened without any animation.
        const QPointF at = view->screenFrame().center();
        press(at);
        release(at);
    }

    TabButtons *row = nullptr;
    PagedTabs *tabs = nullptr;
    QList<int> taps;
    QList<int> settled;
};

TEST_F(PagedTabsTest, ButtonsShareTheRowOrStandAtEvenGapsWithinItsEdges)
{
    // With two spaced buttons, 375 - 2 * 25 - 2 * 75 = 175 is shared by three gaps, so the lefts
    // are 83.3 and 216.7. A lone one has 250 / 2 = 125 on either side and stands at 150.
    struct Case {
        TabButtons::Style style;
        int n;
        QList<double> lefts;
    };
    const QList<Case> cases{
        {{}, 2, {0, 187.5}},
        {{}, 3, {0, 125, 250}},
        {spacedStyle(), 2, {25 + 175.0 / 3, 25 + 2 * 175.0 / 3 + 75}}, // gaps of 58.3
        {spacedStyle(), 1, {150}},
    };
    for (const Case &each : cases) {
        build(each.n, each.style);
        for (int i = 0; i < each.n; ++i) {
            EXPECT_NEAR(row->button(i)->left(), each.lefts[i], 1e-9) << each.n << " " << i;
            // A style without a button width divides the whole row evenly.
            EXPECT_DOUBLE_EQ(row->button(i)->width(), each.style.buttonWidth ? 75 : screenWidth / each.n);
        }
        EXPECT_DOUBLE_EQ(row->underline()->centerX(), row->button(0)->centerX());
        EXPECT_DOUBLE_EQ(row->underline()->bottom(), 40);
        row->removeFromSuperview();
        tabs->removeFromSuperview();
    }
}

TEST_F(PagedTabsTest, ATapTurnsToItsPageAndSettlesThereOnce)
{
    build(3, spacedStyle());
    tap(row->button(2));
    EXPECT_EQ(taps, QList<int>{2});
    EXPECT_EQ(settled, QList<int>{2}) << "the page counts as chosen at the tap";
    EXPECT_EQ(row->selectedIndex(), 2);
    EXPECT_EQ(row->button(2)->titleFont().bold(), true);
    EXPECT_EQ(row->button(0)->titleFont().bold(), false);
    advance(1);
    EXPECT_DOUBLE_EQ(tabs->scroller()->contentOffset().x(), 2 * screenWidth);
    EXPECT_DOUBLE_EQ(row->underline()->centerX(), row->button(2)->centerX());
    EXPECT_EQ(settled, QList<int>{2}) << "passing page 1 on the way settles nothing";

    tap(row->button(2));
    advance(1);
    EXPECT_EQ(taps, QList<int>{2}) << "the selected tab does nothing";
    EXPECT_EQ(settled, QList<int>{2});
}

TEST_F(PagedTabsTest, ASwipeSelectsTheTabOfThePageItEndsOnAndAShortOneNothing)
{
    build(3);
    // 250 points leftward in 0.16 seconds, from page 0.
    drag({300, 200}, {50, 200});
    advance(2);
    EXPECT_DOUBLE_EQ(tabs->scroller()->contentOffset().x(), screenWidth);
    EXPECT_EQ(tabs->currentPage(), 1);
    EXPECT_EQ(row->selectedIndex(), 1);
    EXPECT_EQ(settled, QList<int>{1});
    EXPECT_TRUE(taps.isEmpty());

    drag({200, 200}, {190, 200}, 10, 0.05); // slow and short: it springs back
    advance(2);
    EXPECT_EQ(tabs->currentPage(), 1);
    EXPECT_EQ(settled, QList<int>{1});

    drag({50, 200}, {300, 200});
    advance(2);
    EXPECT_EQ(row->selectedIndex(), 0);
    // The inner parentheses keep the macro from splitting its arguments at the comma in the
    // braces.
    EXPECT_EQ((settled), (QList<int>{1, 0}));
}

TEST_F(PagedTabsTest, AMoveOfTheOffsetByTheScreenOrSelectPageSettlesToo)
{
    build(2);
    // Moves the scroller itself, past both the tabs and selectPage(), and the tab must follow all
    // the same.
    tabs->scroller()->setContentOffset({screenWidth, 0});
    EXPECT_EQ(settled, QList<int>{1});
    EXPECT_EQ(row->selectedIndex(), 1);
    tabs->selectPage(0, false);
    // Asking for the page already shown adds nothing to the settled list.
    tabs->selectPage(0, false);
    EXPECT_EQ((settled), (QList<int>{1, 0}));
    EXPECT_DOUBLE_EQ(tabs->scroller()->contentOffset().x(), 0);
    // There are only pages 0 and 1, so an index past the end leaves the page as it was.
    tabs->selectPage(5, false);
    EXPECT_EQ(tabs->currentPage(), 0);

    // A resize keeps the page that shows.
    tabs->selectPage(1, false);
    tabs->setHeight(300);
    EXPECT_DOUBLE_EQ(tabs->page(1)->frame().left(), screenWidth);
    EXPECT_DOUBLE_EQ(tabs->page(1)->height(), 300);
    EXPECT_DOUBLE_EQ(tabs->scroller()->contentOffset().x(), screenWidth);
}
