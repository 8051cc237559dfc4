#include "navigation/Router.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/HttpClient.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "shell/AppStart.h"
#include "shell/tabs/RootTabBarController.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "web/NetsController.h"

#include <QApplication>
#include <QTest>

namespace {

// A reader buys a plan from its introduction page in the whole app, against the sandbox, by taps alone.
class PlanPurchaseTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        UserDefaults::set("guiden", "1");
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        SaveInfo::saveIsJoin("1");
        m_start = std::make_unique<AppStart>();
        m_start->window().makeVisible();
        settle();
        // Whatever the start-up laid over the tabs goes first.
        for (ui::ViewController *child : tabs()->childViewControllers())
            if (!dynamic_cast<ui::NavigationController *>(child))
                child->removeFromParent();
    }

    void TearDown() override
    {
        m_start.reset();
        SandboxTest::TearDown();
    }

    static void settle()
    {
        ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
        advance(1);
    }

    static RootTabBarController *tabs()
    {
        return dynamic_cast<RootTabBarController *>(ui::keyWindow().rootViewController());
    }

    static QString topClass()
    {
        const ui::ViewController *top = ui::keyWindow().topViewController();
        return top ? top->className() : QString();
    }

    // The plan's introduction, pushed on the tab that shows, once its bridge has said hello.
    NetsController *openIntroduction(const QString &planId)
    {
        auto *page = dynamic_cast<NetsController *>(shared<Router>().open(
            route::WebPage{.url = backend().url("/share/plan?id=" + planId)},
            tabs()->selectedViewController()->viewControllers().first(), route::Shown::Pushed));
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        advance(1);
        const bool connected = eventually([&] {
            const QList<ui::WebView::Text> texts = pageTexts(page);
            return std::any_of(texts.begin(), texts.end(),
                               [](const auto &text) { return text.text.startsWith("已连接Tavro"); });
        });
        EXPECT_TRUE(connected) << "the page never found the bridge";
        return connected ? page : nullptr;
    }

    static QList<ui::WebView::Text> pageTexts(NetsController *page)
    {
        std::optional<QList<ui::WebView::Text>> texts;
        Owner owner;
        page->webView()->readTexts({&owner, [&](const QList<ui::WebView::Text> &found) { texts = found; }});
        return eventually([&] { return texts.has_value(); }) ? *texts : QList<ui::WebView::Text>();
    }

    // A real press and release on the page's button where it is drawn: the window hands them to the
    // web engine as it would a mouse's, so the page's own click handler runs.
    static void tapPage(NetsController *page, const QString &label)
    {
        std::optional<ui::WebView::Text> button;
        ASSERT_TRUE(eventually([&] {
            for (const ui::WebView::Text &text : pageTexts(page))
                if (text.text == label)
                    button = text;
            return button.has_value();
        })) << "the page shows no "
            << label.toStdString();
        const ui::WebView *view = page->webView();
        ASSERT_TRUE(view->bounds().contains(button->frame)) << "the button lies outside the page's view";
        const QPoint at = (view->screenFrame().topLeft() + button->frame.center()).toPoint();
        QTest::mousePress(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
    }

    // What shows this text on screen, a button or a label.
    static QWidget *find(const QString &text)
    {
        QWidget *found = nullptr;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (!widget->isVisibleTo(&ui::keyWindow()))
                continue;
            if (auto *button = dynamic_cast<ui::Button *>(widget); button && button->title() == text)
                found = widget;
            if (auto *label = dynamic_cast<ui::Label *>(widget); label && label->text() == text)
                found = widget;
        }
        return found;
    }

    static void tap(const QString &text)
    {
        QWidget *widget = nullptr;
        ASSERT_TRUE(eventually([&] { return (widget = find(text)) != nullptr; })) << text.toStdString();
        advance(1);
        tapOn(widget);
        advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Taps the page's buy button and waits for the checkout with the backend's price.
    void checkOut(const QString &planId, const QString &backendPrice)
    {
        NetsController *page = openIntroduction(planId);
        ASSERT_TRUE(page);
        tapPage(page, "购买计划 ¥29.90");
        ASSERT_TRUE(eventually([] { return topClass() == "SubmitOrdersController"; }));
        ASSERT_TRUE(eventually([&] { return find("¥" + backendPrice) && find("微信支付"); }));
        settle();
    }

    QStringList members(const QString &planId)
    {
        QStringList readers;
        for (const Value &row : query("SELECT reader FROM plan_members WHERE plan_id = ?", {planId}).list())
            readers << row["reader"].text();
        return readers;
    }
    QString money() { return query("SELECT money FROM wallets WHERE reader = '1'")[0]["money"].text(); }
    qsizetype paidOrders() { return query("SELECT trade_no FROM trades WHERE status = '2'").size(); }

    std::unique_ptr<AppStart> m_start;
};

TEST_F(PlanPurchaseTest, FromTheIntroductionPageByTapsWithCancelledAndTooLowPaymentsChangingNothing)
{
    const QString balance = money();

    // Too low a balance: the second plan costs more than the wallet holds.
    checkOut("2", "99.00");
    tap("余额支付");
    tap("确认支付");
    ASSERT_TRUE(eventually([] { return find("余额不足") && find("去充值"); }));
    tap("取消");
    EXPECT_EQ(money(), balance);
    EXPECT_EQ(members("2"), QStringList());
    EXPECT_EQ(topClass(), "SubmitOrdersController");
    tabs()->selectedViewController()->popToRootViewController(false);
    settle();

    // A cancelled WeChat payment.
    checkOut("3", "49.00");
    tap("微信支付");
    tap("确认支付");
    tap(standins::cancelChoice);
    ASSERT_TRUE(eventually([] { return find("支付已取消"); }));
    settle();
    EXPECT_EQ(members("3"), QStringList());
    EXPECT_EQ(paidOrders(), 0);
    EXPECT_EQ(topClass(), "SubmitOrdersController");
    EXPECT_TRUE(UserDefaults::get("payPlanDict").dict().isEmpty());
    tabs()->selectedViewController()->popToRootViewController(false);
    settle();

    // Paid through WeChat: the success card comes over the tab, and the sandbox has the reader in the plan.
    checkOut("16", "29.90");
    tap("微信支付");
    tap("确认支付");
    tap(standins::succeedChoice);
    ASSERT_TRUE(eventually([] { return topClass() == "NewPaySuccessController"; }));
    ASSERT_TRUE(eventually([] { return find("支付成功") && find("21天共读《小王子》"); }));
    EXPECT_EQ(members("16"), QStringList{"1"});
    EXPECT_EQ(paidOrders(), 1);
    EXPECT_EQ(money(), balance);
    EXPECT_EQ(tabs()->selectedViewController()->viewControllers().size(), 1)
        << "the tab went back to its root";
}

} // namespace
