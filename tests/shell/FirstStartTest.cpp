/*
 * Takes the app from the guide through a login, by phone or by a social account, to its four tabs,
 * then restarts it to see that the login lasts. SetUp leaves the guide on screen, passTheGuide
 * must come next to reach the login page, and each test logs in its own way before the shared
 * restart check. The helpers look up the key window's root anew on each call, so they hold across
 * the restart.
 */
#include "platform/standins/SandboxSheet.h"
#include "platform/ui/TabController.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "support/AppTest.h"

#include <QTest>

namespace {

// The real app on a new profile, started, used and started again as a person would, on the real clock.
class FirstStartTest : public AppTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base; the wrapper ends this SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(AppTest::SetUp());
        ASSERT_EQ(rootClass(), "GuidenController") << "a new profile starts with the guide";
    }

    static QString rootClass()
    {
        const ui::ViewController *root = ui::keyWindow().rootViewController();
        return root ? root->className() : QString();
    }

    static bool showsFourTabs()
    {
        // Null while the guide or the login is the root, so polling reads that as not yet.
        const auto *tabs = dynamic_cast<const ui::TabController *>(ui::keyWindow().rootViewController());
        return tabs && tabs->tabs().size() == 4;
    }

    static bool showsTheAd()
    {
        const ui::ViewController *root = ui::keyWindow().rootViewController();
        const QList<ui::ViewController *> children =
            root ? root->childViewControllers() : QList<ui::ViewController *>();
        return std::ranges::any_of(children,
                                   [](auto *child) { return child->className() == "ADController"; });
    }

    void passTheGuide()
    {
        for (int page = 0; page < 3; ++page)
            run("swipe left");
        ASSERT_EQ(ui::keyWindow().topViewController()->className(), "LoginController");
    }

    // The next start goes straight to the tabs, and the start-up ad lies over them.
    void expectTheNextStartGoesToTheTabs()
    {
        ASSERT_TRUE(QTest::qWaitFor(showsFourTabs, 10'000)) << "the login leads to the four tabs";
        // The ad of the next start comes with this start's configuration.
        ASSERT_TRUE(QTest::qWaitFor([] { return !ConfigModel::shareInstance().getADInfo().dict().isEmpty(); },
                                    10'000));
        stop();
        start();
        // Not polled, unlike the ad below: the tabs must already be the root when start() returns.
        EXPECT_TRUE(showsFourTabs()) << "neither guide nor login";
        EXPECT_TRUE(QTest::qWaitFor(showsTheAd, 10'000));
    }
};

TEST_F(FirstStartTest, TheGuideAndThePhoneLoginLeadToTheTabs)
{
    passTheGuide();
    run("tap 手机登录");
    run("type 13800000001");
    run("tap 下一步");
    run("tap 确定");
    run("type 123456");
    run("tap 完成");
    expectTheNextStartGoesToTheTabs();
    EXPECT_EQ(SaveInfo::getLoginID(), "1");
}

TEST_F(FirstStartTest, TheGuideAndASocialLoginLeadToTheTabsAndCancellingChangesNothing)
{
    passTheGuide();
    // Kept to compare identity: cancelling must leave this very page on top, not a fresh login
    // page.
    const ui::ViewController *login = ui::keyWindow().topViewController();
    run("tap 微信登录");
    run(QString("tap ") + standins::cancelChoice);
    EXPECT_EQ(ui::keyWindow().topViewController(), login);
    EXPECT_FALSE(SaveInfo::isLogin());

    run("tap 微信登录");
    run(QString("tap ") + standins::succeedChoice);
    expectTheNextStartGoesToTheTabs();
    EXPECT_TRUE(SaveInfo::isLogin());
}

} // namespace
