#include "circle/feed/SessionController.h"
#include "circle/note/BookInternalView.h"
#include "circle/note/NoteListTableView.h"
#include "support/AppTest.h"
#include "writing/forward/NoteShareController.h"

#include <QApplication>
#include <QJsonDocument>
#include <QTest>

namespace {

class ForwardJourneyTest : public AppTest
{
protected:
    // The forward editor, which is presented over the tabs.
    static NoteShareController *editor()
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *screen = dynamic_cast<NoteShareController *>(widget); screen && screen->isVisible())
                return screen;
        return nullptr;
    }
};

// By taps in the real app: the forward button of a note in the circle, a text, "发布", and the forward
// heads the feed with its card.
TEST_F(ForwardJourneyTest, AForwardFromTheFeedShowsInTheFeedWithItsCard)
{
    run("login");
    run("tap #dock_session");
    for (const char *mark : {"#guide_writeNote", "#guide_group", "#book_detail_sousuo"})
        run(QString("tap ") + mark);
    SessionController *tab = shown<SessionController>();
    ASSERT_TRUE(tab);
    NoteListTableView *feed = tab->feed(0).table;
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->notes().size() == 10; }, 10'000));

    run("tap #session_share");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor() != nullptr; }, 5'000));
    const QString forwarded = editor()->cardView()->data()["id"].text();
    ASSERT_FALSE(forwarded.isEmpty());
    run("wait 转发随笔");
    run("type 这一篇值得再读一遍");
    run("tap 发布");
    run("wait 这一篇值得再读一遍");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor() == nullptr; }, 5'000));

    // The feed has reloaded with the forward at the head, under the pinned note, drawn with the card of
    // the note it forwards.
    const auto forward = [&] {
        for (const NotePointer &note : feed->notes().mid(0, 2))
            if (note->content == "这一篇值得再读一遍")
                return note;
        return NotePointer();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return forward() != nullptr; }, 10'000));
    const NotePointer first = forward();
    EXPECT_TRUE(first->isForward());
    EXPECT_EQ(first->share_data["id"].text(), forwarded);
    bool cardShown = false;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *card = dynamic_cast<BookInternalView *>(widget); card && card->isVisible() &&
                                                                   card->window() == &window() &&
                                                                   card->data()["id"].text() == forwarded)
            cardShown = true;
    EXPECT_TRUE(cardShown);
    EXPECT_EQ(stored("SELECT json_extract(share_data, '$.id') FROM notes ORDER BY id DESC LIMIT 1"),
              forwarded);
}

} // namespace
