/*
 * Tests the forward editor by itself in its two uses: a new forward, sent to note/zf, and the edit
 * of an existing one, sent to note/save. Text goes in through the editor's own calls, publishing
 * is a tap on the button, and the outcome is read from the last request, the newest stored note
 * and the fixture's event list. Notices to the lists and the opener's success callback end up in
 * that one list, so their order can be checked as well as their arrival.
 */
#include "circle/note/BookInternalView.h"
#include "circle/note/NoteActions.h"
#include "foundation/Notifications.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/QuestionModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "writing/WritingScreens.h"
#include "writing/forward/NoteShareController.h"

#include <QJsonDocument>

namespace {

using namespace writing_test;

class ForwardTest : public WritingScreenTest
{
protected:
    void SetUp() override
    {
        WritingScreenTest::SetUp();
        for (const char *name : {notice::RefreshNoteListNotification, notice::RefreshNoteDetailNotification})
            NotificationCenter::observe(name,
                                        {this, [this, name](const Notification &) { m_events << name; }});
    }

    // The forward editor for a note of the sandbox, as the note's forward button opens it.
    NoteShareController *forward(const QuestionModel &note)
    {
        // The success callback is wired only here. Tests that open the editor directly have to
        // wait for something else, such as a request or a notice.
        return open<NoteShareController>(
            route::NoteShare{.shareData = circle::forwardCard(note),
                             .shareType = "note",
                             .bookId = note.book_id,
                             .onSuccess = {this, [this] { m_events << "success"; }}});
    }

    // Builds a record in memory without storing it. The id has to name a note of the sandbox when
    // the server is to make the card from it.
    static QuestionModel note(const QString &id)
    {
        QuestionModel note;
        note.forum_id = id;
        note.content = "一篇随笔";
        note.book_id = "101";
        note.user_data.rawName = "沈知秋";
        return note;
    }

    // Uses the same first image as the tests insert, so the expected text matches what insertEmoji
    // adds.
    static QString token() { return EmojiManage::tokenFor(EmojiManage::imageNames().first()); }

    Value newestNote() { return query("SELECT * FROM notes ORDER BY id DESC LIMIT 1").list().value(0); }

    QStringList m_events;
};

// Button and counter follow separate limits: 141 characters disable the button while the counter
// calmly reads "141/500". Spaces count like other characters, so three of them are enough to
// publish.
TEST_F(ForwardTest, PublishIsEnabledForOneTo140CharactersWhateverTheCounterSays)
{
    NoteShareController *screen = forward(note("12"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "转发随笔");
    EXPECT_EQ(screen->countLabel()->text(), "0/500");
    EXPECT_FALSE(screen->isRightItemEnabled());
    EXPECT_EQ(screen->cardView()->titleLabel()->text(), "沈知秋");

    const std::tuple<QString, bool, QString> cases[] = {
        {"   ", true, "3/500"},
        {QString(140, u'读'), true, "140/500"},
        {QString(141, u'读'), false, "141/500"},
        {QString(), false, "0/500"},
    };
    for (const auto &[text, enabled, counter] : cases) {
        screen->textView()->setText(QString());
        // The empty case types one character and deletes it, so it too ends in an edit. Setting
        // the text from code may leave the counter alone, as the editing test below shows.
        screen->textView()->insertText(text.isEmpty() ? "x" : text);
        if (text.isEmpty())
            screen->textView()->deleteBackward();
        EXPECT_EQ(screen->isRightItemEnabled(), enabled) << text.size();
        EXPECT_EQ(screen->countLabel()->text(), counter);
    }

    // Three emoji count three and go out as three tokens.
    screen->textView()->setText(QString());
    for (int i = 0; i < 3; ++i)
        screen->insertEmoji(EmojiManage::imageNames().first());
    EXPECT_EQ(screen->countLabel()->text(), "3/500");
    EXPECT_EQ(screen->textView()->text(), token() + token() + token());
}

TEST_F(ForwardTest, AForwardBecomesANoteWithTheServersCardAndTellsTheListsBeforeTheOpener)
{
    NoteShareController *screen = forward(note("12"));
    // The leading spaces here and the line break at the end must be gone from the request, while
    // the emoji stays as its token.
    screen->textView()->insertText("  说得好");
    screen->insertEmoji(EmojiManage::imageNames().first());
    screen->textView()->insertText("\n");
    tapOn(buttonWith("发布"));
    ASSERT_TRUE(eventually([&] { return m_events.contains("success"); }));
    advance(1);

    const sandbox::Request sent = lastRequest("note/zf");
    EXPECT_EQ(sent.field("content"), "说得好" + token());
    EXPECT_EQ(sent.field("share_id"), "12");
    EXPECT_EQ(sent.field("share_type"), "note");
    EXPECT_EQ(sent.field("book_id"), "101");
    EXPECT_EQ(sent.field("is_comment"), "0");
    // Comparing the whole list checks the order and also rules out a repeated notice or one for
    // the note's detail page.
    EXPECT_EQ(m_events, (QStringList{notice::RefreshNoteListNotification, "success"}));
    EXPECT_FALSE(isShown<NoteShareController>());

    // The sandbox made the card from note 12 itself, by reader 1, and the forward is the signed reader's.
    const Value stored = newestNote();
    EXPECT_EQ(stored["user_id"].text(), "1");
    EXPECT_EQ(stored["share_type"].text(), "note");
    const QJsonObject card = QJsonDocument::fromJson(stored["share_data"].text().toUtf8()).object();
    EXPECT_EQ(card["id"].toString(), "12");
    EXPECT_EQ(card["tag"].toString(), "随笔");
    // The record passed to the editor says 沈知秋, so this name comes from the sandbox's note and not
    // from the card the editor was given.
    EXPECT_EQ(card["title"].toString(), "林小满");
}

TEST_F(ForwardTest, AForwardOfAForwardPassesOnTheFirstThingAndABookListGoesWithoutABook)
{
    QuestionModel forwarded = note("13");
    // Note 13 is itself a forward of note 6. The request must therefore carry share_id 6, so cards
    // do not nest when a forward is passed on.
    forwarded.share_data = Dict{{"id", "6"}, {"title", "陆远舟"}, {"tag", "随笔"}, {"description", "原文"}};
    forward(forwarded)->textView()->insertText("再转");
    tapOn(buttonWith("发布"));
    ASSERT_TRUE(eventually([&] { return m_events.contains("success"); }));
    EXPECT_EQ(lastRequest("note/zf").field("share_id"), "6");
    // Gives the first editor time to close before a second one with the same button opens.
    advance(1);

    auto *list = open<NoteShareController>(
        route::NoteShare{.shareData = Dict{{"tag", "书单"}, {"id", "7"}, {"title", "适合睡前读的十本书"}},
                         .shareType = "bookList"});
    list->textView()->insertText("推荐这个书单");
    tapOn(buttonWith("发布"));
    // This route has no success callback, so the wait counts requests: one from the forward above
    // and one from here.
    ASSERT_TRUE(eventually([&] { return backend().requests("note/zf").size() == 2; }));
    EXPECT_EQ(lastRequest("note/zf").field("book_id"), "0");
    // A recorded request does not yet mean a stored row, so the row is waited for before its card
    // is read.
    ASSERT_TRUE(eventually([&] { return newestNote()["share_type"].text() == "bookList"; }));
    const QJsonObject card = QJsonDocument::fromJson(newestNote()["share_data"].text().toUtf8()).object();
    // The card given to the route had no description. The sandbox adds this one when it stores the
    // forward.
    EXPECT_EQ(card["description"].toString(), "by 沈知秋");
    EXPECT_EQ(card["tag"].toString(), "书单");
}

TEST_F(ForwardTest, ARefusalKeepsTheTextAndLetsThePublisherTryAgain)
{
    // A refusal is a readable reply with code "0", unlike the broken replies with an HTTP error
    // used elsewhere.
    answerWith("note/zf", Dict{{"code", "0"}, {"msg", "转发太频繁了"}});
    NoteShareController *screen = forward(note("12"));
    screen->textView()->insertText("转发");
    tapOn(buttonWith("发布"));
    ASSERT_TRUE(eventually([&] { return screen->isRightItemEnabled(); }));
    EXPECT_TRUE(isShown<NoteShareController>());
    EXPECT_EQ(screen->textView()->text(), "转发");
    // Neither the list notice nor the success callback may come, or the lists would reload and the
    // opener would carry on as if the forward existed.
    EXPECT_TRUE(m_events.isEmpty());
    EXPECT_TRUE(hudTexts().contains("转发太频繁了"));
}

TEST_F(ForwardTest, EditingAForwardStartsFromItsTextAndSavesOnlyTheText)
{
    answerWith("note/save", Dict{{"code", "1"}});
    auto model = std::make_shared<QuestionModel>(note("31"));
    model->content = "旧的" + token();
    model->book_id = "104";
    auto *screen =
        open<NoteShareController>(route::NoteShare{.isEdit = true, .note = model, .shareType = "note"});
    EXPECT_EQ(screen->type(), 1u);
    // Two characters and one emoji make three, although the emoji is longer as a token in the
    // text.
    EXPECT_EQ(screen->textView()->length(), 3);
    // The counter starts at 0 despite the three characters already there and catches up with the
    // first edit: one more character makes it "4/500".
    EXPECT_EQ(screen->countLabel()->text(), "0/500");
    // Text that has not been touched cannot be published, even though its length is within the
    // limit.
    EXPECT_FALSE(screen->isRightItemEnabled());

    screen->textView()->insertText("新");
    EXPECT_EQ(screen->countLabel()->text(), "4/500");
    tapOn(buttonWith("发布"));
    // An edit tells the detail page, and this notice serves as the sign that the save was
    // accepted.
    ASSERT_TRUE(eventually([&] { return m_events.contains(notice::RefreshNoteDetailNotification); }));
    const sandbox::Request sent = lastRequest("note/save");
    EXPECT_EQ(sent.field("id"), "31");
    EXPECT_EQ(sent.field("content"), "旧的" + token() + "新");
    EXPECT_EQ(sent.field("book_id"), "104");
    // What a forward points to is not part of an edit, so the request must not carry it.
    EXPECT_FALSE(sent.fields.contains("share_id"));
    advance(1);
    EXPECT_FALSE(isShown<NoteShareController>());
}

} // namespace
