/*
 * Tests the activities of a pack, votes and notices, from parsing to the screens. The first tests
 * call the records, the colour and bar helpers and the length check directly. The screen tests log
 * in, show an ActivityController in the key window and let it talk to the sandbox backend, whose
 * recorded requests and database are then read back. Replies come later, so they wait with
 * eventually() for a visible effect. A test that needs a failure replaces the reply of one call
 * and restores the backend before it goes on normally.
 */
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "packs/activities/ActivityCommentCell.h"
#include "packs/activities/ActivityCommentController.h"
#include "packs/activities/ActivityController.h"
#include "packs/activities/ActivityRoutes.h"
#include "packs/activities/PKRadioButton.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QTest>

namespace {

TEST(ActivityRecords, KeysOptionsAndHeights)
{
    // The list of options holds a plain text among the records, the second option has no id, and
    // the comment's time has the wrong form: each tests how the parser treats imperfect data.
    const Value json =
        Dict{{"id", "2"},
             {"is_done", "1"},
             {"user_point_id", "7"},
             {"act_point", List{Dict{{"id", "7"}, {"name", "A"}, {"content", "学而"}},
                                Dict{{"name", "B"}, {"content", ""}}, Value("x")}},
             {"comments", List{Dict{{"id", "5"}, {"point_id", "7"}, {"create_time", "昨天"}}}}};
    const NoticePKVoteModel vote = NoticePKVoteModel::from(json, true);
    EXPECT_EQ(vote.act_id, "2");
    EXPECT_TRUE(vote.isDone());
    // Three entries go in and two come out, as the plain text is dropped.
    ASSERT_EQ(vote.act_point.size(), 2);
    EXPECT_EQ(vote.act_point[0].showInfoStr(), "A·学而");
    EXPECT_EQ(vote.act_point[1].showInfoStr(), "B·"); // an option without id never matches a choice
    // An empty id means "no choice", so it must not find the second option, whose own id is empty.
    EXPECT_EQ(vote.option(""), nullptr);
    ASSERT_EQ(vote.comments.size(), 1);
    EXPECT_EQ(vote.comments[0]->comment_id, "5");
    // The flag given to from() is handed down to the comments.
    EXPECT_TRUE(vote.comments[0]->is_notice);
    EXPECT_EQ(vote.comments[0]->create_time, ""); // not "yyyy-MM-dd HH:mm:ss"
    // Here the name and text are joined by a colon, unlike in showInfoStr(). An unknown id gives
    // an empty text.
    EXPECT_EQ(ActivityController::flagText(vote, "7"), "A:学而");
    EXPECT_EQ(ActivityController::flagText(vote, "9"), "");

    PrivateCommentModel empty;
    EXPECT_EQ(empty.cellHeight(375), 120);
    empty.is_notice = true;
    // A notice row is 8 higher than a vote row with the same empty content.
    EXPECT_EQ(empty.cellHeight(375), 128);
    PrivateCommentModel longer;
    longer.content = QString(200, QChar(0x5B57));
    // 200 wide characters need several lines at a width of 375, so the row must grow by more than
    // 42.
    EXPECT_GT(longer.cellHeight(375), 120 + 3 * 14);
}

TEST(ActivityRecords, ColourTextsAndBars)
{
    // Case, a prefix and surrounding blanks make no difference, and reading stops at the first
    // character that is no hex digit. 3D, D5 and 71 are 61, 213 and 113.
    for (const char *text : {"3DD571", "3dd571", "#3DD571", "0x3dd571", "  #0X3DD571\n", "3DD571zz"})
        EXPECT_EQ(colorWithHexString(text), QColor(61, 213, 113)) << text;
    EXPECT_EQ(colorWithHexString("zz"), QColor(0, 0, 0));
    // Digits of other scripts end the number as any other letter does.
    EXPECT_EQ(colorWithHexString(QString::fromUtf8("\uFF13DD571")), QColor(0, 0, 0));
    // Only the "1" is read, which gives the number 1 and so a blue of 1.
    EXPECT_EQ(colorWithHexString(QString::fromUtf8("1\u0663")), QColor(0, 0, 1));
    // The text is a percentage and the result a share held between 0 and 1: "35" gives 0.35, "250"
    // gives 1 and "-4" gives 0. An empty text counts as 0.
    const std::pair<const char *, double> bars[] = {{"0", 0},   {"", 0},    {"35", 0.35},
                                                    {"100", 1}, {"250", 1}, {"-4", 0}};
    for (const auto &[percent, fill] : bars)
        EXPECT_DOUBLE_EQ(PKRadioButton::progressFor(percent), fill) << percent;
}

TEST(ActivityComposer, LimitCountsUtf16Units)
{
    using C = ActivityCommentController::Check;
    EXPECT_EQ(ActivityCommentController::check(""), C::Empty);
    // Blanks are not trimmed before the check, so a text of spaces is not empty.
    EXPECT_EQ(ActivityCommentController::check("   "), C::Sendable);
    EXPECT_EQ(ActivityCommentController::check(QString(140, 'a')), C::Sendable);
    EXPECT_EQ(ActivityCommentController::check(QString(141, 'a')), C::TooLong);
    // The emoji takes two UTF-16 units, so 139 + 2 = 141 is one over the limit of 140, though a
    // reader sees 140 characters.
    EXPECT_EQ(ActivityCommentController::check(QString(139, 'a') + QString::fromUtf8("😀")), C::TooLong);
}

class ActivityScreens : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // The session must be saved before a screen opens; the test of likes also takes the
        // reader's own id from it.
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addPackActivityRoutes(shared<Router>());
        ui::keyWindow().makeVisible();
    }

    template <class Route>
    ActivityController *show(const Route &route)
    {
        auto page = std::make_unique<ActivityController>(route);
        // The window owns the page through the stack; the pointer is valid while that stack is the
        // window's root.
        ActivityController *shown = page.get();
        ui::keyWindow().setRootViewController(std::make_unique<RootNavigationController>(std::move(page)));
        advance(1);
        return shown;
    }

    // The card is a child of the root stack, not a screen pushed on it. Null means that no card is
    // open.
    ActivityCommentController *composer()
    {
        for (ui::ViewController *child : ui::keyWindow().rootViewController()->childViewControllers())
            if (auto *found = dynamic_cast<ActivityCommentController *>(child))
                return found;
        return nullptr;
    }
};

// A vote: choosing, voting, the results from the server, and the comment posted from the card.
TEST_F(ActivityScreens, AVoteGoesFromChoiceToResultsToAPostedComment)
{
    ActivityController *page = show(route::VoteAndPK{.id = "2", .packId = "2", .planId = "1"});
    // The record and the comments come from separate calls, so both are waited for. Ten comments
    // make the first page.
    ASSERT_TRUE(eventually([&] { return page->record() && page->comments().size() == 10; }));
    ASSERT_EQ(page->radioButtons().size(), 3);
    EXPECT_EQ(page->commentButton()->title(), "投票");
    page->convertReadHandler(); // nothing chosen yet
    advance(1);
    // Without a choice the button must not reach the server.
    EXPECT_TRUE(backend().requests("pack/do_act").isEmpty());

    tapOn(page->radioButtons()[1]);
    EXPECT_EQ(page->selectedPointID(), "2");
    EXPECT_TRUE(page->radioButtons()[1]->isSelected());
    page->convertReadHandler();
    // A successful vote opens the card by itself.
    ASSERT_TRUE(eventually([&] { return composer() != nullptr; }));
    EXPECT_EQ(page->commentButton()->title(), "评论");
    EXPECT_TRUE(page->radioButtons()[1]->showsResult());
    EXPECT_EQ(page->radioButtons()[1]->percentLabel()->text(), "40%"); // two of five votes
    // After the vote the options only show results and take no further choice.
    EXPECT_FALSE(page->radioButtons()[0]->reacts());
    EXPECT_EQ(composer()->opinionLabel()->text(), "B:有朋自远方来，不亦乐乎");

    composer()->textBox()->setText("远方的朋友");
    composer()->sureHandler();
    // The new comment is added to the ten already loaded, at the top of the list.
    ASSERT_TRUE(eventually([&] { return page->comments().size() == 11; }));
    EXPECT_EQ(page->comments().first()->content, "远方的朋友");
    // The name and colour are those of the option voted for, not of the writer.
    EXPECT_EQ(page->comments().first()->name, "B");
    EXPECT_EQ(page->comments().first()->color, "#F5A623");
    EXPECT_EQ(lastRequest("pack/act_comment").field("point_id"), "2");
    EXPECT_EQ(query("SELECT point_id FROM act_comments WHERE content = '远方的朋友'")[0]["point_id"].text(),
              "2");
}

// A failed page is asked for again, not skipped; an empty page ends the list.
TEST_F(ActivityScreens, AFailedPageIsAskedForAgain)
{
    ActivityController *page = show(route::VoteAndPK{.id = "2", .packId = "2"});
    ASSERT_TRUE(eventually([&] { return page->comments().size() == 10; }));
    answerWith("pack/act_comment_list", Dict{{"code", "0"}, {"msg", "稍后再试"}});
    page->loadMoreComments();
    // The list does not change on a failure, so the end of loading is the only sign to wait for.
    ASSERT_TRUE(eventually([&] { return !page->pager().isLoading(); }));
    EXPECT_EQ(lastRequest("pack/act_comment_list").field("page"), "2");
    EXPECT_EQ(page->comments().size(), 10);

    const Value two = List{Dict{{"id", "90"}, {"point_id", "1"}}, Dict{{"id", "91"}, {"point_id", "3"}}};
    answerWith("pack/act_comment_list", Dict{{"code", "1"}, {"data", two}});
    page->loadMoreComments();
    ASSERT_TRUE(eventually([&] { return page->comments().size() == 12; }));
    // The failure did not move the page number on, so page 2 is requested a second time.
    EXPECT_EQ(backend().requests("pack/act_comment_list").last().field("page"), "2");
    EXPECT_EQ(page->comments().last()->name, "C"); // the option's name and colour are given
    // Two comments are fewer than a full page, yet the list goes on: a short page is not taken for
    // the last one.
    EXPECT_TRUE(page->pager().hasMore());
    answerWith("pack/act_comment_list", Dict{{"code", "1"}, {"data", List{}}});
    page->loadMoreComments();
    ASSERT_TRUE(eventually([&] { return !page->pager().isLoading(); }));
    // The success moved the number on to 3, and that page's empty list is what ends the paging.
    EXPECT_EQ(lastRequest("pack/act_comment_list").field("page"), "3");
    EXPECT_FALSE(page->pager().hasMore());
}

// A notice: the first tap marks it read and opens the card; later taps only open the card.
TEST_F(ActivityScreens, ANoticeIsMarkedReadOnce)
{
    ActivityController *page = show(route::PublicNotice{.id = "1", .packId = "1", .planId = "1"});
    ASSERT_TRUE(eventually([&] { return page->record() && page->comments().size() == 2; }));
    EXPECT_EQ(page->title(), "公告");
    EXPECT_EQ(page->commentButton()->title(), "已阅");
    EXPECT_TRUE(page->comments().first()->is_notice);
    page->convertReadHandler();
    ASSERT_TRUE(eventually([&] { return page->commentButton()->title() == "评论"; }));
    // A notice has no options, so the request carries an empty choice and the card has no label
    // for one.
    EXPECT_EQ(lastRequest("pack/do_act").field("point_id"), "");
    ASSERT_TRUE(composer());
    EXPECT_FALSE(composer()->opinionLabel());
    composer()->closeHandler();
    advance(1);
    EXPECT_FALSE(composer());
    page->convertReadHandler();
    advance(1);
    // The count is still one after the second tap, so opening the card again sends nothing.
    EXPECT_EQ(backend().requests("pack/do_act").size(), 1);
}

// An activity that does not open shows no empty header with a button that cannot act: the list says so,
// and a tap on it asks again, which brings the header and the comments.
TEST_F(ActivityScreens, AnActivityThatFailsToOpenSaysSoUntilATapBringsIt)
{
    // Must be set before the page is shown, as the page asks for its record on opening.
    answerWith("pack/act_info", Dict{{"code", "0"}, {"msg", "活动已结束"}});
    ActivityController *page = show(route::VoteAndPK{.id = "2", .packId = "2", .planId = "1"});
    ASSERT_TRUE(eventually([&] { return page->table()->tableFooterView() != nullptr; }));
    const auto *message = viewOf<ui::Label>(page->table()->tableFooterView());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "加载失败，轻触重试");
    const ui::View *header = page->table()->tableHeaderView();
    // The header exists from the start and is only hidden, so the same view can be checked again
    // after the retry.
    EXPECT_FALSE(header->isVisibleTo(page));
    EXPECT_FALSE(page->commentButton()->isVisibleTo(page));
    // The comments are not asked for until the record has arrived.
    EXPECT_TRUE(backend().requests("pack/act_comment_list").isEmpty());

    backend().restore();
    advance(3); // The refusal's message goes.
    tapOn(page->table()->tableFooterView());
    ASSERT_TRUE(eventually([&] { return page->record() != nullptr && !page->comments().isEmpty(); }));
    EXPECT_TRUE(page->commentButton()->isVisibleTo(page));
    EXPECT_GE(header->height(), 240);
    EXPECT_FALSE(showsText(page, "加载失败，轻触重试"));
}

// The card rises for the keyboard as far as keeps its close button, which stands out of its corner, whole.
// A comment that does not go keeps the card open with its text, and the reader is told why.
TEST_F(ActivityScreens, ACommentThatFailsKeepsTheCardAndSaysSo)
{
    struct Case {
        const char *name;
        std::function<void()> fail;
        QString message;
    };
    const QString network = "您的网络不给力";
    ActivityController *page = show(route::PublicNotice{.id = "1", .packId = "1", .planId = "1"});
    ASSERT_TRUE(eventually([&] { return page->record() != nullptr; }));
    page->convertReadHandler();
    ASSERT_TRUE(eventually([&] { return composer() != nullptr; }));
    ActivityCommentController *card = composer();
    card->textBox()->setText("明天再读");
    // Each round sets up one failure, sends, checks the message and then undoes the failure, while
    // the card and its text stay the same throughout.
    for (const Case &each : {
             Case{"offline", [] { Reachability::simulate(NetworkStatus::None); }, network},
             Case{"HTTP 500", [&] { backend().answer("pack/act_comment", "{}", 500); }, network},
             Case{"refused",
                  [&] {
                      answerWith("pack/act_comment", Dict{{"code", "0"}, {"msg", "稍后再试"}});
                  },
                  "稍后再试"},
         }) {
        SCOPED_TRACE(each.name);
        each.fail();
        card->sureHandler();
        ASSERT_TRUE(eventually([&] { return hudTexts().contains(each.message); }));
        advance(1);
        // The same card object must still be open, not a new one with the text copied over.
        EXPECT_EQ(composer(), card);
        EXPECT_EQ(card->textBox()->text(), "明天再读");
        Reachability::simulate(NetworkStatus::WiFi);
        backend().restore();
        // The message must be gone before the next round: the first two cases show the same text,
        // and a leftover would satisfy the second one too early.
        advance(3);
    }
    // No attempt may have reached the database, even though the text was sent three times.
    EXPECT_EQ(query("SELECT count(*) AS n FROM act_comments WHERE content = '明天再读'")[0]["n"].text(), "0");
}

TEST_F(ActivityScreens, TheCardRisesForTheKeyboardWithItsCloseButtonInView)
{
    ActivityController *page = show(route::PublicNotice{.id = "1", .packId = "1", .planId = "1"});
    ASSERT_TRUE(eventually([&] { return page->record() != nullptr; }));
    page->convertReadHandler();
    ASSERT_TRUE(eventually([&] { return composer() != nullptr; }));
    ActivityCommentController *card = composer();
    // Kept to check that the card comes back to exactly this place when editing ends.
    const double restingTop = card->card()->top();
    tapOn(card->textBox());
    advance(1);
    EXPECT_LT(card->card()->top(), restingTop);
    // The button, not the card, sets the limit of the rise: its centre is on the card's corner, so
    // half of it stands above the card's edge and meets the top first.
    EXPECT_EQ(card->closeButton()->top(), 0);
    EXPECT_EQ(card->closeButton()->frame().center(), card->card()->frame().topLeft());
    // The box is still empty here; the start of editing is what hides the placeholder.
    EXPECT_TRUE(card->placeholder()->isHidden());
    card->textBox()->endEditing();
    advance(1);
    EXPECT_EQ(card->card()->top(), restingTop);
    EXPECT_EQ(card->closeButton()->frame().center(), card->card()->frame().topLeft());

    // Esc closes the card, not the screen under it.
    QTest::keyClick(ui::keyWindow().windowHandle(), Qt::Key_Escape);
    advance(1);
    EXPECT_FALSE(composer());
    EXPECT_EQ(page->title(), "公告");
    EXPECT_TRUE(page->isVisible());
}

// The answer to a like changes the comment that was tapped, though the row shows another by then.
TEST_F(ActivityScreens, ALikeChangesTheTappedCommentOnly)
{
    auto first = std::make_shared<PrivateCommentModel>();
    first->comment_id = "1";
    first->digg_count = "2";
    first->is_digg = "0";
    first->user_data.user_id = "3";
    // A copy with its own id but the same count, so a change made to the wrong record would show.
    auto second = std::make_shared<PrivateCommentModel>(*first);
    second->comment_id = "2";
    auto holder = std::make_unique<ui::ViewController>();
    ui::ViewController *screen = holder.get();
    ui::keyWindow().setRootViewController(std::move(holder));
    advance(1);
    auto &row = *screen->add<ActivityCommentCell>({0, 0, 375, 200}, false);
    row.show(first);
    // Sends the like for the first comment; its answer comes only while eventually() waits below.
    tapOn(row.likeButton());
    row.show(second); // recycled before the answer
    ASSERT_TRUE(eventually([&] { return first->is_digg == "1"; }));
    EXPECT_EQ(first->digg_count, "3");
    EXPECT_EQ(second->is_digg, "0");
    // The row shows the second comment by now, so it must keep that one's count of 2 and its
    // unselected button.
    EXPECT_FALSE(row.likeButton()->isSelected());
    EXPECT_EQ(row.likeButton()->title(), "2");
    EXPECT_EQ(query("SELECT count(*) AS n FROM act_comment_likes WHERE comment_id = 1")[0]["n"].text(), "3");

    // One's own comment is not sent.
    auto own = std::make_shared<PrivateCommentModel>(*first);
    // The author's id is compared with the login's, so giving the copy this id makes it the
    // reader's own comment.
    own->user_data.user_id = SaveInfo::getLoginID();
    row.show(own);
    tapOn(row.likeButton());
    advance(1);
    // The one request is the like sent earlier in this test.
    EXPECT_EQ(backend().requests("pack/act_comment_digg").size(), 1);
}

} // namespace
