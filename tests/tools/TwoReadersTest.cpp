#include "support/AppTest.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QJsonDocument>
#include <QProcess>

namespace {

constexpr char secondReaderPhone[] = "13800000002";
// A note of the first reader's that is public, and a group of the first reader's that checks who joins.
constexpr char firstReadersNote[] = "12";
constexpr char firstReadersGroup[] = "101";

// The first reader works the app in this process; the second works a tavro-drive of its own, on a profile
// of its own, against the same sandbox.
class TwoReadersTest : public AppTest
{
protected:
    struct DriveRun {
        int code = -1;
        QStringList output;
        QString errors;
    };

    // Runs the script as the second reader, each line a command.
    DriveRun driveSecondReader(const QStringList &lines)
    {
        QFile deployment(scratchPath("deployment.json"));
        EXPECT_TRUE(deployment.open(QIODevice::WriteOnly));
        deployment.write(QJsonDocument(backend().deployment()).toJson());
        deployment.close();

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", scratchPath("runtime"));
        QDir().mkpath(scratchPath("runtime"));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + "/tavro-drive",
                      {"--deployment", deployment.fileName(), "--profile", secondProfile()});
        EXPECT_TRUE(process.waitForStarted());
        process.write(lines.join('\n').toUtf8() + '\n');
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120'000));
        return {process.exitCode(),
                QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString secondProfile() const { return scratchPath("second-profile"); }

    // The files of a profile that hold the text, by their paths inside it.
    static QStringList filesHolding(const QString &profile, const QByteArray &text)
    {
        QStringList holding;
        QDirIterator files(profile, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (contentsOf(path).contains(text))
                holding << QDir(profile).relativeFilePath(path);
        }
        return holding;
    }
};

TEST_F(TwoReadersTest, WhatOneDoesReachesTheOtherAndWhatIsPrivateStaysSo)
{
    backend().execute(
        "INSERT INTO book_lists (owner, type, name, is_pub) VALUES (2, '10', '沈家的私房书', 0)");
    run("login");
    const QString secondName = stored("SELECT name FROM readers WHERE id = 2");
    const QString publicList =
        stored("SELECT name FROM book_lists WHERE owner = 1 AND is_pub = 1 AND type = '10'");
    const QString privateList =
        stored("SELECT name FROM book_lists WHERE owner = 1 AND is_pub = 0 AND type = '10'");
    ASSERT_FALSE(secondName.isEmpty());
    ASSERT_FALSE(publicList.isEmpty());
    ASSERT_FALSE(privateList.isEmpty());

    const DriveRun second = driveSecondReader({
        QString("login ") + secondReaderPhone,
        // Follows the first reader, and looks at the first reader's lists.
        "open OtherUserController 1",
        "wait 加关注",
        "tap 加关注",
        "wait 已关注",
        "tap 书单",
        "wait 我创建的书单",
        "texts",
        // Likes and answers the first reader's note.
        QString("open NoteDetailController ") + firstReadersNote,
        "wait 写评论",
        "tap #common_good_da",
        "tap 写评论...",
        "type 第二位读者路过",
        "tap 发表",
        "wait 第二位读者路过",
        // Asks to join the first reader's group.
        QString("open GroupSessionController ") + firstReadersGroup,
        "wait 加入群组",
        "tap 加入群组",
        "wait 申请加入",
        "tap 发送",
        "wait 审核中",
    });
    ASSERT_EQ(second.code, 0) << second.errors.toStdString();
    EXPECT_TRUE(second.output.contains(publicList)) << "the first reader's public list shows";
    EXPECT_FALSE(second.output.join('\n').contains(privateList))
        << "the first reader's private list does not";

    // The first reader, in the app that stayed open all along, sees the new fan, the like, the answer and
    // the wish to join, and lets the second reader in.
    run("open OtherUserController 1");
    run("wait 粉丝1");
    run(QString("open NoteDetailController ") + firstReadersNote);
    run("wait 写评论");
    run("swipe up");
    run("wait " + secondName);
    run("wait 第二位读者路过");
    run("wait 3人赞过");
    run(QString("open InGroupReviewController ") + firstReadersGroup);
    run("wait 申请理由：我想加入你们的群组");
    run("tap 接受");
    run("wait 已通过");
    // And looks at the second reader's lists, of which one is private.
    run("open OtherUserController 2");
    run("wait 关注");
    run("tap 书单");
    run("wait 我创建的书单");
    const QStringList firstSees = run("texts");
    EXPECT_FALSE(firstSees.join('\n').contains("沈家的私房书"))
        << "the second reader's private list does not show";

    // The second reader, back in its app, is in the group.
    const DriveRun again = driveSecondReader({
        QString("open GroupSessionController ") + firstReadersGroup,
        "wait 成员 6/500",
    });
    EXPECT_EQ(again.code, 0) << again.errors.toStdString();

    const QByteArray firstToken = backend().loginReply("1")["token"].toString().toUtf8();
    const QByteArray secondToken = backend().loginReply("2")["token"].toString().toUtf8();
    ASSERT_FALSE(firstToken.isEmpty());
    ASSERT_NE(firstToken, secondToken);
    stop();
    // Neither profile holds a secret outside its secret store, which is its owner's alone.
    for (const QString &profile : {scratchPath("profile"), secondProfile()}) {
        QProcess finder;
        finder.start("python3", {QString(TAVRO_SCRIPTS) + "/profile_secrets.py", profile,
                                 scratchPath("deployment.json")});
        ASSERT_TRUE(finder.waitForFinished(60'000));
        EXPECT_EQ(finder.exitCode(), 0)
            << profile.toStdString() << ": " << finder.readAllStandardError().toStdString();
    }
    // Each profile holds its own reader's token, in its secret store alone, and nothing of the other's.
    EXPECT_EQ(filesHolding(scratchPath("profile"), firstToken), QStringList{"secrets.plist"});
    EXPECT_EQ(filesHolding(secondProfile(), secondToken), QStringList{"secrets.plist"});
    EXPECT_EQ(filesHolding(scratchPath("profile"), secondToken), QStringList{});
    EXPECT_EQ(filesHolding(secondProfile(), firstToken), QStringList{});
}

} // namespace
