/*
 * Drives the app's request functions against a sandbox backend and checks what arrived there: the
 * signature, the form fields, the session headers, and which callback the reply set off. A test
 * first registers an answer for a path, then sends through NetWorkTools, waits until a callback
 * has run or the client is idle, and reads the recorded request back. Login state is shared
 * through SaveInfo, so the order of logIn, logOut and the requests decides which headers are
 * expected.
 */
#include "platform/system/HttpClient.h"
#include "platform/system/Secrets.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/FakeKeychain.h"
#include "support/SandboxTest.h"

#include <QFile>

#include <QImage>

namespace {

class SignedRequestTest : public SandboxTest
{
protected:
    // A failed ASSERT here returns from this helper alone; the calling test records the failure
    // but carries on.
    void logIn() { ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply()))); }

    // Sends the request and waits for its reply.
    Value post(const QString &path, const Dict &parameters)
    {
        // Stays a default Value when the failure callback runs, since that one sets nothing but
        // done.
        Value reply;
        bool done = false;
        NetWorkTools::postRequestCode(path, parameters,
                                      {this, [&](const Value &r) { reply = r, done = true; }},
                                      {this, [&] { done = true; }});
        EXPECT_TRUE(eventually([&] { return done; }));
        return reply;
    }
};

// Values that break a careless form encoder: "&", "=" and "+" have a meaning of their own in a
// form body, and one value is empty. The two page keys test the sorting: by characters "page10"
// comes before "page2", by number after it.
const Dict awkwardValues = {
    {"title", "读书 & 写字"}, {"expression", "1+1=2"}, {"query", "a=b&c=d"}, {"empty", ""},
    {"page2", "x"},           {"page10", "y"},
};

TEST_F(SignedRequestTest, TheSandboxAcceptsTheSignatureLoggedInAndOut)
{
    answerWith("probe", Dict{{"code", "1"}});

    post("probe", awkwardValues);
    sandbox::Request out = lastRequest("probe");
    EXPECT_TRUE(out.isSigned);
    EXPECT_EQ(out.field("title"), "读书 & 写字");
    EXPECT_EQ(out.field("query"), "a=b&c=d");
    // Logged out, the field is missing altogether, not sent empty.
    EXPECT_FALSE(out.fields.contains("user_id"));
    EXPECT_EQ(out.header("X-TR-USER-TOKEN"), "");

    logIn();
    // Drops the logged-out request, so that the next lookup can find nothing but the one sent
    // after the login.
    backend().forgetRequests();
    post("probe", awkwardValues);
    sandbox::Request in = lastRequest("probe");
    EXPECT_TRUE(in.isSigned);
    EXPECT_EQ(in.field("user_id"), sandbox::firstReaderId);
    EXPECT_EQ(in.header("X-TR-uid"), sandbox::firstReaderId);
    EXPECT_EQ(in.header("X-TR-USER-TOKEN"), SaveInfo::getUserToken());
    EXPECT_FALSE(in.header("X-TR-USER-TOKEN").isEmpty());
}

TEST_F(SignedRequestTest, AMultipartRequestIsSignedAsAForm)
{
    logIn();
    answerWith("upload", Dict{{"code", "1"}});
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);

    bool done = false;
    NetWorkTools::uploadImages("upload", awkwardValues, {picture, picture}, "img",
                               {this, [&] { done = true; }}, {this, [&] { done = true; }});
    ASSERT_TRUE(eventually([&] { return done; }));

    const sandbox::Request request = lastRequest("upload");
    EXPECT_TRUE(request.isSigned);
    // ASSERT and not EXPECT, because the next lines index into the list.
    ASSERT_EQ(request.files.size(), 2);
    EXPECT_EQ(request.files[0].name, "img");
    EXPECT_EQ(request.files[0].contentType, "image/jpeg");
    EXPECT_EQ(request.field("expression"), "1+1=2");
}

TEST_F(SignedRequestTest, TheHeadersFollowTheUserFromRequestToRequest)
{
    answerWith("probe", Dict{{"code", "1"}});
    post("probe", {});
    EXPECT_EQ(lastRequest("probe").header("X-TR-USER-TOKEN"), "");

    logIn();
    post("probe", {});
    // Nothing clears the recorded requests in this test, so they pile up and the newest has to be
    // taken from the end.
    EXPECT_EQ(backend().requests("probe").last().header("X-TR-USER-TOKEN"), SaveInfo::getUserToken());

    SaveInfo::logOut();
    post("probe", {});
    const sandbox::Request after = backend().requests("probe").last();
    EXPECT_EQ(after.header("X-TR-USER-TOKEN"), "");
    // Logged out, the id header carries "0" while the token header is empty.
    EXPECT_EQ(after.header("X-TR-uid"), "0");
    EXPECT_TRUE(after.isSigned);
}

// At a start the token is in the keychain alone, which answers a moment after the first requests are
// made: they wait for it, and go out in the reader's name.
TEST_F(SignedRequestTest, RequestsMadeBeforeTheKeychainAnswersCarryItsToken)
{
    answerWith("probe", Dict{{"code", "1"}});
    logIn();
    // Read before the secrets are replaced below; afterwards this copy is what the headers are
    // compared with.
    const QString token = SaveInfo::getUserToken();
    ASSERT_FALSE(token.isEmpty());
    auto keychain = std::make_shared<FakeKeychain::State>();
    keychain->stored = Value(Dict{{"user_token", token}}).toJson();
    // Without the file, the new Secrets object has the fake keychain as its source for the token.
    ASSERT_TRUE(QFile::remove(app()->profile().secretsFile()));
    app()->install(std::make_shared<Secrets>(std::make_unique<FakeKeychain>(keychain)));

    int replies = 0;
    // One signed post and one plain get to the app's own host, so that both ways of sending are
    // shown to wait for the token.
    NetWorkTools::postRequestCode("probe", {}, {this, [&](const Value &) { ++replies; }});
    NetWorkTools::getRequest(SaveInfo::getHost() + "/m/probe", {}, {this, [&](const Value &) { ++replies; }});
    advance(0);
    ASSERT_TRUE(eventually([&] { return replies == 2; }));
    const QList<sandbox::Request> sent = backend().requests("probe");
    ASSERT_EQ(sent.size(), 2);
    for (const sandbox::Request &request : sent)
        EXPECT_EQ(request.header("X-TR-USER-TOKEN"), token);
}

TEST_F(SignedRequestTest, AGetToAnotherHostCarriesNoneOfTheSessionsHeaders)
{
    logIn();
    answerWith("/isbn/*", Dict{{"title", "书"}});
    bool done = false;
    NetWorkTools::getRequest(backend().foreignUrl("/isbn/9787000000000"), {}, {this, [&] { done = true; }});
    ASSERT_TRUE(eventually([&] { return done; }));

    const sandbox::Request request = lastRequest("/isbn/*");
    for (const char *header : {"X-TR-USER-TOKEN", "X-TR-uid", "client_id", "X-TR-soft"})
        EXPECT_EQ(request.header(header), "") << header;
}

TEST_F(SignedRequestTest, TheEnvelopeDecidesWhichCallbackRuns)
{
    struct Case {
        QByteArray body;
        bool succeeds;
        bool fails;
    };
    // The code counts the same as a number or as text: 1 and "302" succeed, "0" and a missing code
    // fail. 999 runs neither callback.
    const QList<Case> cases = {
        {R"({"code":1})", true, false},
        {R"({"code":"302"})", true, false},
        {R"({"code":"0","msg":"不行"})", false, true},
        {R"({"code":999})", false, false},
        {R"({"msg":"no code"})", false, true},
    };
    for (const Case &each : cases) {
        backend().answer("envelope", each.body);
        int succeeded = 0;
        int failed = 0;
        NetWorkTools::postRequest("envelope", {}, {this, [&] { ++succeeded; }}, {this, [&] { ++failed; }});
        // Waits for the client and not for a callback, as the 999 case would otherwise never end
        // its wait.
        ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
        // Counts instead of flags, so a callback that runs twice fails too.
        EXPECT_EQ(succeeded, int(each.succeeds)) << each.body.constData();
        EXPECT_EQ(failed, int(each.fails)) << each.body.constData();
    }
}

} // namespace
