/*
 * Turns the steps of paying into server requests and store calls, and hands the results to
 * callbacks. A top-up runs in two halves: buyTopUp creates an order, stores its number by product
 * and starts the store purchase, and observeTopUps later hears the result, looks the number up and
 * reports it through reportTopUp. The stored map is what joins the halves, so a purchase can
 * finish after a restart. Work that must be completed even if the asking page has closed is owned
 * by app(), with the caller's callback wrapped inside.
 */
#include "payments/PaymentRequests.h"

#include "foundation/Notifications.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/UserDefaults.h"
#include "services/bridges/InAppPurchaseManager.h"
#include "services/bridges/UMManage.h"
#include "services/bridges/WXUtil.h"
#include "services/config/LaunchModel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace payments {

QString payTypeOf(PayMethod method)
{
    // There is no default case, so a compiler can warn when a method is added without its name
    // here. The return after the switch serves values outside the enum.
    switch (method) {
    case PayMethod::Balance:
        return "balance";
    case PayMethod::Privilege:
        return "privilege";
    case PayMethod::WeChat:
        return "wechat";
    }
    return {};
}

void loadPlan(const QString &planId, ReplyCallback done, FailureCallback fail)
{
    NetWorkTools::postRequest("plan/info", {{"plan_id", planId}}, std::move(done), std::move(fail));
}

void createOrder(const QString &usageType, const QString &usageData, const QString &payType,
                 ReplyCallback done, FailureCallback fail)
{
    NetWorkTools::postRequestCode(
        "trade/create", {{"usage_type", usageType}, {"usage_data", usageData}, {"pay_type", payType}},
        std::move(done), std::move(fail));
}

void confirmOrder(const QString &tradeNo, const QString &planId, const QString &payType, Callback<bool> done)
{
    // A reply alone does not confirm the order: it must be a success and its status must be the
    // text 2. Any other status gives false, and so does a failed request, so done cannot tell the
    // two apart.
    NetWorkTools::postRequestCode(
        "trade/info", {{"trade_no", tradeNo}, {"plan_id", planId}, {"pay_type", payType}},
        {app(),
         [done](const Value &reply) { done(isSuccess(reply) && reply["data"]["status"].text() == "2"); }},
        {app(), [done](const RequestFailure &) { done(false); }});
}

void launchWeChatPay(const Value &pay, Callback<bool, bool> done)
{
    Dict signedPay;
    for (const char *key : {"appid", "partnerid", "prepayid", "noncestr", "timestamp", "package"})
        signedPay.insert(key, pay[key].text());
    // The signature covers just the six fields copied above, so it is worked out before sign
    // itself goes in.
    signedPay.insert("sign", WXUtil::paySignature(signedPay));
    // The first flag means paid and the second cancelled. They are never both true, and a result
    // that is neither gives false twice, which the caller can treat as a failure.
    UMManage::launchWechatPay(signedPay, {app(), [done](OutsideResult result) {
                                              done(result == OutsideResult::Succeeded,
                                                   result == OutsideResult::Cancelled);
                                          }});
}

void loadWallet(ReplyCallback done, FailureCallback fail)
{
    // The balance is kept as the app, whether or not the wallet is still open.
    const auto keep = [done](const Value &reply) {
        // A reply without a balance, or one that comes after a logout, leaves the saved login as
        // it is. The saving comes before done, so a caller that reads the login there finds the
        // new balance.
        if (const QString money = reply["user_data"]["ios_money"].text();
            !money.isEmpty() && SaveInfo::isLogin())
            SaveInfo::saveLoginInfo(SaveInfo::getLoginInfo().with("yuE", money));
        done(reply);
    };
    NetWorkTools::postRequest("user/wallet", {}, {app(), keep}, std::move(fail));
}

void reportTopUp(const QString &tradeNo, const QString &productId, const QString &transactionId,
                 Callback<bool> done)
{
    const Dict report{
        {"trade_no", tradeNo}, {"iap_product_id", productId}, {"third_trans_id", transactionId}, {"ext", ""}};
    // Kept before the request goes out, so that a paid top-up is not forgotten if the app stops or
    // the connection fails. Only a successful reply drops it, and the same unchanged report is
    // used to name the one to drop.
    LaunchModel::keepPurchaseReport(report);
    const auto accepted = [report, done](const Value &reply) {
        if (isSuccess(reply))
            LaunchModel::dropPurchaseReport(report);
        done(isSuccess(reply));
    };
    NetWorkTools::postRequestCode("trade/iap_callback", report, {app(), accepted},
                                  {app(), [done](const RequestFailure &) { done(false); }});
}

namespace {

// The order of each top-up under way, by product, across starts.
constexpr char topUpOrdersKey[] = "topUpOrders";

} // namespace

void buyTopUp(const QString &productId, Callback<bool> started)
{
    // Checked first, so that no order is created on a device that cannot pay.
    if (!StoreQueue::canMakePayments())
        return started(false);
    // The usage data travels as one text field, so the product id is wrapped in a small JSON
    // object and turned into a string.
    const QString usage = Value(Dict{{"product_id", productId}}).toJson();
    const auto pay = [productId, started](const Value &reply) {
        const QString tradeNo = reply["data"]["trade_no"].text();
        if (!isSuccess(reply) || tradeNo.isEmpty())
            return started(false);
        // The number has to be stored before the store is asked to pay, since observeTopUps finds
        // it only here when the result comes. There is one number for each product, so a later
        // order for the same product takes the place of the earlier.
        UserDefaults::set(topUpOrdersKey, UserDefaults::get(topUpOrdersKey).with(productId, tradeNo));
        InAppPurchaseManager::sharedInstance().pay(productId);
        // This says that the store was asked, not that anything was paid; the result goes to those
        // who called observeTopUps.
        started(true);
    };
    createOrder("recharge", usage, "iap", {app(), pay},
                {app(), [started](const RequestFailure &) { started(false); }});
}

void observeTopUps(Owner *owner, std::function<void(TopUpOutcome)> told)
{
    InAppPurchaseManager &manager = InAppPurchaseManager::sharedInstance();
    // Bound to the owner, whereas the report's callback below belongs to app(). If the page closes
    // in between, the report is still handled and only the telling falls away.
    const Callback<TopUpOutcome> tell(owner, told);
    manager.observePurchases(
        {owner, [&manager, tell] {
             // A failed purchase ends here, and nothing is reported to the server.
             if (manager.purchaseStatus() == InAppPurchaseManager::PurchaseStatus::Failed)
                 return tell(TopUpOutcome::Failed);
             const QString product = manager.transactionProductID();
             const QString tradeNo = UserDefaults::get(topUpOrdersKey)[product].text();
             reportTopUp(tradeNo, product, manager.transactionID(),
                         {app(), [tell](bool accepted) {
                              tell(accepted ? TopUpOutcome::Credited : TopUpOutcome::ReportPending);
                          }});
         }});
    // This notice comes by another way than the purchase observer and has no status to look at, so
    // it is told directly as Unavailable.
    NotificationCenter::observe(notice::IAPRequestNotification,
                                {owner, [tell] { tell(TopUpOutcome::Unavailable); }});
}

void loadRecords(int page, ReplyCallback done, FailureCallback fail)
{
    NetWorkTools::postRequest("trade/list", {{"page", page}}, std::move(done), std::move(fail));
}

void loadLockState(ReplyCallback done, FailureCallback fail)
{
    NetWorkTools::postRequestCode("user/islock", {}, std::move(done), std::move(fail));
}

void setPlanGoal(const QString &planId, const QString &goal, ReplyCallback done, FailureCallback fail)
{
    NetWorkTools::postRequest("plan/goal", {{"plan_id", planId}, {"goal", goal}}, std::move(done),
                              std::move(fail));
}

// The order of the list is fixed: WeChat if it is on, then the balance, then a privilege if there
// is one. With both flags false the balance remains, so the list is never empty.
QList<PayMethod> payMethods(bool hasPrivilege, bool weChatOn)
{
    QList<PayMethod> methods;
    if (weChatOn)
        methods.append(PayMethod::WeChat);
    methods.append(PayMethod::Balance);
    if (hasPrivilege)
        methods.append(PayMethod::Privilege);
    return methods;
}

} // namespace payments
