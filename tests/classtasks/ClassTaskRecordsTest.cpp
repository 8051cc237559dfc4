/*
 * Reads the class task records from small JSON literals and checks what the screens take from
 * them: parsed fields, styled text with its images, and the heights that rows are laid out with. A
 * record builds its own text and measures it, so the expected heights are computed from the same
 * text at the same width plus fixed margins, not written as absolute numbers. Likes and comments
 * meet in one block under an answer, whose height has to follow every change to either. The last
 * tests call the static rules of the cell and of the recording and rating pages directly, with
 * plain numbers.
 */
#include "classtasks/pages/AudioHomeworkController.h"
#include "classtasks/pages/RatingController.h"
#include "classtasks/records/ClassTaskModel.h"
#include "classtasks/records/PastTaskModel.h"
#include "classtasks/records/TaskCommentModel.h"
#include "classtasks/views/ClassTaskCell.h"
#include "classtasks/views/DigComTableView.h"
#include "platform/ui/Geometry.h"
#include "support/EnvironmentTest.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Text that does not parse becomes a default Value, so a slip in a literal shows up as failed
// field expectations and not as a parse error.
Value json(const QString &text)
{
    return Value::fromJson(text.toUtf8()).value_or(Value());
}

// The records, their layouts and the rules of the screens, in an environment for the bundle's lists.
class ClassTaskRecords : public EnvironmentTest
{
};

TEST_F(ClassTaskRecords, ATaskReadsItsIdPeriodAndHeights)
{
    const PastTaskModel task = PastTaskModel::from(json(R"({"id": "31", "plan_id": "p1", "book_title": "论语",
        "task_content": "学而时习之", "start_time": "2026-05-02 08-00-00", "end_time": "2026-05-08 20-30-00",
        "today_task_count": "12"})"));
    EXPECT_EQ(task.task_id, "31");
    // The period keeps month and day only: "2026-05-02 ..." gives 05.02 and "2026-05-08 ..." gives
    // 05.08, while the year and the clock time are dropped.
    EXPECT_EQ(task.periodText(), "05.02-05.08日作业");
    // The width must be the one that task_height() measures with, or a text that wraps would give
    // another number of lines and the sum below would no longer match.
    const double line = task.task_content_mustr().size(ui::screenWidth - 28).height();
    EXPECT_GT(line, 0);
    EXPECT_DOUBLE_EQ(task.task_height(), line + 60);
    EXPECT_GE(task.task_newHeight(), task.task_height());

    // Colons in the time do not follow the task's pattern; without a text the block is its margins.
    const PastTaskModel odd = PastTaskModel::from(json(R"({"start_time": "2026-05-02 08:00:00"})"));
    EXPECT_EQ(PastTaskModel::shortDate(odd.start_time), "");
    EXPECT_DOUBLE_EQ(odd.task_height(), 60);
    EXPECT_DOUBLE_EQ(odd.task_newHeight(), 60);
}

TEST_F(ClassTaskRecords, AnAnswerReadsItsFieldsAndKnowsTextFromVoice)
{
    // Taken from the clock at run time because the answer's time is shown relative to now: thirty
    // seconds ago still reads as "刚刚", which a fixed date would not.
    const QString now = QDateTime::currentDateTime().addSecs(-30).toString("yyyy-MM-dd HH:mm:ss");
    const ClassTaskModel text =
        ClassTaskModel::from(json(QString(R"({"id": "7", "user_id": "3", "name": "苏晚晴",
        "res_content": "好[微笑脸]好", "avg_score": "7.5", "is_digg": "1", "create_time": "%1",
        "task_res_digg": [{"user_id": "1", "name": "林小满"}]})")
                                      .arg(now)));
    EXPECT_EQ(text.forum_id, "7");
    EXPECT_FALSE(text.isVoice());
    EXPECT_TRUE(text.likedByMe());
    // The token between the two characters became one picture.
    EXPECT_EQ(text.content_mustr().images().size(), 1);
    EXPECT_GT(text.contentHeight(), 0);
    EXPECT_EQ(text.create_time(), "刚刚");
    EXPECT_EQ(text.user_data().rawName, "苏晚晴");

    const ClassTaskModel voice =
        ClassTaskModel::from(json(R"({"id": "8", "res_content": "", "media_time": "12",
        "create_time": "2026/05/02 08:00"})"));
    EXPECT_TRUE(voice.isVoice());
    EXPECT_DOUBLE_EQ(voice.contentHeight(), 0);
    EXPECT_EQ(voice.create_time(), "") << "a time in another format";

    // Unknown tokens and groups with "." stay text.
    for (const QString &plain : {QString("[abc]"), QString("[a.b]"), QString("尾巴[ab")}) {
        // Built from a Dict, without JSON, so the brackets reach the parser exactly as written.
        // The last of the three texts has a bracket that is never closed.
        const ClassTaskModel answer = ClassTaskModel::from(Value(Dict{{"res_content", plain}}));
        EXPECT_EQ(answer.content_mustr().text(), plain);
        EXPECT_TRUE(answer.content_mustr().images().isEmpty());
    }
}

TEST_F(ClassTaskRecords, ACommentLineNamesTheAuthorAndWhomItAnswers)
{
    const TaskCommentModel plain = TaskCommentModel::from(
        json(R"({"id": "5", "tres_id": "7", "send_name": "Li", "com_content": "hi"})"));
    EXPECT_EQ(plain.com_id, "5");
    EXPECT_EQ(plain.content_mustr().text(), "Li：hi");
    const TaskCommentModel reply = TaskCommentModel::from(
        json(R"({"send_name": "Li", "receive_name": "Wang", "com_content": "hi [微笑脸]"})"));
    // sourceText() gives the token as it was written, while images() counts the picture that
    // stands for it. A reply puts "回复" and the receiver's name before the full-width colon.
    EXPECT_EQ(reply.content_mustr().sourceText(), "Li回复Wang：hi [微笑脸]");
    EXPECT_EQ(reply.content_mustr().images().size(), 1);
    const double line = reply.content_mustr().size(ui::screenWidth - TaskCommentModel::lineInset).height();
    EXPECT_DOUBLE_EQ(reply.content_Height(), line + 10);
}

TEST_F(ClassTaskRecords, LikersLineUpAfterTheIconAndWrapByWidth)
{
    const List three{Dict{{"user_id", "1"}, {"name", "A"}}, Dict{{"user_id", "2"}, {"name", "B"}},
                     Dict{{"user_id", "3"}, {"name", "C"}}};
    const LikesLayout line = layOutLikes(three, 300);
    // The five leading spaces hold the place of the icon, which is why the first name's area
    // starts at 20 and not at 0.
    EXPECT_EQ(line.text.text(), "     A，B，C");
    ASSERT_EQ(line.areas.size(), 3);
    EXPECT_DOUBLE_EQ(line.areas[0].rect.left(), 20);
    for (const LikeArea &area : line.areas) {
        EXPECT_DOUBLE_EQ(area.rect.top(), 0);
        EXPECT_DOUBLE_EQ(area.rect.height(), TavroLabel::lineHeight);
    }
    EXPECT_EQ(line.areas[2].uid, "3");

    // This width ends one unit after the second name, so the third cannot fit and moves to a new
    // line. There it starts at 0, because only the first line is indented for the icon, and its
    // top is one line height down.
    const LikesLayout narrow = layOutLikes(three, line.areas[1].rect.right() + 1);
    EXPECT_TRUE(narrow.text.text().contains('\n'));
    EXPECT_DOUBLE_EQ(narrow.areas[2].rect.left(), 0);
    EXPECT_DOUBLE_EQ(narrow.areas[2].rect.top(), TavroLabel::lineHeight);
    EXPECT_GT(narrow.height, line.height);
}

TEST_F(ClassTaskRecords, TheBlockGrowsAndShrinksWithLikesAndComments)
{
    ClassTaskModel answer = ClassTaskModel::from(json(R"({"id": "7", "res_content": "x"})"));
    answer.buildBlock(200);
    EXPECT_FALSE(answer.labList) << "neither likes nor comments";

    const Value me = Dict{{"user_id", "1"}, {"name", "林小满"}};
    ASSERT_TRUE(answer.addLike(me, 200));
    EXPECT_FALSE(answer.addLike(me, 200)) << "a like that the list holds already";
    const double likes = answer.labList->lab_height;
    // The likes add their own height plus 10, each comment its height plus 5. With likes of 20 and
    // a comment of 30, the block goes from 30 to 65, then to 35 once the like is gone, and back to
    // 0 without the comment.
    EXPECT_DOUBLE_EQ(answer.labList->height, likes + 10);
    EXPECT_EQ(answer.is_digg, "1");

    auto comment = std::make_shared<TaskCommentModel>(
        TaskCommentModel::from(json(R"({"id": "9", "send_name": "Li", "com_content": "hi"})")));
    ASSERT_TRUE(answer.addComment(comment));
    EXPECT_FALSE(answer.addComment(comment));
    EXPECT_DOUBLE_EQ(answer.labList->height, likes + 10 + comment->content_Height() + 5);
    EXPECT_TRUE(answer.task_comment.isEmpty()) << "new comments live in the block only";
    EXPECT_EQ(DigComTableView::typeOf(*answer.labList), 0);

    // The list and the flag change separately: an id that is not found leaves the one entry in
    // place, yet is_digg still becomes "0".
    answer.removeLike("2", 200); // nobody of that id
    EXPECT_EQ(answer.task_res_digg.size(), 1);
    EXPECT_EQ(answer.is_digg, "0");
    answer.removeLike("1", 200);
    EXPECT_FALSE(answer.labList->text);
    EXPECT_DOUBLE_EQ(answer.labList->height, comment->content_Height() + 5);
    EXPECT_EQ(DigComTableView::typeOf(*answer.labList), 2);
    ASSERT_TRUE(answer.removeComment(comment));
    EXPECT_FALSE(answer.removeComment(comment));
    // Compared with a tolerance because adding and subtracting doubles can leave a tiny rest
    // instead of an exact zero.
    EXPECT_NEAR(answer.labList->height, 0, 1e-9);
    EXPECT_EQ(DigComTableView::typeOf(*answer.labList), 2) << "an empty comment list is still there";
    EXPECT_EQ(DigComTableView::typeOf(AnswerBlock{}), 3);
}

TEST_F(ClassTaskRecords, RowHeightsAndBubbleWidths)
{
    // A record without any text is laid out as a voice row with a fixed base of 157; a text row
    // takes its content height plus 119 instead. A block of height 0 adds nothing, while one of 30
    // also brings margins of 10 and 14, which makes 211.
    ClassTaskModel voice;
    EXPECT_DOUBLE_EQ(ClassTaskCell::heightFor(voice, 0), 157);
    EXPECT_DOUBLE_EQ(ClassTaskCell::heightFor(voice, 30), 157 + 10 + 30 + 14);
    ClassTaskModel text;
    text.setRes_content("一行字");
    EXPECT_DOUBLE_EQ(ClassTaskCell::heightFor(text, 0), text.contentHeight() + 119);

    // The bubble grows more slowly the longer the recording is: on average about 0.88 for each
    // second up to 60, 0.71 from there to 180, and 0.27 from there to 300.
    const std::pair<int, double> bubbles[] = {{0, 40}, {60, 92.5}, {180, 177.5}, {300, 210}};
    for (const auto &[seconds, width] : bubbles)
        EXPECT_NEAR(ClassTaskCell::voiceWidth(seconds), width, 0.1) << seconds;
}

TEST_F(ClassTaskRecords, RecordingNamesSecondsAndScores)
{
    // The two numbers are joined as plain digits without padding or separator, so 42 adds two
    // digits and 0 adds one.
    EXPECT_EQ(AudioHomeworkController::baseName(1767000000, 42), "176700000042");
    EXPECT_EQ(AudioHomeworkController::baseName(1767000000, 0), "17670000000");
    // In these cases the result equals the second argument, even where the first lies one second
    // above or below it.
    EXPECT_EQ(AudioHomeworkController::sentSeconds(12, 12), 12);
    EXPECT_EQ(AudioHomeworkController::sentSeconds(181, 180), 180);
    EXPECT_EQ(AudioHomeworkController::sentSeconds(179, 180), 180) << "stopped at the cap";

    // A tie goes down here: 6.5 gives 6, where std::round would give 7. Scores are shown without
    // decimals, so 0.4 reads as 0.
    const std::pair<double, QString> badges[] = {{5, "5分"},   {6.6, "7分"}, {0, "0分"},
                                                 {10, "10分"}, {6.5, "6分"}, {0.4, "0分"}};
    for (const auto &[value, badge] : badges)
        EXPECT_EQ(RatingController::badgeText(value), badge);
    const ui::StyledText styled = RatingController::twoSizeText("10分");
    EXPECT_EQ(styled.text(), "10分");
    ASSERT_FALSE(styled.runs().isEmpty());
    // Position 2 is the sign after the two digits of "10"; the last run has to begin there and not
    // earlier.
    EXPECT_EQ(styled.runs().last().start, 2) << "the sign alone is small";
}

} // namespace
