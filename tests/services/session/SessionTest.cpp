/*
 * Checks what a login stores, what a refused one leaves alone, what a logout forgets and what the
 * log may show. Replies come from the sandbox backend, go through SaveInfo, and are read back
 * through its getters or straight from the files of the profile. The session is shared static
 * state, so each test logs in for itself first when it needs a reader.
 */
#include "platform/system/UserDefaults.h"
#include "services/log/CustomLog.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

class SessionTest : public SandboxTest
{
protected:
    Value loginReply(const QString &readerId = sandbox::firstReaderId)
    {
        return valueOf(backend().loginReply(readerId));
    }

    // Every file of the profile but the secrets, as one text.
    QByteArray profileOutsideSecrets()
    {
        // Settings may still be in memory; without this the search would miss a token that is
        // about to be written to disk.
        UserDefaults::synchronize();
        QByteArray all;
        for (QDirIterator files(profileFolder(), QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();) {
            const QString path = files.next();
            if (!path.endsWith("secrets.plist")) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    all += file.readAll();
            }
        }
        return all;
    }
};

TEST_F(SessionTest, AGenuineLoginIsStoredWithItsTokenAmongTheSecrets)
{
    const Value reply = loginReply();
    ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(reply));

    EXPECT_TRUE(SaveInfo::isLogin());
    EXPECT_EQ(SaveInfo::getLoginID(), sandbox::firstReaderId);
    EXPECT_EQ(SaveInfo::getUserToken(), reply["token"].text());
    SaveInfo::saveSinaToken(Dict{{"access_token", "weibo-secret-123"}});
    EXPECT_EQ(SaveInfo::getSinaToken()["access_token"].text(), "weibo-secret-123");

    // Searches the raw bytes of the files, so a token is found under whatever key or in whatever
    // file it was put.
    const QByteArray stored = profileOutsideSecrets();
    EXPECT_FALSE(stored.contains(reply["token"].text().toUtf8()));
    EXPECT_FALSE(stored.contains("weibo-secret-123"));

    // After this nothing is left in memory, so both tokens have to come back from storage.
    restart();
    EXPECT_EQ(SaveInfo::getUserToken(), reply["token"].text());
    EXPECT_EQ(SaveInfo::getSinaToken()["access_token"].text(), "weibo-secret-123");
}

TEST_F(SessionTest, ARefusedLoginLeavesTheSessionAsItWas)
{
    const Value good = loginReply();
    ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(good));

    // In order: an altered token, no token, no user data, another reader's data with the first
    // reader's token, and an empty reply. The fourth has a genuine token, but not one for that
    // reader.
    const QList<Value> refused = {
        good.with("token", "forged"),
        good.with("token", {}),
        good.with("user_data", {}),
        loginReply("2").with("token", good["token"]),
        Value(),
    };
    for (const Value &reply : refused) {
        EXPECT_FALSE(SaveInfo::saveUserInfoWithResponse(reply));
        // Checked after every refusal, so that none of them can clear or half replace the session.
        EXPECT_EQ(SaveInfo::getUserToken(), good["token"].text());
        EXPECT_EQ(SaveInfo::getLoginID(), sandbox::firstReaderId);
    }
}

TEST_F(SessionTest, LoggingOutForgetsTheTokens)
{
    ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(loginReply()));
    SaveInfo::saveSinaToken(Dict{{"access_token", "weibo"}});
    SaveInfo::logOut();

    EXPECT_FALSE(SaveInfo::isLogin());
    // "0" is the id of nobody logged in, not an empty text.
    EXPECT_EQ(SaveInfo::getLoginID(), "0");
    EXPECT_EQ(SaveInfo::getUserToken(), "");
    EXPECT_TRUE(SaveInfo::getSinaToken().isEmpty());
}

TEST_F(SessionTest, TheBalanceOutlivesARefreshOfTheUserRecord)
{
    ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(loginReply()));
    // Adds a balance to the stored record; the second login must merge into that record and not
    // replace it.
    SaveInfo::saveLoginInfo(SaveInfo::getLoginInfo().with("yuE", "12.50"));
    ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(loginReply()));
    EXPECT_EQ(SaveInfo::getLoginInfo()["yuE"].text(), "12.50");
}

TEST_F(SessionTest, NoTokenKeyOrCodeReachesTheLog)
{
    // The secrets sit at different depths: at the top, in a nested dictionary, and in a dictionary
    // inside a list.
    const QString described = CustomLog::describe(Dict{
        {"token", "abc123"},
        {"user_data", Dict{{"sinaToken", "weibo456"}, {"name", "读者"}}},
        {"list", List{Dict{{"app_key", "key789"}}}},
        {"code", "654321"},
        {"msg", "成功"},
    });
    for (const char *secret : {"abc123", "weibo456", "key789", "654321"})
        EXPECT_FALSE(described.contains(secret)) << secret;
    EXPECT_TRUE(described.contains("读者"));
    // A short status code stays readable under the same key that hides "654321", so the value
    // counts and not the key alone.
    EXPECT_TRUE(CustomLog::describe(Dict{{"code", "1"}}).contains("1"));
}

} // namespace
