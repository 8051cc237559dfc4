// How an amount of money in yuan is shown, whether the backend sends it as a number or as text.
#pragma once

#include "platform/core/Value.h"

// Two decimals, as "29.90" for 29.9, "29.9" or " 30 "; empty for what is no decimal amount, such as "",
// "约30" or a flag.
QString moneyText(const Value &amount);
// The same after "¥", and "¥ --" for what is no amount.
QString yuanText(const Value &amount);
