/*
 * Checks the banner carousel: its five-second timer, its looping strip, dragging, taps and side
 * margins. Banners are named A, B, C and so on, and the fixture records each tap as name and
 * index, so a copy in the strip can be seen to report the same banner as its original. Time is
 * driven by advance(), which lets a test look just before and just after a timer step.
 */
#include "foundation/widgets/ADScrollView.h"
#include "platform/system/AppLifecycle.h"
#include "platform/ui/PageDots.h"
#include "tests/platform/ui/GestureTest.h"

#include <QPointer>

namespace {

List banners(int count)
{
    List list;
    for (int index = 0; index < count; ++index)
        list.append(Dict{{"img", ""}, {"name", QString(QChar('A' + index))}});
    return list;
}

int shownDot(const ADScrollView *carousel)
{
    const auto *dots = carousel->descendantOrSelf<ui::PageDots>();
    return dots ? dots->currentPage() : -1;
}

} // namespace

class CarouselTest : public GestureTest
{
protected:
    ADScrollView *addCarousel(double top, int count, double margin = 0)
    {
        auto *carousel = window().add<ADScrollView>({0, top, 375, 140}, ADScrollView::Dots::Centred, margin);
        carousel->setImgArr(banners(count));
        carousel->onBannerTap({this, [this](const Value &banner, int index) {
                                   tapped.append({banner["name"].text(), index});
                               }});
        return carousel;
    }

    // Past one step of the timer and the slide that follows it.
    static void oneStep() { advance(5.6); }

    QList<std::pair<QString, int>> tapped;
};

TEST_F(CarouselTest, EveryCarouselMovesOnByItselfAndStopsWhenItGoes)
{
    ADScrollView *first = addCarousel(0, 3);
    ADScrollView *second = addCarousel(200, 3);
    oneStep();
    EXPECT_EQ(first->currentBanner(), 1);
    EXPECT_EQ(second->currentBanner(), 1) << "a later carousel is no less alive than the first";

    // A QPointer turns null when its widget is destroyed, which proves more than removal from the
    // window; the second carousel must then step on without the first.
    QPointer<ADScrollView> gone = first;
    first->removeFromSuperview();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    oneStep();
    EXPECT_EQ(second->currentBanner(), 2);
}

// Its timer does not even fire while nobody can see it, and the five seconds begin again as it shows.
TEST_F(CarouselTest, OnlyAShownCarouselRunsItsTimer)
{
    auto *holder = window().add<ui::View>({0, 0, 375, 300});
    auto *carousel = holder->add<ADScrollView>({0, 0, 375, 140});
    carousel->setImgArr(banners(3));
    int firings = 0;
    // Firings are picked by type name, so other timers on the shared clock do not disturb the
    // count.
    shared<Clock>().watch([&](const std::type_info &type) {
        firings += QString(type.name()).contains("ADScrollView") ? 1 : 0;
    });
    // Both conditions are needed: the banner would also stand still if the timer fired and the
    // step was then ignored.
    const auto stillFor = [&](double seconds) {
        firings = 0;
        const int banner = carousel->currentBanner();
        advance(seconds);
        return firings == 0 && carousel->currentBanner() == banner;
    };
    struct Case {
        const char *what;
        std::function<void()> hide;
        std::function<void()> show;
    };
    AppLifecycle &lifecycle = shared<AppLifecycle>();
    const Case cases[] = {
        {"its screen covered or on another tab", [&] { holder->hide(); }, [&] { holder->show(); }},
        {"itself hidden", [&] { carousel->hide(); }, [&] { carousel->show(); }},
        {"the app in the background", [&] { lifecycle.enterBackground(); },
         [&] { lifecycle.enterForeground(); }},
    };
    int expected = 0;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        each.hide();
        EXPECT_TRUE(stillFor(30));
        // Nothing happens in the first 4.9 seconds, then a step comes within 0.7 more, so no time
        // from before the hiding is carried over. The expected banner runs 1, 2, 0 over the three
        // cases.
        each.show();
        EXPECT_TRUE(stillFor(4.9));
        advance(0.7);
        expected = (expected + 1) % 3;
        EXPECT_EQ(carousel->currentBanner(), expected);
        EXPECT_GT(firings, 0);
    }

    // 5.6 seconds have passed since the carousel was last shown, so 4.5 more reach 10.1, just
    // after the second step begins; the nearer banner is still the one being left.
    advance(4.5); // Into the next slide.
    holder->hide();
    EXPECT_EQ(carousel->currentBanner(), expected) << "the slide ends at once, on the nearer banner";
    EXPECT_TRUE(stillFor(10));
    // The watcher refers to locals of this test, so it has to go before they do.
    shared<Clock>().watch({});
}

TEST_F(CarouselTest, TheStripLoopsThroughItsCopiesAndTheDotsFollow)
{
    ADScrollView *carousel = addCarousel(0, 3);
    QList<int> seen;
    for (int step = 0; step < 5; ++step) {
        seen.append(carousel->currentBanner());
        EXPECT_EQ(shownDot(carousel), carousel->currentBanner());
        oneStep();
    }
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 0, 1}));

    // Two banners alternate.
    ADScrollView *pair = addCarousel(200, 2);
    oneStep();
    EXPECT_EQ(pair->currentBanner(), 1);
    oneStep();
    EXPECT_EQ(pair->currentBanner(), 0);
}

TEST_F(CarouselTest, ADragHoldsTheTimerAndItStartsAgainWhenTheDragEnds)
{
    ADScrollView *carousel = addCarousel(0, 3);
    press({300, 70});
    // Ten moves of 25 take the pointer from 300 to 50, two thirds of a page, over seven seconds.
    for (int step = 1; step <= 10; ++step) {
        advance(0.7); // The drag outlasts one step of the timer.
        moveTo({300 - 25.0 * step, 70});
    }
    release({50, 70});
    advance(1);
    EXPECT_EQ(carousel->currentBanner(), 1) << "the drag turned one page and the timer none";

    // Nothing has moved 4.5 seconds after the release, and at 6 the step is done, so the count
    // began at the release and not at the press.
    advance(3.5);
    EXPECT_EQ(carousel->currentBanner(), 1);
    advance(1.5);
    EXPECT_EQ(carousel->currentBanner(), 2) << "five seconds after the drag ended";
}

TEST_F(CarouselTest, ADragBackFromTheFirstBannerLandsOnTheLast)
{
    ADScrollView *carousel = addCarousel(0, 3);
    // Before the first banner comes the last, and the index must report it as 2, not as a place in
    // the strip.
    drag({50, 70}, {320, 70});
    advance(1);
    EXPECT_EQ(carousel->currentBanner(), 2);
    EXPECT_EQ(shownDot(carousel), 2);
    drag({320, 70}, {50, 70});
    advance(1);
    EXPECT_EQ(carousel->currentBanner(), 0) << "off the copy of the first banner";
    EXPECT_EQ(shownDot(carousel), 0);
}

TEST_F(CarouselTest, ATapTellsTheBannerShownAndItsCopiesTellTheSame)
{
    ADScrollView *carousel = addCarousel(0, 3);
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(187, 70));
    oneStep();
    oneStep();
    oneStep(); // Now on the copy of the first banner at the end.
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(187, 70));
    EXPECT_EQ(tapped, (QList<std::pair<QString, int>>{{"A", 0}, {"A", 0}}));
    EXPECT_EQ(carousel->currentBanner(), 0);
}

TEST_F(CarouselTest, WithFewerThanTwoBannersOnePageStandsStill)
{
    // One banner gets neither dots nor a scroll view. With no banners a single page still stands
    // there, and a tap on it reports an empty name at index 0.
    ADScrollView *single = addCarousel(0, 1);
    ADScrollView *empty = addCarousel(200, 0);
    EXPECT_EQ(single->descendantOrSelf<ui::PageDots>(), nullptr);
    EXPECT_EQ(single->descendantOrSelf<ui::ScrollView>(), nullptr);
    oneStep();
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(187, 70));
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(187, 270));
    EXPECT_EQ(tapped, (QList<std::pair<QString, int>>{{"A", 0}, {"", 0}})) << "an empty strip tells nothing";
    EXPECT_EQ(empty->subviews().size(), 1);
}

TEST_F(CarouselTest, TheSideMarginsHoldWhateverFrameIsGiven)
{
    // The margin comes off both sides of 375, leaving 355. A new frame changes just the top and
    // the height: its x of 0 and width of 200 give way to 10 and 355.
    ADScrollView *carousel = addCarousel(300, 3, 10);
    EXPECT_EQ(carousel->frame(), ui::Rect(10, 300, 355, 140));
    carousel->setFrame({0, 320, 200, 100});
    EXPECT_EQ(carousel->frame(), ui::Rect(10, 320, 355, 100));
}
