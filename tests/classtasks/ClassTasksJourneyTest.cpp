/*
 * Drives the class task pages as a reader would, by commands and taps, against the sandbox
 * backend. A step is checked on up to three sides: the page's records and views, the requests that
 * the backend received, and the rows that it stored. Replies, transitions and messages arrive
 * later, so a test waits for a condition before it takes the next step. The records are shared
 * pointers that the page updates in place, which lets a test hold one answer throughout, whereas
 * cells are fetched again through rowOf() after a change. The expected names, ids and counts rest
 * on the sandbox's data for classes 102 and 103.
 */
#include "circle/composer/EmojiInputView.h"
#include "classtasks/pages/AudioHomeworkController.h"
#include "classtasks/pages/ClassSessionController.h"
#include "classtasks/pages/RatingController.h"
#include "classtasks/pages/TaskListController.h"
#include "classtasks/views/ClassTaskCell.h"
#include "classtasks/views/DigComTableView.h"
#include "classtasks/views/TaskEmojiInputView.h"
#include "foundation/Notifications.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextEditor.h"
#include "support/AppTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The upper bound in milliseconds for one wait. qWaitFor() returns as soon as its condition holds,
// so only a failing wait takes this long.
constexpr int waitMs = 10'000;

// The class of the sandbox whose latest task is 31, with twelve answers; the first reader is in it.
class ClassTasksJourney : public AppTest
{
protected:
    // Waits for the task's title and then for the first ten answers, since the tests look up
    // answers right away. It uses EXPECT because gtest's ASSERT macros need a function that
    // returns void; a missing page therefore comes back as null and callers assert on it.
    ClassSessionController *openClass()
    {
        run("login");
        run("open ClassSessionController 102");
        run("wait 《论语》");
        ClassSessionController *page = shown<ClassSessionController>();
        EXPECT_TRUE(page && QTest::qWaitFor([&] { return page->answers().size() == 10; }, waitMs));
        return page;
    }

    // Searches only the answers loaded so far and returns the first match in the page's order, or
    // null if that reader has none among them.
    static AnswerPointer answerBy(TaskAnswersPage *page, const QString &readerId)
    {
        for (const AnswerPointer &answer : page->answers())
            if (answer->user_id == readerId)
                return answer;
        return nullptr;
    }

    // The answer's row, scrolled to the top of the table and settled, with no message over it.
    static ClassTaskCell *rowOf(TaskAnswersPage *page, const AnswerPointer &answer)
    {
        (void)QTest::qWaitFor([] { return hudTexts().isEmpty(); }, waitMs);
        // Row 0 does not belong to an answer, so answer 0 sits in row 1 and answer 9 in row 10.
        // For an answer that is not in the list indexOf() gives -1, which becomes 0 here and ends
        // in the null below.
        const int row = int(page->answers().indexOf(answer)) + 1;
        if (row < 1)
            return nullptr;
        page->answersTable()->scrollToRow({0, row}, Qt::AlignTop);
        ClassTaskCell *cell = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // The assignment is itself the condition: the table may have no cell for the row
                // until it has settled after scrolling, so the lookup repeats until one of the
                // right type is there. After the timeout the result is null.
                return (cell = dynamic_cast<ClassTaskCell *>(page->answersTable()->cellAt({0, row})));
            },
            waitMs);
        return cell;
    }

    // Call this directly after the action that brings the message. Messages go away again, as
    // rowOf() relies on, and one that has already gone is not found.
    static bool showsHud(const QString &text)
    {
        return QTest::qWaitFor([&] { return hudTexts().contains(text); }, waitMs);
    }
};

TEST_F(ClassTasksJourney, TheLatestTaskShowsItsAnswersPageByPageAndALikeComesAndGoes)
{
    ClassSessionController *page = openClass();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->pastModel());
    EXPECT_EQ(page->pastModel()->task_id, "31");
    EXPECT_EQ(page->pastModel()->today_task_count, "12");
    EXPECT_TRUE(run("texts").contains("12人已提交作业"));
    EXPECT_EQ(page->answers().first()->name, "沈知秋") << "the newest first";
    // The first page is asked for without a last answer; later pages name the last answer already
    // held, as checked below.
    EXPECT_TRUE(backend().requests("task/nowtask").first().field("last_tres_id").isEmpty());

    // The last row asks for the next page, after the tenth answer.
    const QString tenth = page->answers().last()->forum_id;
    page->answersTable()->scrollToRow({0, 10}, Qt::AlignBottom);
    // An offset as large as the whole content lies at or past the bottom whatever the heights of
    // the rows, so the end of the list is reached for certain.
    page->answersTable()->setContentOffset({0, page->answersTable()->content()->height()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->answers().size() == 12; }, waitMs));
    EXPECT_EQ(backend().requests("task/nowtask").last().field("last_tres_id"), tenth);
    EXPECT_EQ(backend().requests("task/nowtask").last().field("page"), "2");

    const AnswerPointer answer = answerBy(page, "2");
    ClassTaskCell *cell = rowOf(page, answer);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->bottomView()->delBtn()->isHidden()) << "another reader's answer";
    tapOn(cell->bottomView()->zanBtn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->likedByMe(); }, waitMs));
    // The cell is looked up again after the like, since the row has changed with its record and
    // its block of likes.
    cell = rowOf(page, answer);
    EXPECT_EQ(cell->bottomView()->zanBtn()->title(), "取消");
    ASSERT_TRUE(answer->labList && answer->labList->text);
    EXPECT_TRUE(answer->labList->text->text().contains("林小满"));
    const QString liked = "SELECT count(*) FROM task_likes WHERE answer_id = ? AND user_id = '1'";
    EXPECT_EQ(stored(liked, {answer->forum_id}), "1");

    // The second like takes the first back: the backend says so with its code 200.
    tapOn(cell->bottomView()->zanBtn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answer->likedByMe(); }, waitMs));
    // This needs another reader's like to remain on the answer: when the last like goes, the
    // block's text is null and could not be read here.
    EXPECT_FALSE(answer->labList->text->text().contains("林小满"));
    EXPECT_EQ(stored(liked, {answer->forum_id}), "0");
    EXPECT_EQ(rowOf(page, answer)->bottomView()->zanBtn()->title(), "赞");
}

TEST_F(ClassTasksJourney, ACommentAndAReplyJoinTheAnswerAndOnesOwnCommentCanGo)
{
    ClassSessionController *page = openClass();
    ASSERT_TRUE(page);
    const AnswerPointer answer = answerBy(page, "3");
    ClassTaskCell *cell = rowOf(page, answer);
    ASSERT_TRUE(cell);
    tapOn(cell->bottomView()->comBtn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->inputView() && page->inputView()->isShown(); }, waitMs));
    comeBack();
    run("type 写得真好");
    run("tap 发表");
    // Reads the block anew at each poll. The block and its comment list must exist from the first
    // poll on, which holds because this answer already carries another reader's comment.
    const auto lastLine = [&] { return answer->labList->com->last()->content_mustr().text(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastLine() == "林小满：写得真好"; }, waitMs));
    EXPECT_EQ(stored("SELECT count(*) FROM task_comments WHERE send_user = '1' AND content = '写得真好'"),
              "1");

    // Another reader's comment opens a reply to its author.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->inputView()->isHidden(); }, waitMs)) << "gone down";
    cell = rowOf(page, answer);
    DigComTableView *block = cell->digComView();
    // If there are likes they take row 0 of the block and the comments start at row 1; without
    // likes the comments start at row 0.
    const int first = answer->labList->text ? 1 : 0;
    const TaskCommentPointer theirs = answer->labList->com->first();
    // A comment of one's own would ask about deletion instead of opening a reply, so the author is
    // checked before the tap.
    ASSERT_NE(theirs->send_user, "1");
    tapOn(block->rows()[first]);
    // The composer belongs to the view and may be destroyed once it closes. A QPointer turns null
    // then, and the later wait accepts either a null or a hidden composer.
    QPointer<TaskEmojiInputView> reply;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            reply = block->replyComposer();
            return reply && reply->isShown();
        },
        waitMs));
    EXPECT_EQ(reply->replyTo(), theirs);
    EXPECT_EQ(reply->textView()->placeholder(), "@" + theirs->send_name);
    comeBack();
    run("type 同意");
    run("tap 发表");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return lastLine() == "林小满回复" + theirs->send_name + "：同意"; }, waitMs));
    // The reply is tied to the comment twice: pid carries the comment's id and receive_user its
    // author's.
    const sandbox::Request sent = backend().requests("task/rescomment").last();
    EXPECT_EQ(sent.field("pid"), theirs->com_id);
    EXPECT_EQ(sent.field("receive_user"), theirs->send_user);

    // One's own comment: "删除" takes it away, on the backend and under the answer.
    const TaskCommentPointer mine = answer->labList->com->last();
    // Counted before the tap, so that the wait below sees exactly one comment go.
    const qsizetype before = answer->labList->com->size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reply || reply->isHidden(); }, waitMs)) << "gone down";
    cell = rowOf(page, answer);
    // New comments are added at the end, so the last row is the reply just sent and thus the
    // reader's own.
    tapOn(cell->digComView()->rows().last());
    run("tap 删除");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->labList->com->size() == before - 1; }, waitMs));
    EXPECT_EQ(stored("SELECT count(*) FROM task_comments WHERE id = ?", {mine->com_id}), "0");
}

TEST_F(ClassTasksJourney, AScoreShowsTheNewAverageAndAScoredAnswerSaysSo)
{
    ClassSessionController *page = openClass();
    ASSERT_TRUE(page);
    const AnswerPointer answer = answerBy(page, "2");
    // An empty user_score means that this reader has not scored the answer yet, which is what lets
    // the scoring screen open.
    ASSERT_TRUE(answer->user_score.isEmpty());
    tapOn(rowOf(page, answer)->bottomView()->ratBtn());
    run("wait 拖动横条来打分");
    RatingController *rating = shown<RatingController>();
    ASSERT_TRUE(rating);
    EXPECT_EQ(rating->scoreLabel()->text(), "5分");
    // The screen is still sliding in when its text can already be found, so the tap waits for the
    // transition to end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rating->navigationController()->isTransitioning(); }, waitMs));
    run("tap 确定");
    EXPECT_TRUE(showsHud("打分成功"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown<RatingController>(); }, waitMs));
    // The reader's own score is kept as the whole number sent, the average with one decimal; the
    // row's label shows the average.
    EXPECT_EQ(answer->user_score, "5");
    EXPECT_EQ(answer->avg_score, "5.0");
    EXPECT_EQ(
        stored("SELECT score FROM task_scores WHERE answer_id = ? AND user_id = '1'", {answer->forum_id}),
        "5");
    EXPECT_EQ(rowOf(page, answer)->scorerLab()->text(), "5.0分");

    // Scored already: a note, and no scoring screen.
    tapOn(rowOf(page, answer)->bottomView()->ratBtn());
    run("wait 已打分！");
    EXPECT_FALSE(shown<RatingController>());
}

TEST_F(ClassTasksJourney, OnesOwnAnswerIsDeletedOnlyAfterTheQuestion)
{
    ClassSessionController *page = openClass();
    ASSERT_TRUE(page);
    const AnswerPointer mine = answerBy(page, "1");
    ASSERT_TRUE(mine);
    ClassTaskCell *cell = rowOf(page, mine);
    ASSERT_FALSE(cell->bottomView()->delBtn()->isHidden());
    tapOn(cell->bottomView()->delBtn());
    run("wait 你确定要删除这条作业");
    run("tap 取消");
    // The texts are joined into one string so that the question is also found inside a longer
    // text; the wait ends when it is gone from the screen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !run("texts").join(QChar(0x20)).contains("你确定要删除这条作业"); }, waitMs));

    tapOn(rowOf(page, mine)->bottomView()->delBtn());
    run("wait 你确定要删除这条作业");
    run("tap 确定");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->answers().contains(mine); }, waitMs));
    // The question was opened twice but confirmed once, so exactly one request may have gone out.
    EXPECT_EQ(backend().requests("task/deltaskres").size(), 1) << "the question taken back sent nothing";
    EXPECT_EQ(stored("SELECT count(*) FROM task_answers WHERE id = ?", {mine->forum_id}), "0");
}

TEST_F(ClassTasksJourney, ATextAnswerReloadsTheTaskAndAPastTaskShowsItsAnswers)
{
    ClassSessionController *page = openClass();
    ASSERT_TRUE(page);
    page->answersTable()->setContentOffset({0, 0});
    run("tap 交作业");
    run("tap 文字");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown<AudioHomeworkController>(); }, waitMs));
    AudioHomeworkController *answering = shown<AudioHomeworkController>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answering->inputView()->isShown(); }, waitMs));
    comeBack();
    run("type 学了就要常常练习");
    run("tap 发表");
    EXPECT_TRUE(showsHud("提交成功"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown<AudioHomeworkController>(); }, waitMs));
    // Sending closes the answering page and makes this one reload; the new answer has arrived when
    // it stands first. The task's count then goes from 12 to 13.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !page->answers().isEmpty() && page->answers().first()->res_content() == "学了就要常常练习";
        },
        waitMs));
    EXPECT_EQ(page->pastModel()->today_task_count, "13");

    run("tap 往期作业");
    run("wait 《孟子》");
    EXPECT_EQ(page->recTaskList().size(), 3);
    EXPECT_TRUE(run("texts").contains("3人已提交本次作业"));
    EXPECT_EQ(backend().requests("task/pastask").first().field("now_task_id"), "31");
    run("tap 最新作业");
    run("tap 往期作业");
    // The past tasks were opened twice by now, and the second time they came from what the page
    // already held.
    EXPECT_EQ(backend().requests("task/pastask").size(), 1) << "the list is loaded once";
    // An answer to a past task counts one more on its row, without a request.
    const qsizetype asked = backend().requests("task/nowtask").size();
    // Posted by hand in place of a real submission. Task 28 is a past task and not the latest one,
    // 31, so its row goes from 3 to 4 and the latest task is not asked for again.
    NotificationCenter::post(notice::textHomeworkSuc, {.userInfo = Dict{{"task_id", "28"}}});
    EXPECT_TRUE(run("texts").contains("4人已提交本次作业"));
    EXPECT_EQ(backend().requests("task/nowtask").size(), asked);

    run("tap 《孟子》");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown<TaskListController>(); }, waitMs));
    TaskListController *past = shown<TaskListController>();
    // Three and not four: the notice only raised the number on the row, and no answer was added on
    // the backend.
    ASSERT_TRUE(QTest::qWaitFor([&] { return past->answers().size() == 3; }, waitMs));
    EXPECT_EQ(past->pastModel()->task_id, "28");
    EXPECT_EQ(backend().requests("task/nowtask").last().field("task_id"), "28");
    EXPECT_TRUE(run("texts").contains("舍生取义，我会选义，可是真的很难。"));
}

TEST_F(ClassTasksJourney, AVoiceAnswerIsRecordedHeardSentAndPlayed)
{
    // Recording needs a sound server, so without one the test is skipped and does not fail.
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "no sound server to record from (PULSE_SERVER is not set)";
    ClassSessionController *page = openClass();
    ASSERT_TRUE(page);
    page->answersTable()->setContentOffset({0, 0});
    run("tap 交作业");
    run("tap 语音");
    run("wait 录音");
    AudioHomeworkController *answering = shown<AudioHomeworkController>();
    ASSERT_TRUE(answering);
    // Read while the page is open, because the folder is checked at the end when the page and its
    // recorder are gone.
    const QString folder = answering->recorder().folder();

    // Nothing recorded: "发送" sends nothing. Stopped within the first second: back to "录音".
    run("tap 发送");
    run("tap 录音");
    run("wait 录制中");
    run("tap 录制中");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answering->audioBtn()->title() == "录音"; }, waitMs));
    EXPECT_TRUE(answering->audioLengthLab()->isHidden());

    run("tap 录音");
    run("wait 录制中");
    // Half a second over two, so that the duration in whole seconds is at least 2 when it is
    // checked after the stop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answering->recorder().recordedSeconds() >= 2.5; }, waitMs));
    EXPECT_TRUE(answering->audioLengthLab()->text().endsWith("''"));
    run("tap 录制中");
    run("wait 播放");
    EXPECT_GE(answering->audioDuration(), 2);
    run("tap 播放");
    run("wait 停止");
    run("tap 停止");
    run("wait 播放");
    // The path is kept as a copy because recording again removes the file and the page then has
    // another one.
    const QString heard = answering->dataString();
    ASSERT_TRUE(QFile::exists(heard));

    // Recorded again, and sent while it still records: it stops first and then goes.
    run("tap 重录");
    run("wait 录音");
    EXPECT_FALSE(QFile::exists(heard));
    run("tap 录音");
    run("wait 录制中");
    // Long enough to pass the one-second minimum and to send at least 2 as media_time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answering->recorder().recordedSeconds() >= 2.2; }, waitMs));
    run("tap 发送");
    EXPECT_TRUE(showsHud("提交成功"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown<AudioHomeworkController>(); }, waitMs));
    EXPECT_TRUE(QDir(folder).isEmpty()) << "leaving takes every recording with it";

    // "发送" was tapped twice, first with nothing recorded, so a single request shows that only the
    // second tap sent one.
    ASSERT_EQ(backend().requests("task/subtask").size(), 1) << "the empty send sent nothing";
    const sandbox::Request sent = backend().requests("task/subtask").first();
    EXPECT_GE(sent.field("media_time").toInt(), 2) << "whole seconds";
    ASSERT_EQ(sent.files.size(), 1);
    EXPECT_EQ(sent.files.first().contentType, "audio/wav");
    // A WAV file begins with the four characters "RIFF", so this looks at the bytes themselves and
    // not only at the declared type.
    EXPECT_TRUE(sent.files.first().bytes.startsWith("RIFF"));
    // The filter on media picks the recording, since the reader also has a text answer.
    const QString media = stored("SELECT media FROM task_answers WHERE user_id = '1' AND media <> ''");
    EXPECT_TRUE(media.contains("/uploads/")) << media.toStdString();

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !page->answers().isEmpty() && page->answers().first()->isVoice() &&
                   page->answers().first()->user_id == "1";
        },
        waitMs));
    const AnswerPointer voice = page->answers().first();
    EXPECT_GE(voice->media_time.toInt(), 2);
    ClassTaskCell *cell = rowOf(page, voice);
    ASSERT_TRUE(cell);
    tapOn(cell->voiceView());
    // The player is one shared instance, so the address it holds shows which answer is playing;
    // the cell must animate at the same time.
    EXPECT_EQ(AudioPlayer::shareInstance().media(), voice->media);
    EXPECT_TRUE(cell->isAnimating());
}

TEST_F(ClassTasksJourney, AClassWithoutATaskSaysSoAndHasNoAttendanceYet)
{
    run("login");
    run("open ClassSessionController 103");
    run("wait 暂无作业");
    ClassSessionController *page = shown<ClassSessionController>();
    ASSERT_TRUE(page);
    // Without a task there is no record at all, so pastModel() is null and code that reads it has
    // to check first.
    EXPECT_FALSE(page->pastModel());
    EXPECT_TRUE(page->answers().isEmpty());
    run("tap 考勤");
    // The attendance refers to the latest task, so without one a message appears in its place.
    EXPECT_TRUE(showsHud("还没有最新作业"));
    run("tap 往期作业");
    run("wait 暂无作业");
    EXPECT_TRUE(page->recTaskList().isEmpty());
}

TEST_F(ClassTasksJourney, ALatestTaskWithoutAnswersShowsTheTaskAndTheEndUnderIt)
{
    run("login");
    // Deleted before the class is opened, so that the first load already finds the task without
    // answers.
    backend().execute("DELETE FROM task_answers WHERE task_id = '31'");
    run("open ClassSessionController 102");
    run("wait 0人已提交作业");
    ClassSessionController *page = shown<ClassSessionController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->answersTable()->tableFooterView(); }, waitMs));
    // The note for an empty page stays away because the task itself is there; the footer marks the
    // end of the list instead.
    EXPECT_FALSE(page->nullLab());
    EXPECT_TRUE(page->answers().isEmpty());
}

// A list that could not be had says so where its rows would be, instead of leaving the page blank.
TEST_F(ClassTasksJourney, AFailedLoadSaysSoOnEachPage)
{
    run("login");
    backend().cut("group/details");
    run("open ClassSessionController 102");
    run("wait 班级信息加载失败，请稍后再试");
    run("back");

    // The class details have to load again, or the page would stop at the first failure and never
    // ask for the tasks.
    backend().restore("group/details");
    backend().cut("task/nowtask");
    backend().cut("task/pastask");
    run("open ClassSessionController 102");
    run("wait 作业加载失败，请稍后再试");
    ClassSessionController *page = shown<ClassSessionController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->nullLab());
    EXPECT_GT(page->nullLab()->width(), 100) << "the longer text is not clipped";
    run("tap 往期作业");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The label is found by its name inside the table of past tasks, because the latest
            // tasks have a note of their own.
            const auto *label = viewOf<ui::Label>(page->pastTable(), "past_tasks_empty");
            return label && label->text() == TaskAnswersPage::failedText;
        },
        waitMs));
    run("back");

    // The arguments are the task, its plan and its class. task/nowtask is still cut here, so this
    // page fails too.
    run("open TaskListController 31,p1,102");
    run("wait 网络不给力，请稍后再试");
    // The notice makes the page load again, so the backend must answer before it is posted.
    backend().restore();
    // Any answer handed in reloads the page, which then shows the task instead.
    NotificationCenter::post(notice::textHomeworkSuc, {.userInfo = Dict{{"task_id", "31"}}});
    run("wait 《论语》");
    EXPECT_FALSE(run("texts").contains("网络不给力，请稍后再试"));
}

} // namespace
