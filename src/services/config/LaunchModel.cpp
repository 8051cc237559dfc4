/*
 * Sends the launch requests and spreads their replies over ConfigModel, which stores them. The
 * configuration is asked for at once, the medals after the first paint, and purchase reports left
 * from earlier runs are sent again. Those reports live in UserDefaults, so they outlast the
 * process: a report is kept before it is accepted and dropped only on a successful reply. A single
 * unreported purchase has its own key and its own request.
 */
#include "services/config/LaunchModel.h"

#include "foundation/Notifications.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr char reportsKey[] = "failPurchasePar";
constexpr char unreportedPurchaseKey[] = "unSuccessPay";

void applyConfiguration(const Value &reply)
{
    CustomLog::info("configInfo========+" + CustomLog::describe(reply));
    ConfigModel &config = ConfigModel::shareInstance();
    config.saveADInfo(reply["ad"]);
    config.insertNewConfigWithDictionary(reply);
    // Comes after the configuration is stored, because the reminders are built from the stored
    // values and not from `reply`.
    config.configureAlarm();
    // A reply without an alert leaves the stored one and its shown mark alone, whereas the ad and
    // the new version are overwritten each time.
    if (reply["alert"].isDict())
        config.preloadAlertImageWithResources(reply["alert"]);
    config.saveVersionUpdate(reply["soft_update"]);
}

void applyMedals(const Value &reply, const QString &sentVersion)
{
    const QString version = reply["banben"].text();
    if (!isSuccess(reply) || version.isEmpty())
        return;
    ConfigModel &config = ConfigModel::shareInstance();
    // The second condition matters when nothing is kept yet: medalVersion() then sends "1", and a
    // backend that is also at "1" would otherwise never get its medals downloaded.
    if (version != sentVersion || config.medalDic()["medals"].isEmpty())
        config.saveMedal(reply["data"].list(), Dict{{"banben", version}});
}

// Earlier versions stored a single report instead of a list.
List pendingReports()
{
    const Value stored = UserDefaults::get(reportsKey);
    return stored.isDict() && !stored.isEmpty() ? List{stored} : stored.list();
}

void savePendingReports(const List &reports)
{
    UserDefaults::set(reportsKey, reports.isEmpty() ? Value(Dict()) : Value(reports));
    // Written out at once, so that a kept report does not wait in memory where the end of the
    // process could lose it.
    UserDefaults::synchronize();
}

void sendReport(const Dict &report)
{
    // Any other reply leaves the report in the list, and the next launch sends it again.
    const auto dropIfAccepted = [report](const Value &reply) {
        if (isSuccess(reply))
            LaunchModel::dropPurchaseReport(report);
    };
    NetWorkTools::postRequestCode("trade/iap_callback", report, {app(), dropIfAccepted});
}

void finishUnreportedPurchase(const Value &reply)
{
    if (!isSuccess(reply))
        return;
    // Cleared before the notice goes out, so a listener that looks at the store finds the purchase
    // settled.
    UserDefaults::set(unreportedPurchaseKey, Dict());
    NotificationCenter::post(notice::restartPlan);
}

void sendUnreportedPurchase(const Value &purchase)
{
    Dict parameters;
    for (const char *key : {"iap_product_id", "id", "third_trade_id", "receiptData"})
        parameters.insert(key, purchase[key]);
    NetWorkTools::postRequestCode("iap/bak", parameters, {app(), finishUnreportedPurchase});
}

} // namespace

void LaunchModel::launchSetting()
{
    NetWorkTools::postRequest("config", {}, {app(), applyConfiguration});
    // The medals' request sends the version of the medals kept, which is read from their whole file: not
    // before the home's first picture.
    ui::keyWindow().afterFirstPaint({app(), [] { loadBadges(); }});
    unSuccessPayCheck();
}

void LaunchModel::loadBadges()
{
    // Captured for the reply, so that the answer is compared with the version really sent, even if
    // the kept medals change meanwhile.
    const QString version = ConfigModel::shareInstance().medalVersion();
    NetWorkTools::postRequestCode("badge/data", {{"banben", version}},
                                  {app(), [version](const Value &reply) { applyMedals(reply, version); }});
}

void LaunchModel::unSuccessPayCheck()
{
    if (const Value purchase = UserDefaults::get(unreportedPurchaseKey); !purchase.isEmpty())
        sendUnreportedPurchase(purchase);
    // The loop runs over its own copy of the list, so a report dropped from the store does not
    // disturb it.
    for (const Value &report : pendingReports())
        sendReport(report.dict());
}

// Keeping the same parameters twice stores them once, so a repeated attempt does not add a second
// report.
void LaunchModel::keepPurchaseReport(const Dict &parameters)
{
    if (const List reports = pendingReports(); !reports.contains(Value(parameters)))
        savePendingReports(reports + List{Value(parameters)});
}

// Finds the report by comparing all its parameters, so they must equal those that were kept.
// Nothing is written when none matches.
void LaunchModel::dropPurchaseReport(const Dict &parameters)
{
    if (List reports = pendingReports(); reports.removeAll(Value(parameters)) > 0)
        savePendingReports(reports);
}
