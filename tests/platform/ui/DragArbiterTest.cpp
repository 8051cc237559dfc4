/*
 * Sends presses, moves and clicks to a window and checks which view ends up with the gesture.
 * nest() builds scrollers within scrollers around a button, so that one drag has several possible
 * takers: the innermost that can move goes first, and a press is let go once a drag begins. Other
 * tests cover long, right and double clicks, views removed in mid-gesture, controls that keep
 * their own drag, and the swipe from the left edge that pops a screen. Positions are in window
 * points, and advance() lets timers and motion run out before the results are read.
 */
#include "platform/ui/NavigationController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "tests/platform/ui/GestureTest.h"

#include <QMouseEvent>

using namespace ui;

namespace {

// A list inside a horizontal pager inside a list, with a button in the inner list at (100, 400) in the
// window.
struct Nest {
    // These pointers only refer to views held in the window's tree, so they must not be used once
    // such a view has been removed.
    ScrollView *outer;
    ScrollView *pager;
    ScrollView *inner;
    ProbeButton *button;
    int taps = 0;
};

// Gets Qt's own mouse events, as a text input does.
class NativeProbe : public View
{
public:
    NativeProbe() { setTouches(Touches::Native); }

    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};

} // namespace

class DragArbiterTest : public GestureTest
{
protected:
    // The pager starts 100 points down and the button 300 points into the inner list, which puts
    // the button at 400 in the window. The inner list shows 400 of its 600 points and so can
    // scroll by 200.
    Nest nest()
    {
        Nest nest;
        nest.outer = addList(&window(), screenBounds(), 2000);
        nest.pager = nest.outer->content()->add<ScrollView>({0, 100, 375, 400});
        // Three pages across but no taller than the pager itself, so a vertical drag finds nothing
        // to move here.
        nest.pager->setContentSize({375 * 3, 400});
        nest.pager->setPagingEnabled(true);
        nest.inner = addList(nest.pager->content(), {0, 0, 375, 400}, 600);
        nest.button = nest.inner->content()->add<ProbeButton>({100, 300, 150, 44});
        // The callback counts in the fixture, because the local Nest is returned by value and an
        // address inside it could go stale.
        nest.button->onTap({this, [counter = &m_taps] { ++*counter; }});
        return nest;
    }

    int m_taps = 0;
};

TEST_F(DragArbiterTest, ADragOnAButtonMovesTheInnerListThenTheOuterOneAndClicksNothing)
{
    const Nest lists = nest();
    // 300 points upward: the inner list can use 200 of them, which leaves 100 for the outer one.
    drag({175, 420}, {175, 120}, 10, 0.016, true);
    advance(2);

    EXPECT_DOUBLE_EQ(lists.inner->contentOffset().y(), 200) << "the inner list goes to its end first";
    EXPECT_DOUBLE_EQ(lists.outer->contentOffset().y(), 100) << "and hands the rest of the drag outward";
    EXPECT_DOUBLE_EQ(lists.pager->contentOffset().x(), 0);
    EXPECT_EQ(m_taps, 0);
    EXPECT_GE(lists.button->highlights, 1);
    EXPECT_FALSE(lists.button->shownPressed) << "the press was let go when the drag began";
}

TEST_F(DragArbiterTest, ASidewaysDragOnTheButtonTurnsThePagerOnly)
{
    const Nest lists = nest();
    // 180 points is a little less than half of the 375 point page, yet the pager is expected to
    // settle on the next one.
    drag({200, 420}, {20, 420});
    EXPECT_FALSE(lists.outer->isDragging());
    advance(2);

    EXPECT_DOUBLE_EQ(lists.pager->contentOffset().x(), 375);
    EXPECT_DOUBLE_EQ(lists.outer->contentOffset().y(), 0);
    EXPECT_DOUBLE_EQ(lists.inner->contentOffset().y(), 0);
    EXPECT_EQ(m_taps, 0);
    EXPECT_FALSE(lists.pager->isDecelerating());
}

TEST_F(DragArbiterTest, ATapClicksAndShowsThePressWhileHeld)
{
    const Nest lists = nest();
    press({175, 420});
    EXPECT_TRUE(lists.button->shownPressed);
    moveTo({178, 424}); // Within the few points that a tap may wander.
    release({178, 424});

    EXPECT_EQ(m_taps, 1);
    EXPECT_FALSE(lists.button->shownPressed);
    EXPECT_DOUBLE_EQ(lists.inner->contentOffset().y(), 0);
}

TEST_F(DragArbiterTest, LongPressAndRightClickReachTheirCallbacksAndNotTheTap)
{
    const Nest lists = nest();
    QList<QPointF> longPresses, hardPresses;
    // The right-click callback sits on the inner list, not on the button under the pointer, so the
    // click has to find its way up to it.
    lists.button->onLongPress({this, [&](QPointF at) { longPresses.append(at); }});
    lists.inner->onHardPress({this, [&](QPointF at) { hardPresses.append(at); }});

    press({175, 420});
    // Held long enough to count as a long press, after which the release must not count as a tap
    // too.
    advance(0.6);
    EXPECT_FALSE(lists.button->shownPressed);
    release({175, 420});
    QTest::mouseClick(handle(), Qt::RightButton, {}, QPoint(175, 420));

    // The button's corner is at (100, 400), so (175, 420) becomes (75, 20). The inner list's is at
    // (0, 100), which gives (175, 320) below.
    EXPECT_EQ(longPresses, QList<QPointF>{QPointF(75, 20)}) << "in the button's own points";
    EXPECT_EQ(hardPresses, QList<QPointF>{QPointF(175, 320)}) << "the nearest view that has one";
    EXPECT_EQ(m_taps, 0);
}

TEST_F(DragArbiterTest, ADoubleTapIsToldApartAndASingleOneComesAMomentLater)
{
    View *view = window().add({0, 0, 375, 667});
    int taps = 0, doubleTaps = 0;
    view->onTap({this, [&] { ++taps; }});
    // With this callback set, the first tap cannot be told at once: it may be half of a double
    // tap.
    view->onDoubleTap({this, [&] { ++doubleTaps; }});

    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(100, 100));
    advance(0.1);
    // A tenth of a second later and a few points away still belongs to the same double tap.
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(104, 102));
    advance(1);
    EXPECT_EQ(doubleTaps, 1);
    EXPECT_EQ(taps, 0);

    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(taps, 0);
    advance(0.4);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(doubleTaps, 1);
}

TEST_F(DragArbiterTest, AViewRemovedDuringADeliveryIsNotTouchedAgain)
{
    const Nest lists = nest();
    ProbeButton *button = lists.button;
    // Held apart from the button, so the count can still be read after the button has removed
    // itself in its own callback.
    const std::shared_ptr<int> highlights = button->highlightsSeen;
    button->onTouchDown({button, [button] { button->removeFromSuperview(); }});
    press({175, 420});
    release({175, 420});
    EXPECT_EQ(*highlights, 0);
    EXPECT_EQ(m_taps, 0);

    // A list that goes in the middle of a drag hears nothing more of it.
    int scrolls = 0;
    lists.inner->didScroll.add({this, [&] { ++scrolls; }});
    press({175, 300});
    moveTo({175, 250});
    // The list must have scrolled before it is removed, or the unchanged count at the end would
    // prove nothing.
    const int before = scrolls;
    EXPECT_GT(before, 0);
    lists.inner->removeFromSuperview();
    moveTo({175, 200});
    release({175, 200});
    advance(1);
    EXPECT_EQ(scrolls, before);
}

TEST_F(DragArbiterTest, ASliderInAPagerTakesItsOwnDrag)
{
    const Nest lists = nest();
    auto *slider = lists.inner->content()->add<Slider>({20, 100, 335, 30});
    // The slider lies from 200 to 230 down the window, so this runs along its middle. Ending at
    // 300, on a track from 20 to 355, is roughly 0.84 of the way.
    drag({40, 215}, {300, 215});
    advance(1);

    EXPECT_GT(slider->value(), 0.7);
    EXPECT_DOUBLE_EQ(lists.pager->contentOffset().x(), 0);
}

TEST_F(DragArbiterTest, ATextInputGetsItsOwnEventsUnlessAListTakesTheDrag)
{
    ScrollView *list = addList(&window(), screenBounds(), 2000);
    auto *input = list->content()->add<NativeProbe>({20, 300, 335, 40});
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(100, 320));
    EXPECT_EQ(input->presses, 1);
    EXPECT_EQ(input->releases, 1);

    drag({100, 320}, {100, 120}, 10, 0.016, true);
    // One press and one release from the click, and one more of each from the drag: the input saw
    // the drag begin before the list took it.
    EXPECT_EQ(input->presses, 2);
    EXPECT_EQ(input->releases, 2) << "its press ends when the list takes the drag";
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 200);

    // Sideways no scroller moves, and the input, now 200 points higher, goes on selecting by itself.
    drag({100, 120}, {300, 120});
    EXPECT_EQ(input->presses, 3);
    EXPECT_EQ(input->releases, 3);
}

// Swiping back

class SwipeBackTest : public GestureTest,
                      public testing::WithParamInterface<std::tuple<QPointF, QPointF, bool, bool>>
{
};

TEST_P(SwipeBackTest, ADragFromTheLeftEdgePopsTheScreen)
{
    // Where the drag starts and ends, whether the pushed screen forbids the swipe, and whether the
    // screen is expected to go.
    const auto [from, to, popDisabled, pops] = GetParam();
    auto stack = std::make_unique<NavigationController>(std::make_unique<ViewController>());
    // Taken before the window becomes the owner of the stack.
    NavigationController *navigation = stack.get();
    window().setRootViewController(std::move(stack));
    auto pushed = std::make_unique<ViewController>();
    pushed->setInteractivePopDisabled(popDisabled);
    navigation->pushViewController(std::move(pushed));
    // Lets the push finish, so the swipe begins with no transition under way.
    advance(1);
    // A list on the screen does not stand in the way of the swipe.
    addList(navigation->topViewController(), navigation->topViewController()->bounds(), 3000);

    drag(from, to, 10, 0.016, true);
    advance(1);
    // One screen is left after a pop; a swipe that was refused or given up leaves both.
    EXPECT_EQ(navigation->viewControllers().size(), pops ? 1 : 2);
    EXPECT_FALSE(navigation->isTransitioning());
}

// The first drag covers 290 points from the edge and pops, while the second covers only 110. The
// last repeats the first with popping disabled, so that only the flag can make the difference.
INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeBackTest,
    testing::Values(std::tuple(QPointF(10, 300), QPointF(300, 300), false, true),
                    std::tuple(QPointF(10, 300), QPointF(120, 300), false,
                               false), // Let go short of half way.
                    std::tuple(QPointF(60, 300), QPointF(340, 300), false, false), // Not from the edge.
                    std::tuple(QPointF(200, 300), QPointF(20, 300), false, false), // Leftward.
                    std::tuple(QPointF(10, 300), QPointF(300, 300), true, false)));
