// Every request of the payment screens, and the rules that they share.
#pragma once

#include "services/network/Reply.h"

// How checkout pays. The backend prices the order and says whether it is paid.
enum class PayMethod { Balance, Privilege, WeChat };

namespace payments {

QString payTypeOf(PayMethod method);

// A plan's name, price and start: "plan/info" {plan_id}.
void loadPlan(const QString &planId, ReplyCallback done, FailureCallback fail = {});

// "trade/create" {usage_type, usage_data, pay_type}: "data" holds "trade_no", "status" and, for WeChat,
// the unsigned "pay" dictionary. Every reply comes to `done`, whatever its code; nothing is shown.
void createOrder(const QString &usageType, const QString &usageData, const QString &payType,
                 ReplyCallback done, FailureCallback fail = {});
// Whether the backend holds the order as paid: "trade/info" {trade_no, plan_id, pay_type}, code 1 only
// when it is. Nothing is shown.
void confirmOrder(const QString &tradeNo, const QString &planId, const QString &payType, Callback<bool> done);
// Signs the pay dictionary of an order and opens WeChat's pay page with it.
void launchWeChatPay(const Value &pay, Callback<bool /*returned paid*/, bool /*cancelled*/> done);

// "user/wallet": the balance as "user_data"/"ios_money", which is also kept as "yuE" in the login record,
// and the top-ups on sale in "data".
void loadWallet(ReplyCallback done, FailureCallback fail = {});

// Reports a store purchase with "trade/iap_callback" {trade_no, iap_product_id, third_trans_id, ext}. The
// report is kept before it is sent and dropped once the backend has accepted it, so that one that fails
// goes again at the next start. `done` is told whether it was accepted now.
void reportTopUp(const QString &tradeNo, const QString &productId, const QString &transactionId,
                 Callback<bool> done = {});

// What became of a store purchase that a screen started or that an earlier run left unreported.
enum class TopUpOutcome {
    Credited,      // The backend has accepted the report.
    ReportPending, // Paid, but the report failed; it goes again at the next start.
    Failed,        // The store did not charge it.
    Unavailable,   // The store could not be asked, or does not sell it.
};

// Buys a top-up: "trade/create" {usage_type "recharge", usage_data {product_id}, pay_type "iap"}, then
// the store. The outcome comes to whoever observes top-ups.
void buyTopUp(const QString &productId, Callback<bool /*started*/> started);
// While `owner` lasts, reports each purchase that the store announces and says how it went.
void observeTopUps(Owner *owner, std::function<void(TopUpOutcome)> told);

// The orders, newest first: "trade/list" {page}.
void loadRecords(int page, ReplyCallback done, FailureCallback fail = {});

// "user/islock": code 1 once the user has unlocked; "data" holds "invited" and "needed".
void loadLockState(ReplyCallback done, FailureCallback fail);

// A paid plan's daily goal: "plan/goal" {plan_id, goal}.
void setPlanGoal(const QString &planId, const QString &goal, ReplyCallback done, FailureCallback fail = {});

// Checkout's order of ways to pay, given what the wallet holds and whether WeChat Pay is on.
QList<PayMethod> payMethods(bool hasPrivilege, bool weChatOn);

} // namespace payments
