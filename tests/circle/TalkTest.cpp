/*
 * Opens the talk page through the router and checks which of a note's comments become its lines,
 * on which side they stand and how large their bubbles are. The comment in the route names the two
 * readers, and the page sends their ids in a comment/talk request. The measures of text and bubble
 * are tested on TalkModel and TalkCell directly, without a page. Answers come after the page
 * opens, so the tests wait or advance the clock before they read its lines.
 */
#include "circle/talk/TalkCell.h"
#include "circle/talk/TalkController.h"
#include "circle/talk/TalkRoutes.h"
#include "foundation/records/CommentModel.h"
#include "navigation/RootNavigationController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"

namespace {

// The talk page on a sandbox of its own.
class TalkTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        // The shared router must know the talk route before openTalk uses it, and the empty root
        // page gives the talk a navigation controller to open on.
        addTalkRoutes(shared<Router>());
        ui::keyWindow().setRootViewController(
            std::make_unique<RootNavigationController>(std::make_unique<BaseController>()));
        ui::keyWindow().makeVisible();
    }

    // The talk that grew out of `replier`'s answer to `author` under the note.
    TalkController *openTalk(const QString &noteId, const QString &replier, const QString &author)
    {
        auto comment = std::make_shared<CommentModel>();
        comment->user_data.user_id = replier;
        comment->reply_user_data.user_id = author;
        // The cast gives null if the router opened no page or one of another kind.
        auto *screen = dynamic_cast<TalkController *>(
            shared<Router>().open(route::Talk{.id = noteId, .type = "note", .comment = comment}));
        advance(1);
        return screen;
    }

    // Gives one entry for each line, null where the row has no TalkCell, so that an index means
    // the same in lines() and in this list.
    static QList<TalkCell *> cells(TalkController *screen)
    {
        QList<TalkCell *> found;
        for (int row = 0; row < int(screen->lines().size()); ++row)
            found << dynamic_cast<TalkCell *>(screen->tableView()->cellAt({0, row}));
        return found;
    }
};

TEST_F(TalkTest, EachLineStandsOnItsSideWithItsAuthorsAvatar)
{
    // Reader 6 commented on note 1, reader 7 answered, and they went on for three more lines; reader 8's
    // answer to reader 6 is not part of it.
    backend().execute(R"(
        INSERT INTO note_comments (id, note_id, user_id, reply_id, content, created) VALUES
            (901, 1, 6, 0, '这一段我读了三遍。', strftime('%s', '2024-03-01 08:00:00')),
            (902, 1, 7, 901, '三遍才有味道[笑开怀]', strftime('%s', '2024-03-01 08:05:00')),
            (903, 1, 6, 902, '明天接着读。', strftime('%s', '2024-03-01 08:10:00')),
            (904, 1, 8, 901, '我也是。', strftime('%s', '2024-03-01 08:12:00')),
            (905, 1, 7, 903, '好，一起。', strftime('%s', '2024-03-01 08:15:00')),
            (906, 1, 6, 905, '[眨眨眼]', strftime('%s', '2024-03-01 08:20:00')))");
    TalkController *screen = openTalk("1", "7", "6");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(eventually([&] { return !screen->lines().empty(); }));
    advance(1);
    QStringList authors;
    for (const TalkModel &line : screen->lines())
        authors << line.user_id;
    // Comments 901, 902, 903, 905 and 906 remain in order of time; 904 by reader 8 is left out
    // although it answers 901 as well.
    EXPECT_EQ(authors, (QStringList{"6", "7", "6", "7", "6"}));
    const QList<TalkCell *> shown = cells(screen);
    ASSERT_EQ(shown.size(), 5);
    for (int row = 0; row < 5; ++row) {
        ASSERT_TRUE(shown[row]);
        // The answered reader's lines are green on the right; every bubble has its own author's face.
        EXPECT_EQ(shown[row]->side(), authors[row] == "6" ? TalkCell::Side::Send : TalkCell::Side::Receive);
        EXPECT_EQ(shown[row]->userId(), authors[row]);
    }
    // Row 0 is reader 6 on the right and row 1 is reader 7 on the left.
    EXPECT_GT(shown[0]->bubbleImageView()->left(), shown[1]->bubbleImageView()->left());
    EXPECT_EQ(shown[1]->avatarView()->left(), 15);
}

TEST_F(TalkTest, BubblesFitTheirText)
{
    const TalkModel word = TalkModel::from(Dict{{"content", "好"}, {"user_id", "1"}});
    EXPECT_LT(word.labelWid(), 40);
    // The cell is 40 higher than its text, and the bubble below is 30 wider than its text.
    EXPECT_EQ(word.cellHeight(), word.labelHei() + 40);
    TalkCell cell(TalkCell::Side::Send);
    cell.setFrame({0, 0, 375, word.cellHeight()});
    cell.setModel(word);
    EXPECT_EQ(cell.bubbleImageView()->width(), word.labelWid() + 30);
    // A sent bubble is placed from the right: in a cell 375 wide it ends at 310, however short the
    // text is.
    EXPECT_EQ(cell.bubbleImageView()->right(), 375 - 65);

    // A long line, and a word of 10,000 letters, wrap within the bubble and keep their text plain.
    for (const QString &text :
         {QString("读书").repeated(80), QString(10000, 'w'), QString("<b>%@ %1 [[x] [微笑脸")}) {
        // The last text mixes markup, format signs and a face code that is never closed; all of it
        // must come back unchanged.
        const TalkModel line = TalkModel::from(Dict{{"content", text}});
        EXPECT_LE(line.labelWid(), TalkModel::textWidth);
        EXPECT_EQ(line.contentmuStr().text(), text);
    }
    // 160 characters must take more height than three lines of 15.
    EXPECT_GT(TalkModel::from(Dict{{"content", QString("读书").repeated(80)}}).labelHei(), 3 * 15);
    // A complete face code becomes one picture.
    EXPECT_EQ(TalkModel::from(Dict{{"content", "[微笑脸]"}}).contentmuStr().images().size(), 1);
}

TEST_F(TalkTest, AnEmptyOrFailedTalkShowsNoLines)
{
    TalkController *quiet = openTalk("1", "3", "4");
    ASSERT_TRUE(eventually([&] { return !backend().requests("comment/talk").isEmpty(); }));
    advance(1);
    const sandbox::Request asked = lastRequest("comment/talk");
    // The one who replied is sent as cuser_id and the one who was answered as ruser_id; swapping
    // them would ask for the other side.
    EXPECT_EQ(asked.field("cuser_id"), "3");
    EXPECT_EQ(asked.field("ruser_id"), "4");
    EXPECT_TRUE(quiet->lines().empty());

    // The refusal must be in place before the page opens, because opening sends the request.
    answerWith("comment/talk", Dict{{"code", "0"}, {"msg", "不行"}});
    TalkController *failed = openTalk("1", "2", "5");
    advance(1);
    EXPECT_TRUE(failed->lines().empty());

    // A comment that answered nobody has no talk to ask for.
    backend().forgetRequests();
    // The earlier requests were cleared first, so an empty list here speaks for this opening
    // alone.
    shared<Router>().open(route::Talk{});
    advance(1);
    EXPECT_TRUE(backend().requests("comment/talk").isEmpty());
}

TEST_F(TalkTest, ThePrivateNoteOfAnotherKeepsItsTalk)
{
    // Makes note 1 private and gives it to reader 9 before the talk is opened; its comments stay
    // in the table, and still no line may show.
    backend().execute("UPDATE notes SET is_pub = '1', user_id = '9' WHERE id = 1");
    TalkController *screen = openTalk("1", "2", "5");
    advance(1);
    lastRequest("comment/talk");
    advance(1);
    EXPECT_TRUE(screen->lines().empty());
}

} // namespace
