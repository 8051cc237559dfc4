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
    ASSERT_TRUE(eventually([] { return shared<Background>().isIdle(); }));

    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(OwnerTest, AnOwnerThatGoesDuringADeliveryIsSkipped)
{
    QString heard;
    auto observer = std::make_unique<Owner>();
    auto waiter = std::make_unique<Owner>();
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
        if (moments.size() == 3)
            timer.reset();
    };
    timer->startRepeating(2, {this, tick});

    advance(60);

    EXPECT_EQ(moments, (QList<qint64>{2, 4, 6}));
}
