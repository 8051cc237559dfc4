/*
 * Fetches a prepay order with a tokened form post and reshapes the reply for a WeChat payment.
 * sendPayWithFee() builds the order and leaves the request to sendPrepay(), which reduces the
 * reply to the prepay id and the signed parameters. A failure in the first step passes through the
 * second as an empty dictionary.
 */
#include "services/bridges/PayRequestHandler.h"

#include "platform/core/Environment.h"
#include "platform/system/HttpClient.h"
#include "services/network/HttpSessionManager.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

// The prepay call lies beside the API, not under "/m/".
QString payUrl()
{
    return SaveInfo::getHost() + "/weixin/pay";
}

} // namespace

void PayRequestHandler::sendPrepay(const Dict &order, Callback<const Dict &> done)
{
    Dict fields{{"user_id", SaveInfo::getLoginID()},
                {"fee", order.value("fee")},
                {"pay_type", order.value("pay_type")},
                {"id", order.value("id")}};
    // The token is computed from the four fields and the address, so it goes in last; a field
    // inserted after it would not be covered.
    fields.insert("token", NetWorkTools::getToken(fields, payUrl()));
    // A form, so that every value is percent-encoded.
    HttpRequest request = HttpRequest::postForm(QUrl(payUrl()), fields);
    request.headers = HttpSessionManager::commonHeaders();
    HttpClient::send(request, {app(), [done](const HttpResponse &response) {
                                   // A failed response and a body that is not JSON both become an
                                   // empty value, which the single test below then rejects.
                                   const Value reply = response.ok()
                                                           ? Value::fromJson(response.body).value_or(Value())
                                                           : Value();
                                   const QString package = reply["packageValue"].text();
                                   // The id starts after ten characters, so a package of ten or
                                   // fewer holds none. "0123456789ab" would give "ab".
                                   if (package.size() <= 10 || !reply["data"].isDict())
                                       return done({});
                                   done({{"prepayid", package.mid(10)}, {"parameters", reply["data"]}});
                               }});
}

void PayRequestHandler::sendPayWithFee(const QString &fee, const QString &payType, const QString &planId,
                                       Callback<const Dict &> done)
{
    // Only an empty fee is replaced; "0" goes out as it is.
    const Dict order{{"fee", fee.isEmpty() ? "1" : fee}, {"pay_type", payType}, {"id", planId}};
    sendPrepay(order, {app(), [done](const Dict &prepay) {
                           if (prepay.value("prepayid").isEmpty())
                               return done({});
                           // The reply's spelling, such as "appId", becomes the lower-case one
                           // that launchWechatPay() reads. The prepay id comes from the package
                           // text, not from these parameters.
                           const Value parameters = prepay.value("parameters");
                           done({{"prepayid", prepay.value("prepayid")},
                                 {"appid", parameters["appId"]},
                                 {"noncestr", parameters["nonceStr"]},
                                 {"timestamp", parameters["timeStamp"]},
                                 {"sign", parameters["paySign"]},
                                 {"partnerid", parameters["partnerId"]},
                                 {"package", parameters["sign"]}});
                       }});
}
