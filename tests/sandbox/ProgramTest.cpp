/*
 * Runs the built sandbox program as a child process and judges it from outside, by the address it
 * prints, the settings it writes, the picture it serves and its exit code.
 */
#include "platform/system/HttpClient.h"
#include "support/EnvironmentTest.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using ProgramTest = EnvironmentTest;

// The program as ./run starts it: it prints its address once it listens, and ends at once on SIGTERM.
TEST_F(ProgramTest, StartsServesAndEndsOnTerminate)
{
    const QString data = scratchPath("data");
    QProcess sandbox;
    // Port 0 lets the system pick a free port, so the real one is known only from the printed
    // address.
    sandbox.start(QCoreApplication::applicationDirPath() + "/tavro-sandbox", {"--port", "0", "--data", data});
    // A program that dies early ends the wait too; with nothing printed, the empty address then
    // fails the host check, which shows the error output.
    ASSERT_TRUE(eventually([&] { return sandbox.canReadLine() || sandbox.state() == QProcess::NotRunning; }))
        << "the sandbox printed no address";
    const QUrl address(QString::fromUtf8(sandbox.readLine()).trimmed());
    ASSERT_EQ(address.host(), "127.0.0.1") << sandbox.readAllStandardError().toStdString();
    ASSERT_GT(address.port(), 0);

    QFile deployment(data + "/deployment.json");
    ASSERT_TRUE(deployment.open(QIODevice::ReadOnly));
    const QJsonObject settings = QJsonDocument::fromJson(deployment.readAll()).object();
    EXPECT_EQ(settings["api_host"].toString(), address.toString());
    EXPECT_EQ(QUrl(settings["shop_url"].toString()).port(), address.port());

    std::optional<HttpResponse> picture;
    QUrl pictureAddress = address.resolved(QUrl("/pictures/cover/2.jpg"));
    HttpClient::send(HttpRequest::get(pictureAddress),
                     {this, [&](const HttpResponse &got) { picture = got; }});
    ASSERT_TRUE(eventually([&] { return picture.has_value(); }));
    EXPECT_EQ(picture->status, 200);
    EXPECT_FALSE(QImage::fromData(picture->body).isNull());

    sandbox.terminate();
    ASSERT_TRUE(eventually([&] { return sandbox.state() == QProcess::NotRunning; }));
    // A process killed by an unhandled SIGTERM would count as CrashExit, so NormalExit shows that
    // the program ended itself.
    EXPECT_EQ(sandbox.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sandbox.exitCode(), 0);
}

TEST_F(ProgramTest, RefusesABadPort)
{
    QProcess sandbox;
    // "http" is no number, so the program must end without serving.
    sandbox.start(QCoreApplication::applicationDirPath() + "/tavro-sandbox", {"--port", "http"});
    ASSERT_TRUE(eventually([&] { return sandbox.state() == QProcess::NotRunning; }));
    EXPECT_EQ(sandbox.exitCode(), 1);
    EXPECT_TRUE(sandbox.readAllStandardError().contains("--port"));
}
