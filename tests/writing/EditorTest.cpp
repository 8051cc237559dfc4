/*
 * Drives the note editor, the photo picker and the camera picker through a live window and checks
 * the outcome at the sandbox backend, in the stored draft and on screen. The tests share one
 * fixture, which signs a reader in, puts a plain screen in the key window and counts refresh
 * notifications. An editor test typically opens the editor, fills it in, acts on it and then reads
 * back the request, the database rows or the draft. The order matters: the routes and window from
 * the setup must exist before an editor is presented, and opening also answers the book picker
 * that covers a new note.
 */
#include "circle/composer/FaceScrollView.h"
#include "foundation/Notifications.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/widgets/controls/CustomSwitch.h"
#include "foundation/widgets/pictures/CameraPicker.h"
#include "foundation/widgets/pictures/EditorWithPictures.h"
#include "foundation/widgets/pictures/PhotoPicker.h"
#include "foundation/widgets/pictures/PictureGridView.h"
#include "navigation/RootNavigationController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Camera.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"
#include "writing/draft/NoteDraft.h"
#include "writing/editor/EditorRoutes.h"
#include "writing/editor/WriteNoteController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace {

// A failed assertion here returns from this helper only. The calling test is marked as failed but
// carries on with its next line.
void choose(const QString &title)
{
    ui::Button *button = buttonTitled(title);
    ASSERT_TRUE(button) << title.toStdString();
    tapOn(button);
    QCoreApplication::processEvents();
}

// One flat colour makes a picture recognisable from a single pixel, even after it has been scaled
// or encoded again. RGB32 has no transparency, so every pixel is opaque.
QImage filled(QColor colour, QSize size = {60, 40})
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The editor presented over a plain screen, talking to a sandbox of its own as reader 1.
class EditorScreens : public SandboxTest
{
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so no test runs without a
    // signed-in reader.
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addEditorRoutes(shared<Router>());
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
        // The pointer has to be taken before the stack is moved into the window on the next line;
        // afterwards the local unique_ptr is empty.
        m_root = static_cast<BaseController *>(stack->rootViewController());
        ui::keyWindow().setRootViewController(std::move(stack));
        ui::keyWindow().makeVisible();
        NotificationCenter::observe(notice::RefreshNoteListNotification,
                                    {this, [this] { ++m_listRefreshes; }});
        NotificationCenter::observe(notice::RefreshNoteDetailNotification,
                                    {this, [this] { ++m_detailRefreshes; }});
        advance(1);
    }

    // Returns a guarded pointer that turns null once the editor is destroyed, which lets tests
    // check whether it has closed. The result is also null if the route presents something other
    // than the editor.
    QPointer<WriteNoteController> open(const route::WriteNote &route = {})
    {
        QPointer<WriteNoteController> editor = dynamic_cast<WriteNoteController *>(m_root->present(route));
        advance(1);
        // The book picker opens over a new note; it answers as a choice of "其它" would.
        if (const auto *books = shared<Router>().lastOpened<route::SelectBook>(); books && !route.note)
            books->onPick("0", "其它", "0");
        advance(1);
        return editor;
    }

    // Leaves the body in editing state with the text inserted. An empty title is allowed and is
    // how a test gets a note that cannot be saved.
    static void write(WriteNoteController *editor, const QString &title, const QString &body)
    {
        editor->titleField()->setText(title);
        editor->bodyEditor()->beginEditing();
        editor->bodyEditor()->insertText(body);
    }

    // Returns the file's path, which is also the id that the pickers and the editor use for an
    // album picture.
    static QString albumPicture(const QString &name, QColor colour)
    {
        const QString path = QDir(app()->profile().album).filePath(name);
        // The folder has to exist first, because saving an image does not create missing
        // directories.
        QDir().mkpath(app()->profile().album);
        filled(colour).save(path, "PNG");
        return path;
    }

    // Reads the addresses in position order, so index 0 is the note's first picture. The rows hold
    // the literal text {host} in place of the server's address.
    QStringList storedPictures(const QString &noteId)
    {
        QStringList pictures;
        for (const Value &row :
             query("SELECT large FROM note_pictures WHERE note_id = ? ORDER BY position", {noteId}).list())
            pictures << row["large"].text();
        return pictures;
    }

    // Not owned: the screen belongs to the navigation stack, which the key window holds.
    BaseController *m_root = nullptr;
    // GoogleTest builds a new fixture object for each test, so both counters start from zero every
    // time.
    int m_listRefreshes = 0;
    int m_detailRefreshes = 0;
};

// Follows one note from typing to the database. The same text and the same two pictures are
// checked in the draft, then in the request and finally in the rows.
TEST_F(EditorScreens, ANewNoteWithEmojiAndAlbumPicturesIsPublishedWholeAndItsDraftGoes)
{
    QPointer<WriteNoteController> editor = open();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->bookButton()->title(), "其它");
    // An untouched editor shows this hint. Once there is text, the counter shows the number of
    // characters left instead.
    EXPECT_EQ(editor->counterLabel()->text(), "最多500字");
    write(editor, "周末读书", "读完了");
    const QString token = EmojiManage::tokenFor(EmojiManage::imageNames().first());
    // The emoji goes in as a picture that carries its token. The counter takes it as one
    // character, while the draft and the request spell the token out within the text.
    editor->bodyEditor()->insertImage(QPixmap(10, 10), {16, 16}, token);
    editor->bodyEditor()->insertText("#每日共读#");
    // 500 less three characters, one emoji and six for the tag with both its # signs leaves 490.
    EXPECT_EQ(editor->counterLabel()->text(), QString::number(500 - 3 - 1 - 6)); // The emoji counts one.

    const QString first = albumPicture("first.png", Qt::red);
    const QString second = albumPicture("second.png", Qt::blue);
    editor->addAlbumPictures({{first, filled(Qt::red)}, {second, filled(Qt::blue)}});
    EXPECT_EQ(editor->body()->grid()->count(), 2);

    advance(10.5); // The autosave keeps the note and its pictures as the reader's draft.
    const std::optional<NoteDraft> draft = noteDraft::storedFor("1");
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->content, "读完了" + token + "#每日共读#");
    EXPECT_EQ(draft->bookTitle, "其它");
    EXPECT_EQ(draft->imgPath.size(), 2);

    editor->publish();
    const sandbox::Request sent = lastRequest("/m/note/save");
    EXPECT_EQ(sent.field("content"), "读完了" + token + "#每日共读#");
    EXPECT_EQ(sent.field("title"), "周末读书");
    // "0" stands for a public note; saving privately sends "1".
    EXPECT_EQ(sent.field("is_pub"), "0");
    EXPECT_EQ(sent.field("pb_id"), "0");
    // A new note has no id yet, and with no pictures already on the server there are no addresses
    // to send, so both fields are left out rather than sent empty.
    EXPECT_FALSE(sent.fields.contains("id"));
    EXPECT_FALSE(sent.fields.contains("img_url"));
    ASSERT_EQ(sent.files.size(), 2);
    EXPECT_EQ(sent.files[0].name, "img[]");

    ASSERT_TRUE(eventually([&] { return m_listRefreshes == 1; }));
    // Checked only after the list refresh, which shows that the reply has been handled.
    EXPECT_FALSE(noteDraft::stored());
    const auto *success = shared<Router>().lastOpened<route::PublishSuccess>();
    ASSERT_TRUE(success);
    EXPECT_TRUE(success->isFirstPub);
    EXPECT_FALSE(success->picture.isNull());
    const QString noteId = success->note->forum_id;
    EXPECT_EQ(query("SELECT user_id, title FROM notes WHERE id = ?", {noteId})[0]["title"].text(),
              "周末读书");
    EXPECT_EQ(storedPictures(noteId).size(), 2);
    EXPECT_EQ(query("SELECT user_id, is_pub FROM notes WHERE id = ?", {noteId})[0]["user_id"].text(), "1");
}

// Tries both missing parts in turn: first a body without a title, then a title without a body.
// Each gives its own message, and neither attempt reaches the backend.
TEST_F(EditorScreens, ARefusedSavePrivatelyKeepsTheEditorOpenWithItsMessage)
{
    QPointer<WriteNoteController> editor = open();
    write(editor, "", "正文");
    editor->cancel();
    advance(1);
    choose("保存私密");
    advance(0.3);
    EXPECT_TRUE(editor && editor->isVisible());
    EXPECT_TRUE(hudTexts().contains("请填写标题"));
    EXPECT_TRUE(backend().requests("/m/note/save").isEmpty());

    editor->titleField()->setText("标题");
    editor->bodyEditor()->setText(QString());
    editor->publish();
    EXPECT_TRUE(hudTexts().contains("请填写内容"));
    EXPECT_TRUE(backend().requests("/m/note/save").isEmpty());
}

// The reply comes after the editor has gone, and the app still removes the draft and refreshes the lists.
TEST_F(EditorScreens, SavePrivatelyClosesAtOnceAndTheLateReplyStillRemovesTheDraft)
{
    QPointer<WriteNoteController> editor = open();
    write(editor, "夜读", "安静的两个小时");
    // Holds the reply back, so the editor can be gone before the answer arrives. It must be set
    // before the save is chosen.
    backend().stall("/m/note/save");
    editor->cancel();
    advance(1);
    choose("保存私密");
    // The draft is written before the editor closes, so a refusal loses nothing.
    ASSERT_TRUE(noteDraft::storedFor("1"));
    EXPECT_EQ(noteDraft::storedFor("1")->isPub, "1");
    advance(1);
    // The guarded pointer becomes null when the editor is destroyed, so this waits for its real
    // end and not just for it to be hidden.
    EXPECT_TRUE(eventually([&] { return !editor; }));
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    backend().release();
    ASSERT_TRUE(eventually([&] { return m_listRefreshes == 1; }));
    EXPECT_FALSE(noteDraft::stored());
    EXPECT_EQ(lastRequest("/m/note/save").field("is_pub"), "1");
    EXPECT_EQ(query("SELECT count(*) AS n FROM notes WHERE title = '夜读' AND is_pub = '1'")[0]["n"].text(),
              "1");
}

// The waiting draft belongs to a different note. It is compared as a whole after the autosave,
// after publishing and after a cancelled pack note, so a change to any compared field would show.
TEST_F(EditorScreens, AnEditNeitherWritesNorRemovesAnotherNotesDraft)
{
    const NoteDraft waiting{.title = "没写完的", .content = "草稿", .author = "1"};
    noteDraft::save(waiting);
    const QString noteId =
        query("SELECT id FROM notes WHERE user_id = 1 AND share_type = '' LIMIT 1")[0]["id"].text();
    // The model is built by hand to match the rows inserted below: two pictures in the same order,
    // with full addresses here and {host} in the table.
    auto note = std::make_shared<QuestionModel>();
    note->forum_id = noteId;
    note->title = "原来的标题";
    note->content = "好[微笑脸]";
    note->book_id = "101";
    note->book_title = "活着";
    note->img = List{Value(Dict{{"large", backend().url("/pictures/scene/1.jpg?w=750&h=600")}}),
                     Value(Dict{{"large", backend().url("/pictures/scene/2.jpg?w=750&h=800")}})};
    // Clears the note's own pictures first, so that positions 0 and 1 hold exactly the two rows
    // inserted next.
    backend().execute("DELETE FROM note_pictures WHERE note_id = ?", {noteId});
    backend().execute(
        "INSERT INTO note_pictures VALUES (?, 0, 's1', '{host}/pictures/scene/1.jpg?w=750&h=600')", {noteId});
    backend().execute(
        "INSERT INTO note_pictures VALUES (?, 1, 's2', '{host}/pictures/scene/2.jpg?w=750&h=800')", {noteId});

    // The images pair up with the note's addresses by position: red stands for 1.jpg and green for
    // 2.jpg.
    QPointer<WriteNoteController> editor =
        open({.isEdit = true, .note = note, .images = {filled(Qt::red), filled(Qt::green)}});
    ASSERT_TRUE(editor);
    // One character and a five-character token make six, and 500 - 6 = 494. An emoji inserted as a
    // picture would have counted one.
    EXPECT_EQ(editor->counterLabel()->text(), "494"); // The preset text counts its token as five.
    EXPECT_EQ(editor->body()->grid()->count(), 2);
    // Takes away red and with it 1.jpg. Only 2.jpg is left to be sent as an address, and the
    // camera picture added next has none, so it goes up as a file.
    editor->removePicture(0);
    editor->addCameraPicture(filled(Qt::yellow));
    editor->bodyEditor()->insertText("，再读一遍");
    advance(25); // Two ticks of the autosave.
    EXPECT_EQ(noteDraft::stored(), waiting);

    editor->publish();
    const sandbox::Request sent = lastRequest("/m/note/save");
    EXPECT_EQ(sent.field("id"), noteId);
    EXPECT_EQ(sent.field("img_url"), backend().url("/pictures/scene/2.jpg?w=750&h=800"));
    EXPECT_EQ(sent.files.size(), 1);
    ASSERT_TRUE(eventually([&] { return m_detailRefreshes == 1; }));
    // Saving an edit announces a change to the note's detail, not to the list as a new note does.
    EXPECT_EQ(m_listRefreshes, 0);
    EXPECT_EQ(noteDraft::stored(), waiting);
    const QStringList pictures = storedPictures(noteId);
    ASSERT_EQ(pictures.size(), 2);
    // The kept picture moves up to position 0 and the uploaded one follows it.
    EXPECT_EQ(pictures[0], "{host}/pictures/scene/2.jpg?w=750&h=800");
    EXPECT_TRUE(pictures[1].startsWith("{host}/uploads/"));

    // A pack's note beside the waiting draft leaves it alone too, even when cancelled untouched.
    auto packNote = std::make_shared<QuestionModel>();
    packNote->book_id = "103";
    packNote->book_title = "小王子";
    // Because this route carries a note, the open helper does not answer a book picker, and the
    // note keeps its own book.
    editor = open({.note = packNote, .pbId = "203", .isFromPack = true});
    advance(11);
    editor->cancel();
    EXPECT_EQ(noteDraft::stored(), waiting);
}

// The refusal comes from the backend here, not from the editor's own checks, so the request does
// go out and the message arrives with the reply.
TEST_F(EditorScreens, OnlyTheAuthorEditsANoteAndARefusalKeepsTheEditorOpen)
{
    const Value others =
        query("SELECT id, content FROM notes WHERE user_id != 1 AND is_pub = '0' LIMIT 1")[0];
    auto note = std::make_shared<QuestionModel>();
    note->forum_id = others["id"].text();
    note->content = "改成我的";
    QPointer<WriteNoteController> editor = open({.isEdit = true, .note = note});
    // The model has no title, and without one the editor would stop the save before sending
    // anything.
    editor->titleField()->setText("标题");
    editor->publish();
    lastRequest("/m/note/save");
    ASSERT_TRUE(eventually([&] { return hudTexts().contains("只能编辑自己的随笔"); }));
    EXPECT_TRUE(editor);
    EXPECT_EQ(m_detailRefreshes, 0);
    EXPECT_EQ(query("SELECT content FROM notes WHERE id = ?", {note->forum_id})[0]["content"].text(),
              others["content"].text());
}

// The draft lists three files and only the middle one is usable. The editor must end up with that
// one picture, still tied to its own file, and upload it alone.
TEST_F(EditorScreens, ARestoredDraftKeepsPicturesAndFilesOneToOneAndUploadsThem)
{
    QImage red = filled(Qt::red);
    const QString kept = noteDraft::writePicture(red);
    const QString broken = QDir(noteDraft::folder()).filePath("0101000000000");
    // Opening for writing creates an empty file: it exists in the draft folder but holds no image.
    QFile(broken).open(QIODevice::WriteOnly);
    // A readable picture, but it lies outside the draft folder, and the restored draft does not
    // take it.
    const QString foreign = scratchPath("foreign.png");
    filled(Qt::blue).save(foreign, "PNG");
    noteDraft::save({.title = "草稿标题",
                     .content = "还没写完[微笑脸]",
                     .bookId = "101",
                     .bookTitle = "活着",
                     .isPub = "1",
                     .imgPath = {broken, kept, foreign},
                     .author = "1"});

    QPointer<WriteNoteController> editor = open();
    EXPECT_TRUE(hudTexts().contains("正在加载草稿..."));
    advance(1);
    EXPECT_EQ(editor->titleField()->text(), "草稿标题");
    EXPECT_EQ(editor->bodyEditor()->text(), "还没写完[微笑脸]");
    EXPECT_EQ(editor->bookId(), "0"); // The book picker that covered the editor chose "其它" after it.
    EXPECT_TRUE(editor->isPrivate());
    // The switch is on for public, so a private draft has to turn it off.
    EXPECT_FALSE(editor->visibilitySwitch()->isOn());
    ASSERT_EQ(editor->pictures().size(), 1);
    EXPECT_EQ(editor->pictures()[0].file, kept);

    advance(10);
    // The next autosave writes the list back with only the surviving file, so the two dropped
    // paths are gone from the draft as well.
    EXPECT_EQ(noteDraft::stored()->imgPath, QStringList{kept});
    editor->publish();
    const sandbox::Request sent = lastRequest("/m/note/save");
    ASSERT_EQ(sent.files.size(), 1);
    // The drawn red was 255. The uploaded bytes decode to 254, so the picture is not carried over
    // exactly, and this check depends on how it is encoded.
    EXPECT_EQ(QImage::fromData(sent.files[0].bytes).pixelColor(5, 5).red(), 254);
}

// A draft without a body comes back as a note that is not ready to publish: the body decides, as it does
// after every change.
TEST_F(EditorScreens, ARestoredDraftWithoutABodyLeavesPublishingOff)
{
    noteDraft::save({.title = "只有标题", .bookId = "0", .bookTitle = "其它", .isPub = "0", .author = "1"});
    QPointer<WriteNoteController> editor = open();
    advance(1);
    ASSERT_EQ(editor->titleField()->text(), "只有标题");
    EXPECT_EQ(editor->publishButton()->touches(), ui::View::Touches::Ignores);
    // The title's four characters do not count, so the full 500 remain. Restoring a draft shows
    // the number even with an empty body, not the hint of an untouched editor.
    EXPECT_EQ(editor->counterLabel()->text(), "500");
}

// The emoji panel takes the keyboard's place: the body gives its focus up, and a tap back into the text
// puts the panel away again.
TEST_F(EditorScreens, TheEmojiPanelStandsInForTheKeyboardUntilTheBodyIsTappedAgain)
{
    // Keyboard focus is only given inside an active window, so the editing checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui::keyWindow()));
    QPointer<WriteNoteController> editor = open();
    // The book picker stands in as a plain screen over the editor here; it has made its choice.
    if (auto *picker = viewOf<QWidget>(&ui::keyWindow(), "placeholder"))
        picker->hide();
    write(editor, "标题", "正文");
    advance(1);
    ASSERT_TRUE(editor->bodyEditor()->isEditing());
    auto *panel = viewOf<FaceScrollView>(editor);
    ASSERT_TRUE(panel);
    // At rest the panel's top edge sits on the editor's bottom edge, which puts it just out of
    // sight.
    ASSERT_EQ(panel->top(), editor->height());
    tapOn(viewOf<ui::Button>(editor, "book_emoji"));
    advance(1);
    EXPECT_FALSE(editor->bodyEditor()->isEditing());
    // The panel has risen by 258: in an editor 800 high its top would move from 800 to 542.
    EXPECT_EQ(panel->top(), editor->height() - 258);

    // Stands in for the tap into the text: what brings the panel down is the body starting to edit
    // again.
    editor->bodyEditor()->beginEditing();
    advance(1);
    EXPECT_EQ(panel->top(), editor->height());
}

// Every shown picture is one entry: a camera picture is uploaded whatever the album does with its copy,
// and removing by position takes the picture shown there.
TEST_F(EditorScreens, CameraAndAlbumPicturesStayInStepWithWhatShows)
{
    QPointer<WriteNoteController> editor = open();
    write(editor, "三张图", "图");
    const QString albumRed = albumPicture("red.png", Qt::red);
    editor->addAlbumPictures({{albumRed, filled(Qt::red)}});
    editor->addCameraPicture(filled(Qt::green));
    // The album id arrives some time after the picture is added. The wait must come before the
    // blue picture is added, since it looks at the last entry.
    ASSERT_TRUE(eventually([&] { return !editor->pictures().last().albumId.isEmpty(); }));
    editor->addCameraPicture(filled(Qt::blue)); // Removed before the album has kept it.
    // The entries are red, green and blue at 0, 1 and 2. Taking the higher position first leaves
    // red at 0; the other way round, position 2 would no longer exist.
    editor->removePicture(2);
    editor->removePicture(0);
    ASSERT_EQ(editor->pictures().size(), 1);
    EXPECT_EQ(editor->pictures()[0].image.pixelColor(0, 0), QColor(Qt::green));
    // The album's choice replaces the album's pictures; the camera's, now in the album, comes preselected.
    editor->addAlbumPictures(
        {{albumRed, filled(Qt::red)}, {editor->pictures()[0].albumId, filled(Qt::green)}});
    ASSERT_EQ(editor->pictures().size(), 2);
    editor->publish();
    const sandbox::Request sent = lastRequest("/m/note/save");
    ASSERT_EQ(sent.files.size(), 2);
    // The uploads are encoded again, so colours are compared with a lower bound. The order still
    // tells the two apart: red first, then green.
    EXPECT_GT(QImage::fromData(sent.files[0].bytes).pixelColor(5, 5).red(), 200);
    EXPECT_GT(QImage::fromData(sent.files[1].bytes).pixelColor(5, 5).green(), 100);
}

// The limit is two and one picture is already chosen, so one more toggle fills it.
TEST_F(EditorScreens, ThePhotoPickerPreselectsKeepsItsMaximumAndHandsPicturesOverInOrder)
{
    const QString older = albumPicture("older.png", Qt::red);
    advance(2);
    const QString newer = albumPicture("newer.png", Qt::blue);
    QFile::setPermissions(older, QFile::ReadOwner | QFile::WriteOwner);
    QList<AlbumPicture> picked;
    PhotoPicker *picker =
        PhotoPicker::open({.maximum = 2, .chosen = {newer, "/gone.png"}},
                          {this, [&](const QList<AlbumPicture> &pictures) { picked = pictures; }});
    // The path that is not in the album is dropped, so only one of the two preselected entries
    // remains.
    ASSERT_TRUE(eventually([&] { return picker->chosen() == QStringList{newer}; }));
    picker->toggle(older);
    const QString third = albumPicture("third.png", Qt::green);
    picker->toggle(third); // Not listed when the picker opened.
    // The order is that of choosing, not of age: the preselected picture stays first and the
    // toggled one follows.
    EXPECT_EQ(picker->chosen(), QStringList({newer, older}));
    // The button's title carries the number chosen, so finding it by this text also checks the
    // count.
    choose("完成(2)");
    ASSERT_TRUE(eventually([&] { return picked.size() == 2; }));
    EXPECT_EQ(picked[0].albumId, newer);
    EXPECT_EQ(picked[0].image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(picked[1].albumId, older);
}

TEST_F(EditorScreens, TheCameraPickerTakesOneFrameOfItsPictureFile)
{
    const QString file = scratchPath("camera.png");
    filled(Qt::magenta, {80, 60}).save(file, "PNG");
    UserDefaults::set(camera::pictureSetting, file);
    QImage taken;
    bool cancelled = false;
    CameraPicker *picker = CameraPicker::open({this, [&](const QImage &picture) { taken = picture; }},
                                              {this, [&] { cancelled = true; }});
    ASSERT_TRUE(picker);
    // Waits for the first frame in up to 20 steps of 0.2, four in all, and stops as soon as there
    // is one. The shutter is pressed only after that.
    for (int i = 0; i < 20 && !picker->hasFrame(); ++i)
        advance(0.2);
    ASSERT_TRUE(picker->hasFrame());
    tapOn(viewOf<ui::Button>(picker, "camera_shutter"));
    ASSERT_TRUE(eventually([&] { return !taken.isNull(); }));
    // The frame keeps the full 80 by 60 of the source file, and taking it does not also report a
    // cancel.
    EXPECT_EQ(taken.size(), QSize(80, 60));
    EXPECT_FALSE(cancelled);

    // A second picker is needed because the first has already delivered its picture; this one is
    // left without a shot.
    CameraPicker::open({this, [&](const QImage &picture) { taken = picture; }},
                       {this, [&] { cancelled = true; }});
    ui::keyWindow().goBack(); // Esc, as the reader's way back.
    EXPECT_TRUE(cancelled);
}

} // namespace
