/*
 * Sends pushes through the sandbox's own push address and checks what the app makes of them: inbox
 * rows, listener calls, local notifications and the feedback it reports. SetUp registers the app
 * and waits for its client id, which push() then uses as the destination. An accepted push has not
 * yet been handled by the app, so the tests wait for the recorded feedback or a listener before
 * they look at the results.
 */
#include "platform/system/AppLifecycle.h"
#include "platform/system/HttpClient.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/UserDefaults.h"
#include "services/bridges/PushClientId.h"
#include "services/bridges/PushServer.h"
#include "services/storage/DBManager.h"
#include "support/SandboxTest.h"

#include <QJsonDocument>

namespace {

class PushTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        PushServer::setLoginUid();
        ASSERT_TRUE(eventually([] { return !pushClientId().isEmpty(); }));
    }

    // Has the sandbox push this payload to the app, as the service would.
    void push(const Dict &payload, const Dict &extra = {})
    {
        // The round trip through JSON turns a Dict into a QJsonObject. The payload and cid are set
        // last, so they win over equal names in extra.
        QJsonObject body = QJsonDocument::fromJson(Value(extra).toJson()).object();
        body["payload"] = QJsonDocument::fromJson(Value(payload).toJson()).object();
        body["cid"] = pushClientId();
        HttpRequest request{.url = backend().foreignUrl("/push/send"),
                            .method = "POST",
                            .contentType = "application/json",
                            .body = QJsonDocument(body).toJson()};
        bool sent = false;
        HttpClient::send(
            request, {this, [&](const HttpResponse &response) { sent = response.body.contains("true"); }});
        ASSERT_TRUE(eventually([&] { return sent; }));
    }

    static Dict message(const QString &id)
    {
        // Each further column holds its own name and the id, so message("1") has the content
        // "content1", and a mixed-up column would show.
        Dict row{{"is_show_msg", "1"}, {"is_show_notify", "1"}, {"source", "comment"}, {"id", id}};
        for (const char *column : {"notify_user_id", "name", "avatar", "sex", "level", "content", "right",
                                   "create_time", "type", "href", "ext"})
            row.insert(column, QString(column) + id);
        return row;
    }

    static int feedbackCount() { return OutsideCalls::of("push", "sendFeedbackMessage").size(); }
};

TEST_F(PushTest, APushFromTheSandboxReachesTheInboxAndTheListeners)
{
    EXPECT_EQ(lastRequest("client/save").field("cid"), pushClientId());

    int told = 0;
    PushServer::pushServerPromptAdd(this, [&] { ++told; });
    push(message("1"));
    ASSERT_TRUE(eventually([] { return feedbackCount() == 1; }));

    EXPECT_EQ(told, 1);
    const List inbox = DBManager::shareInstance().arrayOfSystemType("comment", false);
    ASSERT_EQ(inbox.size(), 1);
    EXPECT_EQ(inbox[0]["content"].text(), "content1");
    const Value feedback = OutsideCalls::of("push", "sendFeedbackMessage")[0];
    EXPECT_EQ(feedback["action"].integer(), 90101);
    EXPECT_EQ(UserDefaults::get("remote_push_info")["taskId"].text(), feedback["task_id"].text());
    EXPECT_FALSE(UserDefaults::get("remote_push_info")["offLine"].flag());
    EXPECT_TRUE(LocalNotifications::pending().isEmpty()) << "in the foreground, nothing is scheduled";
}

TEST_F(PushTest, AListenerGoesWithItsOwner)
{
    int kept = 0;
    int dropped = 0;
    int removed = 0;
    auto owner = std::make_unique<Owner>();
    Owner other;
    PushServer::pushServerPromptAdd(this, [&] { ++kept; });
    PushServer::pushServerPromptAdd(owner.get(), [&] { ++dropped; });
    PushServer::pushServerPromptAdd(&other, [&] { ++removed; });
    // One listener ends with its owner and one is withdrawn by hand. The third stays to show that
    // the push was announced, without which the two zeros would prove nothing.
    owner.reset();
    PushServer::pushServerPromptDel(&other);

    push(message("1"));
    ASSERT_TRUE(eventually([&] { return kept == 1; }));
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(removed, 0);
}

TEST_F(PushTest, APushUnderAnotherAppsNameIsDropped)
{
    int told = 0;
    PushServer::pushServerPromptAdd(this, [&] { ++told; });
    // A dropped push leaves nothing to wait for, so the second push marks the end of the wait. Had
    // the first been taken as well, told and the inbox would both show 2.
    push(message("1"), {{"app_id", "SomebodyElsesPushApp0"}});
    push(message("2"), {{"offline", true}});
    ASSERT_TRUE(eventually([] { return feedbackCount() == 1; }));

    EXPECT_EQ(told, 1);
    const List inbox = DBManager::shareInstance().arrayOfSystemType("comment", false);
    ASSERT_EQ(inbox.size(), 1);
    EXPECT_EQ(inbox[0]["id"].text(), "2");
    // With offline set, the feedback carries 90102 in place of the 90101 of a push without it.
    EXPECT_EQ(OutsideCalls::of("push", "sendFeedbackMessage")[0]["action"].integer(), 90102);
    EXPECT_TRUE(UserDefaults::get("remote_push_info")["offLine"].flag());
}

TEST_F(PushTest, InTheBackgroundAPushBecomesANotification)
{
    shared<AppLifecycle>().enterBackground();
    Dict quiet = message("1");
    // With "0" here the message stays out of the inbox, yet feedback is still sent, which gives
    // the test something to wait for.
    quiet.insert("is_show_msg", "0");
    quiet.insert("push_title", "新消息");
    push(quiet);
    ASSERT_TRUE(eventually([] { return feedbackCount() == 1; }));

    EXPECT_TRUE(DBManager::shareInstance().arrayOfSystemType("comment", false).isEmpty());
    ASSERT_EQ(LocalNotifications::pending().size(), 1);
}

TEST_F(PushTest, StoppingWithdrawsTheClient)
{
    // The id is read before the stop, which empties it, so that it can be compared with the one in
    // the request.
    const QString clientId = pushClientId();
    PushServer::pushServerStop();
    EXPECT_EQ(lastRequest("client/del").field("cid"), clientId);
    EXPECT_EQ(pushClientId(), "");
}

} // namespace
