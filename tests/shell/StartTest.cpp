/*
 * Launches the built program as a child process and judges it from outside: by its exit code, its
 * standard error, the files it leaves and whether it keeps running. start() launches a process and
 * records it, finish() builds on that for starts that end by themselves, and TearDown() clears up
 * what is left. The processes of one test share its temporary folder, where their profiles lie,
 * and the next test gets a new one.
 */
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The real program, started as a user would, offscreen and on a profile of the test's own.
class StartTest : public testing::Test
{
protected:
    // Runs before m_folder is destroyed, so no process is still using the folder when it is
    // removed. Killing a process that has already ended does nothing.
    void TearDown() override
    {
        for (QProcess *process : m_running) {
            process->kill();
            process->waitForFinished();
        }
        qDeleteAll(m_running);
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }

    enum class Display { Offscreen, None };

    // The process belongs to m_running and is deleted in TearDown(); callers only borrow the
    // pointer.
    QProcess *start(const QStringList &arguments, Display display = Display::Offscreen)
    {
        auto *process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (display == Display::Offscreen) {
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            // The environment is copied from the one the tests run in, so a platform or display
            // set there would otherwise reach the program.
            environment.remove("QT_QPA_PLATFORM");
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
        }
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // Per-user runtime files go to the test's folder rather than to the one shared with the
        // user's running programs.
        environment.insert("XDG_RUNTIME_DIR", m_folder.path());
        process->setProcessEnvironment(environment);
        // The program must lie in the same folder as the test executable.
        process->start(QCoreApplication::applicationDirPath() + "/tavro", arguments);
        // Recorded before the check below, so that a process that fails to start is deleted too.
        m_running << process;
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Exit code and standard error of a start that ends by itself.
    std::pair<int, QStringList> finish(const QStringList &arguments, Display display = Display::Offscreen)
    {
        QProcess *process = start(arguments, display);
        // A process that outlasts the 20 seconds fails the test but is left running until
        // TearDown().
        EXPECT_TRUE(process->waitForFinished(20'000));
        const QString errors = QString::fromUtf8(process->readAllStandardError()).trimmed();
        // Blank lines don't count: "a\n\nb\n" gives two entries, and silence gives an empty list
        // rather than one empty text.
        return {process->exitCode(), errors.split('\n', Qt::SkipEmptyParts)};
    }

    // Folders in the name must exist already, as opening a file creates none. A failed ASSERT
    // leaves only this method, and the calling test goes on.
    void write(const QString &name, const QByteArray &contents) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir m_folder;
    QList<QProcess *> m_running;
};

TEST_F(StartTest, RefusesToStartWithOneClearLine)
{
    // One file breaks off before its value, the other is valid JSON of the wrong kind; both must
    // give the same message.
    write("broken.json", "{\"api_host\": ");
    write("array.json", "[]");
    // A plain file where a folder is needed: no profile folder can be made below it.
    write("file", "");
    const QString profile = path("profile");
    const std::tuple<QStringList, const char *> cases[] = {
        {{"--colour", "green", "--profile", profile}, "Unknown option 'colour'"},
        {{"--profile", profile, "stray"}, "unexpected argument stray"},
        {{"--deployment", path("missing.json"), "--profile", profile}, "cannot read the deployment file"},
        {{"--deployment", path("broken.json"), "--profile", profile}, "it is not a JSON object"},
        {{"--deployment", path("array.json"), "--profile", profile}, "it is not a JSON object"},
        {{"--profile", path("file") + "/profile"}, "cannot write to the profile folder"},
    };
    for (const auto &[arguments, problem] : cases) {
        const auto [code, errors] = finish(arguments);
        EXPECT_NE(code, 0) << arguments.join(' ').toStdString();
        // Guards errors[0] below. Being fatal, it also skips the cases that remain.
        ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        EXPECT_TRUE(errors[0].startsWith("tavro: ") && errors[0].contains(problem))
            << errors[0].toStdString();
    }
}

// Without a display the program could not show its window, but its own mistakes are told first.
TEST_F(StartTest, TellsAMistakeInItsArgumentsBeforeLookingForADisplay)
{
    const QString profile = path("profile");
    const std::tuple<QStringList, const char *> cases[] = {
        {{"--colour", "green", "--profile", profile}, "Unknown option 'colour'"},
        {{"--deployment", path("missing.json"), "--profile", profile}, "cannot read the deployment file"},
    };
    for (const auto &[arguments, problem] : cases) {
        const auto [code, errors] = finish(arguments, Display::None);
        EXPECT_EQ(code, 2) << arguments.join(' ').toStdString();
        ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        EXPECT_TRUE(errors[0].startsWith("tavro: ") && errors[0].contains(problem))
            << errors[0].toStdString();
    }
}

TEST_F(StartTest, SetsADamagedSettingsFileAsideAndStarts)
{
    // The program has not run yet, so the test makes the folder that write() needs.
    QDir().mkpath(path("profile"));
    write("profile/defaults.plist", "<plist><dict><key>guiden");
    QProcess *app = start({"--profile", path("profile")});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(path("profile/defaults.plist.damaged")); }, 20'000));
    // The file set aside must keep its full length, here 24 bytes, so an empty or shortened copy
    // would not pass.
    EXPECT_EQ(QFile(path("profile/defaults.plist.damaged")).size(),
              qint64(qstrlen("<plist><dict><key>guiden")));
    EXPECT_EQ(app->state(), QProcess::Running) << app->readAllStandardError().toStdString();
}

TEST_F(StartTest, ASecondStartOnTheSameProfileHandsOverAndEnds)
{
    // Either may claim the profile first: the other hands over and ends.
    QProcess *one = start({"--profile", path("profile")});
    QProcess *two = start({"--profile", path("profile"), "--shortcut", "tavro_search"});
    // Both are running when start() returns, so their states differ only once exactly one has
    // ended. If both end, the wait runs out and the test stops here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return one->state() != two->state(); }, 20'000));
    QProcess *later = one->state() == QProcess::NotRunning ? one : two;
    QProcess *first = later == one ? two : one;
    EXPECT_EQ(later->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later->exitCode(), 0) << later->readAllStandardError().toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);

    // The first goes on taking later starts.
    const auto [code, errors] = finish({"--profile", path("profile"), "tavro://open"});
    EXPECT_EQ(code, 0) << errors.join('\n').toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);

    // Another profile is another app.
    QProcess *other = start({"--profile", path("other")});
    // A passing run spends the whole second here, since the wait returns early only if the process
    // ends.
    EXPECT_FALSE(other->waitForFinished(1000));
}

} // namespace
