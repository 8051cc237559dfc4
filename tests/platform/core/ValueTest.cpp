/*
 * Checks that lookups in parsed JSON that miss or meet another type give empty or converted values
 * instead of failing, and that malformed text gives no value.
 */
#include "support/Printers.h"

#include <gtest/gtest.h>

TEST(ValueTest, ReadsAnyShapeWithoutFailing)
{
    const Value reply = *Value::fromJson(R"({"code":1,"price":9.5,"days":"12天","on":true,"gone":null,
        "big":9007199254740993,"huge":1e300,"rows":[{"a":null,"b":2}]})");

    EXPECT_EQ(reply["code"].text(), "1");
    EXPECT_EQ(reply["price"].text(), "9.5");
    EXPECT_EQ(reply["days"].integer(), 12);
    EXPECT_EQ(reply["on"].text(), "1");
    // This is 2^53 + 1, which a double would round to 9007199254740992, so the integer must be
    // kept as such.
    EXPECT_EQ(reply["big"].text(), "9007199254740993");
    EXPECT_GT(reply["huge"].integer(), 0);
    EXPECT_FALSE(reply.has("gone"));
    EXPECT_EQ(reply["rows"][0], Value(Dict{{"b", 2}}));
    EXPECT_TRUE(reply["rows"][7]["b"].isNull());
    EXPECT_TRUE(reply["code"]["x"][-1].isEmpty());
    EXPECT_EQ(reply["rows"].text(), "");
    EXPECT_EQ(Value::fromJson(reply.toJson()), reply);
}

TEST(ValueTest, RefusesMalformedJson)
{
    for (const char *json : {"", " ", "{", "1,2", "1],[2", "<html>"})
        EXPECT_FALSE(Value::fromJson(json)) << json;
}
