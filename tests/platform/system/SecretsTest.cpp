#include "platform/system/Secrets.h"
#include "platform/desktop/DesktopKeychain.h"
#include "platform/system/Keychain.h"
#include "platform/system/PropertyList.h"
#include "support/EnvironmentTest.h"
#include "support/FakeKeychain.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat status {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

} // namespace

class SecretsTest : public EnvironmentTest
{
protected:
    void useKeychain()
    {
        app()->install(std::make_shared<Secrets>(std::make_unique<FakeKeychain>(keychain)));
        bool ready = false;
        Secrets::whenReady({this, [&] { ready = true; }});
        advance(0);
        ASSERT_TRUE(ready);
    }

    QString file() const { return profileFolder() + "/secrets.plist"; }

    std::shared_ptr<FakeKeychain::State> keychain = std::make_shared<FakeKeychain::State>();
};

// The desktop's keychain is a plugin loaded when the secrets are first read; with no session bus, as
// here, it answers that there is none, and the secrets go to the owner-only file.
TEST_F(SecretsTest, TheDesktopKeychainLoadsWhenFirstAskedAndWithNoServiceLeavesTheFile)
{
    app()->install(std::make_shared<Secrets>(std::make_unique<DesktopKeychain>()));
    EXPECT_TRUE(DesktopKeychain::isPluginLoaded());
    bool ready = false;
    Secrets::whenReady({this, [&] { ready = true; }});
    ASSERT_TRUE(eventually([&] { return ready; }));
    Secrets::set("user_token", "abc");
    EXPECT_EQ(propertyList::readDict(file())["user_token"].text(), "abc");
    EXPECT_EQ(modeOf(file()), 0600);
}

TEST_F(SecretsTest, WhereNoKeychainAnswersTheyGoToTheOwnerOnlyFile)
{
    keychain->stored = std::nullopt;
    useKeychain();
    Secrets::set("user_token", "abc");
    EXPECT_EQ(propertyList::readDict(file())["user_token"].text(), "abc");
    EXPECT_EQ(modeOf(file()), 0600);
    EXPECT_TRUE(keychain->writes.isEmpty());
}

TEST_F(SecretsTest, WhereAKeychainAnswersNoCopyStaysInTheProfile)
{
    // Left from a run without a keychain: moved into it, then taken off the disk.
    ASSERT_TRUE(propertyList::write(file(), Dict{{"older", "1"}}, files::Access::OwnerOnly));
    keychain->stored = R"({"user_token":"from keychain"})";
    useKeychain();
    EXPECT_EQ(Secrets::get("user_token"), "from keychain");
    EXPECT_EQ(Secrets::get("older"), "1");
    advance(0);
    EXPECT_FALSE(QFileInfo::exists(file()));

    Secrets::set("user_token", "new");
    advance(0);
    EXPECT_EQ(Value::fromJson(keychain->writes.last()).value_or(Value())["user_token"].text(), "new");
    EXPECT_FALSE(QFileInfo::exists(file()));

    // A keychain that refuses the write leaves the secret in the owner-only file, not lost.
    keychain->acceptsWrites = false;
    Secrets::set("user_token", "newer");
    advance(0);
    EXPECT_EQ(propertyList::readDict(file())["user_token"].text(), "newer");
}
