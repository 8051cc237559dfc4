/*
 * Follows a media key from a D-Bus session bus to the notification that the screens listen for.
 * The first test checks the plain mapping from command to notice. The fixture then starts a
 * private bus, registers MediaControls on it and records the four audio notices in the order they
 * are posted, while playerctl, run as a separate process, sends the commands. The bus has to be up
 * before the controls connect, and it is stopped last.
 */
#include "shell/RemoteCommands.h"
#include "foundation/Notifications.h"
#include "platform/core/NotificationCenter.h"
#include "platform/desktop/MediaControls.h"
#include "support/EnvironmentTest.h"

#include <QProcess>

namespace {

TEST(RemoteCommandNotice, TogglesByWhatPlays)
{
    using enum RemoteCommand;
    // The second argument tells whether audio is playing, and only the toggle depends on it: Play
    // gives the start notice even while playing, and Pause the pause notice even while paused.
    EXPECT_STREQ(remoteCommandNotice(Play, true), notice::KAudioStartNotifacation);
    EXPECT_STREQ(remoteCommandNotice(Pause, false), notice::KAudioPauseNotifacation);
    EXPECT_STREQ(remoteCommandNotice(TogglePlayPause, true), notice::KAudioPauseNotifacation);
    EXPECT_STREQ(remoteCommandNotice(TogglePlayPause, false), notice::KAudioStartNotifacation);
    EXPECT_STREQ(remoteCommandNotice(Next, true), notice::KAudioNextNotifacation);
    EXPECT_STREQ(remoteCommandNotice(Previous, false), notice::KAudioPreviousNotifacation);
}

// A bus of the test's own, reached by a real media controller.
class RemoteCommandsTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        // With --nofork the daemon stays this process's child, so that TearDown can end it, and
        // --print-address=1 writes its address to standard output, where the next lines read it.
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(m_bus.waitForStarted());
        ASSERT_TRUE(eventually([&] { return m_bus.canReadLine(); }));
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        auto controls = std::make_shared<MediaControls>(m_address);
        ASSERT_TRUE(controls->isRegistered());
        Environment::current().install(controls);
        listenToRemoteCommands();
        for (const char *name : {notice::KAudioStartNotifacation, notice::KAudioPauseNotifacation,
                                 notice::KAudioNextNotifacation, notice::KAudioPreviousNotifacation})
            NotificationCenter::observe(name, {this, [this, name] { m_posted << name; }});
    }

    void TearDown() override
    {
        // The environment holds the controls connected to this bus, so it is torn down while the
        // daemon still runs. Waiting for the exit keeps QProcess from being destroyed with a live
        // child.
        EnvironmentTest::TearDown();
        m_bus.terminate();
        m_bus.waitForFinished();
    }

    // Runs the controller while this thread answers the bus.
    QString control(const QStringList &arguments)
    {
        QProcess controller;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        controller.setProcessEnvironment(environment);
        controller.start("playerctl", QStringList{"--player=tavro"} + arguments);
        // waitForFinished would block this thread, which has to answer the controller's calls, so
        // the exit is awaited through eventually instead.
        EXPECT_TRUE(eventually([&] { return controller.state() == QProcess::NotRunning; }));
        EXPECT_EQ(controller.exitCode(), 0) << controller.readAllStandardError().toStdString();
        return QString::fromUtf8(controller.readAllStandardOutput()).trimmed();
    }

    // Notice names in order of arrival; a notice posted twice is kept twice.
    QStringList m_posted;

private:
    QProcess m_bus;
    QString m_address;
};

TEST_F(RemoteCommandsTest, AControllerOnTheBusReachesTheScreensAsNotifications)
{
    // Nothing plays, so the status is "Paused" and play-pause counts as a start.
    EXPECT_EQ(control({"status"}), "Paused");
    control({"play-pause"});
    control({"play"});
    control({"pause"});
    control({"stop"});
    control({"next"});
    control({"previous"});
    // Six commands give six notices: play-pause and play both start, pause and stop both pause,
    // then next and previous. Comparing whole lists also catches an extra or misplaced notice.
    EXPECT_EQ(m_posted, (QStringList{notice::KAudioStartNotifacation, notice::KAudioStartNotifacation,
                                     notice::KAudioPauseNotifacation, notice::KAudioPauseNotifacation,
                                     notice::KAudioNextNotifacation, notice::KAudioPreviousNotifacation}));
}

} // namespace
