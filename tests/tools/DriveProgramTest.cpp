/*
 * Starts the tavro-drive program as a child process and judges it from outside, by its exit code,
 * its output lines and its error text. Each test passes a whole script to drive(), which returns
 * once the process has ended, so a test examines a finished run and cannot react halfway through.
 */
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DriveRun {
    int code = -1;
    QStringList output;
    QString errors;
};

// tavro-drive with its own sandbox and profile, fed a script on standard input.
DriveRun drive(const QByteArray &script)
{
    // Declared before the process, so it is destroyed after it: the folder is still there for as
    // long as the child may use it.
    QTemporaryDir runtime;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + "/tavro-drive");
    EXPECT_TRUE(process.waitForStarted());
    process.write(script);
    // Ends the child's standard input. The script's end is what makes the program quit, so with
    // the channel left open the wait below could run to its 60 seconds.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60'000));
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(DriveProgram, CarriesOutAScriptAndQuitsAtItsEnd)
{
    const DriveRun run =
        drive("# a new profile starts on the guide\n\nopen PhoneLoginController\nback\nscreens\n");
    EXPECT_EQ(run.code, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains("GuidenController"));
    EXPECT_TRUE(run.output.contains("RootTabBarController"));
}

TEST(DriveProgram, EndsWithOneNamingTheLineThatFailed)
{
    const DriveRun run = drive("screens\nopen Nowhere\nscreens\n");
    EXPECT_EQ(run.code, 1);
    // Lines count from 1, so the second line of the script is the one named.
    EXPECT_TRUE(run.errors.contains("tavro-drive: line 2 (open Nowhere): open: no screen is called Nowhere"))
        << run.errors.toStdString();
    // What ran before it printed; nothing ran after it.
    EXPECT_EQ(run.output.count("GuidenController"), 1);
}

// Its own sandbox refuses a path with a message of the script's, or cuts the connection, until restored.
TEST(DriveProgram, RefusesAndCutsPathsOfItsOwnSandbox)
{
    const DriveRun run = drive("login\n"
                               "sandbox refuse group/index 暂时不能查看\n"
                               "open ClassRecController\n"
                               "wait 暂时不能查看\n"
                               "back\n"
                               "sandbox restore\n"
                               "sandbox cut group/index\n"
                               "open ClassRecController\n"
                               "wait 加载失败，轻触重试\n"
                               "sandbox restore\n"
                               "tap 加载失败，轻触重试\n"
                               "wait 周日书房\n"
                               "sandbox refuse group/index\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.errors.contains("line 13 (sandbox refuse group/index): sandbox needs"))
        << run.errors.toStdString();
}

} // namespace
