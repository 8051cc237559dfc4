#include "support/EnvironmentTest.h"

#include "platform/ui/Images.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void EnvironmentTest::SetUp()
{
    begin();
}

void EnvironmentTest::TearDown()
{
    retire();
    end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::allWidgets().size(), 0) << "widgets have outlived the app";
}

Value EnvironmentTest::deploymentSettings()
{
    return Dict{{"api_host", "http://127.0.0.1:1"},
                {"signing_salt", "salt"},
                {"login_suffix", "suffix"},
                {"app_version", "1.0.0"}};
}

void EnvironmentTest::restart()
{
    const QDateTime now = Clock::now();
    end();
    begin();
    shared<Clock>().setNow(now);
}

void EnvironmentTest::advance(double seconds)
{
    shared<Clock>().advance(seconds);
}

// Waits for events rather than polling with pauses between: the web engine runs its work through this
// loop, and a page that needs a pass of it for each of its many steps would take seconds to load.
bool EnvironmentTest::eventually(const std::function<bool()> &condition)
{
    if (condition())
        return true;
    const QDeadlineTimer deadline(60'000);
    QTimer tick; // Wakes the loop to look again when nothing else happens.
    tick.start(10);
    QEventLoop loop;
    // Events are handled as they come, but the condition is looked at no more than every 10 ms: some
    // conditions move the test's clock, and that clock must not race ahead of real work.
    QElapsedTimer sinceLook;
    sinceLook.start();
    while (!deadline.hasExpired()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (sinceLook.elapsed() < 10)
            continue;
        sinceLook.restart();
        if (condition())
            return true;
    }
    return condition();
}

void EnvironmentTest::begin()
{
    QString problem;
    const auto deployment = Deployment::fromValue(deploymentSettings(), problem);
    const Profile profile = Profile::inFolder(profileFolder());
    if (!deployment || !profile.prepare(problem))
        qFatal("%s", qPrintable(problem));
    m_environment = std::make_unique<Environment>(*deployment, profile);
    shared<Clock>().freeze();
}

void EnvironmentTest::end()
{
    if (m_environment) {
        EXPECT_EQ(ui::unknownImageNames().join(", "), QString()) << "resources/images lacks these names";
    }
    m_environment.reset();
}
