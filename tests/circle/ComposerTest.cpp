/*
 * Drives the comment composer with mouse and key events and checks three results of a send: the
 * form that reached the sandbox backend, the notification posted to the app, and what the composer
 * shows afterwards. The fixture logs a reader in, then a test opens a composer of one type, which
 * decides the path and the fields of the request. Notices of added comments gather in one list
 * shared by the helpers and the tests, so a test that sends successfully several times has to
 * empty it in between. Sends that fail must leave the text, the button and that list as they were.
 */
#include "circle/composer/EmojiInputView.h"
#include "circle/composer/FaceScrollView.h"
#include "foundation/Notifications.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/CommentModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Views.h"

#include <QApplication>
#include <QTest>

namespace {

// The composer over the window, driven by real mouse and key events, sending to a sandbox of its own.
class ComposerTest : public SandboxTest
{
protected:
    // The login is stored before a composer opens because tests compare the author of a new
    // comment with SaveInfo::getLoginID(). A fatal assertion here keeps the test body from running
    // at all.
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        ui::keyWindow().makeVisible();
        // Both notices go to the same list, so a test can wait for its comment without knowing
        // which of the two its composer type posts.
        NotificationCenter::observe(notice::CommentAddNotification,
                                    {this, [this](const Notification &posted) { m_posted.append(posted); }});
        NotificationCenter::observe(notice::comCommentNotification,
                                    {this, [this](const Notification &posted) { m_posted.append(posted); }});
    }

    // Lets a second pass before returning, because tapAt() aims at where a view stands at that
    // moment. The composer starts with no model, so what it sends is a comment of its own, not a
    // reply.
    EmojiInputView *open(const QString &type, const QString &forumId = "1")
    {
        EmojiInputView *composer = EmojiInputView::make(&ui::keyWindow(), type);
        composer->setForum_id(forumId);
        composer->showInView(&ui::keyWindow());
        advance(1);
        return composer;
    }

    // Takes the point in the view's own coordinates and sends the press and release to the native
    // window. The view is not called directly, so the tap goes through normal hit-testing and a
    // view covered at that point does not get it.
    static void tapAt(const ui::View *view, QPointF point)
    {
        const QPoint at = view->mapTo(&ui::keyWindow(), point).toPoint();
        QTest::mousePress(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        advance(1);
    }

    static void tap(const ui::View *view) { tapAt(view, view->bounds().center()); }

    // Sends one key event per QChar to whatever has the focus, so the text view has to be editing
    // first. The text alone carries the character, as the key code is unknown; a character made of
    // two QChars would arrive as two events.
    static void type(const QString &text)
    {
        for (const QChar each : text)
            QTest::sendKeyEvent(QTest::Click, ui::keyWindow().windowHandle(), Qt::Key_unknown, QString(each),
                                Qt::NoModifier);
    }

    // Brings up the emoji keyboard and taps the first icon of its first page.
    static void tapFirstEmoji(EmojiInputView *composer)
    {
        // A face view whose top is at or below the composer's lower edge is out of sight. The
        // button is tapped only then, so a keyboard that is already up stays as it is.
        if (composer->faceView()->top() >= composer->height())
            tap(composer->emojiButton());
        // A fatal assertion leaves only this helper, and the calling test runs on.
        ASSERT_LT(composer->faceView()->top(), composer->height());
        const DrawFaceView *page = composer->faceView()->page(0);
        // Rebuilds the grid from the page's real width to find the icon. On a page 375 wide the
        // first icon spans 20.625 to 50.625 across and 15 to 45 down, so the tap is meant for
        // (35.625, 30).
        tapAt(page, FaceGrid{.pageWidth = page->width()}.iconFrame(0).center());
    }

    // Makes the comment that a composer answers when it is given to setModel(). The nickname is
    // the same each time, and the page test expects it after an @ in the placeholder.
    static std::shared_ptr<CommentModel> replied(const QString &id, const QString &author,
                                                 const QString &text)
    {
        auto comment = std::make_shared<CommentModel>();
        comment->commentId = id;
        comment->user_data.user_id = author;
        comment->user_data.rawName = "沈知秋";
        comment->content = text;
        return comment;
    }

    // Added-comment notices in the order they came, since the start of the test or the last
    // clear().
    QList<Notification> m_posted;
};

// Follows one comment from keystrokes to request to notification. The counter takes the emoji as
// one character, so two letters and an emoji give 3, while the text sent holds the emoji's whole
// token.
TEST_F(ComposerTest, AnEmojiTappedOnTheKeyboardIsOneInTheCounterAndATokenInTheComment)
{
    // The cid of this answer has to come back as the commentId of the announced comment, and
    // level_is_up has to raise one levelUp notice.
    answerWith("comment/add", Dict{{"code", "1"}, {"cid", "77"}, {"level_is_up", "1"}});
    int levelUps = 0;
    NotificationCenter::observe(notice::levelUp, {this, [&] { ++levelUps; }});
    EmojiInputView *composer = open(InputViewTypeNote, "12");
    // Keys typed before the text view has the focus would not reach it.
    ASSERT_TRUE(eventually([&] { return composer->textView()->isEditing(); }));
    type("好");
    tapFirstEmoji(composer);
    // Bringing up the emoji keyboard ended the editing, so the text has to be tapped again before
    // the next key.
    tap(composer->textView());
    type("书");
    EXPECT_EQ(composer->countLabel()->text(), "3/500");

    const QString token = EmojiManage::tokenFor(EmojiManage::imageNames().first());
    tap(composer->sendButton());
    const sandbox::Request sent = lastRequest("comment/add");
    EXPECT_EQ(sent.field("content"), "好" + token + "书");
    EXPECT_EQ(sent.field("id"), "12");
    EXPECT_EQ(sent.field("type"), "note");
    EXPECT_EQ(sent.field("is_zf"), "0");
    // No model was set, so nothing is being answered and the form must not name a comment.
    EXPECT_FALSE(sent.fields.contains("cid"));

    ASSERT_TRUE(eventually([&] { return !m_posted.isEmpty(); }));
    EXPECT_EQ(m_posted.first().userInfo["note_id"].text(), "12");
    // The answer holds no text and no author, so the composer has to fill both into the model that
    // it posts.
    const auto comment = m_posted.first().get<std::shared_ptr<CommentModel>>();
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->commentId, "77");
    EXPECT_EQ(comment->content, "好" + token + "书");
    EXPECT_EQ(comment->user_data.user_id, SaveInfo::getLoginID());
    EXPECT_EQ(comment->comment_type, "0");
    EXPECT_EQ(levelUps, 1);
    // Once sent, the composer closes, drops its text and gives the button back, ready to be shown
    // again.
    advance(1);
    EXPECT_FALSE(composer->isVisible());
    EXPECT_EQ(composer->textView()->text(), "");
    EXPECT_TRUE(composer->sendButton()->isEnabled());
}

TEST_F(ComposerTest, TheLimitCountsEmojiAsOneOnScreenAndAsFiveWhenSending)
{
    EmojiInputView *composer = open(InputViewTypeNote);
    ASSERT_EQ(composer->limit(), 500);
    // 498 letters and one emoji make 499 on the counter, still within the limit, so the button
    // stays enabled.
    composer->textView()->insertText(QString(498, 'a'));
    tapFirstEmoji(composer);
    EXPECT_EQ(composer->countLabel()->text(), "499/500");
    EXPECT_TRUE(composer->sendButton()->isEnabled());

    // For sending, the emoji counts as its token of five characters: 498 + 5 = 503, over 500. The
    // tap ends in a message, and no request goes out.
    tap(composer->sendButton());
    EXPECT_TRUE(hudTexts().contains("不能超过500个字"));
    EXPECT_TRUE(composer->sendButton()->isEnabled());
    EXPECT_TRUE(composer->isShown());
    EXPECT_TRUE(backend().requests("comment/add").isEmpty());

    // Two more letters bring the counter itself to 499 + 2 = 501, and now the button is disabled.
    composer->textView()->insertText("bb");
    EXPECT_EQ(composer->countLabel()->text(), "501/500");
    EXPECT_FALSE(composer->sendButton()->isEnabled());
}

TEST_F(ComposerTest, EachTypeSendsItsOwnForm)
{
    // One send and the form expected of it. Keys in fields must be there with those values and
    // keys in absent must not be there; a key in neither list is not checked.
    struct Case {
        QString type;
        std::shared_ptr<CommentModel> replyTo;
        bool sync;
        QString path;
        Dict fields;
        QStringList absent;
    };
    // The forum id 9 travels as id for a note or a pack, but as bpc_id for a comment, where id
    // names the comment answered. Without a reply, receive_user falls back to the composer's own
    // user id, 6. For a pack, is_note follows the sync button.
    const std::vector<Case> cases{
        {InputViewTypeNote,
         replied("31", "2", "原话"),
         false,
         "comment/add",
         {{"id", "9"}, {"type", "note"}, {"cid", "31"}, {"is_zf", "0"}},
         {"is_note"}},
        {InputViewTypeComment,
         replied("41", "3", "回复"),
         false,
         "comment/comadd",
         {{"bpc_id", "9"}, {"id", "41"}, {"receive_user", "3"}},
         {"cid"}},
        {InputViewTypeComment,
         nullptr,
         false,
         "comment/comadd",
         {{"bpc_id", "9"}, {"receive_user", "6"}},
         {"id"}},
        {InputViewTypePack,
         nullptr,
         true,
         "comment/add",
         {{"id", "9"}, {"type", "bp"}, {"is_note", "1"}, {"pb_id", "p5"}},
         {"cid"}},
        {InputViewTypePack, nullptr, false, "comment/add", {{"is_note", "0"}}, {}},
    };
    // This comment/add answer carries no cid, and a notification is expected all the same.
    answerWith("comment/add", Dict{{"code", "1"}});
    answerWith("comment/comadd", Dict{{"code", "1"}, {"id", "88"}});
    for (const Case &each : cases) {
        // The cases share one backend and one list. Without this, the wait for a notification
        // below would end at once on that of the case before.
        backend().forgetRequests();
        m_posted.clear();
        EmojiInputView *composer = EmojiInputView::make(&ui::keyWindow(), each.type);
        composer->setForum_id("9");
        composer->setUser_id("6");
        composer->setPb_id("p5");
        // A null model means a comment of its own.
        composer->setModel(each.replyTo);
        composer->showInView(&ui::keyWindow());
        advance(1);
        // Sync starts switched off, as the last case shows by sending is_note 0 without a tap.
        if (each.sync)
            tap(composer->syncButton());
        // The spaces at both ends must be gone from the content sent.
        type("  读到这里  ");
        tap(composer->sendButton());
        const sandbox::Request sent = lastRequest(each.path);
        EXPECT_EQ(sent.field("content"), "读到这里") << each.type.toStdString();
        for (const auto &[key, value] : each.fields.asKeyValueRange())
            EXPECT_EQ(sent.field(key), value.text()) << each.type.toStdString() << " " << key.toStdString();
        for (const QString &key : each.absent)
            EXPECT_FALSE(sent.fields.contains(key)) << each.type.toStdString() << " " << key.toStdString();

        ASSERT_TRUE(eventually([&] { return !m_posted.isEmpty(); }));
        const auto comment = m_posted.first().get<std::shared_ptr<CommentModel>>();
        ASSERT_TRUE(comment);
        EXPECT_EQ(comment->comment_type, each.replyTo ? "1" : "0");
        // The guard is needed because cases without a reply have no author to compare with.
        if (each.replyTo) {
            EXPECT_EQ(comment->reply_user_data.user_id, each.replyTo->user_data.user_id);
        }
        // Only a reply under a note quotes what it answers.
        EXPECT_EQ(comment->re_content.has_value(), each.type == InputViewTypeNote && each.replyTo);
        // A comment under a comment is announced by its bpc_id, where the first test finds a
        // note_id for a note.
        if (each.type == InputViewTypeComment) {
            EXPECT_EQ(m_posted.first().userInfo["bpc_id"].text(), "9");
        }
        composer->removeFromSuperview();
        advance(1);
    }
}

// Esc closes the composer, as a tap above it does, and leaves the screen under it where it is.
TEST_F(ComposerTest, EscClosesTheComposerAndKeepsItsText)
{
    EmojiInputView *composer = open(InputViewTypePack);
    type("读到这里");
    QTest::keyClick(ui::keyWindow().windowHandle(), Qt::Key_Escape);
    advance(1);
    EXPECT_FALSE(composer->isShown());
    // A successful send empties the text, but closing keeps the draft.
    EXPECT_EQ(composer->textView()->text(), "读到这里");
    EXPECT_TRUE(backend().requests("comment/add").isEmpty());
}

// However a send fails, the composer stays open with its text and a send button that works, and says
// why: a refusal in the backend's words, anything else as the network's failure.
TEST_F(ComposerTest, AFailedSendKeepsTheComposerOpenAndSaysSo)
{
    // Refused is an answer with code 0 and a msg, Offline has no network at all, and ServerError
    // is an answer with status 500.
    enum class Failure { Refused, Offline, ServerError };
    struct Case {
        QString kind;
        Failure failure;
        QString message;
    };
    const QString network = "您的网络不给力";
    const std::vector<Case> cases{
        {InputViewTypeNote, Failure::Refused, "发送失败"},
        {InputViewTypeHomework, Failure::Refused, "发送失败"},
        {InputViewTypeNote, Failure::Offline, network},
        {InputViewTypeNote, Failure::ServerError, network},
        {InputViewTypeComment, Failure::ServerError, network},
        {InputViewTypePack, Failure::Offline, network},
        {InputViewTypeHomework, Failure::ServerError, network},
    };
    for (const Case &each : cases) {
        // Notes and packs share a path, comments have their own, and what is left, homework, goes
        // to task/subtask.
        const QString path = each.kind == InputViewTypeNote || each.kind == InputViewTypePack ? "comment/add"
                             : each.kind == InputViewTypeComment ? "comment/comadd"
                                                                 : "task/subtask";
        const std::string name = path.toStdString() + " " + std::to_string(int(each.failure));
        // Takes back the answer set for the case before, so that a refusal of comment/add does not
        // also answer the next note.
        backend().restore();
        backend().forgetRequests();
        if (each.failure == Failure::Refused)
            answerWith(path, Dict{{"code", "0"}, {"msg", "发送失败"}});
        else if (each.failure == Failure::ServerError)
            backend().answer(path, "{}", 500);
        EmojiInputView *composer = open(each.kind);
        type("再试一次");
        Reachability::simulate(each.failure == Failure::Offline ? NetworkStatus::None : NetworkStatus::WiFi);
        tap(composer->sendButton());
        // An offline send is not expected to reach the backend, so there is no request to look
        // for.
        if (each.failure != Failure::Offline)
            lastRequest(path);
        ASSERT_TRUE(eventually([&] { return hudTexts().contains(each.message); })) << name;
        advance(1);
        EXPECT_TRUE(composer->isShown()) << name;
        EXPECT_TRUE(composer->sendButton()->isEnabled()) << name;
        EXPECT_EQ(composer->textView()->text(), "再试一次") << name;
        // The list is not emptied between cases, so a comment announced by mistake fails the later
        // cases too.
        EXPECT_TRUE(m_posted.isEmpty()) << name;
        // Reachability is set through a static call and not on this composer, so the network is
        // put back before the next case opens.
        Reachability::simulate(NetworkStatus::WiFi);
        composer->removeFromSuperview();
        advance(2);
    }
}

// No answer is prepared here: the sandbox handles the request itself, and the stored row is read
// back with SQL.
TEST_F(ComposerTest, AClassTaskAnswerIsStoredAndAnnounced)
{
    // Stays null until the notification comes, which is what the wait below looks at.
    Value announced;
    NotificationCenter::observe(notice::textHomeworkSuc,
                                {this, [&](const Notification &posted) { announced = posted.userInfo; }});
    std::vector<bool> voice;
    EmojiInputView *composer = EmojiInputView::make(&ui::keyWindow(), InputViewTypeHomework);
    // The class and the latest task of the sandbox, of which the reader is a member.
    composer->setTask_id("31");
    composer->setGroup_id("102");
    composer->setPlan_id("p1");
    composer->setClickVoiceBlock({this, [&](bool outside) { voice.push_back(outside); }});
    composer->showInView(&ui::keyWindow());
    advance(1);
    EXPECT_FALSE(composer->emojiButton()->left() < 70);
    type("学而时习之");
    tap(composer->sendButton());
    ASSERT_TRUE(eventually([&] { return !announced.isNull(); }));
    EXPECT_EQ(announced["res_content"].text(), "学而时习之");
    EXPECT_EQ(announced["task_id"].text(), "31");
    // The row is found by its text alone, so the sandbox must not already hold an answer with the
    // same words.
    const Value stored = query(
        "SELECT task_id, group_id, plan_id, user_id, content FROM task_answers WHERE content = '学而时习之'");
    ASSERT_EQ(stored.list().size(), 1);
    EXPECT_EQ(stored[0]["group_id"].text(), "102");
    EXPECT_EQ(stored[0]["user_id"].text(), SaveInfo::getLoginID());
    advance(2);
    EXPECT_FALSE(composer->isShown());

    // The same composer has to be usable again after a send.
    composer->showInView(&ui::keyWindow());
    advance(1);
    EXPECT_TRUE(composer->sendButton()->isEnabled());
    tapAt(composer, {100, 40}); // above the box
    // Exactly one call in the whole test: sending did not call the block, and the tap outside the
    // box passed true.
    EXPECT_EQ(voice, std::vector<bool>{true});
    EXPECT_FALSE(composer->isShown());
}

// This type makes no comment request; it hands the finished text to the block that was set.
TEST_F(ComposerTest, TheLiveRoomTakesTheTextItself)
{
    EmojiInputView *composer = open(InputViewTypeLive);
    type("你好");
    tap(composer->sendButton());
    EXPECT_FALSE(composer->sendButton()->isEnabled()); // nobody takes it yet

    QStringList taken;
    composer->setInputFinishBlock({this, [&](const QString &text) { taken << text; }});
    // Showing the composer again enables the button that the first tap left disabled. The text
    // typed before is still there, so the block gets it with the emoji's token behind it.
    composer->showInView(&ui::keyWindow());
    tapFirstEmoji(composer);
    tap(composer->sendButton());
    EXPECT_EQ(taken, QStringList{"你好" + EmojiManage::tokenFor(EmojiManage::imageNames().first())});
    EXPECT_TRUE(composer->sendButton()->isEnabled());
    EXPECT_FALSE(composer->isShown());
    EXPECT_TRUE(backend().requests("comment/add").isEmpty());
}

TEST_F(ComposerTest, TheEmojiButtonTradesKeyboardsAndATapInTheTextTakesTheSystemOneBack)
{
    EmojiInputView *composer = open(InputViewTypeNote);
    // A hidden face view is parked right below the composer, so its top equals the composer's
    // height.
    const double hiddenTop = composer->height();
    EXPECT_EQ(composer->faceView()->top(), hiddenTop);
    EXPECT_EQ(composer->box()->bottom(), composer->height()); // over a desktop keyboard of no height

    tap(composer->emojiButton());
    EXPECT_TRUE(composer->isShown());
    EXPECT_FALSE(composer->textView()->isEditing());
    // The emoji keyboard is 258 high, and the box moves up to stand on its top edge.
    EXPECT_EQ(composer->faceView()->top(), hiddenTop - 258);
    EXPECT_EQ(composer->box()->bottom(), composer->faceView()->top());

    tap(composer->textView());
    EXPECT_TRUE(composer->textView()->isEditing());
    EXPECT_EQ(composer->faceView()->top(), hiddenTop);
    // Tapping the text put the keyboard away but left the button marked, so it takes a second tap
    // to bring the emoji back.
    tap(composer->emojiButton()); // only turns the emoji mark off
    EXPECT_TRUE(composer->textView()->isEditing());
    EXPECT_EQ(composer->faceView()->top(), hiddenTop);
    tap(composer->emojiButton());
    EXPECT_EQ(composer->faceView()->top(), hiddenTop - 258);

    // The box grows with its text, up to twice its height.
    tap(composer->textView());
    // Twelve lines are more than fit, so the text stops at 160 and the box at 231.5. The bottom
    // edge stays put, so the box grows upwards.
    composer->textView()->insertText(QString("一行字\n").repeated(12));
    EXPECT_EQ(composer->textView()->height(), 160);
    EXPECT_EQ(composer->box()->height(), 160 + 71.5);
    EXPECT_EQ(composer->box()->bottom(), composer->height());
}

// A page's composer keeps an unsent text while the page lasts, is its own, and goes with it.
TEST_F(ComposerTest, APagesComposerIsItsOwnAndGoesWithIt)
{
    // Held by a pointer so that the page can be destroyed in the middle of the test.
    auto page = std::make_unique<ui::View>();
    const ui::View other;
    EmojiInputView *composer = EmojiInputView::forForum(InputViewTypeNote, "7", page.get());
    ASSERT_TRUE(composer);
    composer->setModel(replied("3", "2", "好"));
    composer->showInView(&ui::keyWindow());
    advance(1);
    EXPECT_EQ(composer->textView()->placeholder(), "@沈知秋");
    type("还没写完");
    composer->hidden();
    advance(1);
    // The page is part of what identifies a composer: the same type and id give the same one for
    // this page, but a different one for another page.
    EXPECT_EQ(EmojiInputView::forForum(InputViewTypeNote, "7", page.get()), composer);
    EXPECT_NE(EmojiInputView::forForum(InputViewTypeNote, "7", &other), composer);
    EXPECT_EQ(composer->textView()->text(), "还没写完");

    // Shown again for a comment of its own, it names nobody.
    composer->setModel(nullptr);
    composer->showInView(&ui::keyWindow());
    EXPECT_EQ(composer->textView()->placeholder(), "");

    // A QPointer turns null when its object is destroyed, whereas the plain pointer would be left
    // dangling. The wait allows for a composer that is deleted a little after its page.
    const QPointer<EmojiInputView> kept(composer);
    page.reset();
    EXPECT_TRUE(eventually([&] { return kept.isNull(); }));
}

} // namespace
