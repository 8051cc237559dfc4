/*
 * Checks how the shop's record of its user is kept in UserDefaults, and how it is filled when a
 * reader logs in. One test writes properties, restarts the app and watches the placeholders
 * replace them; the other saves a login, registers it and finds its values in the record. Both
 * depend on the first call of sharedManage() in a run, which is what puts the placeholders in.
 */
#include "services/bridges/CacheUserInfo.h"
#include "platform/system/UserDefaults.h"
#include "services/session/SaveInfo.h"
#include "support/EnvironmentTest.h"

namespace {

class CacheUserInfoTest : public EnvironmentTest
{
protected:
    // The shop takes every user only in the sandbox.
    Value deploymentSettings() override
    {
        // Only this one setting is changed; the base class supplies the rest.
        return EnvironmentTest::deploymentSettings().with("sandbox", true);
    }
};

// Each property is an entry of its own, and each run begins again from the placeholders.
TEST_F(CacheUserInfoTest, KeepsOneEntryPerPropertyAndStartsEachRunFromPlaceholders)
{
    CacheUserInfo &cache = CacheUserInfo::sharedManage();
    cache.setUserId("42");
    cache.setName("读者");
    cache.setTelephone("13800000000");
    cache.setIsLogined(true);
    EXPECT_EQ(UserDefaults::get("userId").text(), "42");
    EXPECT_EQ(UserDefaults::get("name").text(), "读者");
    EXPECT_EQ(UserDefaults::get("telephone").text(), "13800000000");
    EXPECT_EQ(UserDefaults::get("isLogined").text(), "YES");
    EXPECT_TRUE(cache.isLogined());

    restart();
    // This check must come before sharedManage() is called again, since that call overwrites the
    // stored entries.
    EXPECT_EQ(UserDefaults::get("userId").text(), "42") << "nothing is written before the first use";
    const ShopUser placeholder = CacheUserInfo::sharedManage().shopUser();
    EXPECT_EQ(placeholder.userID, "123456");
    EXPECT_EQ(placeholder.userName, "测试用户");
    EXPECT_EQ(placeholder.nickName, "测试用户");
    EXPECT_EQ(placeholder.gender, "1");
    EXPECT_EQ(placeholder.telePhone, "");
    EXPECT_EQ(UserDefaults::get("isLogined").text(), "NO");
    EXPECT_FALSE(CacheUserInfo::sharedManage().isLogined());

    // Only the text "YES" counts as logged in.
    UserDefaults::set("isLogined", true);
    EXPECT_FALSE(CacheUserInfo::sharedManage().isLogined());
}

TEST_F(CacheUserInfoTest, RegistersTheLoggedInUserOnce)
{
    SaveInfo::saveLoginInfo(Dict{{"user_id", "7"}, {"name", "小明"}, {"avatar", "http://127.0.0.1:1/a.png"}});
    CacheUserInfo &cache = CacheUserInfo::sharedManage();
    // The optional tells "no answer yet" from the answer false, so the wait ends on a refusal too.
    std::optional<bool> registered;
    cache.logIn({this, [&](bool answer) { registered = answer; }});
    ASSERT_TRUE(eventually([&] { return registered.has_value(); }));
    EXPECT_TRUE(*registered);
    EXPECT_TRUE(cache.isLogined());
    EXPECT_EQ(cache.userId(), "7");
    EXPECT_EQ(cache.name(), "小明");
    EXPECT_EQ(cache.avatar(), "http://127.0.0.1:1/a.png");
    EXPECT_EQ(cache.gender(), "1") << "the gender stays the placeholder";

    cache.logOut();
    EXPECT_FALSE(cache.isLogined());
}

} // namespace
