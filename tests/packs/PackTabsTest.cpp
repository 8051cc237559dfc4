#include "circle/DetailRoutes.h"
#include "circle/comments/BookMindCell.h"
#include "circle/composer/EmojiInputView.h"
#include "circle/detail/CommentDetailController.h"
#include "circle/detail/NoteDetailController.h"
#include "circle/detail/OperationBar.h"
#include "circle/note/TRCellBottomView.h"
#include "circle/note/TavroCell.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/controls/BadgeButton.h"
#include "foundation/widgets/lists/ListAccessory.h"
#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "packs/page/BookPackCell.h"
#include "packs/page/BookPackController.h"
#include "packs/tabs/PackComTableView.h"
#include "packs/tabs/PackNoteTableView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QApplication>

namespace {

template <class T = ui::View>
T *showing(const QString &text)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = dynamic_cast<T *>(widget); view && view->isVisible() && view->shownText() == text)
            return view;
    return nullptr;
}

bool hudSays(const QString &text)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *hud = dynamic_cast<ui::Hud *>(widget); hud && hud->isVisible())
            for (const ui::View *view : viewsOf<ui::View>(hud))
                if (view->shownText() == text)
                    return true;
    return false;
}

QStringList idsOf(const CommentList &comments)
{
    QStringList ids;
    for (const auto &each : comments)
        ids << each->commentId;
    return ids;
}

class PackTabs : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addCircleDetailRoutes(shared<Router>());
        ui::keyWindow().makeVisible();
    }

    // Opens the pack's page and, by a tap on its title, one of its tabs, with the tabs at the top.
    BookPackController *open(const QString &id, const QString &tab, bool tryRead = false)
    {
        auto page = std::make_unique<BookPackController>(route::BookPack{.id = id, .isTryRead = tryRead});
        BookPackController *shown = page.get();
        auto navigation = std::make_unique<RootNavigationController>(std::move(page));
        m_navigation = navigation.get();
        ui::keyWindow().setRootViewController(std::move(navigation));
        advance(1);
        EXPECT_TRUE(eventually([&] { return shown->bagModel().has_value(); }));
        shown->table()->scrollToTabs(false);
        advance(1);
        tapOn(showing<ui::Button>(tab));
        advance(1);
        return shown;
    }

    QString poemsPack()
    {
        return query("SELECT id FROM packs WHERE plan_id = '13' AND time_type = '1' AND date(pub_time) = "
                     "date('now', 'localtime')")[0]["id"]
            .text();
    }

    ui::ViewController *top() const { return m_navigation->topViewController(); }

    // Brings a row into view and gives its cell.
    template <class Cell>
    static Cell *cellOf(ui::TableView *table, ui::IndexPath at)
    {
        table->scrollToRow(at, Qt::AlignTop);
        advance(1);
        return dynamic_cast<Cell *>(table->cellAt(at));
    }

    // Scrolls the list to its end and taps its load-more footer.
    static void tapLoadMore(ui::TableView *table)
    {
        table->setContentOffset(table->maxContentOffset());
        advance(1);
        tapOn(ListAccessory::of<LoadMoreFooter>(table));
    }

    // A tap at a point of the view, whatever lies there.
    static void tapAt(const ui::View *view, QPointF point)
    {
        const QPoint at = view->mapTo(&ui::keyWindow(), point).toPoint();
        QTest::mousePress(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        advance(1);
    }

    Value call(const QString &path, const Dict &parameters)
    {
        const Owner request;
        std::optional<Value> reply;
        NetWorkTools::postRequestCode(path, parameters,
                                      {&request, [&](const Value &value) { reply = value; }});
        EXPECT_TRUE(eventually([&] { return reply.has_value(); }));
        return reply.value_or(Value());
    }

    int requestsFor(const QString &type)
    {
        int count = 0;
        for (const auto &request : backend().requests("pack/comment"))
            count += request.field("type") == type;
        return count;
    }

    // Every request the app has sent has had its reply, and nothing it showed while waiting is left.
    static bool answered() { return shared<HttpClient>().isIdle(); }

    ui::NavigationController *m_navigation = nullptr;
};

TEST_F(PackTabs, TheDiscussionShowsHotAndNewestCommentsAndPagesOnWithoutSkipping)
{
    BookPackController *page = open(poemsPack(), "讨论");
    BookPackCell *cell = page->pagerCell();
    PackComTableView *tab = cell->commentsTab();
    ASSERT_TRUE(eventually([&] { return cell->newestComments() && cell->hotComments()->size() == 10; }));
    EXPECT_EQ(cell->newestComments()->size(), 10);
    EXPECT_TRUE(cell->emptyView(1)->isHidden());
    // The most liked first above, the newest first below.
    EXPECT_GE(cell->hotComments()->at(0)->digg_count.toInt(), cell->hotComments()->at(5)->digg_count.toInt());
    EXPECT_EQ(cell->newestComments()->at(0)->content, "明天的春晓也很期待！");
    EXPECT_EQ(tab->rectForRow({0, 6}).height(), 0); // six hot ones show

    // The first tap shows every hot comment there is; a failed page is asked for again, not skipped.
    tab->scrollToRow({0, 5}, Qt::AlignTop);
    advance(1);
    tapOn(showing<ui::Button>("查看更多热门评论"));
    advance(1);
    EXPECT_GT(tab->rectForRow({0, 9}).height(), 0);
    EXPECT_EQ(requestsFor("hot"), 1);
    backend().answer("pack/comment", QByteArray("{}"), 500);
    tab->scrollToRow({0, 9}, Qt::AlignTop);
    advance(1);
    tapOn(showing<ui::Button>("查看更多热门评论"));
    ASSERT_TRUE(eventually([&] { return requestsFor("hot") == 2; }));
    EXPECT_TRUE(eventually([&] { return hudSays("获取数据失败"); }));
    backend().restore("pack/comment");
    advance(2);
    tapOn(showing<ui::Button>("查看更多热门评论"));
    ASSERT_TRUE(eventually([&] { return cell->hotComments()->size() == 13; }));
    EXPECT_EQ(lastRequest("pack/comment").field("page"), "2");

    // The newest ones page on by their footer, in the same way.
    backend().answer("pack/comment", QByteArray("{}"), 500);
    tapLoadMore(tab);
    ASSERT_TRUE(eventually([&] { return requestsFor("new") == 2; }));
    ASSERT_TRUE(eventually([&] { return !ListAccessory::of<LoadMoreFooter>(tab)->isRefreshing(); }));
    backend().restore("pack/comment");
    advance(2);
    tapLoadMore(tab);
    ASSERT_TRUE(eventually([&] { return cell->newestComments()->size() == 13; }));
    EXPECT_EQ(lastRequest("pack/comment").field("page"), "2");
    EXPECT_FALSE(ListAccessory::of<LoadMoreFooter>(tab)); // 13 is no full page: the end shows
    EXPECT_TRUE(tab->tableFooterView());
}

// Pack 1 has another reader's comment, 501, liked twice, and one of the reader's own, 502.
TEST_F(PackTabs, ALikeAPostAndADeletionChangeOnlyTheirCommentInBothLists)
{
    BookPackController *page = open("1", "讨论");
    BookPackCell *cell = page->pagerCell();
    PackComTableView *tab = cell->commentsTab();
    ASSERT_TRUE(eventually([&] {
        return cell->newestComments() && cell->newestComments()->size() == 2 &&
               cell->hotComments()->size() == 2;
    }));
    const CommentList &hot = *cell->hotComments();
    const CommentList &newest = *cell->newestComments();
    ASSERT_EQ(idsOf(hot), QStringList({"501", "502"}));
    ASSERT_EQ(idsOf(newest), QStringList({"502", "501"}));
    EXPECT_NE(hot[0], newest[1]); // two records of one comment

    // A like in the newest list shows in the hot list too.
    auto *liked = cellOf<BookMindCell>(tab, {1, 1});
    ASSERT_TRUE(liked);
    ASSERT_EQ(liked->comment()->commentId, "501");
    tapOn(liked->likeButton());
    for (const auto &record : {hot[0], newest[1]}) {
        EXPECT_EQ(record->digg_count, "3");
        EXPECT_EQ(record->is_digg, "1");
    }
    EXPECT_EQ(hot[1]->digg_count, "0");
    EXPECT_TRUE(eventually([&] {
        return !query("SELECT 1 FROM comment_likes WHERE comment_id = 501 AND user_id = '1'").isEmpty();
    }));

    // A posted comment joins the newest ones; one posted on another pack changes nothing. Back at the top
    // of the list the write button shows again.
    tab->setContentOffset({0, 0});
    advance(1);
    tapOn(page->writeCommentButton());
    advance(1);
    auto *composer = ui::keyWindow().descendantOrSelf<EmojiInputView>();
    ASSERT_TRUE(composer && composer->textView()->isEditing());
    for (const QChar each : QString("举头望明月"))
        QTest::sendKeyEvent(QTest::Click, ui::keyWindow().windowHandle(), Qt::Key_unknown, QString(each),
                            Qt::NoModifier);
    tapOn(composer->sendButton());
    ASSERT_TRUE(eventually([&] { return newest.size() == 3; }));
    EXPECT_EQ(newest[0]->content, "举头望明月");
    EXPECT_EQ(hot.size(), 2);
    EXPECT_EQ(tab->questMod()->comment_count, "3");
    EXPECT_EQ(page->commentBadge()->shownText(), "3");
    EXPECT_EQ(
        query("SELECT count(*) AS n FROM pack_comments WHERE kind = 'bp' AND target_id = '1'")[0]["n"].text(),
        "3");
    Notification elsewhere;
    elsewhere.payload = std::make_shared<CommentModel>();
    elsewhere.userInfo = Dict{{"note_id", "2"}};
    NotificationCenter::post(notice::CommentAddNotification, elsewhere);
    EXPECT_EQ(newest.size(), 3);

    // Another reader's comment cannot be deleted; one's own goes from its page, and from both lists.
    EXPECT_EQ(call("comment/del", {{"cid", "501"}, {"type", "bp"}})["code"].text(), "0");
    tapAt(cellOf<BookMindCell>(tab, {0, 1}), {100, 60});
    ASSERT_TRUE(eventually([&] { return dynamic_cast<CommentDetailController *>(top()); }));
    auto *detail = static_cast<CommentDetailController *>(top());
    ASSERT_TRUE(eventually([&] { return detail->record() && detail->record()->forum_id == "502"; }));
    detail->deleteAction();
    ASSERT_TRUE(eventually([&] { return top() == page; }));
    EXPECT_EQ(idsOf(hot), QStringList({"501"}));
    EXPECT_EQ(idsOf(newest).mid(1), QStringList({"501"}));
    EXPECT_EQ(hot[0]->digg_count, "3");
    EXPECT_TRUE(query("SELECT 1 FROM pack_comments WHERE id = 502").isEmpty());
    EXPECT_EQ(page->commentBadge()->shownText(), "2");

    // A comment kept as a note too is one of the reader's notes about the pack's book.
    call("comment/add", {{"id", "1"}, {"type", "bp"}, {"content", "学而时习之"}, {"is_note", "1"}});
    EXPECT_EQ(
        query("SELECT book_id FROM notes WHERE user_id = 1 AND content = '学而时习之'")[0]["book_id"].text(),
        "201");
}

TEST_F(PackTabs, TheNotesTabListsTheBooksNotesPagesAndOpensOne)
{
    BookPackController *page = open(poemsPack(), "笔记");
    PackNoteTableView *tab = page->pagerCell()->notesTab();
    ASSERT_TRUE(eventually([&] { return tab->notes().size() == 10; }));
    EXPECT_EQ(lastRequest("note/list").field("book_id"), "203");
    EXPECT_TRUE(page->pagerCell()->emptyView(2)->isHidden());

    // A card with a title starts its text below it; the next card lies 10 lower on a grey gap.
    auto *first = cellOf<TavroCell>(tab, {0, 0});
    ASSERT_TRUE(first && !first->model()->title.isEmpty());
    EXPECT_EQ(first->textRect().top(), 42.5);
    EXPECT_FALSE(first->headView());
    EXPECT_EQ(tab->rectForRow({0, 0}).height(), first->model()->cellHeight() - 55);
    const QString likes = first->model()->digg_count;
    EXPECT_EQ(first->bottomView()->likeCountLabel()->shownText(), likes + " 赞同");
    EXPECT_TRUE(first->bottomView()->bookLabel()->isHidden());
    auto *second = cellOf<TavroCell>(tab, {0, 1});
    ASSERT_TRUE(second && second->model()->title.isEmpty());
    EXPECT_EQ(second->textRect().top(), 10 + 15);

    tapLoadMore(tab);
    ASSERT_TRUE(eventually([&] { return tab->notes().size() == 12; }));
    EXPECT_EQ(lastRequest("note/list").field("last_id"), tab->notes()[9]->forum_id);
    tapLoadMore(tab); // an empty page: the end
    ASSERT_TRUE(eventually([&] { return !ListAccessory::of<LoadMoreFooter>(tab); }));
    EXPECT_TRUE(tab->tableFooterView());

    // A like on the note's own page comes back to its card, and to no other.
    const QString secondLikes = tab->notes()[1]->digg_count;
    first = cellOf<TavroCell>(tab, {0, 0});
    tapAt(first, first->textRect().center());
    ASSERT_TRUE(eventually([&] { return dynamic_cast<NoteDetailController *>(top()); }));
    auto *note = static_cast<NoteDetailController *>(top());
    ASSERT_TRUE(eventually([&] { return note->record() && note->bar(); }));
    EXPECT_EQ(note->record()->forum_id, tab->notes()[0]->forum_id);
    tapOn(note->bar()->likeButton());
    m_navigation->popViewController(false);
    advance(1);
    const QString more = QString::number(likes.toInt() + 1);
    EXPECT_TRUE(eventually([&] { return tab->notes()[0]->digg_count == more; }));
    EXPECT_EQ(cellOf<TavroCell>(tab, {0, 0})->bottomView()->likeCountLabel()->shownText(), more + " 赞同");
    EXPECT_EQ(tab->notes()[1]->digg_count, secondLikes);
}

TEST_F(PackTabs, ATrialPackOpensNeitherCommentsNorNotes)
{
    BookPackController *page = open(poemsPack(), "讨论", true);
    PackComTableView *comments = page->pagerCell()->commentsTab();
    ASSERT_TRUE(eventually(
        [&] { return page->pagerCell()->newestComments() && !page->pagerCell()->hotComments()->isEmpty(); }));
    auto *row = cellOf<BookMindCell>(comments, {0, 0});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->likeButton()->touches(), ui::View::Touches::Ignores);
    tapAt(row, {100, 60});
    EXPECT_TRUE(hudSays("您还未加入该共读计划"));
    EXPECT_EQ(top(), page);

    page->table()->scrollToTabs(false);
    advance(1);
    tapOn(showing<ui::Button>("笔记"));
    PackNoteTableView *notes = page->pagerCell()->notesTab();
    ASSERT_TRUE(eventually([&] { return !notes->notes().isEmpty(); }));
    advance(2);
    auto *card = cellOf<TavroCell>(notes, {0, 0});
    tapAt(card, card->textRect().center());
    EXPECT_TRUE(hudSays("您还未加入该共读计划"));
    EXPECT_EQ(top(), page);
}

// The morning pack of the second classic has no comments yet.
TEST_F(PackTabs, EmptyAndFailedTabsSayWhyAndTryAgain)
{
    const QString id =
        query("SELECT id FROM packs WHERE plan_id = '12' AND time_type = '1' AND date(pub_time) "
              "= date('now', 'localtime')")[0]["id"]
            .text();
    backend().answer("pack/comment", QByteArray("{}"), 500);
    BookPackController *page = open(id, "讨论");
    BookPackCell *cell = page->pagerCell();
    ASSERT_TRUE(eventually([&] { return requestsFor("new") == 1 && requestsFor("hot") == 1; }));
    ui::View *comments = cell->emptyView(1);
    // The newest may fail before the hot ones come back, whose spinner lies over the page till then.
    ASSERT_TRUE(eventually([&] { return showing<ui::Label>("加载失败，轻触重试") && answered(); }));
    backend().restore("pack/comment");
    advance(2);
    tapOn(comments);
    ASSERT_TRUE(eventually([&] { return cell->newestComments() != nullptr && answered(); }));
    EXPECT_EQ(requestsFor("new"), 2);
    EXPECT_EQ(requestsFor("hot"), 2);
    EXPECT_FALSE(comments->isHidden());
    EXPECT_TRUE(showing<ui::Label>("目前还没有人参与讨论"));

    backend().answer("note/list", QByteArray("{}"), 500);
    page->table()->scrollToTabs(false);
    advance(1);
    tapOn(showing<ui::Button>("笔记"));
    ASSERT_TRUE(eventually([&] { return showing<ui::Label>("加载失败，轻触重试") && answered(); }));
    backend().restore("note/list");
    advance(2);
    tapOn(cell->emptyView(2));
    ASSERT_TRUE(eventually([&] { return !cell->notes().isEmpty(); }));
    EXPECT_TRUE(cell->emptyView(2)->isHidden());

    // The notes are gone when the list is asked for again: the empty state comes back.
    query("DELETE FROM notes WHERE book_id = '202'");
    NotificationCenter::post(notice::RefreshNoteListNotification);
    ASSERT_TRUE(eventually([&] { return cell->notes().isEmpty(); }));
    EXPECT_FALSE(cell->emptyView(2)->isHidden());
    EXPECT_TRUE(showing<ui::Label>("目前还没有人发表笔记"));
}

} // namespace
