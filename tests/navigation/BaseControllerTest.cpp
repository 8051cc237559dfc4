/*
 * Puts a RootNavigationController with a BarScreen at its root into the key window and drives it
 * mostly by mouse clicks on buttons found by their text. BarScreen overrides the base controller's
 * hooks and records what they report, so a test acts on the window and then reads the screen's
 * fields. The later tests leave the bar aside: they check the busy and empty states, then the
 * consent for mobile data, whose answers come from taps on the alert. Clicks are followed by a
 * step of the test clock, because slides and alerts need time to finish.
 */
#include "navigation/BaseController.h"
#include "navigation/MobileData.h"
#include "navigation/RootNavigationController.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QTest>
#include <QWindow>

namespace {

// The kit's views have no meta-objects of their own, so they are found by their C++ type.
template <class T>
QList<T *> all(const QWidget *parent)
{
    // A widget released with deleteLater() stays in the tree until this event is handled. Without
    // the flush, a view that was just dismissed could still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<T *> found;
    for (QWidget *widget : parent->findChildren<QWidget *>()) {
        if (auto *view = dynamic_cast<T *>(widget))
            found << view;
    }
    return found;
}

// Remembers what its bar and title switch told it.
class BarScreen : public BaseController
{
public:
    // The defaults give the root screen an empty title and leave the decision on the back button
    // to the base class.
    explicit BarScreen(QString title = {}, bool ownBackItem = false) : m_ownBackItem(ownBackItem)
    {
        setTitle(title);
    }

    // Either reason is enough. The base rule must stay in the expression, since the cases that are
    // known by title pass false for the flag.
    bool hasOwnBackItem() const override { return m_ownBackItem || BaseController::hasOwnBackItem(); }

    QList<bool> switches; // True for the left title.
    // No real position is negative here, so -1 means that no switch has been reported yet.
    double underlineAtSwitch = -1;
    int rightTaps = 0;

protected:
    // This title marks the screen's own left button: a test that still finds it knows that the
    // push put no back button in its place.
    void viewDidLoad() override { initLeftNavigationBarWithTitle("关闭"); }
    void rightItemAction() override { ++rightTaps; }
    void sendBackTitleAction(bool isLeft) override
    {
        switches << isLeft;
        // Read inside the callback, so it keeps where the line stood at the moment of the report,
        // not where it ends up.
        underlineAtSwitch = underline()->centerX();
    }

private:
    ui::View *underline()
    {
        // The line has no name to find it by, so it is known by its height of 2. The title view
        // must hold one before a switch is reported, as the caller uses the result directly.
        for (ui::View *view : all<ui::View>(navigationBar().titleView())) {
            if (view->height() == 2)
                return view;
        }
        return nullptr;
    }

    bool m_ownBackItem;
};

class BaseControllerTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        ui::keyWindow().makeVisible();
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BarScreen>());
        // The window takes ownership of the stack below; this pointer only watches it.
        m_stack = stack.get();
        ui::keyWindow().setRootViewController(std::move(stack));
    }

    BarScreen *root() const { return static_cast<BarScreen *>(m_stack->rootViewController()); }

    // Taps the button that shows the text, as a user would.
    static bool tap(const QString &text)
    {
        for (ui::Button *button : all<ui::Button>(&ui::keyWindow())) {
            // The back button is matched by its accessible name, the others by their title.
            if (button->title() != text && button->accessibleName() != text)
                continue;
            if (!button->isVisibleTo(&ui::keyWindow()))
                continue;
            // The click goes to the window at the button's centre, so it takes the normal way
            // through hit testing. True therefore means that a visible button was clicked, not
            // that it reacted.
            const QPoint at = button->mapTo(&ui::keyWindow(), button->rect().center());
            QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
            advance(1);
            return true;
        }
        return false;
    }

    static ui::Button *leftButton(ui::ViewController *screen)
    {
        return dynamic_cast<ui::Button *>(screen->navigationBar().leftItem());
    }

    RootNavigationController *m_stack = nullptr;
};

TEST_F(BaseControllerTest, PushedScreensGetTheBackButtonUnlessTheyKeepTheirOwn)
{
    EXPECT_EQ(leftButton(root())->title(), "关闭") << "the first screen keeps its own";

    const std::tuple<const char *, bool, bool> cases[] = {
        {"", false, true},
        {"更改个人信息", false, false}, // Editors known by their title.
        {"上传书籍", false, false},
        {"播放", true, false}, // A screen that says so.
    };
    for (const auto &[title, ownBackItem, getsBackButton] : cases) {
        SCOPED_TRACE(title);
        // The push asks for no animation, and the check below shows that it slides all the same.
        m_stack->pushViewController(std::make_unique<BarScreen>(title, ownBackItem), false);
        EXPECT_TRUE(m_stack->isTransitioning()) << "a push always slides";
        ui::ViewController *pushed = m_stack->topViewController();
        EXPECT_EQ(leftButton(pushed)->accessibleName() == "返回", getsBackButton);
        EXPECT_EQ(leftButton(pushed)->title() == "关闭", !getsBackButton);
        // The slide has to end before the back button can be tapped.
        advance(1);
        if (getsBackButton) {
            ASSERT_TRUE(tap("返回"));
            EXPECT_EQ(m_stack->viewControllers().size(), 1) << "the back button pops";
        }
        // Brings back the screens that kept their own button; after a tap on the back button there
        // is nothing left to pop.
        m_stack->popToRootViewController(false);
    }
}

TEST_F(BaseControllerTest, TheSendButtonTakesTapsOnlyOnceEnabled)
{
    ui::Button *send = root()->createRightBarWithTitle("发布");
    EXPECT_EQ(send->size(), QSizeF(80, 30));
    EXPECT_FALSE(send->isEnabled());
    ASSERT_TRUE(tap("发布"));
    EXPECT_EQ(root()->rightTaps, 0) << "takes no taps at first";

    // Both setters must lead to the same enabled state. The loop ends with the button disabled,
    // hence the call after it.
    for (const auto set :
         {&BaseController::setRightItemUserInteractionEnabled, &BaseController::setRightItemEnabled}) {
        (root()->*set)(true);
        EXPECT_TRUE(send->isEnabled());
        (root()->*set)(false);
        EXPECT_FALSE(send->isEnabled());
    }
    root()->setRightItemEnabled(true);
    ASSERT_TRUE(tap("发布"));
    EXPECT_EQ(root()->rightTaps, 1);
}

TEST_F(BaseControllerTest, TheTitleSwitchTellsOnlyOfAChangeAndMovesItsLineAfterwards)
{
    root()->initTitleView("推荐", "关注", true);
    // The second title is the selected one at the start, so this tap is no change.
    ASSERT_TRUE(tap("关注"));
    EXPECT_EQ(root()->switches, QList<bool>()) << "the selected title does nothing";

    ASSERT_TRUE(tap("推荐"));
    ASSERT_EQ(root()->switches, QList<bool>{true});
    // The line is at 120 when the left title is reported and at 30 when the right one is, which
    // shows that it moved between the two reports.
    EXPECT_EQ(root()->underlineAtSwitch, 90 + 30) << "the line is still under the former title";

    root()->selectTitle(false);
    EXPECT_EQ(root()->switches, (QList<bool>{true, false}));
    EXPECT_EQ(root()->underlineAtSwitch, 30);
}

TEST_F(BaseControllerTest, BusyAndEmptyStatesReplaceEachOtherAndTheFirstTextStays)
{
    root()->showActive();
    // A second call while busy must not add a second spinner, or one hiddenActive() would leave a
    // spinner behind.
    root()->showActive();
    EXPECT_EQ(all<ui::Spinner>(root()).size(), 1);
    root()->hiddenActive();
    EXPECT_EQ(all<ui::Spinner>(root()).size(), 0);

    root()->showNullViewWithText("还没有笔记");
    root()->showNullViewWithText("加载失败");
    const QList<ui::Label *> texts = all<ui::Label>(root());
    const auto shown =
        std::ranges::count_if(texts, [](ui::Label *label) { return label->text() == "还没有笔记"; });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(std::ranges::any_of(texts, [](ui::Label *label) { return label->text() == "加载失败"; }));
    root()->hiddenNullText();
    // Hiding with nothing shown must do no harm.
    root()->hiddenNullText();
    EXPECT_FALSE(std::ranges::any_of(all<ui::Label>(root()),
                                     [](ui::Label *label) { return label->text() == "还没有笔记"; }));
}

TEST_F(BaseControllerTest, MobileDataConsentIsStoredOnlyWhenGiven)
{
    int steps = 0;
    showAlertForType(MobileUse::Download, {this, [&] { ++steps; }});
    ASSERT_TRUE(tap("取消"));
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(isMobileDataAllowed(MobileUse::Download));

    showAlertForType(MobileUse::Play, {this, [&] { ++steps; }});
    ASSERT_TRUE(tap("打开2G/3G/4G播放开关"));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(isMobileDataAllowed(MobileUse::Play));
    EXPECT_TRUE(UserDefaults::get("isTrafficPlaying").flag());
    // Each use has its own consent: agreeing to play does not allow downloads.
    EXPECT_FALSE(isMobileDataAllowed(MobileUse::Download));
}

TEST_F(BaseControllerTest, AMediaGateLetsACompleteFileGoAndAsksForTheRest)
{
    const auto shows = [](const QString &text) {
        return std::ranges::any_of(all<ui::Label>(&ui::keyWindow()),
                                   [&](ui::Label *label) { return label->text() == text; });
    };
    int steps = 0;
    Reachability::simulate(NetworkStatus::None);
    withMediaGate(MobileUse::Play, false, {this, [&] { ++steps; }});
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(shows("无网络连接"));
    // A complete file needs no network, so the step runs even offline.
    withMediaGate(MobileUse::Play, true, {this, [&] { ++steps; }});
    EXPECT_EQ(steps, 1);

    Reachability::simulate(NetworkStatus::Cellular4G);
    withMediaGate(MobileUse::Download, true, {this, [&] { ++steps; }});
    EXPECT_EQ(steps, 2);
    // The step now waits for the answer: the count stays at 2 until the tap below makes it 3.
    withMediaGate(MobileUse::Download, false, {this, [&] { ++steps; }});
    EXPECT_EQ(steps, 2);
    ASSERT_TRUE(tap("打开2G/3G/4G下载开关"));
    EXPECT_EQ(steps, 3);
    // The consent is stored by now, so the step runs at once without a question.
    withMediaGate(MobileUse::Download, false, {this, [&] { ++steps; }});
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(isMobileDataAllowed(MobileUse::Play));
}

} // namespace
