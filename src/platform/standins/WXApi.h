// Stands in for the WeChat client's pay page. With the sandbox, a payment marks its prepay order paid.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"
#include "platform/standins/OutsideResult.h"

#include <QUrl>

struct PayReq {
    QString openID;
    QString partnerId;
    QString prepayId;
    QString nonceStr;
    quint32 timeStamp = 0;
    QString package;
    QString sign;
};

class WXApi : public Owner
{
public:
    static void registerApp(const QString &appId, const QString &description);
    // The client returns to the app by opening "APPID://pay", which must reach handleOpenURL() for `done`
    // to run. Anybody can open that address: only the backend can say that an order is paid.
    static void sendReq(const PayReq &request, Callback<OutsideResult> done = {});
    static void handleOpenURL(const QUrl &url);

private:
    void charge(const Dict &order);
    void returnToApp(OutsideResult result) const;

    QString m_appId;
    Callback<OutsideResult> m_done;
};
