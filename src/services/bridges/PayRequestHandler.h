// Asks the backend for a WeChat prepay order and makes of it the dictionary that launchWechatPay() takes.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"

// Both callbacks get an empty dictionary when no usable order came.
class PayRequestHandler
{
public:
    // From "fee", "pay_type" and "id" to "prepayid" and "parameters".
    static void sendPrepay(const Dict &order, Callback<const Dict &> done);
    static void sendPayWithFee(const QString &fee, const QString &payType, const QString &planId,
                               Callback<const Dict &> done);
};
