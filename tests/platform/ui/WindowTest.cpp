/*
 * Hands work to a window for after its first paint and checks when it runs. A probe view notes its
 * own paint event, so the test can tell painting before the work from painting after it, and work
 * also has to run when the test never shows the window.
 */
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

namespace {

// Remembers whether it has been painted.
class PaintProbe : public ui::View
{
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted = true;
        View::paintEvent(event);
    }
};

} // namespace

class WindowTest : public EnvironmentTest
{
};

TEST_F(WindowTest, WorkForAfterTheFirstPaintWaitsForItAndThenRunsOnTheNextTurn)
{
    ui::Window &window = ui::keyWindow();
    auto *probe = window.add<PaintProbe>({0, 0, 100, 100});
    bool ran = false;
    bool paintedBefore = false;
    window.afterFirstPaint({this, [&] {
                                ran = true;
                                paintedBefore = probe->painted;
                            }});
    window.makeVisible(); // As start-up does once it has built the window.
    ASSERT_TRUE(eventually([&] { return ran; }));
    EXPECT_TRUE(paintedBefore) << "the work ran before the window was painted";

    bool later = false;
    // The probe has been painted by now, so nothing is left to wait for. The work still has to
    // come after the call returns, on the turn that advance(0) gives.
    window.afterFirstPaint({this, [&] { later = true; }});
    EXPECT_FALSE(later) << "never within the caller";
    advance(0);
    EXPECT_TRUE(later);
}

TEST_F(WindowTest, WorkForAfterTheFirstPaintOfAWindowThatDoesNotShowRunsAnyway)
{
    bool ran = false;
    ui::keyWindow().afterFirstPaint({this, [&] { ran = true; }});
    advance(0);
    advance(0);
    EXPECT_TRUE(ran);
}
