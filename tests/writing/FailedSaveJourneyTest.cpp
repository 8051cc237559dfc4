/*
 * Fills three forms in the running app and sends each of them into three failures before letting
 * it succeed. The test is two tables and a double loop: a form says how to fill it, what must
 * remain on screen and how to count its saved text, and a failure says how to break the save and
 * which message must show. A form is filled once, so the same text has to last through three
 * failed taps and the final one. Each round undoes its failure at the end, because the next tap
 * relies on a working network and backend.
 */
#include "booklists/mine/CreateShuDanController.h"
#include "circle/note/NoteActions.h"
#include "foundation/records/QuestionModel.h"
#include "navigation/Router.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "support/AppTest.h"
#include "support/Views.h"
#include "writing/forward/NoteShareController.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace {

class FailedSaveJourneyTest : public AppTest
{
protected:
    // Searches all widgets of the application by dynamic type, skips hidden ones and gives null
    // when no such screen is visible.
    template <class Screen>
    static Screen *visible()
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *screen = dynamic_cast<Screen *>(widget); screen && screen->isVisible())
                return screen;
        return nullptr;
    }
};

// A new book list, a new forward and the edit of a forward, saved by a tap, say why a save failed and keep
// what was typed: the network's failure offline or on an HTTP error, the backend's own words on a refusal.
// Nothing is stored, and once the backend answers the same tap saves.
TEST_F(FailedSaveJourneyTest, ASaveThatFailsSaysSoKeepsTheTextAndTheSameTapSavesLater)
{
    const QString network = "您的网络不给力";
    run("login");
    const QString noteId = stored("SELECT id FROM notes WHERE user_id = 1 ORDER BY id LIMIT 1");
    ASSERT_FALSE(noteId.isEmpty());
    // Read before a form runs, because saving the edited forward changes this note's stored
    // content while the new forward still uses the text read here.
    const QString oldContent = stored("SELECT content FROM notes WHERE id = ?", {noteId});

    struct Form {
        const char *name;
        QString path;
        std::function<void()> fill;
        std::function<bool()> keepsText;
        QString send;
        QString savedSql; // Counts the saved text on the backend.
        QString done;     // What shows once it has saved.
    };
    const Form forms[] = {
        {"new book list", "booklist/create",
         [&] {
             run("open CreateShuDanController");
             run("tap #shudan_name");
             run("type 睡前读物");
             run("tap #shudan_desc");
             run("type 每晚一章");
         },
         [&] {
             auto *form = visible<CreateShuDanController>();
             return form && form->nameTF()->text() == "睡前读物" && form->descTV()->text() == "每晚一章";
         },
         "完成", "SELECT count(*) FROM book_lists WHERE name = '睡前读物' AND description = '每晚一章'",
         "创建成功"},
        {"edited forward", "note/save",
         [&] {
             auto note = std::make_shared<QuestionModel>();
             note->forum_id = noteId;
             note->content = oldContent;
             shared<Router>().open(route::NoteShare{.isEdit = true, .note = note, .shareType = "note"});
             run("wait 转发随笔");
             // The editor opens with the old text and the typing lands behind it, so the check
             // below expects the two joined.
             run("type 再读一遍");
         },
         [&] {
             auto *screen = visible<NoteShareController>();
             // The button must be enabled too, or the next tap on it could not send the kept text
             // again.
             return screen && screen->textView()->text() == oldContent + "再读一遍" &&
                    screen->isRightItemEnabled();
         },
         "发布", "SELECT count(*) FROM notes WHERE content LIKE '%再读一遍'", ""},
        {"new forward", "note/zf",
         [&] {
             QuestionModel note;
             note.forum_id = noteId;
             note.content = oldContent;
             shared<Router>().open(
                 route::NoteShare{.shareData = circle::forwardCard(note), .shareType = "note"});
             run("wait 转发随笔");
             run("type 转给你看看");
         },
         [&] {
             auto *screen = visible<NoteShareController>();
             return screen && screen->textView()->text() == "转给你看看" && screen->isRightItemEnabled();
         },
         "发布", "SELECT count(*) FROM notes WHERE content = '转给你看看' AND share_type = 'note'",
         "转发成功"},
    };
    struct Failure {
        const char *name;
        std::function<void(const QString &path)> fail;
        QString message;
    };
    const Failure failures[] = {
        {"offline", [&](const QString &) { run("phone network 0"); }, network},
        {"HTTP 500", [&](const QString &path) { backend().answer(path, QByteArray(), 500); }, network},
        {"refused",
         [&](const QString &path) { backend().answer(path, R"({"code":"0","msg":"服务器维护中"})"); },
         "服务器维护中"},
    };
    for (const Form &form : forms) {
        SCOPED_TRACE(form.name);
        form.fill();
        ASSERT_TRUE(form.keepsText());
        for (const Failure &failure : failures) {
            SCOPED_TRACE(failure.name);
            failure.fail(form.path);
            run("tap " + form.send);
            run("wait " + failure.message);
            EXPECT_TRUE(form.keepsText());
            // For the edited forward, 0 means that the stored note has not gained the typed
            // ending.
            EXPECT_EQ(stored(form.savedSql), "0");
            // Offline and HTTP 500 show the same message, so one left over from the first would
            // satisfy the second's wait before its own attempt had failed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !hudTexts().contains(failure.message); }, 5000));
            run("phone network 1");
            backend().restore();
        }
        run("tap " + form.send);
        // The edited forward names no closing message, so its save shows only in the database and
        // in the closed editor.
        if (!form.done.isEmpty())
            run("wait " + form.done);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stored(form.savedSql) == "1"; }, 5000));
        // For the book list this holds at once, as no forward editor was open.
        ASSERT_TRUE(QTest::qWaitFor([] { return visible<NoteShareController>() == nullptr; }, 5000))
            << "the forward's editor closes once saved";
    }
}

} // namespace
