/*
 * Checks what happens around the app's launch: purchase reports the server refused are kept and
 * sent again, and the configuration and medals are fetched and stored. Reports live in
 * UserDefaults under one key until a reply accepts them, so the tests change the backend's answer,
 * run the check, wait for the client to be idle and count what is left.
 */
#include "foundation/records/UserModel.h"
#include "platform/system/HttpClient.h"
#include "platform/system/UserDefaults.h"
#include "services/config/ConfigModel.h"
#include "services/config/LaunchModel.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"

namespace {

class LaunchTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
    }

    // Read from storage on each call, so it also holds after a restart.
    static int pendingCount() { return UserDefaults::get("failPurchasePar").size(); }

    // Counts are meaningful only once no request is under way. A failure here ends this helper,
    // not the test.
    static void settle()
    {
        ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
    }
};

TEST_F(LaunchTest, EveryRefusedPurchaseReportWaitsUntilItIsAccepted)
{
    const Dict first{{"third_trans_id", "1000001"}, {"id", "a"}};
    const Dict second{{"third_trans_id", "1000002"}, {"id", "b"}};
    LaunchModel::keepPurchaseReport(first);
    LaunchModel::keepPurchaseReport(second);
    // Keeping the same report twice must not store it twice: three calls leave two.
    LaunchModel::keepPurchaseReport(second);
    EXPECT_EQ(pendingCount(), 2);

    // A refusal with code 0 must leave both reports in place, though each was sent once.
    backend().answer("trade/iap_callback", R"({"code":"0","msg":"稍后再试"})");
    LaunchModel::unSuccessPayCheck();
    settle();
    EXPECT_EQ(backend().requests("trade/iap_callback").size(), 2);
    EXPECT_EQ(pendingCount(), 2);

    backend().restore("trade/iap_callback");
    // The reports have to survive a new start of the app, not just stay in memory.
    restart();
    LaunchModel::unSuccessPayCheck();
    settle();
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_EQ(query("SELECT transaction_id FROM purchase_reports ORDER BY transaction_id").size(), 2);
}

TEST_F(LaunchTest, AReportStoredByAnEarlierVersionIsSentToo)
{
    // Here the key holds a single report itself, not a list of them.
    UserDefaults::set("failPurchasePar", Dict{{"third_trans_id", "1000003"}, {"id", "c"}});
    LaunchModel::unSuccessPayCheck();
    settle();
    EXPECT_EQ(lastRequest("trade/iap_callback").field("third_trans_id"), "1000003");
    EXPECT_EQ(pendingCount(), 0);
}

TEST_F(LaunchTest, TheConfigurationAndTheMedalsAreStored)
{
    LaunchModel::launchSetting();
    settle();
    EXPECT_TRUE(lastRequest("config").isSigned);
    EXPECT_EQ(ConfigModel::shareInstance().medalVersion(), "2");
    // Each medal is kept with its two pictures.
    ASSERT_TRUE(eventually([] { return ConfigModel::shareInstance().medalDic()["medals"].size() == 8; }));
    EXPECT_FALSE(ConfigModel::shareInstance().medalDic()["medals"][1]["simg_data"].isEmpty());
    // The worn medal is found in the list by its id.
    const UserModel wearer{.badge_id = "2"};
    // Id "2" belongs to the entry at index 1, so the id is not the position.
    EXPECT_EQ(wearer.medalData(ConfigModel::shareInstance().medals()),
              ConfigModel::shareInstance().medalDic()["medals"][1]["simg_data"].bytes());
}

} // namespace
