/*
 * Shows and pops screens in a real navigation stack and compares the analytics calls recorded by
 * OutsideCalls with the expected list, in order. Screens are told apart by their class, so the
 * small classes here carry the names that matter and no content. Each push or pop waits for its
 * animation, since the calls are read straight afterwards.
 */
#include "navigation/PageAnalytics.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QCoreApplication>

namespace {

// Named as screens that the lists count: the note page in both, the login in the page views only.
class NoteDetailController : public ui::ViewController
{
};
class LoginController : public ui::ViewController
{
};
class UncountedController : public ui::ViewController
{
};
// Shows that a screen is matched by its own class name and does not inherit the counting of its
// base.
class SubclassOfLogin : public LoginController
{
};

class PageAnalyticsTest : public EnvironmentTest
{
protected:
    Value deploymentSettings() override
    {
        return EnvironmentTest::deploymentSettings().with("sandbox", true);
    }

    void SetUp() override
    {
        EnvironmentTest::SetUp();
        // Analytics must run before the screens under test appear.
        startPageAnalytics();
        auto navigation = std::make_unique<ui::NavigationController>(std::make_unique<UncountedController>());
        stack = navigation.get();
        ui::keyWindow().setRootViewController(std::move(navigation));
        settle();
        // Drops whatever the setup itself recorded, so a test sees its own calls alone.
        OutsideCalls::clear();
    }

    static void settle()
    {
        // Gives up after 120 frames, two seconds of test time, so an endless animation cannot hang
        // the test.
        for (int frame = 0; frame < 120 && ui::isAnimating(); ++frame)
            advance(1.0 / 60);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class Screen>
    Screen *push()
    {
        // The stack owns the screen; the returned pointer is valid only while the screen is on it.
        auto *screen = new Screen;
        stack->pushViewController(std::unique_ptr<ui::ViewController>(screen));
        settle();
        return screen;
    }

    void pop()
    {
        stack->popViewController();
        settle();
    }

    // "call name" for each analytics call, oldest first.
    static QStringList calls()
    {
        QStringList seen;
        for (const Value &call : OutsideCalls::all())
            if (call["service"].text() == "analytics")
                seen << call["call"].text() + " " + call["name"].text();
        return seen;
    }

    ui::NavigationController *stack = nullptr;
};

TEST_F(PageAnalyticsTest, AScreenOffBothListsIsNotCounted)
{
    push<UncountedController>();
    pop();
    push<SubclassOfLogin>();
    pop();
    EXPECT_EQ(calls(), QStringList());
}

TEST_F(PageAnalyticsTest, EachShowingIsAPageViewAndEachLoadAnEvent)
{
    push<NoteDetailController>();
    EXPECT_EQ(calls(), QStringList({"event Page_NoteDetail", "beginLogPageView 随笔详情"}));

    OutsideCalls::clear();
    push<LoginController>();
    // The pop uncovers the note page: its view begins again, but no second event is sent.
    pop();
    EXPECT_EQ(calls(), QStringList({"endLogPageView 随笔详情", "beginLogPageView 登录", "endLogPageView 登录",
                                    "beginLogPageView 随笔详情"}))
        << "covered and shown again, it is not loaded again";

    OutsideCalls::clear();
    pop();
    EXPECT_EQ(calls(), QStringList({"endLogPageView 随笔详情"}));
}

} // namespace
