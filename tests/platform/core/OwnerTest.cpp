/*
 * Checks that a callback tied to an Owner no longer runs once that owner is destroyed, whether it
 * is called directly or delivered by a timer, the clock, a notification or background work. Time
 * passes only by advance here, so the moments of timers are exact, while background work needs a
 * wait.
 */
#include "platform/core/Background.h"
#include "platform/core/NotificationCenter.h"
#include "support/EnvironmentTest.h"

using OwnerTest = EnvironmentTest;

TEST_F(OwnerTest, NothingRunsAfterItsOwnerHasGone)
{
    int runs = 0;
    auto owner = std::make_unique<Owner>();
    const Callback<> count{owner.get(), [&] { ++runs; }};
    Timer timer;
    timer.startRepeating(1, count);
    Clock::after(1, count);
    NotificationCenter::observe("event", {owner.get(), [&] { ++runs; }});
    Background::run<int>([] { return 1; }, {owner.get(), [&] { ++runs; }});

    owner.reset();
    count();
    advance(5);
    NotificationCenter::post("event");
    // The work runs on a thread of its own, so the count is read only after the background has
    // gone idle.
    ASSERT_TRUE(eventually([] { return shared<Background>().isIdle(); }));

    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(OwnerTest, AnOwnerThatGoesDuringADeliveryIsSkipped)
{
    QString heard;
    auto observer = std::make_unique<Owner>();
    auto waiter = std::make_unique<Owner>();
    // Destroys the next observer in the middle of the delivery: "b" is skipped, yet "c" behind it
    // is still heard.
    NotificationCenter::observe("event", {this, [&] { heard += 'a', observer.reset(); }});
    NotificationCenter::observe("event", {observer.get(), [&] { heard += 'b'; }});
    NotificationCenter::observe("event", {this, [&] { heard += 'c'; }});
    Clock::after(1, {this, [&] { heard += 'd', waiter.reset(); }});
    Clock::after(1, {waiter.get(), [&] { heard += 'e'; }});

    NotificationCenter::post("event");
    advance(1);

    EXPECT_EQ(heard, "acd");
}

TEST_F(OwnerTest, TimersRunAtTheirOwnMomentsAndMayEndThemselves)
{
    const QDateTime start = Clock::now();
    QList<qint64> moments;
    auto timer = std::make_unique<Timer>();
    const auto tick = [&] {
        moments.append(start.secsTo(Clock::now()));
        // The third tick destroys the timer from within its own callback.
        if (moments.size() == 3)
            timer.reset();
    };
    timer->startRepeating(2, {this, tick});

    // One step crosses all the moments, yet each tick must read its own due time, 2, 4 and 6, not
    // 60.
    advance(60);

    EXPECT_EQ(moments, (QList<qint64>{2, 4, 6}));
}

namespace {

struct Ticker : Owner {
    void tick() {}
};

} // namespace

// A watcher of the clock hears each callback that runs by the type of its own function: that of the
// timer's callback, not the clock's wrapping of it, and nothing for a callback whose owner has gone.
TEST_F(OwnerTest, TheClocksWatcherHearsEachCallbackThatRunsByItsType)
{
    Ticker ticker;
    const auto once = [] {};
    QList<const std::type_info *> heard;
    shared<Clock>().watch([&](const std::type_info &type) { heard.append(&type); });
    Timer timer;
    timer.startRepeating(1, {&ticker, &Ticker::tick});
    Clock::after(0.5, {this, once});
    auto gone = std::make_unique<Owner>();
    Clock::after(0.5, {gone.get(), once});
    gone.reset();

    advance(2);
    // Ends the watch before the list it writes to goes; the ticks at 3 and 4 seconds then add
    // nothing.
    shared<Clock>().watch({});
    advance(2);

    using Tick = decltype(&Ticker::tick);
    ASSERT_EQ(heard.size(), 3);
    EXPECT_EQ(*heard[0], typeid(once));
    EXPECT_EQ(*heard[1], typeid(Tick));
    EXPECT_EQ(*heard[2], typeid(Tick));
}
