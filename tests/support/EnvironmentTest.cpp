#include "support/EnvironmentTest.h"

#include "platform/ui/Images.h"

#include <QApplication>
#include <QTest>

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

bool EnvironmentTest::eventually(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 60'000);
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
