/*
 * Checks that amounts become text with two decimals and that unusable ones become empty, shown as
 * a placeholder behind the yen sign.
 */
#include "foundation/text/Money.h"

#include <gtest/gtest.h>

namespace {

TEST(Money, AnAmountShowsWithTwoDecimalsWhetherItComesAsANumberOrAsText)
{
    // 0.125 rounds up to 0.13, and -0.001 becomes zero without its minus. Spaces around a number
    // pass, but an exponent or a unit gives nothing.
    const std::pair<Value, QString> cases[] = {
        {29.9, "29.90"},    {30, "30.00"},   {0.1 + 0.2, "0.30"}, {-0.001, "0.00"},      {"29.9", "29.90"},
        {"30.00", "30.00"}, {" 6 ", "6.00"}, {"0.125", "0.13"},   {"-5.5", "-5.50"},     {"", ""},
        {"约30", ""},       {"30元", ""},    {"1e3", ""},         {"29.9.1", ""},        {".", ""},
        {"nan", ""},        {true, ""},      {Value(), ""},       {Value(List{30}), ""},
    };
    for (const auto &[amount, shown] : cases) {
        EXPECT_EQ(moneyText(amount), shown) << amount.toJson().toStdString();
        EXPECT_EQ(yuanText(amount), shown.isEmpty() ? "¥ --" : "¥" + shown);
    }
}

} // namespace
