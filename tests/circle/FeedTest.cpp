/*
 * Checks the circle's feed from the whole tab down to single cells: paging, switching, likes, held
 * rows, picture grids, long texts and the rating prompt. Some tests put the tab into the window
 * and wait for the sandbox to fill its lists, while others build a list, cell or card by hand and
 * give it made-up data. Notes are shared pointers, so a change caused by a tap or a notification
 * can be read from the note that the test already holds. Where the outcome depends on stored data,
 * the test asks the sandbox's tables with SQL instead of relying on fixed ids.
 */
#include "circle/comments/CommentTableView.h"
#include "circle/detail/NotePreview.h"
#include "circle/feed/RatingView.h"
#include "circle/feed/SessionController.h"
#include "circle/feed/TavroSegmentView.h"
#include "circle/note/BookInternalView.h"
#include "circle/note/NoteListTableView.h"
#include "circle/note/TRCellBottomView.h"
#include "circle/note/TavroCell.h"
#include "circle/note/UserHeadView.h"
#include "circle/pictures/ShowImgView.h"
#include "foundation/Notifications.h"
#include "navigation/RootNavigationController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

#include <QSet>

#include <QPainter>

namespace {

class CircleFeedTest : public SandboxTest
{
protected:
    // The stored login decides which notes count as the reader's own. Several queries below write
    // that reader as user 1.
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        ui::keyWindow().makeVisible();
    }

    // Puts the feed tab into the window as the app's root. The tab is picked out before the stack
    // is moved away, and the pointer is good only while the window keeps that root. The cast holds
    // because the root was made as a SessionController just above.
    SessionController *showTab()
    {
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<SessionController>());
        auto *tab = static_cast<SessionController *>(stack->rootViewController());
        ui::keyWindow().setRootViewController(std::move(stack));
        advance(1);
        return tab;
    }

    // Keeps order and repeats, so callers can compare sequences or find duplicates by putting the
    // ids into a set.
    static QStringList idsOf(const QList<NotePointer> &notes)
    {
        QStringList ids;
        for (const NotePointer &note : notes)
            ids << note->forum_id;
        return ids;
    }

    // The query has to return a column called id, since that is the one read from each row.
    QStringList serverIds(const QString &sql) { return idsFromRows(query(sql)); }

    static QStringList idsFromRows(const Value &rows)
    {
        QStringList ids;
        for (const Value &row : rows.list())
            ids << row["id"].text();
        return ids;
    }

    // Makes a note that the reader has not liked, with 3 comments and 2 likes unless told
    // otherwise. The counts are text, as in the model, and the event test relies on these starting
    // values.
    static NotePointer note(const QString &id, const QString &comments = "3", const QString &likes = "2")
    {
        auto made = std::make_shared<QuestionModel>();
        made->forum_id = id;
        made->content = "第" + id + "篇";
        made->comment_count = comments;
        made->digg_count = likes;
        made->is_digg = "0";
        return made;
    }
};

TEST_F(CircleFeedTest, TheFeedListsVisibleNotesAndPagesOnWithoutRepeats)
{
    SessionController *tab = showTab();
    ASSERT_EQ(tab->feedCount(), 2); // No stored configuration: 随笔 and 热门.
    EXPECT_EQ(tab->feed(0).title, "随笔");
    NoteListTableView *list = tab->feed(0).table;
    // The sandbox serves ten notes a page, so 10 and then 20 rows show that one and then two pages
    // have arrived.
    ASSERT_TRUE(eventually([&] { return list->notes().size() == 10; }));
    tab->loadMoreData();
    ASSERT_TRUE(eventually([&] { return list->notes().size() == 20; }));

    const sandbox::Request second = lastRequest("note/list");
    EXPECT_EQ(second.field("page"), "2");
    // The second request has to name the last row of the first page. That is index 9, even though
    // the list holds 20 rows by now.
    EXPECT_EQ(second.field("last_id"), list->notes()[9]->forum_id);
    const QStringList ids = idsOf(list->notes());
    // A set drops duplicates, so a size of 20 means that no note came twice.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 20);
    // Another reader's private note is never among them.
    const QStringList hidden = serverIds("SELECT id FROM notes WHERE is_pub = '1' AND user_id != 1");
    // With no such note the loop below would pass without checking anything.
    ASSERT_FALSE(hidden.isEmpty());
    for (const QString &id : hidden)
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
}

TEST_F(CircleFeedTest, AFailedRefreshKeepsTheRowsAndTheNextPageFollowsThem)
{
    SessionController *tab = showTab();
    NoteListTableView *list = tab->feed(0).table;
    ASSERT_TRUE(eventually([&] { return list->notes().size() == 10; }));
    const QStringList before = idsOf(list->notes());

    answerWith("note/list", Dict{{"code", "0"}, {"msg", "服务器开小差了"}});
    tab->loadNewData();
    // A failed refresh leaves the number of rows alone, so the end of loading is the thing to wait
    // for.
    ASSERT_TRUE(eventually([&] { return !tab->feed(0).pager->isLoading(); }));
    EXPECT_EQ(idsOf(list->notes()), before);

    // Lifts only the refusal of the list, so the next page comes from the sandbox again.
    backend().restore("note/list");
    tab->loadMoreData();
    ASSERT_TRUE(eventually([&] { return list->notes().size() == 20; }));
    // The failed refresh must not move the page count: the next request is for page 2, neither 1
    // again nor 3.
    EXPECT_EQ(lastRequest("note/list").field("page"), "2");
    EXPECT_EQ(idsOf(list->notes()).mid(0, 10), before);
    const QStringList ids = idsOf(list->notes());
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 20);
}

TEST_F(CircleFeedTest, AReplyThatComesAfterASwitchLandsInItsOwnFeed)
{
    // Replies are held back until release(), so both feeds can be kept waiting at the same time.
    backend().stall("note/list");
    SessionController *tab = showTab();
    // The first feed's request has to be under way before the switch, or no reply would come late.
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    tab->segmentView()->selectIndex(1);
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 2; }));
    EXPECT_EQ(tab->currentFeed(), 1);
    backend().release();

    // The first feed's reply arrives while the second is the current one, and each list still has
    // to get its own ten rows.
    ASSERT_TRUE(eventually([&] {
        return tab->feed(0).table->notes().size() == 10 && tab->feed(1).table->notes().size() == 10;
    }));
    // The first rows tell the feeds apart: a hot note leads the second feed and a pinned one the
    // first.
    EXPECT_EQ(tab->feed(1).table->notes()[0]->is_hot, "1");
    EXPECT_EQ(tab->feed(0).table->notes()[0]->stick, "1");
    EXPECT_NE(idsOf(tab->feed(0).table->notes()), idsOf(tab->feed(1).table->notes()));
}

TEST_F(CircleFeedTest, ALikeFromTheBarShowsAtOnceAndIsKeptBySandbox)
{
    SessionController *tab = showTab();
    NoteListTableView *list = tab->feed(0).table;
    ASSERT_TRUE(eventually([&] { return list->notes().size() == 10; }));
    advance(1);
    TavroCell *cell = list->cellForRow(0);
    ASSERT_TRUE(cell);
    // The cell shares this note with the list, so the state before the tap has to be copied out
    // now.
    const NotePointer liked = cell->model();
    const bool wasLiked = liked->is_digg == "1";
    const int count = liked->digg_count.toInt();

    QList<Value> announced;
    NotificationCenter::observe(notice::DiggNotification,
                                {this, [&](const Notification &event) { announced << event.userInfo; }});
    tapOn(cell->bottomView()->likeButton());

    // Checked before waiting for the reply: the note changes at once, up by one for a new like or
    // down by one for one taken back. The button stays disabled meanwhile, so a second tap cannot
    // send again.
    EXPECT_EQ(liked->is_digg, wasLiked ? "0" : "1");
    EXPECT_EQ(liked->digg_count.toInt(), count + (wasLiked ? -1 : 1));
    EXPECT_EQ(cell->bottomView()->likeButton()->isSelected(), !wasLiked);
    EXPECT_FALSE(cell->bottomView()->likeButton()->isEnabled());
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0]["noteId"].text(), liked->forum_id);
    EXPECT_EQ(announced[0]["count"].text(), liked->digg_count);

    ASSERT_TRUE(eventually([&] { return cell->bottomView()->likeButton()->isEnabled(); }));
    const sandbox::Request sent = lastRequest("digg/add");
    EXPECT_EQ(sent.field("type"), "note");
    // An act of c takes a like back, and an empty one adds it.
    EXPECT_EQ(sent.field("act"), wasLiked ? "c" : "");
    // The number shown has to match the rows that the sandbox now stores for this note, not just
    // the guess made at the tap.
    EXPECT_EQ(
        query("SELECT count(*) AS n FROM note_diggs WHERE note_id = ?", {liked->forum_id})[0]["n"].text(),
        liked->digg_count);
}

TEST_F(CircleFeedTest, EventsChangeOnlyTheNoteThatTheyName)
{
    NoteListTableView list;
    list.setFrame(ui::screenBounds());
    list.setDatas({note("7"), note("8"), note("9")});
    list.reloadData();
    list.setSelectRow(0); // The user opened note 7 last; another page acts on note 8.

    // Each note starts with 3 comments and 2 likes. Note 8 loses a comment and ends at 2, and note
    // 9 gains one and ends at 4. The pack's id matches no row, so it changes nothing. The like
    // event carries the new total, 3, which replaces the old one and is not added to it.
    circle::postCommentDeleted("8");
    NotificationCenter::post(notice::CommentAddNotification, {.userInfo = Dict{{"note_id", "9"}}});
    NotificationCenter::post(notice::CommentAddNotification, {.userInfo = Dict{{"note_id", "pack-1"}}});
    NotificationCenter::post(notice::DiggNotification,
                             {.userInfo = Dict{{"count", "3"}, {"is_digg", "1"}, {"noteId", "9"}}});
    EXPECT_EQ(list.notes()[0]->comment_count, "3");
    EXPECT_EQ(list.notes()[1]->comment_count, "2");
    EXPECT_EQ(list.notes()[2]->comment_count, "4");
    EXPECT_EQ(list.notes()[2]->digg_count, "3");
    EXPECT_EQ(list.notes()[2]->is_digg, "1");
    EXPECT_EQ(list.notes()[0]->is_digg, "0");

    circle::postNoteDeleted("8");
    EXPECT_EQ(idsOf(list.notes()), (QStringList{"7", "9"}));
    // An empty id must not be taken for a match, so both remaining rows stay.
    circle::postNoteDeleted("");
    EXPECT_EQ(list.notes().size(), 2);
}

// Holding a row holds its note's page up: another's note offers a like, which the row shows at once, and
// a tap on the page opens that very page; one's own note offers what its author may do.
TEST_F(CircleFeedTest, AHeldNoteShowsItsPageWithWhatCanBeDoneWithIt)
{
    SessionController *tab = showTab();
    NoteListTableView *list = tab->feed(0).table;
    ASSERT_TRUE(eventually([&] { return !list->notes().isEmpty(); }));
    // Looks for the first note by somebody else, because one's own note offers other actions.
    int row = 0;
    while (row < list->notes().size() && list->notes()[row]->user_data.user_id == SaveInfo::getLoginID())
        ++row;
    ASSERT_LT(row, list->notes().size());
    const NotePointer note = list->notes()[row];
    const bool wasLiked = note->is_digg == "1";
    const QString likes = note->digg_count;

    NotePreview *preview = list->previewRow(row);
    ASSERT_TRUE(preview);
    // The page has no record until its note is loaded, and what can be done with the note depends
    // on that record.
    ASSERT_TRUE(eventually([&] { return preview->page()->record() != nullptr; }));
    advance(1);
    QStringList titles;
    for (const ui::Button *action : preview->actionButtons())
        titles << action->title();
    // The order matters as well as the words, since the like is tapped below as the first button.
    // Like and favourite read differently when the note already has them.
    EXPECT_EQ(titles, (QStringList{wasLiked ? "取消点赞" : "点赞", note->is_fav == "1" ? "取消收藏" : "收藏",
                                   "转发", "分享"}));
    tapOn(preview->actionButtons()[0]);
    // The preview's tap has to change the very note that the list holds, so that the row shows it
    // too.
    EXPECT_EQ(note->is_digg, wasLiked ? "0" : "1");
    EXPECT_NE(note->digg_count, likes);
    const sandbox::Request sent = lastRequest("digg/add");
    EXPECT_EQ(sent.field("id"), note->forum_id);
    EXPECT_EQ(sent.field("act"), wasLiked ? "c" : "");
    advance(1);

    // Selects the first row so that, for a note further down, the selection checked below must
    // have been moved by commit().
    list->setSelectRow(0);
    preview = list->previewRow(row);
    ASSERT_TRUE(eventually([&] { return preview->page()->record() != nullptr; }));
    // Remembers the page shown in the preview. After commit() this same object, not a new page for
    // the same note, has to be on top of the navigation stack.
    const QPointer<NoteDetailController> page = preview->page();
    preview->commit();
    advance(1);
    EXPECT_EQ(tab->navigationController()->topViewController(), page.data());
    EXPECT_EQ(list->selectRow(), row);
    EXPECT_FALSE(page->table()->isHidden());

    // One's own note.
    const QString mine =
        query("SELECT id FROM notes WHERE user_id = ? ORDER BY id LIMIT 1", {SaveInfo::getLoginID()})[0]["id"]
            .text();
    ASSERT_FALSE(mine.isEmpty());
    NoteListTableView own;
    own.setDatas({note});
    // Replaces the pointer in this list only, so the other reader's note is untouched. The new
    // record holds nothing but an id, so the row does not tell whose note it is and the page has
    // to load that.
    own.notes()[0] = std::make_shared<QuestionModel>();
    own.notes()[0]->forum_id = mine;
    preview = own.previewRow(0);
    ASSERT_TRUE(eventually([&] { return preview->page()->record() != nullptr; }));
    titles.clear();
    for (const ui::Button *action : preview->actionButtons())
        titles << action->title();
    EXPECT_EQ(titles, (QStringList{"编辑", "分享", "投稿到精选", "删除"}));
    preview->goBack();
    advance(1);
}

TEST_F(CircleFeedTest, AReusedGridNeverShowsAPictureOfTheFormerNote)
{
    const double side = (ui::screenWidth - 38) / 3;
    auto *grid = ui::keyWindow().add<ShowImgView>({0, 0, ui::screenWidth, 0}, side);
    // Gives count entries numbered from first on, each with a small and a large address. Different
    // starting numbers keep the two sets from sharing a picture.
    const auto pictures = [&](int first, int count) {
        List list;
        for (int i = 0; i < count; ++i)
            list << Dict{{"small", backend().url(QString("/pictures/scene/%1.jpg?w=60&h=60").arg(first + i))},
                         {"large", backend().url(QString("/pictures/scene/%1.jpg").arg(first + i))}};
        return list;
    };
    grid->setImgArr(pictures(1, 4));
    // Three tiles go in a row, so four pictures need two rows: 24 + 2 * side. Two pictures need
    // one row and give 19 + side, so a further row adds its side and 5.
    EXPECT_DOUBLE_EQ(grid->height(), 24 + 2 * side);
    ASSERT_TRUE(eventually([&] { return grid->loadedCount() == 4; }));

    // Holding the new pictures back keeps the grid in the state under test: its entries have
    // changed, but nothing has arrived for them.
    backend().stall("/pictures/*");
    grid->setImgArr(pictures(10, 2));
    EXPECT_DOUBLE_EQ(grid->height(), 19 + side);
    ASSERT_EQ(grid->images().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Both the stored image and the tile have to be empty, since a tile could still show the
        // old picture after the list was cleared.
        EXPECT_TRUE(grid->images()[i].isNull());
        EXPECT_TRUE(grid->tile(i)->image().isNull()) << i;
    }
    // The former note had four tiles, and those beyond the new count must be gone.
    EXPECT_EQ(grid->tile(2), nullptr);
    grid->tapImageAction(0); // Not loaded: no viewer.
    EXPECT_FALSE(SaveInfo::imageIsShow());

    backend().release();
    ASSERT_TRUE(eventually([&] { return grid->loadedCount() == 2; }));
    EXPECT_FALSE(grid->images()[1].isNull());
    // Without pictures the grid takes no room at all, not even its margins.
    grid->setImgArr({});
    EXPECT_EQ(grid->height(), 0);
    // The window outlives this test, so the grid is taken out of it by hand.
    grid->removeFromSuperview();
}

TEST_F(CircleFeedTest, MarkupAndLongWordsShowAsPlainTextWithinTheCell)
{
    const QString word(10'000, QChar(u'长'));
    auto hostile = note("5");
    // These texts hold what could be mistaken for something else: tags, the placeholders %@ and
    // %1, empty or unknown emoji brackets, and a # that is never closed. All of it has to appear
    // as written.
    hostile->title = "<b>%@ %1 [粗体</b>";
    hostile->content = "<i>%@</i> %1 [ ] [未知表情] #没有结尾 " + word;
    hostile->user_data.rawName = "<font color=red>%@</font>" + word;
    hostile->book_title = "%1" + word;

    TavroCell cell;
    cell.setFrame({0, 0, ui::screenWidth, hostile->cellHeight()});
    cell.setModel(hostile);
    // The title and the content are shown as one text with a line break between them.
    EXPECT_TRUE(cell.shownText().startsWith("<b>%@ %1 [粗体</b>\n<i>%@</i> %1 [ ] [未知表情]"));
    EXPECT_LE(cell.textRect().height(), TavroCell::textCap);
    EXPECT_LE(cell.textRect().right(), ui::screenWidth);
    EXPECT_TRUE(cell.isTextFolded());
    EXPECT_LE(hostile->cellHeight(), 114 + 30 + TavroCell::textCap);
    const ui::Label *name = cell.headView()->nameLabel();
    EXPECT_TRUE(name->text().startsWith("<font color=red>%@</font>"));
    EXPECT_LE(name->right(), ui::screenWidth);
    EXPECT_LE(cell.bottomView()->bookLabel()->right(), cell.bottomView()->commentButton()->left());
    // The label's text has to fit its width after shortening, not merely be cut off at the edge.
    // One point is allowed for rounding.
    EXPECT_LE(cell.bottomView()->bookLabel()->sizeThatFits().width(),
              cell.bottomView()->bookLabel()->width() + 1);
}

// A note of millions of letters without a break costs the cell only what it shows of it.
TEST_F(CircleFeedTest, ACellLaysOutOnlyWhatItShowsOfAHugeNote)
{
    auto huge = note("6");
    huge->title = QString(1'000'000, u't');
    huge->content = QString(3'000'000, u'a');
    // This is a running total for all text laid out so far, so only the difference counts. It is
    // read before cellHeight(), so that measuring the height is included as well as drawing the
    // cell.
    const qint64 shaped = ui::TextLayout::charactersShaped();
    TavroCell cell;
    cell.setFrame({0, 0, ui::screenWidth, huge->cellHeight()});
    cell.setModel(huge);
    // The title and content have four million letters together, and fewer than ten thousand of
    // them may be shaped.
    EXPECT_LT(ui::TextLayout::charactersShaped() - shaped, 10'000) << "laid out all of it";
    EXPECT_EQ(huge->shownContentHeight(), TavroCell::textCap);
    EXPECT_TRUE(cell.isTextFolded());
    EXPECT_LE(cell.textRect().height(), TavroCell::textCap);
}

// A forwarded note's description is the note's text, whose emoji tokens show as pictures there too.
TEST_F(CircleFeedTest, TheForwardCardShowsTheEmojiOfItsDescription)
{
    BookInternalView card;
    card.setFrame({0, 0, ui::screenWidth - 28, BookInternalView::height});
    card.setData(
        Dict{{"title", "瓦尔登湖"}, {"description", "奖励自己[真好吃]，再读[未知表情]"}, {"tag", "随笔"}});
    const ui::StyledText &description = card.descriptionLabel()->styledText();
    // The first token is known and becomes a picture, leaving the text. The second is unknown and
    // stays as it was written.
    EXPECT_EQ(description.images().size(), 1);
    EXPECT_FALSE(description.text().contains("[真好吃]"));
    EXPECT_TRUE(description.text().contains("[未知表情]"));
}

TEST_F(CircleFeedTest, TheSegmentBarCallsBackOnAChangeAndGlidesItsLine)
{
    QList<int> chosen;
    TavroSegmentView bar(
        {Dict{{"title", "随笔"}, {"type", "rec"}}, Dict{{"title", "热门书评"}, {"type", "hot"}}});
    bar.tapped = {this, [&](int index) { chosen.append(index); }};
    bar.setFrame({0, 0, 311, 44});
    // The first title is already chosen at the start, so choosing it again must not call back.
    bar.selectIndex(0);
    EXPECT_TRUE(chosen.isEmpty());
    bar.selectIndex(1);
    EXPECT_EQ(chosen, QList<int>{1});
    EXPECT_EQ(bar.contentOffset().x(), 0); // The titles fit.

    const ui::Button *a = bar.button(0);
    const ui::Button *b = bar.button(1);
    // Halfway between two titles the line has the mean of their widths and of their left edges.
    // With widths of 40 and 80, for example, it would be 60 wide.
    bar.adjustUIWithProgress(0.5, 0, 1);
    EXPECT_DOUBLE_EQ(bar.underline()->width(), (a->width() + b->width()) / 2);
    EXPECT_DOUBLE_EQ(bar.underline()->left(), (a->left() + b->left()) / 2);
}

// The grey hairline under the bar must not hide the chosen title's green line.
TEST_F(CircleFeedTest, TheChosenTitlesLineShowsOverTheHairline)
{
    SessionController *tab = showTab();
    const ui::View *line = tab->segmentView()->underline();
    // Drawn at one and at two pixels per point, since a thin line can fall on different pixel rows
    // at each scale.
    for (const double ratio : {1.0, 2.0}) {
        QImage shot((tab->size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        // A black ground keeps an unpainted spot from passing for the green line.
        shot.fill(Qt::black);
        QPainter painter(&shot);
        tab->render(&painter);
        painter.end();
        // Pixels are read in image coordinates, so the point is scaled by hand: 43.2 becomes row
        // 43 at ratio 1 and row 86 at ratio 2. Across, it lies in the middle of the line.
        const QPoint under(int((line->left() + line->width() / 2) * ratio), int(43.2 * ratio));
        EXPECT_EQ(shot.pixelColor(under), theme::green) << ratio;
    }
}

TEST_F(CircleFeedTest, TheSandboxRefusesDeletingAnotherReadersNote)
{
    const QString theirs = query("SELECT id FROM notes WHERE user_id != 1 LIMIT 1")[0]["id"].text();
    bool failed = false;
    NetWorkTools::postRequest("note/del", {{"id", theirs}}, {},
                              {this, [&](const RequestFailure &) { failed = true; }});
    ASSERT_TRUE(eventually([&] { return failed; }));
    // A failure reply alone would not show that the note was kept, so the row is counted as well.
    EXPECT_EQ(query("SELECT count(*) AS n FROM notes WHERE id = ?", {theirs})[0]["n"].text(), "1");

    const QString privateNote =
        query("SELECT id FROM notes WHERE is_pub = '1' AND user_id != 1")[0]["id"].text();
    // The flag is still true from the first request and would end the next wait at once.
    failed = false;
    NetWorkTools::postRequest("digg/add", {{"id", privateNote}, {"type", "note"}}, {},
                              {this, [&](const RequestFailure &) { failed = true; }});
    ASSERT_TRUE(eventually([&] { return failed; }));
}

// The in-feed prompt: a list that was answered once tells the service after 300 seconds unless the reader
// answers again first, and one report ends the wait of every list.
TEST_F(CircleFeedTest, TheRatingPromptIsReportedOnceByTheListOrByItsSecondAnswer)
{
    // Counts the reports sent since the test began, so the second half has to add to the first.
    const auto reports = [this] { return backend().requests("note/userscore").size(); };
    NoteListTableView waiting;
    waiting.setShowRating(true);
    // The entry with id 0 stands for the prompt and not for a note, which is why the prompt is
    // found at index 1.
    waiting.setDatas({note("7"), note("0"), note("8")});
    EXPECT_EQ(waiting.ratingIndex(), 1);
    // One answer starts the wait. After 299 seconds it is still running, and two more take it to
    // 301, past the 300 at which the list reports by itself.
    waiting.ratingViewClicktimes(1);
    advance(299);
    EXPECT_TRUE(waiting.waitsToReportRating());
    advance(2);
    EXPECT_FALSE(waiting.waitsToReportRating());
    ASSERT_TRUE(eventually([&] { return reports() == 1; }));

    NoteListTableView first;
    NoteListTableView second;
    RatingView prompt;
    // The prompt passes its answers to the first list only. The second list starts a wait of its
    // own by a direct call, so that it can be seen to end without an answer.
    prompt.onClickTimes = {&first, [&](int times) { first.ratingViewClicktimes(times); }};
    prompt.firstAnswer(false);
    second.ratingViewClicktimes(1);
    EXPECT_TRUE(first.waitsToReportRating());
    prompt.secondAnswer();
    ASSERT_TRUE(eventually([&] { return !first.waitsToReportRating() && !second.waitsToReportRating(); }));
    // One report came from the timer in the first half and one from the second answer. The other
    // list stopped waiting without sending its own.
    EXPECT_EQ(reports(), 2);
}

} // namespace
