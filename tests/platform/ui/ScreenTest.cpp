/*
 * Checks the life of screens on a navigation stack and in modals: the order of their hooks, what
 * shows on the window, and when they are destroyed. Screens write their hooks into one log the
 * fixture shares with them, so even a destructor's note can be read afterwards. Tests start a
 * transition, let it run out with settle(), then compare the log, the stack and the colour in the
 * middle of the window. A blue root under red or half-clear modals makes that colour tell which
 * screen is on top.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "tests/platform/ui/GestureTest.h"

using namespace ui;

namespace {

// Writes each hook it is told into a shared log, which outlives it, and whether it has been destroyed.
class LoggingScreen : public ViewController
{
public:
    LoggingScreen(QString name, std::shared_ptr<QStringList> log, const QColor &color = theme::white)
        : m_name(std::move(name)), m_log(std::move(log))
    {
        setBackgroundColor(color);
    }
    // This note dates the destruction against the hooks, which a null QPointer alone could not do.
    ~LoggingScreen() override { note("destroyed"); }

protected:
    void viewDidLoad() override { note("load"); }
    void viewWillAppear() override { note("willAppear"); }
    void viewDidAppear() override { note("didAppear"); }
    void viewWillDisappear() override { note("willDisappear"); }
    void viewDidDisappear() override { note("didDisappear"); }

private:
    void note(const char *hook) { m_log->append(m_name + ' ' + hook); }

    QString m_name;
    // Shared, since the destructor still writes to it.
    std::shared_ptr<QStringList> m_log;
};

class ScreenTest : public GestureTest
{
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        auto root = std::make_unique<LoggingScreen>("root", log, Qt::blue);
        // Taken before the move below, which leaves root empty. The stack owns the screen from
        // then on, so this pointer is good only while the screen stays in it.
        rootScreen = root.get();
        auto navigation = std::make_unique<NavigationController>(std::move(root));
        stack = navigation.get();
        window().setRootViewController(std::move(navigation));
        settle();
        // The root's own hooks on coming up are dropped, so that a test's log starts with what the
        // test does.
        log->clear();
    }

    // Lets every animation run out and every removed view go.
    static void settle()
    {
        // Gives up after 120 frames, two seconds, so an animation that never ends cannot hang the
        // test.
        for (int frame = 0; frame < 120 && isAnimating(); ++frame)
            advance(1.0 / 60);
        // Qt holds back deferred deletes until control returns to an event loop, which a test body
        // does not do by itself. Without this the popped screens would still be alive when
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The caller must hand the raw pointer to exactly one owner. The QPointer returned only
    // watches, and turns null once the screen is destroyed.
    QPointer<LoggingScreen> make(const QString &name, const QColor &color = theme::white)
    {
        return new LoggingScreen(name, log, color);
    }

    // The colour that shows in the middle of the window.
    static QColor middleColor()
    {
        const QImage shot = window().grab().toImage();
        // Measured on the image rather than the window, as on a scaled display the two differ in
        // size.
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }

    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    LoggingScreen *rootScreen = nullptr;
    NavigationController *stack = nullptr;
};

TEST_F(ScreenTest, APushedScreenGoesThroughItsHooksAndIsDestroyedWhenPopped)
{
    QPointer<LoggingScreen> pushed = make("pushed");
    stack->pushViewController(std::unique_ptr<ViewController>(pushed.data()));
    settle();
    // The leaving screen is told before the arriving one, both for the start and for the end of
    // the move.
    EXPECT_EQ(*log, QStringList({"pushed load", "root willDisappear", "pushed willAppear",
                                 "root didDisappear", "pushed didAppear"}));
    EXPECT_EQ(window().topViewController(), pushed);
    EXPECT_TRUE(pushed->isAppeared());
    EXPECT_FALSE(rootScreen->isAppeared());

    // Leaves just the hooks of the pop for the next comparison.
    log->clear();
    stack->popViewController();
    settle();
    EXPECT_TRUE(pushed.isNull());
    EXPECT_EQ(*log, QStringList({"pushed willDisappear", "root willAppear", "pushed didDisappear",
                                 "root didAppear", "pushed destroyed"}));
    EXPECT_EQ(stack->viewControllers(), QList<ViewController *>{rootScreen});
}

TEST_F(ScreenTest, ASwipeFromTheLeftEdgeGoesBackAndAShortOneStays)
{
    QPointer<LoggingScreen> pushed = make("pushed");
    stack->pushViewController(std::unique_ptr<ViewController>(pushed.data()));
    settle();

    drag({8, 300}, {60, 300}, 10, 0.05, true); // Slow and short: it slides back.
    settle();
    EXPECT_EQ(stack->topViewController(), pushed);
    EXPECT_TRUE(pushed->isAppeared());

    // Long and quick, 292 points in 0.16 seconds and no pause, unlike the drag above with 52
    // points in half a second.
    drag({8, 300}, {300, 300});
    settle();
    EXPECT_TRUE(pushed.isNull());
    EXPECT_EQ(stack->topViewController(), rootScreen);
    EXPECT_TRUE(rootScreen->isAppeared());
}

TEST_F(ScreenTest, ATranslucentModalCrossDissolvesOverAScreenThatStaysAndGoesWhenDismissed)
{
    QPointer<LoggingScreen> modal = make("modal", QColor(255, 0, 0, 128));
    modal->setPresentation(Presentation::Overlay);
    rootScreen->presentViewController(std::unique_ptr<ViewController>(modal.data()));

    advance(0.15); // Half-way it is fainter than at the end.
    const QColor during = middleColor();
    settle();
    const QColor after = middleColor();
    // Over pure blue the modal adds red and takes away blue as it comes in, so half-way there is
    // more blue and less red. At the end alpha 128 gives red 128 and blue 255 - 128 = 127.
    EXPECT_GT(during.blue(), after.blue());
    EXPECT_LT(during.red(), after.red());
    EXPECT_NEAR(after.red(), 128, 3) << "the screen under it shows through";
    EXPECT_NEAR(after.blue(), 127, 3);
    EXPECT_TRUE(rootScreen->isAppeared()) << "an overlay leaves what it covers shown";
    EXPECT_EQ(window().topViewController(), modal);

    log->clear();
    bool done = false;
    modal->dismiss(true, {this, [&] { done = true; }});
    settle();
    EXPECT_TRUE(done);
    EXPECT_TRUE(modal.isNull());
    // The root has no lines here: it never disappeared, so it is not told that it appears again.
    EXPECT_EQ(*log, QStringList({"modal willDisappear", "modal didDisappear", "modal destroyed"}));
    EXPECT_EQ(middleColor(), QColor(Qt::blue));
}

TEST_F(ScreenTest, AFullScreenModalCoversWhatShowsUntilDismissed)
{
    QPointer<LoggingScreen> modal = make("modal", Qt::red);
    rootScreen->presentViewController(std::unique_ptr<ViewController>(modal.data()));
    settle();
    EXPECT_EQ(middleColor(), QColor(Qt::red));
    // Unlike an overlay, a full-screen modal makes the screen it covers disappear.
    EXPECT_FALSE(rootScreen->isAppeared());
    EXPECT_EQ(rootScreen->presentedViewController(), modal);

    modal->dismiss();
    settle();
    EXPECT_TRUE(modal.isNull());
    EXPECT_TRUE(rootScreen->isAppeared());
    EXPECT_EQ(middleColor(), QColor(Qt::blue));
}

TEST_F(ScreenTest, ReplacingTheRootEndsEveryScreenOfTheOldOne)
{
    QPointer<LoggingScreen> pushed = make("pushed");
    // Without animation, so that the modal can be presented on this screen at once.
    stack->pushViewController(std::unique_ptr<ViewController>(pushed.data()), false);
    QPointer<LoggingScreen> modal = make("modal");
    pushed->presentViewController(std::unique_ptr<ViewController>(modal.data()), false);
    // Watches the root through its destruction, after which rootScreen itself may no longer be
    // used.
    QPointer<LoggingScreen> root = rootScreen;

    // Must end a whole chain: the root, the page pushed over it and the modal that page presents.
    window().setRootViewController(std::make_unique<ViewController>());
    settle();
    EXPECT_TRUE(pushed.isNull());
    EXPECT_TRUE(modal.isNull());
    EXPECT_TRUE(root.isNull());
}

} // namespace
