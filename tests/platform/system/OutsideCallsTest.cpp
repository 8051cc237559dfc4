/*
 * Records more calls than OutsideCalls keeps and checks that the oldest ones make room.
 */
#include "platform/system/OutsideCalls.h"
#include "support/EnvironmentTest.h"

class OutsideCallsTest : public EnvironmentTest
{
protected:
    // Adds the sandbox setting to those of the base fixture.
    Value deploymentSettings() override
    {
        return EnvironmentTest::deploymentSettings().with("sandbox", true);
    }
};

TEST_F(OutsideCallsTest, KeepsTheNewestCallsOnly)
{
    for (qsizetype number = 1; number <= OutsideCalls::kept + 5; ++number)
        OutsideCalls::record("analytics", "event", {{"number", QString::number(number)}});
    const List calls = OutsideCalls::all();
    ASSERT_EQ(calls.size(), OutsideCalls::kept);
    // Numbers run from 1 to kept + 5, so the first five are dropped and 6 is the oldest left.
    EXPECT_EQ(calls.first()["number"].text(), "6");
    EXPECT_EQ(calls.last()["number"].text(), QString::number(OutsideCalls::kept + 5));
    EXPECT_EQ(calls.last()["service"].text(), "analytics");
}
