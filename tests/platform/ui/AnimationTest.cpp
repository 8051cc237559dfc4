/*
 * Steps animations by hand with advance() and compares the value a view has been given with the
 * one it shows. A red card on a white window is the subject: left() answers with the target at
 * once, while geometry() and the grabbed pixels follow frame by frame. The last test runs a bare
 * tween instead, to see that its callbacks stop with their owner.
 */
#include "platform/ui/Animation.h"

#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QImage>

using namespace ui;

namespace {

class AnimationTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        keyWindow().makeVisible();
        keyWindow().setBackgroundColor(Qt::white);
        // The card spans 100 to 200 across and 100 to 120 down, so its centre is (150, 110).
        card = keyWindow().add<View>({100, 100, 100, 20}, Qt::red);
    }

    // Where the card shows on each frame until the animations are over.
    QList<double> shownLefts()
    {
        QList<double> lefts;
        // The limit of 200 frames, about 3.3 seconds, keeps an animation that never ends from
        // hanging the test.
        for (int frame = 0; frame < 200 && isAnimating(); ++frame) {
            advance(1.0 / 60);
            lefts.append(card->geometry().left());
        }
        return lefts;
    }

    static QColor colorAt(QPoint point) { return keyWindow().grab().toImage().pixelColor(point); }

    View *card = nullptr;
};

TEST_F(AnimationTest, AnEasedMoveShowsTheEndValueAtOnceAndTrailsOnScreen)
{
    bool done = false;
    animate(0.3, [&] { card->setLeft(200); }, {this, [&] { done = true; }});
    EXPECT_EQ(card->left(), 200);
    EXPECT_EQ(card->geometry().left(), 100);

    const QList<double> lefts = shownLefts();
    EXPECT_TRUE(done);
    EXPECT_TRUE(std::ranges::is_sorted(lefts));
    // At 60 frames a second, 0.3 seconds make about 18 frames; a jump to the end would give far
    // fewer.
    EXPECT_GT(lefts.size(), 10);
    EXPECT_EQ(lefts.last(), 200);
}

TEST_F(AnimationTest, ASpringOvershootsLessTheMoreItIsDampedAndComesToRestAtTheEnd)
{
    const auto overshoot = [&](double damping) {
        // Set outside animate(), so each run starts from rest at 100.
        card->setLeft(100);
        animate(Timing::spring(0.75, damping, 1), [&] { card->setLeft(200); });
        const QList<double> lefts = shownLefts();
        EXPECT_EQ(lefts.last(), 200) << damping;
        // How far the card went past its target: a furthest left of 215 would give 15.
        return *std::ranges::max_element(lefts) - 200;
    };
    const double loose = overshoot(0.2);
    const double firm = overshoot(0.5);
    const double damped = overshoot(1);
    EXPECT_GT(loose, firm);
    EXPECT_GT(firm, 1);
    EXPECT_LE(damped, 1);
}

TEST_F(AnimationTest, AlphaScaleAndRotationAreDrawnOnTheWayAndAtTheEnd)
{
    animate(0.2, [&] {
        card->setAlpha(0.5);
        card->setScale(2);
        card->setRotation(90);
    });
    advance(0.1);
    // Scaling and turning leave the centre in place, so this pixel changes by alpha alone. Red
    // over white keeps red at 255, and green is 255 * (1 - alpha): 0 when opaque, about 127 at the
    // final 0.5.
    const QColor midway = colorAt({150, 110});
    EXPECT_EQ(midway.red(), 255);
    EXPECT_GT(midway.green(), 10) << "fading";
    EXPECT_LT(midway.green(), 117) << "not yet as faint as at the end";
    for (int frame = 0; frame < 20 && isAnimating(); ++frame)
        advance(1.0 / 60);

    // Turned upright and twice the size: 40 wide and 200 high about the same centre, at half alpha.
    const QColor faint = colorAt({150, 110 + 90});
    EXPECT_EQ(faint.red(), 255);
    EXPECT_NEAR(faint.green(), 127, 2);
    // The turned card reaches 20 points either side of 150, so 180 lies outside it and 165 inside.
    EXPECT_EQ(colorAt({150 + 30, 110}), QColor(Qt::white).toRgb());
    EXPECT_EQ(colorAt({150 + 15, 110}), faint);
}

TEST_F(AnimationTest, SettingAValueAgainTakesItOutOfTheAnimationButDoneIsToldAllTheSame)
{
    bool done = false;
    animate(0.3, [&] { card->setLeft(200); }, {this, [&] { done = true; }});
    advance(0.1);
    // A plain set, outside animate(), replaces the animated value, and no later frame may bring
    // the old course back.
    card->setLeft(50);
    EXPECT_EQ(card->geometry().left(), 50);
    const QList<double> lefts = shownLefts();
    EXPECT_TRUE(done);
    EXPECT_TRUE(std::ranges::all_of(lefts, [](double left) { return left == 50; }));
}

TEST_F(AnimationTest, NothingIsDrawnOrToldForAViewThatHasGone)
{
    auto owner = std::make_unique<Owner>();
    int steps = 0;
    bool done = false;
    tween(1, {owner.get(), [&](double) { ++steps; }}, {owner.get(), [&] { done = true; }});
    advance(0.1);
    const int before = steps;
    EXPECT_GT(before, 0);
    owner.reset();
    // 100 frames are about 1.7 seconds, more than the tween had left, so its end would have been
    // told by now if anyone were still there to hear it.
    for (int frame = 0; frame < 100 && isAnimating(); ++frame)
        advance(1.0 / 60);
    EXPECT_FALSE(isAnimating());
    EXPECT_EQ(steps, before);
    EXPECT_FALSE(done);
}

} // namespace
