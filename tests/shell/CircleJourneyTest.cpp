#include "circle/comments/CommentList.h"
#include "circle/detail/NoteDetailController.h"
#include "circle/detail/OperationBar.h"
#include "circle/feed/SessionController.h"
#include "circle/note/NoteListTableView.h"
#include "foundation/widgets/controls/BadgeButton.h"
#include "platform/system/HttpClient.h"
#include "services/session/SaveInfo.h"
#include "support/AppTest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// The circle as a reader goes through it, with taps on the real app and its sandbox, on the real clock.
class CircleJourneyTest : public AppTest
{
protected:
    static NoteDetailController *notePage()
    {
        return dynamic_cast<NoteDetailController *>(ui::keyWindow().topViewController());
    }

    // Drags the page up, a rest after each drag, till a row that shows the text has come into view.
    void showRowOf(const QString &text)
    {
        const auto shows = [&] {
            return std::ranges::any_of(driver().texts(),
                                       [&](const QString &each) { return each.contains(text); });
        };
        for (int drags = 0; drags < 6 && !shows(); ++drags) {
            run("swipe up");
            run("settle");
        }
        ASSERT_TRUE(shows()) << text.toStdString();
    }

    // How many rows of the table the sandbox holds for the note.
    QString rowsOf(const QString &table, const QString &noteId)
    {
        return stored(QString("SELECT count(*) FROM %1 WHERE note_id = ?").arg(table), {noteId});
    }
};

TEST_F(CircleJourneyTest, ReadPageOpenLikeCommentReplyAndDeleteWithCountsThatAgree)
{
    run("login");
    run("tap #dock_session");
    for (const char *mark : {"#guide_writeNote", "#guide_group", "#book_detail_sousuo"})
        run(QString("tap ") + mark); // The tab's three coach marks.
    SessionController *tab = shown<SessionController>();
    ASSERT_TRUE(tab);
    NoteListTableView *feed = tab->feed(0).table;
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->notes().size() == 10; }, 10'000));

    // Paging on: swipes until the second page has come.
    for (int swipes = 0; swipes < 20 && feed->notes().size() < 20; ++swipes)
        run("swipe up");
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->notes().size() >= 20; }, 10'000));
    // The last swipe may fling on far enough to ask for a third page too.
    EXPECT_TRUE(std::ranges::any_of(backend().requests("note/list"),
                                    [](const sandbox::Request &each) { return each.field("page") == "2"; }));

    // A note on screen, by another reader, with neither pictures nor a card where a tap
    // on its middle would land.
    NotePointer note;
    for (int swipes = 0; swipes < 10 && !note; ++swipes) {
        run("settle"); // Till the list has come to rest.
        const double top = feed->contentOffset().y(), bottom = top + feed->height();
        for (int i = 0; i < feed->notes().size() && !note; ++i) {
            const NotePointer &row = feed->notes().at(i);
            const auto shown = feed->rectForRow({0, i});
            if (shown.top() >= top && shown.bottom() <= bottom &&
                row->user_data.user_id != SaveInfo::getLoginID() && row->is_digg != "1" &&
                row->img.isEmpty() && !row->isForward() &&
                !row->content.startsWith('#') && // "tap #" would ask for a name
                // The comment written below is tapped by its words, which the note must not hold too.
                !row->content.contains("读完了") &&
                // Another reader has written under it, so that there is a comment to reply to.
                !backend()
                     .query("SELECT id FROM note_comments WHERE note_id = ? AND user_id != ? LIMIT 1",
                            {row->forum_id, SaveInfo::getLoginID()})
                     .isEmpty())
                note = row;
        }
        if (!note)
            run("swipe down"); // Back towards the first page, a fling at a time.
    }
    ASSERT_TRUE(note);
    const QString id = note->forum_id;
    run("tap " + note->content.left(24));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notePage() && notePage()->record(); }, 10'000))
        << ui::keyWindow().topViewController()->className().toStdString();
    NoteDetailController *page = notePage();
    EXPECT_EQ(page->record()->forum_id, id);

    // The like.
    const int likes = rowsOf("note_diggs", id).toInt();
    run("tap #common_good_da");
    const QString liked = QString::number(likes + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsOf("note_diggs", id) == liked; }, 10'000));
    EXPECT_EQ(page->bar()->likeButton()->badgeNum(), liked);
    EXPECT_EQ(note->digg_count, liked); // The feed's row, told by the page.
    EXPECT_EQ(note->is_digg, "1");

    // A comment with an emoji from the keyboard.
    const int comments = rowsOf("note_comments", id).toInt();
    // What this reader writes here from now on; the sandbox may hold earlier words of theirs on the note.
    const qint64 lastBefore = stored("SELECT coalesce(max(id), 0) FROM note_comments").toLongLong();
    const auto mine = [&] {
        return backend().query(
            "SELECT id, content FROM note_comments WHERE note_id = ? AND user_id = ? AND id > ? "
            "ORDER BY id",
            {id, SaveInfo::getLoginID(), lastBefore});
    };
    comeBack();
    // The page's comments have come, so that the one written goes on top of them.
    ASSERT_TRUE(QTest::qWaitFor([] { return shared<HttpClient>().isIdle(); }, 10'000));
    run("tap 写评论...");
    run("type 读完了");
    run("tap #book_emoji");
    run("tap #emoji_1f60a");
    run("tap 发表");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mine().size() == 1; }, 10'000));
    const QString written = mine()[0].toObject()["id"].toString();
    EXPECT_EQ(mine()[0].toObject()["content"].toString(), "读完了[微笑脸]");
    const auto countsAgree = [&](int expected) {
        const QString count = QString::number(expected);
        EXPECT_EQ(rowsOf("note_comments", id), count);
        EXPECT_EQ(page->record()->comment_count, count);
        EXPECT_EQ(page->bar()->commentButton()->badgeNum(), count);
        EXPECT_EQ(note->comment_count, count); // The feed's row.
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->commentList()->size() == comments + 1; }, 10'000));
    EXPECT_EQ(page->commentList()->first()->commentId, written);
    countsAgree(comments + 1);

    // A reply to another reader's comment, from its row.
    const auto others =
        backend().query("SELECT id, content FROM note_comments WHERE note_id = ? AND user_id != ? LIMIT 1",
                        {id, SaveInfo::getLoginID()});
    ASSERT_FALSE(others.isEmpty());
    const QJsonObject other = others[0].toObject();
    showRowOf(other["content"].toString());
    run("tap " + other["content"].toString());
    comeBack();
    run("tap 回复");
    run("type 同感");
    run("tap 发表");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mine().size() == 2; }, 10'000));
    const QString reply = mine()[1].toObject()["id"].toString();
    EXPECT_EQ(backend()
                  .query("SELECT reply_id FROM note_comments WHERE id = ?", {reply})[0]
                  .toObject()["reply_id"]
                  .toString(),
              other["id"].toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->commentList()->size() == comments + 2; }, 10'000));
    countsAgree(comments + 2);

    // The first comment deleted again, from its row.
    showRowOf("读完了");
    run("tap 读完了");
    run("tap 删除");
    run("tap 确定");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mine().size() == 1; }, 10'000));
    EXPECT_EQ(mine()[0].toObject()["id"].toString(), reply);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->commentList()->size() == comments + 1; }, 10'000));
    countsAgree(comments + 1);

    // Back in the feed, the note's row says what the sandbox holds.
    run("back");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notePage(); }, 10'000));
    EXPECT_EQ(note->digg_count, rowsOf("note_diggs", id));
    EXPECT_EQ(note->comment_count, rowsOf("note_comments", id));
}

// The circle's search shows the tab behind it through a light blur: a wash of grey in which no shape of
// the tab, such as the dark avatars down its left, stands out as a smudge.
TEST_F(CircleJourneyTest, TheSearchWashesTheTabBehindItToAnEvenGrey)
{
    run("login");
    run("tap #dock_session");
    for (const char *mark : {"#guide_writeNote", "#guide_group", "#book_detail_sousuo"})
        run(QString("tap ") + mark);
    run("tap 搜索书籍、群组和随笔");
    run("wait 活着");
    const QImage shot = window().grab().toImage();
    const double ratio = shot.devicePixelRatio();
    int darkest = 255;
    int lightest = 0;
    // Below the start table's rows, where only the blur shows.
    for (int y = int(400 * ratio); y < int(600 * ratio); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    EXPECT_GT(darkest, 225) << "the blur is a light grey";
    EXPECT_LE(lightest - darkest, 10) << "the tab behind shows through as shapes";
}

} // namespace
