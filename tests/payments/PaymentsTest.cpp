#include "foundation/Notifications.h"
#include "navigation/RootNavigationController.h"
#include "payments/PaymentRequests.h"
#include "payments/PrivilegeRuleController.h"
#include "payments/SubmitOrdersController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/bridges/InAppPurchaseManager.h"
#include "services/bridges/UMManage.h"
#include "services/config/ConfigModel.h"
#include "services/config/LaunchModel.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

#include <QApplication>

namespace {

TEST(PayMethods, WeChatFirstWhenOnAndPrivilegeOnlyWhenHeld)
{
    using M = PayMethod;
    // Covers all four combinations of the two flags. The lists are compared in order, so moving a
    // method fails the test just as dropping one does.
    const std::tuple<bool, bool, QList<PayMethod>> cases[] = {
        {false, false, {M::Balance}},
        {true, false, {M::Balance, M::Privilege}},
        {false, true, {M::WeChat, M::Balance}},
        {true, true, {M::WeChat, M::Balance, M::Privilege}},
    };
    // The flags are streamed into the message because all the cases share this one assertion, and
    // the line number alone would not tell which one failed.
    for (const auto &[privilege, weChat, methods] : cases)
        EXPECT_EQ(payments::payMethods(privilege, weChat), methods) << privilege << weChat;
}

class PaymentsTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        begin();
    }

    // The session, the configuration and the handlers are set up again after a restart, just as in
    // SetUp(), so a test can go on as the same signed-in reader.
    void restart() override
    {
        SandboxTest::restart();
        begin();
    }

    void begin()
    {
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        // Turns WeChat payment on, which the tests that tap 微信支付 depend on.
        ConfigModel::shareInstance().insertNewConfigWithDictionary(
            Dict{{"appcontrol_data", Dict{{"wxpay_on", "1"}}}});
        UMManage::strat();
        // Passes opened URLs on to the payment code. A test can therefore play a return from
        // WeChat by notifying openUrl itself.
        shared<AppLifecycle>().openUrl.add({this, [](const QUrl &url) { UMManage::handleOpenURL(url); }});
        NotificationCenter::observe(notice::paySuccess, {this, [this] { ++m_paySuccesses; }});
    }

    void openCheckout(const QString &planId)
    {
        // The name and price handed to the page differ on purpose from the backend's. That shows
        // which of them ends up on screen, and the disappearance of ¥0.01 is the sign that the
        // plan has loaded.
        route::SubmitOrders route{.usageType = "plan_join",
                                  .usageData = Value(Dict{{"id", planId}}).toJson(),
                                  .planName = "页面上的名字",
                                  .planPrice = "0.01",
                                  .onPaid = {this, [this] { ++m_callbacks; }}};
        ui::keyWindow().makeVisible();
        ui::keyWindow().setRootViewController(
            std::make_unique<RootNavigationController>(std::make_unique<SubmitOrdersController>(route)));
        advance(1);
        // Both the plan and the wallet have come.
        ASSERT_TRUE(eventually([] { return find("特权支付") && !find("¥0.01"); }));
    }

    // What shows this text, on screen.
    static QWidget *find(const QString &text)
    {
        // Searches every widget of the application but skips those hidden within the key window.
        // The text must match a button's title or a label's text in full; a part of it finds
        // nothing, and no match gives null.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (!widget->isVisibleTo(&ui::keyWindow()))
                continue;
            if (auto *button = dynamic_cast<ui::Button *>(widget); button && button->title() == text)
                return widget;
            if (auto *label = dynamic_cast<ui::Label *>(widget); label && label->text() == text)
                return widget;
        }
        return nullptr;
    }

    static void tap(const QString &text)
    {
        QWidget *widget = nullptr;
        ASSERT_TRUE(eventually([&] { return (widget = find(text)) != nullptr; })) << text.toStdString();
        advance(1);
        tapOn(widget);
        advance(1);
        // Widgets discarded with deleteLater() would otherwise linger until an event loop gets
        // round to them, and a later find() could still come upon one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Value members(const QString &planId)
    {
        return query("SELECT reader FROM plan_members WHERE plan_id = ?", {planId});
    }
    Value money() { return query("SELECT money FROM wallets WHERE reader = '1'")[0]["money"]; }

    int m_paySuccesses = 0;
    int m_callbacks = 0;
};

TEST_F(PaymentsTest, AWeChatPaymentCountsOnlyOnceTheBackendHasItAndACancelledOneChangesNothing)
{
    openCheckout("16");
    EXPECT_TRUE(find("¥29.90")) << "the backend's price is shown, not the page's";
    tap("微信支付");
    tap("确认支付");
    tap(standins::cancelChoice);
    ASSERT_TRUE(eventually([] { return find("支付已取消"); }));
    EXPECT_EQ(members("16").size(), 0);
    EXPECT_EQ(m_paySuccesses, 0);
    // The plan is stored for a completed payment only, so cancelling must leave no entry behind.
    EXPECT_FALSE(UserDefaults::has("payPlanDict"));

    // Paying again takes up the same order.
    tap("确认支付");
    tap(standins::succeedChoice);
    ASSERT_TRUE(eventually([this] { return m_paySuccesses == 1; }));
    EXPECT_EQ(m_callbacks, 1);
    // Confirm was tapped twice, once cancelled and once paid, yet there is a single trade.
    EXPECT_EQ(query("SELECT trade_no FROM trades").size(), 1);
    EXPECT_EQ(members("16").size(), 1);
    const Value stored = UserDefaults::get("payPlanDict");
    EXPECT_EQ(stored["plan_id"].text(), "16");
    // The stored name is the backend's, not the one the page was opened with.
    EXPECT_EQ(stored["plan_name"].text(), "21天共读《小王子》");
    EXPECT_EQ(stored["pay_type"].text(), "wechat");
    EXPECT_EQ(stored["trade_no"].text(), query("SELECT trade_no FROM trades")[0]["trade_no"].text());
    // The sandbox's pay page charged the order only because the app's signature held.
    EXPECT_EQ(query("SELECT paid FROM wechat_orders")[0]["paid"].text(), "1");
}

// WeChat's return address can be opened by anybody: a return that says paid, for an order that the
// backend has not been paid for, joins nothing.
// A backend that sends its amounts as numbers is shown in yuan and fen all the same.
TEST_F(PaymentsTest, PricesAndTheBalanceSentAsNumbersShowTwoDecimals)
{
    // toObject() returns a copy, so the changed inner object has to be put back into the reply.
    // The number 29.9 has one decimal and must still show as ¥29.90.
    backend().transform("plan/info", [](QJsonObject reply) {
        QJsonObject plan = reply["data"].toObject();
        plan["plan_price"] = 29.9;
        reply["data"] = plan;
        return reply;
    });
    backend().transform("user/wallet", [](QJsonObject reply) {
        QJsonObject user = reply["user_data"].toObject();
        user["ios_money"] = 30;
        reply["user_data"] = user;
        return reply;
    });
    openCheckout("16");
    EXPECT_TRUE(find("¥29.90"));
    EXPECT_TRUE(find("可用余额 ¥30.00"));
    tap("余额支付");
    EXPECT_TRUE(find("实付：¥29.90"));
}

TEST_F(PaymentsTest, AReturnThatClaimsPaymentIsNotBelievedWithoutTheBackend)
{
    openCheckout("16");
    tap("微信支付");
    // The sheet's choice says success while the backend reports the order as unpaid; the backend's
    // answer has to win.
    backend().answer("/wechat/pay", R"({"paid":false})");
    tap("确认支付");
    tap(standins::succeedChoice);
    ASSERT_TRUE(eventually([] { return find("支付失败"); }));
    advance(2);
    // Plays the return address by hand, taking the same path through the handler added in begin().
    shared<AppLifecycle>().openUrl.notify(
        QUrl(app()->deployment().setting("wechat_app_id") + "://pay/?ret=0"));
    advance(1);
    EXPECT_EQ(m_paySuccesses, 0);
    EXPECT_EQ(members("16").size(), 0);
}

TEST_F(PaymentsTest, TooLowABalanceSaysSoAndChangesNothing)
{
    openCheckout("2");
    // Read before paying, so that the check below compares with the real starting balance rather
    // than a fixed number.
    const Value before = money();
    tap("余额支付");
    tap("确认支付");
    ASSERT_TRUE(eventually([] { return find("余额不足") && find("去充值"); }));
    EXPECT_EQ(money(), before);
    EXPECT_EQ(members("2").size(), 0);
    EXPECT_EQ(m_paySuccesses, 0);
    EXPECT_EQ(m_callbacks, 0);
}

TEST_F(PaymentsTest, ASecondTapMakesNoSecondOrder)
{
    openCheckout("16");
    tap("余额支付");
    // Holding back the reply keeps the first order under way while the second press arrives.
    backend().stall("trade/create");
    QWidget *pay = find("确认支付");
    ASSERT_TRUE(pay);
    // The second press lands wherever the first left the screen, busy panel or not.
    const QPoint at = pay->mapTo(&ui::keyWindow(), pay->rect().center());
    // The clicks go to the window at a fixed point instead of to the button, so whatever lies on
    // top by then receives the second one.
    for (int taps = 0; taps < 2; ++taps)
        QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
    advance(1);
    backend().release("trade/create");
    ASSERT_TRUE(eventually([this] { return m_paySuccesses == 1; }));
    advance(2);
    EXPECT_EQ(backend().requests("trade/create").size(), 1);
    // The wallet counts in fen: 3000 less 2990 for the ¥29.90 plan leaves 10. A second charge
    // would show here.
    EXPECT_EQ(money().text(), "10");
    EXPECT_EQ(members("16").size(), 1);
}

TEST_F(PaymentsTest, APrivilegeJoinsWithoutMoney)
{
    openCheckout("3");
    tap("特权支付");
    EXPECT_TRUE(find("实付：¥0.00"));
    tap("确认支付");
    ASSERT_TRUE(eventually([this] { return m_paySuccesses == 1; }));
    // The balance stays at its starting 3000; what is used up is the privilege, whose count drops
    // to 0.
    EXPECT_EQ(money().text(), "3000");
    EXPECT_EQ(query("SELECT privileges FROM wallets WHERE reader = '1'")[0]["privileges"].text(), "0");
    EXPECT_EQ(UserDefaults::get("payPlanDict")["pay_type"].text(), "privilege");
}

TEST_F(PaymentsTest, ATopUpWhoseReportFailsIsSentAgainAtTheNextStartAndCreditedOnce)
{
    InAppPurchaseManager::sharedInstance().startObservingQueue();
    QList<payments::TopUpOutcome> heard;
    payments::observeTopUps(this, [&heard](payments::TopUpOutcome outcome) { heard.append(outcome); });
    // The purchase itself succeeds, but the backend refuses the report of it. The outcome is then
    // ReportPending, nothing is credited, and the report is kept under failPurchasePar.
    backend().answer("trade/iap_callback", R"({"code":"0","msg":"稍后再试"})");
    bool started = false;
    payments::buyTopUp("tavro.coins.6", {this, [&started](bool ok) { started = ok; }});
    ASSERT_TRUE(eventually([&] { return started; }));
    tap(standins::succeedChoice);
    ASSERT_TRUE(eventually([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard, QList{payments::TopUpOutcome::ReportPending});
    EXPECT_EQ(money().text(), "3000");
    // This copy is needed further down, where the same report is sent once more after the stored
    // list has been emptied.
    const Value pending = UserDefaults::get("failPurchasePar");
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0]["iap_product_id"].text(), "tavro.coins.6");
    EXPECT_FALSE(pending[0]["trade_no"].text().isEmpty());

    // The refusal has to be lifted before the start-up check runs, or the report would be turned
    // down again and stay in the list.
    backend().restore("trade/iap_callback");
    restart();
    LaunchModel::unSuccessPayCheck();
    ASSERT_TRUE(eventually([] { return UserDefaults::get("failPurchasePar").isEmpty(); }));
    // The top-up adds 600 to the starting 3000.
    EXPECT_EQ(money().text(), "3600");

    // The same report once more credits nothing.
    bool accepted = false;
    payments::reportTopUp(pending[0]["trade_no"].text(), "tavro.coins.6", pending[0]["third_trans_id"].text(),
                          {this, [&accepted](bool ok) { accepted = ok; }});
    // The repeat is accepted, not refused, so the sender can stop trying; the unchanged balance
    // and the single topups row show that it had no effect.
    ASSERT_TRUE(eventually([&] { return accepted; }));
    EXPECT_EQ(money().text(), "3600");
    EXPECT_EQ(query("SELECT * FROM topups").size(), 1);
}

TEST_F(PaymentsTest, TheReferralPageTellsOnceWhenTheUserHasUnlocked)
{
    int unlocks = 0;
    NotificationCenter::observe(notice::UnlockNotification, {this, [&unlocks] { ++unlocks; }});
    ui::keyWindow().makeVisible();
    ui::keyWindow().setRootViewController(
        std::make_unique<RootNavigationController>(std::make_unique<PrivilegeRuleController>()));
    ASSERT_TRUE(eventually([] { return find("已邀请 0 / 3 位好友"); }));
    for (int friendNumber = 0; friendNumber < 3; ++friendNumber)
        backend().execute("INSERT INTO invites (reader) VALUES ('1')");
    // The unlock is written straight into the backend's table, so the page can learn of it only by
    // asking again, hence the wait of one polling period.
    backend().execute("UPDATE readers SET is_unlock = 1 WHERE id = 1");
    advance(PrivilegeRuleController::pollSeconds);
    ASSERT_TRUE(eventually([&] { return unlocks == 1; }));
    EXPECT_TRUE(find("解锁成功"));
    // Counted after the unlock was heard. If the number is the same three periods later, polling
    // has stopped and the notification cannot be repeated by it.
    const qsizetype asked = backend().requests("user/islock").size();
    advance(3 * PrivilegeRuleController::pollSeconds);
    EXPECT_EQ(backend().requests("user/islock").size(), asked);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(PaymentsTest, TheReferralPageSaysWhenItsCountDidNotComeAndShowsItOnceItDoes)
{
    backend().cut("user/islock");
    ui::keyWindow().makeVisible();
    ui::keyWindow().setRootViewController(
        std::make_unique<RootNavigationController>(std::make_unique<PrivilegeRuleController>()));
    ASSERT_TRUE(eventually([] { return find("邀请进度暂时无法获取"); }));
    backend().restore("user/islock");
    // No tap is needed to recover: the next poll fetches the count, which takes the place of the
    // failure text.
    advance(PrivilegeRuleController::pollSeconds);
    ASSERT_TRUE(eventually([] { return find("已邀请 0 / 3 位好友"); }));
    EXPECT_FALSE(find("邀请进度暂时无法获取"));
}

} // namespace
