/*
 * Checks the upload of a recorded answer: the form of the multipart request, the message shown on
 * each kind of failure, and the refusal to send an empty recording. Each test sets the backend's
 * answer first, then calls upload(), which waits for one of two callbacks, and finally looks at
 * the recorded request or the HUD texts.
 */
#include "platform/system/HttpClient.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Views.h"

#include <QRegularExpression>

namespace {

// 1644 bytes with many zeros among them, so a sender that treated the data as a C string would cut
// it after "RIFF".
const QByteArray recording = QByteArray("RIFF") + QByteArray(40, '\0') + QByteArray(1600, '\x11');

class AudioUploadTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
    }

    // Uploads and waits: true when it succeeded, false when it failed.
    std::optional<bool> upload(const QByteArray &wav)
    {
        // Stays empty if neither callback runs, and an empty optional equals neither true nor
        // false, so the caller's comparison fails too.
        std::optional<bool> succeeded;
        NetWorkTools::uploadAudio("task/subtask", answer, wav, "media", {this, [&] { succeeded = true; }},
                                  {this, [&] { succeeded = false; }});
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(eventually([&] { return succeeded.has_value(); }));
        return succeeded;
    }

    // media_time is a number here but is expected as the text "3" in the form.
    const Dict answer = {
        {"group_id", "5"}, {"task_id", "31"}, {"res_content", ""}, {"media_time", 3}, {"plan_id", "7"}};
};

TEST_F(AudioUploadTest, SendsOneSignedWavPartBesideTheFields)
{
    answerWith("task/subtask", Dict{{"code", "1"}});
    EXPECT_EQ(upload(recording), true);

    const sandbox::Request request = lastRequest("task/subtask");
    EXPECT_TRUE(request.isSigned);
    ASSERT_EQ(request.files.size(), 1);
    EXPECT_EQ(request.files[0].name, "media");
    EXPECT_TRUE(QRegularExpression("^[0-9]{10}\\.wav$").match(request.files[0].fileName).hasMatch())
        << request.files[0].fileName.toStdString();
    EXPECT_EQ(request.files[0].contentType, "audio/wav");
    // Compared byte for byte: the recording must arrive unchanged.
    EXPECT_EQ(request.files[0].bytes, recording);
    EXPECT_EQ(request.field("media_time"), "3");
    EXPECT_EQ(request.field("task_id"), "31");
    EXPECT_EQ(request.field("res_content"), "");
    EXPECT_EQ(request.field("media"), "") << "the recording is the file part, not a field";
}

TEST_F(AudioUploadTest, EveryOtherAnswerFailsWithItsMessage)
{
    struct Case {
        QByteArray body;
        QString shown;
    };
    // Codes come as text and as a number; whatever the code, the server's own message is shown.
    const QList<Case> cases = {
        {R"({"code":"0","msg":"你不是这个班的成员"})", "你不是这个班的成员"},
        {R"({"code":"302","msg":"已经交过了"})", "已经交过了"},
        {R"({"code":999,"msg":"请升级"})", "请升级"},
    };
    for (const Case &each : cases) {
        backend().answer("task/subtask", each.body);
        EXPECT_EQ(upload(recording), false) << each.body.constData();
        EXPECT_TRUE(hudTexts().contains(each.shown)) << hudTexts().join(", ").toStdString();
        advance(2);
    }

    // The connection breaks without a reply, so there is no server message and the app shows its
    // own.
    backend().cut("task/subtask");
    EXPECT_EQ(upload(recording), false);
    EXPECT_TRUE(hudTexts().contains("您的网络不给力")) << hudTexts().join(", ").toStdString();
}

TEST_F(AudioUploadTest, AnEmptyRecordingIsNotSent)
{
    // The backend would accept the upload, so a failure can only come from the app itself.
    answerWith("task/subtask", Dict{{"code", "1"}});
    EXPECT_EQ(upload({}), false);
    // Waiting for the client to be idle makes sure a request sent late would still be seen.
    ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
    EXPECT_TRUE(backend().requests("task/subtask").isEmpty());
    EXPECT_TRUE(hudTexts().isEmpty());
}

} // namespace
