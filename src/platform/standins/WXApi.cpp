/*
 * Plays the pay client's side of a payment. sendReq() keeps the caller's callback and asks the
 * sandbox; on success charge() posts the order to the pay page. The outcome then travels as a
 * return address through AppLifecycle::openUrl, and handleOpenURL() turns it back into a result
 * for the callback. One shared instance holds the app id and a single callback, so registerApp()
 * must run before the address is built.
 */
#include "platform/standins/WXApi.h"

#include "platform/core/Environment.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/HttpClient.h"
#include "platform/system/OutsideCalls.h"

#include <QUrlQuery>

namespace {

constexpr char service[] = "wechat";

// The codes of the client's return address: 0 paid, -1 failed, -2 left by the user.
QString codeOf(OutsideResult result)
{
    // Unavailable falls under "-1" as well, which reads back as Failed.
    return result == OutsideResult::Succeeded ? "0" : result == OutsideResult::Cancelled ? "-2" : "-1";
}

} // namespace

void WXApi::registerApp(const QString &appId, const QString &description)
{
    OutsideCalls::record(service, "registerApp", {{"description", description}});
    shared<WXApi>().m_appId = appId;
}

void WXApi::sendReq(const PayReq &request, Callback<OutsideResult> done)
{
    OutsideCalls::record(service, "sendReq",
                         {{"prepayid", request.prepayId}, {"partnerid", request.partnerId}});
    WXApi &client = shared<WXApi>();
    client.m_done = std::move(done);
    const Dict order{{"appid", request.openID},
                     {"prepayid", request.prepayId},
                     {"partnerid", request.partnerId},
                     {"noncestr", request.nonceStr},
                     {"timestamp", qint64(request.timeStamp)},
                     {"package", request.package},
                     {"sign", request.sign}};
    standins::askSandbox("微信支付", "支付订单 " + request.prepayId,
                         {&client, [&client, order](OutsideResult result) {
                              // Answered directly: through the address, this result would reach
                              // the callback as Failed.
                              if (result == OutsideResult::Unavailable)
                                  return client.m_done(result);
                              if (result == OutsideResult::Succeeded)
                                  return client.charge(order);
                              client.returnToApp(result);
                          }});
}

// The sandbox's pay page charges the order, if the backend made it and its signature holds.
void WXApi::charge(const Dict &order)
{
    HttpClient::send(HttpRequest::postForm(QUrl(app()->deployment().setting("wechat_pay_url")), order),
                     {this, [this](const HttpResponse &response) {
                          // Both a good status and this exact text are needed; a body with a space
                          // after the colon counts as failed.
                          const bool paid = response.ok() && response.body.contains("\"paid\":true");
                          returnToApp(paid ? OutsideResult::Succeeded : OutsideResult::Failed);
                      }});
}

void WXApi::returnToApp(OutsideResult result) const
{
    const QUrl address(m_appId + "://pay/?ret=" + codeOf(result));
    shared<AppLifecycle>().openUrl.notify(address);
}

void WXApi::handleOpenURL(const QUrl &url)
{
    WXApi &client = shared<WXApi>();
    const QString code = QUrlQuery(url).queryItemValue("ret");
    // A missing or unknown code counts as Failed.
    const OutsideResult result = code == "0"    ? OutsideResult::Succeeded
                                 : code == "-2" ? OutsideResult::Cancelled
                                                : OutsideResult::Failed;
    // Taken out before it runs, so that the callback can begin another payment and keep that one's
    // callback.
    const Callback<OutsideResult> done = std::exchange(client.m_done, {});
    done(result);
}
