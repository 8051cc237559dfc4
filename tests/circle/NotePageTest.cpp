/*
 * Checks the note page, the comment page and the views they are built from, at three levels. Plain
 * tests call static rules with hand-made records. The CommentTables tests build views directly,
 * and several of them post notifications that reach whatever views are alive at that moment. The
 * NotePage tests log in to a sandbox backend, put a page in the key window and compare what it
 * shows with rows read by SQL. Answers arrive after a page is shown, so those tests wait with
 * eventually, or advance the clock, before they read the page.
 */
#include "circle/comments/CommentTableView.h"
#include "circle/detail/ComDetailPackView.h"
#include "circle/detail/CommentDetailController.h"
#include "circle/detail/DetailContentView.h"
#include "circle/detail/InternalView.h"
#include "circle/detail/NoteDetailController.h"
#include "circle/detail/NoteDiggView.h"
#include "circle/detail/NoteShareTexts.h"
#include "circle/detail/OperationBar.h"
#include "circle/note/BookInternalView.h"
#include "circle/note/NoteActions.h"
#include "circle/note/UserHeadView.h"
#include "circle/pictures/ShowImgView.h"
#include "foundation/Notifications.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/widgets/controls/BadgeButton.h"
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/ShareMenuView.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

namespace {

// Each call makes a new record, so two lists hold the same comment only when one returned pointer
// is put in both. The author may be left out where a test cares only about the comment id.
std::shared_ptr<CommentModel> comment(const QString &id, const QString &author = "2")
{
    auto made = std::make_shared<CommentModel>();
    made->commentId = id;
    made->user_data.user_id = author;
    made->content = "评论" + id;
    return made;
}

// The count is text, as the record keeps it, so the tests compare "1" and "2" as strings.
std::shared_ptr<QuestionModel> subject(const QString &id, const QString &count)
{
    auto made = std::make_shared<QuestionModel>();
    made->forum_id = id;
    made->comment_count = count;
    return made;
}

TEST(CommentTableRules, FooterFollowsTheListsItIsGiven)
{
    const CommentList none, three{comment("1"), comment("2"), comment("3")};
    CommentList eight;
    for (int i = 0; i < 8; ++i)
        eight.append(comment(QString::number(i)));
    using F = CommentTableView::Footer;
    // A null list and an empty list mean different things here. Two empty lists give NoComments,
    // but an empty hot list with a null newest list gives None, because a list that is not there
    // does not prove that there are no comments. Only the flag turns a missing newest list into
    // LoadNewest.
    const std::tuple<const CommentList *, const CommentList *, bool, F> cases[] = {
        {nullptr, &three, false, F::None},      // a note's table: only the newest
        {&none, &none, false, F::NoComments},   // nothing at all
        {&eight, &three, false, F::MoreHot},    // six of eight hot ones show
        {&three, &three, false, F::None},       // a few hot ones
        {&three, nullptr, true, F::LoadNewest}, // the newest failed to load
        {&none, nullptr, false, F::None},
    };
    for (const auto &[hot, newest, showMore, footer] : cases)
        EXPECT_EQ(CommentTableView::footerFor(hot, newest, showMore), footer);
    // With eight hot comments the folded table has six rows; the second argument unfolds it to all
    // eight.
    EXPECT_EQ(CommentTableView::hotRowsShown(8, false), 6);
    EXPECT_EQ(CommentTableView::hotRowsShown(8, true), 8);
    EXPECT_EQ(CommentTableView::actionFor(*comment("1", "7"), "7"), "删除");
    EXPECT_EQ(CommentTableView::actionFor(*comment("1", "7"), "8"), "回复");
    // Two empty ids are equal, yet they must not make the comment the reader's own, so the action
    // stays a reply and not a deletion.
    EXPECT_EQ(CommentTableView::actionFor(*comment("1", ""), ""), "回复");
}

TEST(NotePageRules, LikersHeadAndShares)
{
    // Both like counts are larger than the row has room for, so the width decides: 375 holds six
    // avatars and 320 holds five.
    EXPECT_EQ(NoteDiggView::avatarsShown(8, 375), 6);
    EXPECT_EQ(NoteDiggView::avatarsShown(7, 320), 5);
    EXPECT_EQ(NoteDiggView::avatarLeft(0, 6, 375), 137);

    QuestionModel plain;
    plain.content = "读书";
    // The copy keeps the same text, so the difference of 125 between the two heights comes from
    // the book title and the forward card alone.
    QuestionModel both = plain;
    both.book_title = "论语";
    both.share_data = Dict{{"title", "x"}};
    EXPECT_EQ(NoteDetailController::headHeight(both) - NoteDetailController::headHeight(plain), 125);
    plain.is_follow = "0";
    plain.user_data.user_id = "3";
    // Following is offered only if the note is not followed yet and its author is not the reader.
    // The three checks change one condition at a time: author "3" against reader "1", then reader
    // "3", then is_follow "1".
    EXPECT_TRUE(NoteDetailController::offersFollow(plain, "1"));
    EXPECT_FALSE(NoteDetailController::offersFollow(plain, "3"));
    plain.is_follow = "1";
    EXPECT_FALSE(NoteDetailController::offersFollow(plain, "1"));

    QuestionModel untitled;
    untitled.user_data.rawName = "沈知秋";
    untitled.content = "正文";
    // Without a title, the share takes one from the author's name, and for target 2 the content
    // stays empty.
    const PageShare moments = noteShare(2, untitled, "L");
    EXPECT_EQ(moments.title, "沈知秋的随笔");
    EXPECT_EQ(moments.content, "");
    EXPECT_EQ(noteShare(0, untitled, "L").content, "推荐沈知秋的共读随笔，来自@Tavro共读。");
    untitled.title = "早晨";
    // Once the note has a title, the sentence for target 0 quotes it in 《》; without one, the
    // brackets are left out too, as checked above.
    EXPECT_EQ(noteShare(0, untitled, "L").content, "推荐沈知秋的共读随笔《早晨》，来自@Tavro共读。");
    EXPECT_EQ(noteShare(1, untitled, "L").title, "早晨");

    // A forward of a forward carries the card that the note itself carries.
    QuestionModel forward;
    forward.share_data = Dict{{"id", "9"}, {"tag", "书单"}};
    EXPECT_EQ(circle::forwardCard(forward)["id"].text(), "9");
    // This note carries no share_data, so the card is made from the note itself and gets the tag
    // of a note.
    EXPECT_EQ(circle::forwardCard(untitled)["tag"].text(), "随笔");
}

TEST(CommentDetailRules, TheRecordKeepsTheIdItWasOpenedWith)
{
    // The id inside the answer is "77" on purpose, different from the "501" passed in, so the
    // check fails if the parser takes its id from the answer. The author comes from the user
    // object that stands beside comm_info, not from within it.
    const Value reply = Dict{{"data", Dict{{"comm_info", Dict{{"id", "77"}, {"content", "好"}}},
                                           {"user", Dict{{"user_id", "4"}, {"name", "陆远舟"}}}}}};
    const auto record = CommentDetailController::commentRecord(reply, "501");
    EXPECT_EQ(record->forum_id, "501");
    EXPECT_EQ(record->user_data.user_id, "4");
    QuestionModel comment;
    comment.content = "好";
    // The text is the same in both calls, so the flag alone accounts for the 35.
    EXPECT_EQ(CommentDetailController::headHeight(comment, true) -
                  CommentDetailController::headHeight(comment, false),
              35);
}

// Adds nothing to its base; it groups the tests that build views by hand, without a page around
// them.
class CommentTables : public EnvironmentTest
{
};

// A notification that names one comment or one note changes that one only, in every open table.
TEST_F(CommentTables, NotificationsChangeOnlyWhatTheyName)
{
    // Both tables are alive when a notification is posted, so both receive it, and only the ids
    // they hold can tell them apart.
    CommentTableView first("note"), second("note");
    auto firstList = std::make_shared<CommentList>(CommentList{comment("1")});
    auto secondList = std::make_shared<CommentList>(CommentList{comment("2")});
    // The test and the table share one list object, so a row that the table adds or removes is
    // seen through firstList without asking the table.
    first.setOtherComments(firstList);
    first.setQuestMod(subject("10", "1"));
    second.setOtherComments(secondList);
    second.setQuestMod(subject("20", "1"));

    // The payload carries the new comment and note_id says which note it belongs to. Only the
    // second table's record has the id "20", so the first must ignore the post.
    Notification added;
    added.payload = comment("3");
    added.userInfo = Dict{{"note_id", "20"}};
    NotificationCenter::post(notice::CommentAddNotification, added);
    EXPECT_EQ(firstList->size(), 1);
    ASSERT_EQ(secondList->size(), 2);
    // The new comment goes to the front of the list, before comment "2".
    EXPECT_EQ(secondList->first()->commentId, "3");
    EXPECT_EQ(second.questMod()->comment_count, "2");
    EXPECT_EQ(first.questMod()->comment_count, "1");

    // A pack's table: a comment in both lists leaves both, and the count falls once.
    CommentTableView pack("bp"), other("bp");
    // One record stands in both lists, as a comment that is hot and new at once does.
    auto shared = comment("5");
    auto hot = std::make_shared<CommentList>(CommentList{shared, comment("6")});
    auto newest = std::make_shared<CommentList>(CommentList{shared});
    pack.setComments(hot);
    pack.setOtherComments(newest);
    // The count "4" differs from the number of rows held, which shows that a deletion lowers the
    // stored count by one and does not count the rows again. It must end at "3", though two rows
    // go.
    pack.setQuestMod(subject("1", "4"));
    auto otherNewest = std::make_shared<CommentList>(CommentList{comment("8")});
    other.setOtherComments(otherNewest);
    other.setQuestMod(subject("2", "1"));

    // Comment "6" is the second of the hot list. The notification brings the new count with it,
    // and the other table's comment keeps its empty one.
    NotificationCenter::post(notice::ComDiggNotification,
                             {.userInfo = Dict{{"comment_id", "6"}, {"count", "3"}, {"is_digg", "1"}}});
    EXPECT_EQ(hot->at(1)->digg_count, "3");
    EXPECT_EQ(otherNewest->first()->digg_count, "");

    NotificationCenter::post(notice::ComDetailDelComNotification, {.userInfo = Dict{{"comment_id", "5"}}});
    // Comment "6" now moves to index 0, where the last check of this test looks for it.
    EXPECT_EQ(hot->size(), 1);
    EXPECT_TRUE(newest->isEmpty());
    EXPECT_EQ(pack.questMod()->comment_count, "3");
    EXPECT_EQ(otherNewest->size(), 1);
    EXPECT_EQ(other.questMod()->comment_count, "1");

    // A deleted reply lowers the reply count of the comment it was under, and no other.
    NotificationCenter::post(notice::ComDeleteNotification,
                             {.userInfo = Dict{{"comment_id", "90"}, {"bpc_id", "6"}}});
    // The deleted reply is "90" and bpc_id names the comment above it. This test never gave that
    // comment a reply count, so the result also shows that the count stops at "0" and does not go
    // negative.
    EXPECT_EQ(hot->at(0)->comment_count, "0");
}

// The pack line and the old note card that no page shows yet; their pictures are all in the tables.
TEST_F(CommentTables, ThePackLineAndTheOldNoteCard)
{
    // The first two fields are put into the pack; the last two are the picture name and the day
    // label expected from it.
    struct Case {
        const char *timeType, *checkedIn, *flag, *day;
    };
    // Types "1" and "2" choose the morning and evening flags, light when checked in and dark when
    // not, and their label is the week text plus the reading time. Type "3" has a light flag of
    // its own even when not checked in. A type outside these, here "5", has no flag, and like "3"
    // it shows the title instead of a day.
    for (const Case &each :
         {Case{"1", "1", "common_day_light", "周三早读"}, Case{"1", "0", "common_day_dark", "周三早读"},
          Case{"2", "1", "common_night_light", "周三晚读"}, Case{"2", "0", "common_night_dark", "周三晚读"},
          Case{"3", "0", "common_other_light", "导读"}, Case{"5", "1", "", "导读"}}) {
        auto pack = std::make_shared<BookBagModel>();
        pack->time_type = each.timeType;
        pack->is_qian = each.checkedIn;
        pack->week = "周三";
        pack->title = "导读";
        pack->pub_time = "05-03";
        ComDetailPackView line;
        line.setFrame({0, 0, ui::screenWidth, ComDetailPackView::height});
        line.setModel(pack);
        // All six cases run through this one line, so the type and the check-in state are printed
        // to tell which of them failed.
        EXPECT_EQ(ComDetailPackView::flagImage(*pack), each.flag) << each.timeType << each.checkedIn;
        EXPECT_EQ(line.dayLabel()->text(), each.day);
        EXPECT_EQ(line.dateLabel()->text(), "05-03");
        EXPECT_TRUE(line.latestTag()->isHidden());
        line.setIsShowLatest(true);
        // The tag stands to the right of the date with a gap of at least 10, so its place depends
        // on the width of the date.
        EXPECT_GE(line.latestTag()->left(), line.dateLabel()->right() + 10);
    }
    // A preview whose title fills the line has no date; a day's pack keeps it whatever its title.
    BookBagModel preview;
    preview.time_type = "3";
    // Thirty full-width characters are enough to leave no room for the date. The same title is
    // used again below with type "1", so only the type changes the answer.
    preview.title = QString(30, QChar(0x8BFB));
    EXPECT_FALSE(ComDetailPackView::showsDate(preview));
    preview.time_type = "1";
    EXPECT_TRUE(ComDetailPackView::showsDate(preview));

    InternalView card;
    card.setFrame({0, 0, ui::screenWidth, 80});
    // Without img the picture view is hidden and the box takes the full width, less a margin of 14
    // on each side.
    card.setData(Dict{{"name", "陆远舟"}, {"share_content", "读完了[微笑脸]"}, {"note_id", "3"}});
    EXPECT_TRUE(card.imageView()->isHidden());
    EXPECT_EQ(card.box()->frame(), ui::Rect(14, 0, ui::screenWidth - 28, 80));
    EXPECT_EQ(card.titleLabel()->text(), "@陆远舟");
    // The same card is filled a second time, so setData must undo the hidden picture view and the
    // wide box of the first call. The checks follow at once, so the layout depends on the address
    // being given and not on a loaded picture.
    card.setData(Dict{{"img", "http://127.0.0.1:1/a.jpg"}, {"name", "陆远舟"}});
    EXPECT_FALSE(card.imageView()->isHidden());
    EXPECT_EQ(card.box()->left(), 94);
    // The right edge stays where it was: 94 + (width - 108) is width - 14, the same as 14 + (width
    // - 28) without a picture.
    EXPECT_EQ(card.box()->width(), ui::screenWidth - 108);
}

TEST_F(CommentTables, TheBarCountsAgainAfterAReplyIsDeleted)
{
    OperationBar bar(OperationBar::Mode::Comment, {});
    auto record = subject("501", "2");
    bar.setQuestionModel(record);
    EXPECT_EQ(bar.commentButton()->badgeNum(), "2");
    // The bar holds this same record, so the change is made behind its back. The notification that
    // follows carries no ids or count, and the bar can only read the record again.
    record->comment_count = "1";
    NotificationCenter::post(notice::ComDeleteNotification);
    EXPECT_EQ(bar.commentButton()->badgeNum(), "1");
}

// Logs a reader in to the sandbox and gives the tests their ways to show a page, send a request
// and pick seeded notes.
class NotePage : public SandboxTest
{
protected:
    // The base goes first because it sets up what backend() is asked for on the next line. A
    // failed assertion here keeps the test body from running without a session.
    void SetUp() override
    {
        SandboxTest::SetUp();
        const QJsonObject login = backend().loginReply();
        me = login["user_data"].toObject()["user_id"].toString();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(login)));
        ui::keyWindow().makeVisible();
    }

    // Makes a page from its route, puts it at the root of the key window and runs the clock once.
    // The window owns the page; the next call replaces the root, so a pointer from an earlier call
    // must not be used after it.
    template <class Page, class Route>
    Page *show(const Route &route)
    {
        auto page = std::make_unique<Page>(route);
        // Taken before the move below, which leaves page empty.
        Page *shown = page.get();
        ui::keyWindow().setRootViewController(std::make_unique<RootNavigationController>(std::move(page)));
        advance(1);
        return shown;
    }

    // The answer of a request as the app gets it.
    Value call(const QString &path, const Dict &parameters)
    {
        // An optional keeps "no answer yet" apart from an answer that is empty. If none comes, the
        // expectation fails and the caller gets an empty Value.
        std::optional<Value> reply;
        NetWorkTools::postRequestCode(path, parameters, {this, [&](const Value &value) { reply = value; }});
        EXPECT_TRUE(eventually([&] { return reply.has_value(); }));
        return reply.value_or(Value());
    }

    // A seeded note that another reader wrote, public ("0") or private ("1"), with at least so many
    // comments and none of them by the reader who is logged in.
    QString othersNote(const QString &isPub = "0", int comments = 0)
    {
        // It also leaves out notes that the reader has liked, so a first like always raises the
        // count by one. The reader's id is bound three times, as author, commenter and liker, and
        // the values must keep the order of the question marks. Ordering by id picks the same note
        // on each call with the same data.
        const QString id = query(R"(SELECT n.id FROM notes n WHERE n.is_pub = ? AND n.user_id != ?
                     AND (SELECT count(*) FROM note_comments c WHERE c.note_id = n.id) >= ?
                     AND NOT EXISTS (SELECT 1 FROM note_comments c WHERE c.note_id = n.id AND c.user_id = ?)
                     AND NOT EXISTS (SELECT 1 FROM note_diggs d WHERE d.note_id = n.id AND d.user_id = ?)
                     ORDER BY n.id LIMIT 1)",
                                 {isPub, me, comments, me, me})[0]["id"]
                               .text();
        EXPECT_FALSE(id.isEmpty());
        return id;
    }

    // A placeholder cannot stand for a table name, so the name is set into the text and only the
    // note id is bound. The callers pass fixed names. The count comes back as text, ready to
    // compare with badges and labels.
    QString countOf(const QString &table, const QString &noteId)
    {
        return query(QString("SELECT count(*) AS n FROM %1 WHERE note_id = ?").arg(table), {noteId})[0]["n"]
            .text();
    }

    // Id of the reader who is logged in, as text; set in SetUp and used to tell this reader's rows
    // from those of others.
    QString me;
};

// The like of the bar shows its count at once, "0" too once the like is taken back.
TEST_F(NotePage, TheBarsLikeCountShowsAfterEachTap)
{
    auto *bar = ui::keyWindow().add<OperationBar>({0, ui::screenHeight - 49, ui::screenWidth, 49},
                                                  OperationBar::Mode::Note, OperationBar::Pressed{});
    auto note = std::make_shared<QuestionModel>();
    note->forum_id = othersNote();
    // The count is set by hand, whatever rows the note has, so the badge is expected to count from
    // the record. The rows are compared separately, through stored.
    note->digg_count = "0";
    note->is_digg = "0";
    const QString stored = countOf("note_diggs", note->forum_id);
    bar->setQuestionModel(note);
    // A zero that nobody has touched shows no badge, unlike the "0" after a like is taken back.
    EXPECT_EQ(bar->likeButton()->badgeNum(), "");
    for (const char *shown : {"1", "0"}) {
        tapOn(bar->likeButton());
        EXPECT_EQ(bar->likeButton()->badgeNum(), shown);
        EXPECT_EQ(bar->likeButton()->isSelected(), QString(shown) == "1");
        // The button must be enabled again before the next tap, or the second round could tap it
        // while the first like is still under way.
        ASSERT_TRUE(eventually([&] { return bar->likeButton()->isEnabled(); }));
    }
    EXPECT_EQ(countOf("note_diggs", note->forum_id), stored); // Liked and taken back.
    // The key window is shared, so the bar is taken out of it and must not be used after this
    // line.
    bar->removeFromSuperview();
}

TEST_F(NotePage, ShowsTheNoteItsLikersAndComments)
{
    const QString id = othersNote("0", 3);
    // Adds likes from eight readers, 2 to 9. Likes that are already there are kept without an
    // error, so the total may be more than eight and is read back below.
    query("INSERT OR IGNORE INTO note_diggs (note_id, user_id) SELECT ?, id FROM readers WHERE id BETWEEN 2 "
          "AND 9",
          {id});
    const QString likes = countOf("note_diggs", id), comments = countOf("note_comments", id);
    // There must be more likers than the six avatars checked below, or that check would not show a
    // limit.
    ASSERT_GE(likes.toInt(), 8);

    NoteDetailController *page = show<NoteDetailController>(route::NoteDetail{.id = id});
    // The record and the comments are both awaited, since the checks below read from each.
    ASSERT_TRUE(eventually([&] { return page->record() && !page->commentList()->isEmpty(); }));
    EXPECT_FALSE(page->table()->isHidden());
    EXPECT_EQ(page->record()->user_data.user_id,
              query("SELECT user_id FROM notes WHERE id = ?", {id})[0]["user_id"].text());
    EXPECT_EQ(page->likers()->countText(), likes + "人赞过");
    EXPECT_EQ(page->likers()->shownAvatars(), 6);
    EXPECT_EQ(QString::number(page->commentList()->size()), comments);
    EXPECT_EQ(page->bar()->commentButton()->badgeNum(), comments);
    EXPECT_FALSE(page->record()->create_time.isEmpty());
    ASSERT_TRUE(page->followButton());
    // The height of the built head must equal the static rule, so a change to the layout needs the
    // same change in headHeight.
    EXPECT_EQ(page->table()->tableHeaderView()->height(), NoteDetailController::headHeight(*page->record()));
}

// The page with its menu at hand, as its bar button opens it.
struct MenuPage : NoteDetailController {
    using NoteDetailController::NoteDetailController;
    using NoteDetailController::rightItemAction;
};

// The head is made of the views that every note list shows: the author with time and read count, the
// picture grid with its viewer, the forward card; the menu is the note's share sheet.
TEST_F(NotePage, TheHeadUsesTheSharedNoteViewsAndTheMenuKeepsTheNote)
{
    // Picks a note with at least one picture and a forwarded note, since the grid and the card are
    // both checked below.
    const Value note = query(R"(SELECT n.id, n.read_count, n.share_data,
                                       (SELECT count(*) FROM note_pictures p WHERE p.note_id = n.id) AS pictures
                                FROM notes n WHERE n.is_pub = '0' AND n.user_id != ? AND n.share_type = 'note'
                                AND EXISTS (SELECT 1 FROM note_pictures p WHERE p.note_id = n.id) LIMIT 1)",
                             {me})[0];
    ASSERT_FALSE(note["id"].text().isEmpty());
    auto *page = show<MenuPage>(route::NoteDetail{.id = note["id"].text()});
    ASSERT_TRUE(eventually([&] { return page->record() && page->content(); }));

    const auto *head = page->table()->tableHeaderView()->descendantOrSelf<UserHeadView>();
    ASSERT_TRUE(head);
    // The head must show the page's own record, not a copy of it.
    EXPECT_EQ(head->model(), page->record());
    EXPECT_FALSE(head->readCountLabel()->isHidden());
    // The count was read from the table before the page opened, so the page must show it without
    // adding its own visit.
    EXPECT_EQ(head->readCountLabel()->shownText(), note["read_count"].text() + "阅读");
    EXPECT_EQ(page->content()->grid()->imgArr().size(), note["pictures"].text().toInt());
    const auto *card = page->table()->tableHeaderView()->descendantOrSelf<BookInternalView>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->share_type(), "note");
    // share_data is stored as JSON text and has to be parsed before its id can be compared with
    // the card's.
    EXPECT_EQ(card->data()["id"].text(),
              Value::fromJson(note["share_data"].text().toUtf8()).value_or(Value())["id"].text());

    page->rightItemAction();
    ASSERT_TRUE(page->menu());
    ui::Button *keep = page->menu()->item(210, 1);
    ASSERT_TRUE(keep);
    advance(1);
    tapOn(keep);
    // The menu item and the page's favourite button stand for one state: tapping the item selects
    // the button, and one row is stored.
    ASSERT_TRUE(eventually([&] { return page->favouriteButton()->isSelected(); }));
    EXPECT_EQ(countOf("note_favourites", note["id"].text()), "1");
}

TEST_F(NotePage, APrivateNoteOfAnotherStaysEmpty)
{
    const QString id = othersNote("1");
    NoteDetailController *page = show<NoteDetailController>(route::NoteDetail{.id = id});
    // That nothing appears cannot be awaited. The test waits until the page's request has reached
    // the backend, then sends one of its own and takes its answer as the sign that the page has
    // had its answer too.
    ASSERT_TRUE(eventually([&] { return !backend().requests("bp/info").isEmpty(); }));
    // The page's own request is answered before this later one.
    EXPECT_EQ(call("bp/info", {{"id", id}, {"type", "note"}})["code"].text(), "0");
    advance(1);
    EXPECT_FALSE(page->record());
    EXPECT_TRUE(page->table()->isHidden());
    EXPECT_FALSE(page->bar());
}

// The sandbox keeps what the pages do in the rows that the feeds count, and refuses what is not the
// reader's to read or delete.
TEST_F(NotePage, TheSandboxKeepsLikesAndCommentsAndGuardsDeletion)
{
    const QString id = othersNote("0", 1);
    const int likes = countOf("note_diggs", id).toInt(), comments = countOf("note_comments", id).toInt();
    // Looks the note up in the feed of its book and returns one field of it. A note missing from
    // the feed gives "absent", which can never equal a count.
    const auto inFeed = [&](const char *key) {
        const QString book = query("SELECT book_id FROM notes WHERE id = ?", {id})[0]["book_id"].text();
        for (const Value &note : call("group/info", {{"book_id", book}})["data"].list())
            if (note["id"].text() == id)
                return note[key].text();
        return QString("absent");
    };

    EXPECT_EQ(call("digg/add", {{"id", id}, {"type", "note"}})["data"]["digg_count"].text(),
              QString::number(likes + 1));
    // A second like by the same reader changes nothing: with 3 likes at first, both calls answer
    // 4, and taking the like back answers 3.
    EXPECT_EQ(call("digg/add", {{"id", id}, {"type", "note"}})["data"]["digg_count"].text(),
              QString::number(likes + 1));
    EXPECT_EQ(inFeed("digg_count"), QString::number(likes + 1));
    EXPECT_EQ(inFeed("is_digg"), "1");
    EXPECT_EQ(call("digg/add", {{"id", id}, {"type", "note"}, {"act", "c"}})["data"]["digg_count"].text(),
              QString::number(likes));

    const QString added =
        call("comment/add", {{"id", id}, {"type", "note"}, {"content", "好[微笑]"}})["cid"].text();
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(call("bp/info", {{"id", id}, {"type", "note"}})["data"]["comment_count"].text(),
              QString::number(comments + 1));
    EXPECT_EQ(inFeed("comment_count"), QString::number(comments + 1));
    // The note was chosen with at least one comment and none by this reader, so there is a comment
    // of someone else to find.
    const QString theirs =
        query("SELECT id FROM note_comments WHERE note_id = ? AND user_id != ? LIMIT 1", {id, me})[0]["id"]
            .text();
    // In the request cid names the comment being answered; in the reply it is the id of the new
    // comment.
    const Value reply =
        call("comment/add", {{"id", id}, {"type", "note"}, {"content", "回"}, {"cid", theirs}});
    EXPECT_EQ(
        query("SELECT reply_id FROM note_comments WHERE id = ?", {reply["cid"].text()})[0]["reply_id"].text(),
        theirs);
    const Value listed = call("comment/list", {{"id", id}, {"type", "note"}})["data"];
    EXPECT_EQ(listed[0]["id"].text(), reply["cid"].text()); // the newest first, quoting what it answers
    EXPECT_EQ(listed[0]["comment_type"].text(), "1");
    EXPECT_FALSE(listed[0]["re_content"].text().isEmpty());

    const QString otherNote =
        query("SELECT note_id FROM note_comments WHERE note_id != ? LIMIT 1", {id})[0]["note_id"].text();
    EXPECT_EQ(
        call("comment/add", {{"id", otherNote}, {"type", "note"}, {"content", "回"}, {"cid", theirs}})["code"]
            .text(),
        "0"); // a reply to a comment of another note
    EXPECT_EQ(call("comment/del", {{"cid", theirs}, {"type", "note"}})["code"].text(),
              "0"); // another reader's
    EXPECT_EQ(call("comment/del", {{"cid", added}, {"type", "note"}})["code"].text(), "1");
    // Two comments were added and one deleted; the refused reply and the refused deletion left no
    // trace.
    EXPECT_EQ(countOf("note_comments", id), QString::number(comments + 1));

    const QString hidden = othersNote("1");
    EXPECT_EQ(call("note/del", {{"id", id}})["code"].text(), "0");
    EXPECT_EQ(call("bp/info", {{"id", hidden}, {"type", "note"}})["code"].text(), "0");
    EXPECT_EQ(call("comment/list", {{"id", hidden}, {"type", "note"}})["code"].text(), "0");
    EXPECT_EQ(call("digg/add", {{"id", hidden}, {"type", "note"}})["code"].text(), "0");
    EXPECT_EQ(call("comment/comDel", {{"id", "503"}})["code"].text(), "0");
    // The first call answers "1" and the note then reads as kept; the second, on a note already
    // kept, answers "0".
    EXPECT_EQ(call("note/fav", {{"id", id}})["code"].text(), "1");
    EXPECT_EQ(call("bp/info", {{"id", id}, {"type", "note"}})["data"]["is_fav"].text(), "1");
    EXPECT_EQ(call("note/fav", {{"id", id}})["code"].text(), "0");

    // One's own note goes with its comments.
    const QString mine = query("SELECT id FROM notes WHERE user_id = ? LIMIT 1", {me})[0]["id"].text();
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(call("note/del", {{"id", mine}})["code"].text(), "1");
    // Deleting the note must take its comments along, or rows would be left that belong to no
    // note.
    EXPECT_EQ(countOf("note_comments", mine), "0");
    EXPECT_EQ(call("bp/info", {{"id", mine}, {"type", "note"}})["code"].text(), "0");
}

// Reporting a comment, which the table keeps for a control still to come, names the comment and is kept.
TEST_F(NotePage, AReportedCommentIsKeptBySandbox)
{
    const QString id = othersNote("0", 1);
    auto reported = std::make_shared<CommentModel>();
    // Only the id is filled in, because it is what the stored report is looked up by.
    reported->commentId =
        query("SELECT id FROM note_comments WHERE note_id = ? LIMIT 1", {id})[0]["id"].text();
    auto *table = ui::keyWindow().add<CommentTableView>(ui::screenBounds(), QString("note"));
    table->complainAbout(reported);
    // The message is awaited before the query, so that the report has been stored by the time it
    // is counted.
    ASSERT_TRUE(eventually([] { return hudTexts().contains("投诉成功"); }));
    EXPECT_EQ(query("SELECT count(*) AS n FROM reports WHERE kind = 'comment' AND target_id = ?",
                    {reported->commentId})[0]["n"]
                  .text(),
              "1");
    table->removeFromSuperview();
}

// The note editor gets the pictures only once all have come, one for each of the record's in its order;
// the comment page edits through the same way.
TEST_F(NotePage, EditingWaitsForEveryPictureAndHandsThemOverInOrder)
{
    // At least two pictures are needed for their order to mean anything.
    const QString id =
        query("SELECT note_id FROM note_pictures GROUP BY note_id HAVING count(*) >= 2 LIMIT 1")[0]["note_id"]
            .text();
    ASSERT_FALSE(id.isEmpty());
    const Router &router = shared<Router>();
    // Set before the page is shown, so that no picture can arrive before the first attempt to
    // edit.
    backend().stall("/pictures/*");
    auto *page = show<NoteDetailController>(route::NoteDetail{.id = id});
    ASSERT_TRUE(eventually([&] { return page->record() && page->content(); }));
    page->editAction();
    // With the pictures held back, the edit must open nothing at all, not an editor with some of
    // them missing.
    EXPECT_EQ(router.lastOpened<route::WriteNote>(), nullptr);

    backend().release();
    const ShowImgView *grid = page->content()->grid();
    // The record says how many pictures to expect, and the second attempt waits until the grid has
    // loaded that many.
    ASSERT_TRUE(eventually([&] { return grid->loadedCount() == page->record()->img.size(); }));
    page->editAction();
    const route::WriteNote *opened = router.lastOpened<route::WriteNote>();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isEdit);
    EXPECT_EQ(opened->note, page->record());
    EXPECT_EQ(opened->images, grid->images());

    const QString commentId = query("SELECT id FROM pack_comments LIMIT 1")[0]["id"].text();
    // This replaces the note page, so page and grid are not used from here on.
    auto *detail = show<CommentDetailController>(route::CommentDetail{commentId});
    ASSERT_TRUE(eventually([&] { return detail->record() != nullptr; }));
    detail->editAction();
    // Read again, since the earlier result belongs to the note. Comparing the record below tells
    // the two openings apart.
    opened = router.lastOpened<route::WriteNote>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->note, detail->record());
}

TEST_F(NotePage, ACommentDetailShowsTheCommentAndItsReplies)
{
    // The seeded comment "501" has two replies, which the list and the badge must agree on.
    CommentDetailController *page = show<CommentDetailController>(route::CommentDetail{.id = "501"});
    ASSERT_TRUE(eventually([&] { return page->record() && page->commentList()->size() == 2; }));
    EXPECT_EQ(page->record()->forum_id, "501");
    EXPECT_EQ(page->bar()->commentButton()->badgeNum(), "2");
    // The replies are asked for by the id the page was opened with, sent as bpc_id.
    EXPECT_EQ(lastRequest("comment/comList").field("bpc_id"), "501");
    const auto *author = page->table()->tableHeaderView()->descendantOrSelf<UserHeadView>();
    ASSERT_TRUE(author);
    EXPECT_TRUE(author->readCountLabel()->isVisibleTo(author));
    EXPECT_EQ(author->readCountLabel()->text(), "1阅读"); // This opening is the first.
}

} // namespace
