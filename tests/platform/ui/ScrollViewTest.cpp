/*
 * Checks scrolling by drag, fling, wheel and code, down to exact offsets. The base fixture sends
 * pointer events to the window and advances the clock, and listen() counts what a list tells its
 * listeners. Most tests give a list some movement, advance until it must be at rest, then compare
 * its offset and those counts. Lists fill a window of 375 by 667, so the furthest offset at rest
 * is the content's length less 667.
 */
#include "tests/platform/ui/GestureTest.h"

using namespace ui;

namespace {

// What a list told its listeners.
struct Heard {
    int scrolls = 0;
    int began = 0;
    int ended = 0;
    int rests = 0;
    double furthest = 0; // The largest offset seen.
    double nearest = 0;  // The smallest.
};

} // namespace

class ScrollViewTest : public GestureTest
{
protected:
    // Returns the list so that it can wrap the call that makes it. The counts add up over all
    // lists listened to, so a test listens to one.
    ScrollView *listen(ScrollView *list)
    {
        list->didScroll.add({this, [this, list] {
                                 ++m_heard.scrolls;
                                 m_heard.furthest = std::max(m_heard.furthest, list->contentOffset().y());
                                 m_heard.nearest = std::min(m_heard.nearest, list->contentOffset().y());
                             }});
        list->willBeginDragging.add({this, [this] { ++m_heard.began; }});
        list->didEndDragging.add({this, [this] { ++m_heard.ended; }});
        list->didEndScrolling.add({this, [this] { ++m_heard.rests; }});
        return list;
    }

    Heard m_heard;
};

TEST_F(ScrollViewTest, AFlingCoastsAndComesToRestAsTheClockAdvances)
{
    ScrollView *list = listen(addList(&window(), screenBounds(), 5000));
    drag({187, 600}, {187, 300}); // 300 points in a sixth of a second.
    const double letGo = list->contentOffset().y();
    // Within its ends the content follows the pointer point for point, so the offset equals the
    // drag.
    EXPECT_DOUBLE_EQ(letGo, 300);
    EXPECT_TRUE(list->isDecelerating());
    EXPECT_EQ(m_heard.rests, 0);

    advance(0.1);
    EXPECT_GT(list->contentOffset().y(), letGo);
    // Far longer than the fling lasts; one large step of the clock must bring it to its end just
    // as small ones would.
    advance(10);
    EXPECT_FALSE(list->isDecelerating());
    EXPECT_GT(list->contentOffset().y(), letGo + 300);
    EXPECT_LE(list->contentOffset().y(), list->maxContentOffset().y());
    EXPECT_EQ(m_heard.began, 1);
    EXPECT_EQ(m_heard.ended, 1);
    // One rest for the whole gesture: letting go while it still coasts does not count as one, as
    // checked above.
    EXPECT_EQ(m_heard.rests, 1);
}

TEST_F(ScrollViewTest, AFlingPastTheEndBouncesBackToIt)
{
    // The end is at 900 - 667 = 233. The drag reaches 200, so the fling has only 33 points left
    // before it runs past.
    ScrollView *list = listen(addList(&window(), screenBounds(), 900));
    drag({187, 600}, {187, 400});
    advance(10);

    EXPECT_GT(m_heard.furthest, list->maxContentOffset().y()) << "it went past the end";
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), list->maxContentOffset().y());
    EXPECT_EQ(m_heard.rests, 1);
}

TEST_F(ScrollViewTest, ContentPulledPastTheTopFollowsLessAndSpringsBackToTheInset)
{
    ScrollView *list = listen(addList(&window(), screenBounds(), 2000));
    // A top inset of 50 moves the start of the range from 0 to -50, which is where the list must
    // spring back to.
    list->setContentInset({0, 50, 0, 0});
    list->setContentOffset({0, -50});
    drag({187, 200}, {187, 400}, 10, 0.016, true);

    // How far past the top the content went for a pull of 200 points. The pause before release
    // keeps a fling out of it.
    const double pulled = -50 - list->contentOffset().y();
    EXPECT_GT(pulled, 40);
    EXPECT_LT(pulled, 200) << "the pull meets resistance";
    advance(3);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), -50);
    EXPECT_FALSE(list->isDecelerating());
    EXPECT_EQ(m_heard.rests, 1);

    // Without bouncing it stops at its end.
    list->setBounces(false);
    drag({187, 200}, {187, 400}, 10, 0.016, true);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), -50);
}

struct PageCase {
    double distance; // Leftward.
    bool pause;
    // The page it should rest on, of 0 to 2; each drag starts on page 1.
    double page;
};

class PagingTest : public ScrollViewTest, public testing::WithParamInterface<PageCase>
{
};

TEST_P(PagingTest, APagerComesToRestOnAPage)
{
    const PageCase turn = GetParam();
    auto *pager = window().add<ScrollView>(screenBounds());
    pager->setContentSize({375 * 3, 667});
    pager->setPagingEnabled(true);
    // The middle page leaves room to turn either way.
    pager->setContentOffset({375, 0});
    // Starts on the side the drag leaves, so that the pointer stays in the window: 200 goes from
    // 300 to 100, and -190 from 100 to 290.
    const double from = turn.distance > 0 ? 300 : 100;
    drag({from, 300}, {from - turn.distance, 300}, 10, 0.016, turn.pause);
    advance(3);

    // Half a page is 187.5 points, which puts the held drags of 150 and 200 on either side of it.
    EXPECT_DOUBLE_EQ(pager->contentOffset().x(), turn.page * 375);
    EXPECT_FALSE(pager->isDecelerating());
}

INSTANTIATE_TEST_SUITE_P(Drags, PagingTest,
                         testing::Values(PageCase{150, true, 1},   // Less than half, held: back.
                                         PageCase{200, true, 2},   // More than half.
                                         PageCase{60, false, 2},   // A flick turns a page however short.
                                         PageCase{-60, false, 0},  // And the other way.
                                         PageCase{-190, false, 0}, // Never more than one page a drag.
                                         PageCase{190, false, 2}));

TEST_F(ScrollViewTest, APageWithAHeaderScrollsItAwayBeforeItsInnerListAndTakesItBack)
{
    for (const bool first : {true, false}) {
        // The page can scroll by 867 - 667 = 200, just the height above the inner list.
        ScrollView *page = addList(&window(), screenBounds(), 667 + 200);
        page->setScrollsBeforeInnerLists(first);
        ScrollView *inner = addList(page->content(), {0, 200, 375, 667}, 1500);

        drag({187, 600}, {187, 300}, 10, 0.016, true);
        // Of 300 points upward the page takes its 200 first and the inner list the other 100. With
        // the setting off the inner list takes all 300.
        EXPECT_DOUBLE_EQ(page->contentOffset().y(), first ? 200 : 0) << first;
        EXPECT_DOUBLE_EQ(inner->contentOffset().y(), first ? 100 : 300) << first;

        drag({187, 300}, {187, 450}, 10, 0.016, true);
        // Going back 150, the inner list gives up its 100 first and the page the remaining 50,
        // from 200 to 150.
        EXPECT_DOUBLE_EQ(inner->contentOffset().y(), first ? 0 : 150) << "the inner list comes back first";
        EXPECT_DOUBLE_EQ(page->contentOffset().y(), first ? 150 : 0) << first;
        advance(3);
        page->removeFromSuperview();
    }
}

TEST_F(ScrollViewTest, AFlingThatEndsAnInnerListGoesOnInTheOuterOne)
{
    ScrollView *page = addList(&window(), screenBounds(), 667 + 200);
    page->setScrollsBeforeInnerLists(true);
    ScrollView *inner = addList(page->content(), {0, 200, 375, 667}, 1500);
    inner->setContentOffset({0, 300});
    // The page stands at its end, with the room above the inner list scrolled away, so only the
    // inner list's top can set it moving back.
    page->setContentOffset({0, 200});

    drag({187, 200}, {187, 450}); // Fast and downward: the inner list reaches its top while coasting.
    advance(10);
    EXPECT_DOUBLE_EQ(inner->contentOffset().y(), 0);
    // The drag uses up 250 of the inner list's 300 points. The fling covers the last 50, and what
    // speed is left moves the page.
    EXPECT_LT(page->contentOffset().y(), 200);
    EXPECT_FALSE(page->isDecelerating());
}

TEST_F(ScrollViewTest, ARunOfWheelStepsCountsAsOneDrag)
{
    ScrollView *list = listen(addList(&window(), screenBounds(), 2000));
    for (int step = 0; step < 3; ++step) {
        wheel({187, 300}, {0, -120});
        // Short enough that the next step joins the same drag; the half second after the loop is
        // long enough to end it.
        advance(0.05);
    }
    // Three steps of 120 make 150 points, so 50 a step.
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 150);
    EXPECT_TRUE(list->isDragging());
    EXPECT_EQ(m_heard.began, 1);
    advance(0.5);
    EXPECT_EQ(m_heard.ended, 1);
    EXPECT_EQ(m_heard.rests, 1);

    // Twelve steps back at once, 600 points where only 150 are left.
    wheel({187, 300}, {0, 360 * 4});
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 0) << "the wheel stops at the end";
}

TEST_F(ScrollViewTest, CtrlWheelZoomsAboutThePointerWithinItsLimits)
{
    auto *viewer = window().add<ScrollView>(screenBounds());
    viewer->setContentSize({375, 667});
    View *picture = viewer->content()->add({0, 0, 375, 667});
    int zooms = 0;
    viewer->didZoom.add({this, [&] { ++zooms; }});
    viewer->setZoomView(picture, 1, 2);

    wheel({100, 200}, {0, 120}, Qt::ControlModifier);
    EXPECT_NEAR(viewer->zoomScale(), 1.1, 1e-9);
    EXPECT_NEAR(picture->width(), 375 * 1.1, 1e-9);
    EXPECT_NEAR(viewer->contentSize().height(), 667 * 1.1, 1e-9);
    // The content point at 100 moves to 100 * 1.1 = 110, so the offset must grow by 10 to hold it
    // under the pointer. Down, 200 becomes 220 and the offset 20.
    EXPECT_NEAR(viewer->contentOffset().x(), 10, 1e-9) << "the point under the pointer stays";
    EXPECT_NEAR(viewer->contentOffset().y(), 20, 1e-9);

    // Far more steps than it takes to reach the upper limit of 2.
    for (int step = 0; step < 20; ++step)
        wheel({100, 200}, {0, 120}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer->zoomScale(), 2);
    viewer->setZoomScale(1, true);
    advance(1);
    EXPECT_DOUBLE_EQ(viewer->zoomScale(), 1);
    EXPECT_DOUBLE_EQ(picture->width(), 375);
    EXPECT_GE(zooms, 3);
}

// A list that grows faster than its animated moves last, like a busy chat that follows its newest row.
TEST_F(ScrollViewTest, AnimatedMovesAskedForFasterThanTheyLastStillArrive)
{
    ScrollView *list = listen(addList(&window(), screenBounds(), 100'000));
    double last = 0;
    bool wentBack = false;
    list->didScroll.add({this, [&] {
                             // Once set it stays set, so a single step backward anywhere in the
                             // run fails the test.
                             wentBack |= list->contentOffset().y() < last;
                             last = list->contentOffset().y();
                         }});
    double target = 0;
    for (int ask = 0; ask < 200; ++ask) {
        target += 60;
        // Each request comes while the one before is still under way, as 0.005 seconds is far less
        // than a move lasts.
        list->setContentOffset({0, target}, true);
        advance(0.005);
    }
    // A move lasts 0.25 seconds, in which 50 requests of 60 points come in, so it may trail the
    // target of 12000 by less than 3000.
    EXPECT_GT(list->contentOffset().y(), target - 60 * 0.25 / 0.005) << "it is no more than a move behind";
    advance(0.25);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), target);
    EXPECT_GE(m_heard.rests, 1);
    EXPECT_FALSE(wentBack);
}

TEST_F(ScrollViewTest, AMoveAskedForMidwayGoesOnFromWhereTheContentIs)
{
    ScrollView *list = listen(addList(&window(), screenBounds(), 2000));
    list->setContentOffset({0, 400}, true);
    advance(0.1);
    const double midway = list->contentOffset().y();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 400);
    // The new end is where the content already is, so the first move must give way and not carry
    // on to 400.
    list->setContentOffset({0, midway}, true);
    advance(0.05);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), midway) << "it stays where it was asked to end";
    advance(1);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), midway);
    // The move that was replaced tells of no rest of its own.
    EXPECT_EQ(m_heard.rests, 1);
}

TEST_F(ScrollViewTest, AnAnimatedMoveEndsWhereAskedAndTellsOfItsRest)
{
    ScrollView *list = listen(addList(&window(), screenBounds(), 2000));
    list->setContentOffset({0, 400}, true);
    // An animated move changes nothing until the clock advances.
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 0);
    advance(1);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 400);
    // More than two reports show that it passed through places in between and did not jump.
    EXPECT_GT(m_heard.scrolls, 2);
    EXPECT_EQ(m_heard.rests, 1);

    list->scrollRectToVisible({0, 1900, 375, 100});
    // The rectangle ends at 2000, so the list moves just far enough to show its lower edge, to
    // 1333, and does so at once.
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 2000 - 667);
    list->setContentSize({375, 1000});
    // The old offset of 1333 lies past the new end of 333 and is pulled in without the clock
    // moving.
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 1000 - 667) << "content that shrank at rest is not left past";
}
