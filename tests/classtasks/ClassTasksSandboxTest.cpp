/*
 * Posts to the sandbox's task endpoints without any page and checks both the reply's code and the
 * rows behind it, since a refusal must also leave the data unchanged. Code "1" means done, "0"
 * refused, and "200" that a second like took the first one back. All requests come from the first
 * reader, who is logged in during SetUp() and belongs to class 102 until a test removes that
 * membership. The recordings go through the app's upload functions, so there a refusal arrives as
 * a RequestFailure.
 */
#include "services/network/NetWorkTools.h"
#include "support/Printers.h"
#include "support/SandboxTest.h"

#include <QImage>

namespace {

// What the sandbox lets the first reader do in the class of the latest task 31 and to whose answers.
class ClassTasksSandboxTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        logInFirstReader();
    }

    Value post(const QString &path, const Dict &fields = {}) { return postForReply(path, fields); }

    // Looks the id up by reader, so the tests need no fixed answer ids. It takes the first row and
    // therefore needs a reader who has answered task 31, as readers 1, 2 and 3 have.
    QString answerOf(const QString &reader)
    {
        return query("SELECT id FROM task_answers WHERE task_id = '31' AND user_id = ?", {reader})[0]["id"]
            .text();
    }
};

TEST_F(ClassTasksSandboxTest, OnlyTheAuthorDeletesAnAnswerOrAComment)
{
    const QString theirs = answerOf("3");
    EXPECT_EQ(post("task/deltaskres", {{"tres_id", theirs}})["code"].text(), "0");
    // The code alone would not show that the row was spared, so the table is read as well.
    EXPECT_EQ(query("SELECT count(*) AS n FROM task_answers WHERE id = ?", {theirs})[0]["n"].text(), "1");
    const QString comment = query("SELECT id FROM task_comments WHERE send_user <> '1'")[0]["id"].text();
    EXPECT_EQ(post("task/deltaskcom", {{"comment_id", comment}})["code"].text(), "0");

    const QString mine = answerOf("1");
    EXPECT_EQ(post("task/deltaskres", {{"tres_id", mine}})["code"].text(), "1");
    EXPECT_TRUE(query("SELECT id FROM task_answers WHERE id = ?", {mine}).list().isEmpty());
}

TEST_F(ClassTasksSandboxTest, OneScoreFromZeroToTenAndOneLikeForEachReader)
{
    const QString answer = answerOf("2");
    // One above the range, one below it and one that is not a number. They come before the valid
    // score to show that a refused one does not use up the reader's single score.
    for (const QString &bad : {QString("11"), QString("-1"), QString("five")})
        EXPECT_EQ(post("task/resscore", {{"tres_id", answer}, {"score", bad}})["code"].text(), "0")
            << bad.toStdString();
    const Value scored = post("task/resscore", {{"tres_id", answer}, {"score", "10"}});
    EXPECT_EQ(scored["score"].text(), "10.0");
    // 0 lies within the range, so the refusal can only come from the score already given.
    EXPECT_EQ(post("task/resscore", {{"tres_id", answer}, {"score", "0"}})["code"].text(), "0")
        << "a second score";

    EXPECT_EQ(post("task/resdigg", {{"tres_id", answer}})["code"].text(), "1");
    EXPECT_EQ(post("task/resdigg", {{"tres_id", answer}})["code"].text(), "200") << "taken back";
    EXPECT_EQ(
        query("SELECT count(*) AS n FROM task_likes WHERE answer_id = ? AND user_id = '1'", {answer})[0]["n"]
            .text(),
        "0");
}

TEST_F(ClassTasksSandboxTest, AReaderOutsideTheClassOrAnotherClassesTaskIsRefused)
{
    EXPECT_EQ(
        post("task/subtask", {{"group_id", "103"}, {"task_id", "31"}, {"res_content", "x"}})["code"].text(),
        "0")
        << "task 31 belongs to class 102";
    // A reply names the real author of the comment that it answers.
    const Value comment = query("SELECT id, send_user FROM task_comments WHERE pid = ''")[0];
    // The receiver "9" is wrong on purpose: the request is accepted, but the stored receiver has
    // to be the author of the comment named by pid.
    EXPECT_EQ(post("task/rescomment", {{"tres_id", answerOf("3")},
                                       {"com_content", "嗯"},
                                       {"pid", comment["id"].text()},
                                       {"receive_user", "9"}})["code"]
                  .text(),
              "1");
    EXPECT_EQ(query("SELECT receive_user FROM task_comments WHERE content = '嗯'")[0]["receive_user"].text(),
              comment["send_user"].text());

    // The reader stays logged in and only the membership goes, so the three refusals below come
    // from the class check. It happens after the reply above, which was accepted from a member.
    backend().execute("DELETE FROM group_members WHERE group_id = 102 AND user_id = 1");
    EXPECT_EQ(post("task/nowtask", {{"group_id", "102"}, {"plan_id", "p1"}, {"page", "1"}})["code"].text(),
              "0");
    EXPECT_EQ(
        post("task/subtask", {{"group_id", "102"}, {"task_id", "31"}, {"res_content", "x"}})["code"].text(),
        "0");
    EXPECT_EQ(post("task/rescomment", {{"tres_id", answerOf("3")}, {"com_content", "x"}})["code"].text(),
              "0");
}

TEST_F(ClassTasksSandboxTest, AVoiceAnswerIsAWavPartAndAnEmptyAnswerIsRefused)
{
    // A length of 3 seconds without a recording does not count as an answer. The same form is
    // accepted further down once a recording comes with it.
    const Dict form{
        {"group_id", "102"}, {"task_id", "31"}, {"res_content", ""}, {"media_time", "3"}, {"plan_id", "p1"}};
    EXPECT_EQ(post("task/subtask", form)["code"].text(), "0") << "neither text nor recording";

    // Empty until a failure is reported. If the picture were accepted, nothing would fill it and
    // the wait below would run out.
    std::optional<RequestFailure> refused;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    NetWorkTools::uploadImages("task/subtask", form, {picture}, "media", {},
                               {this, [&](const RequestFailure &failure) { refused = failure; }});
    ASSERT_TRUE(eventually([&] { return refused.has_value(); }));
    // A failure that is not one of transport means that the backend replied and turned the request
    // down; a broken connection would prove nothing about the rule.
    EXPECT_FALSE(refused->isTransport()) << "a picture in place of the recording is refused";
    EXPECT_TRUE(query("SELECT id FROM task_answers WHERE user_id = '1' AND media <> ''").list().isEmpty());

    // Four characters and 40 zero bytes make 44 bytes: they begin like a WAV file but hold no
    // sound, which is enough for the sandbox to accept them.
    QByteArray wav("RIFF");
    wav.append(QByteArray(40, '\0'));
    bool sent = false;
    NetWorkTools::uploadAudio("task/subtask", form, wav, "media", {this, [&] { sent = true; }});
    ASSERT_TRUE(eventually([&] { return sent; }));
    const Value stored =
        query("SELECT media, media_time FROM task_answers WHERE user_id = '1' AND media <> ''");
    // Exactly one row, because the refused picture left none and the reader's text answer has no
    // media.
    ASSERT_EQ(stored.list().size(), 1);
    EXPECT_TRUE(stored[0]["media"].text().contains("/uploads/"));
    // The length comes from the form and is not measured from the bytes, which contain no sound.
    EXPECT_EQ(stored[0]["media_time"].text(), "3");
}

} // namespace
