#include "circle/DetailRoutes.h"
#include "circle/comments/BookMindCell.h"
#include "circle/comments/CommentTableView.h"
#include "circle/composer/EmojiInputView.h"
#include "circle/detail/CommentDetailController.h"
#include "circle/detail/OperationBar.h"
#include "foundation/widgets/controls/BadgeButton.h"
#include "media/MediaRoutes.h"
#include "media/bars/DetailAudioView.h"
#include "navigation/BaseController.h"
#include "navigation/RootNavigationController.h"
#include "packs/PacksRoutes.h"
#include "packs/common/LessonBodyView.h"
#include "packs/common/PackCheckInView.h"
#include "packs/common/PackShareRow.h"
#include "packs/detail/DetailRules.h"
#include "packs/detail/HistoryController.h"
#include "packs/detail/LoadingDots.h"
#include "packs/detail/PackTopImage.h"
#include "packs/detail/ProgressLine.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/HttpClient.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "tools/Driver.h"
#include "web/WebRoutes.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

using detail::ScrollStep;

TEST(PackDetailRules, TheHeaderMakesRoomForEachPart)
{
    // Audio puts the title under the card; a morning or evening pack adds the line and its check-in.
    const detail::HeaderLayout withAll = detail::headerLayout(25, 400, true, true);
    EXPECT_EQ(withAll.title, ui::Rect(14, 313, 347, 45));
    EXPECT_EQ(withAll.body, ui::Rect(0, 378, 375, 400));
    EXPECT_EQ(withAll.shareTop, 815.5);
    EXPECT_EQ(withAll.separatorTop, 870.5);
    EXPECT_EQ(withAll.checkInTop, 920.5);
    EXPECT_EQ(withAll.height, 273 + 25 + 400 + 170 + 172);

    const detail::HeaderLayout article = detail::headerLayout(25, 0, false, false);
    EXPECT_EQ(article.title.top(), 248);
    EXPECT_EQ(article.body.height(), 0);
    EXPECT_FALSE(article.separatorTop);
    EXPECT_EQ(article.height, 208 + 25 + 170);
    // A longer title moves everything below it by as much.
    EXPECT_EQ(detail::headerLayout(75, 0, false, false).shareTop - article.shareTop, 50);

    EXPECT_EQ(detail::checkType(false, true), 2);
    EXPECT_EQ(detail::checkType(true, true), 1);
    EXPECT_EQ(detail::checkType(true, false), 0);

    EXPECT_EQ(detail::commentsOffset(1000, true), 1000 - 190 - 72 - 44);
    EXPECT_EQ(detail::commentsOffset(1000, false), 1000 - 190 - 44);
    EXPECT_EQ(detail::commentsOffset(100, false), 0);
    EXPECT_EQ(detail::returnOffset(9), 1);
    EXPECT_EQ(detail::returnOffset(300), 300);

    EXPECT_EQ(detail::stretchedImage(-52), ui::Rect(-375 * 0.125, 0, 375 * 1.25, 260));
    EXPECT_EQ(detail::stretchedImage(10), ui::Rect(0, 0, 375, 208));
}

// A page whose header is 2000 high, on a screen of 667.
struct Scroll {
    double y;
    ScrollStep::Zone zone;
    std::optional<bool> showTop;
    std::optional<bool> showBottom;
};

void scrollThrough(std::initializer_list<Scroll> steps, bool topHidden, bool bottomHidden,
                   double contentHeight = 3000)
{
    detail::BarMarks marks;
    for (const Scroll &step : steps) {
        const ScrollStep got =
            detail::scrollStep(marks, topHidden, bottomHidden, step.y, 2000, contentHeight, 667);
        EXPECT_EQ(got.zone, step.zone) << step.y;
        EXPECT_EQ(got.showTop, step.showTop) << step.y;
        EXPECT_EQ(got.showBottom, step.showBottom) << step.y;
        if (got.showTop)
            topHidden = !*got.showTop;
        if (got.showBottom)
            bottomHidden = !*got.showBottom;
    }
}

TEST(PackDetailRules, TheBarsFollowTheDistanceFromWhereTheyLastChanged)
{
    using Z = ScrollStep::Zone;
    // Small steps down: the bottom bar goes once the offset is 20 past its mark, the top bar stays hidden.
    scrollThrough({{5, Z::Image, false, {}},
                   {15, Z::Image, false, {}},
                   {25, Z::Image, false, false},
                   {230, Z::Reading, {}, {}},
                   {260, Z::Reading, {}, {}},
                   {270, Z::Reading, {}, {}},
                   // Back up by more than 20: both come back.
                   {235, Z::Reading, true, true},
                   // Down again in small steps: the shown bars hide when 20 beyond their marks.
                   {245, Z::Reading, {}, {}},
                   {256, Z::Reading, false, false}},
                  true, false);
    // The comments show both bars; in the last 100 points of a short page a move down shows the bottom bar.
    scrollThrough({{1400, Z::Comments, true, true}}, true, true);
    scrollThrough({{1300, Z::Reading, {}, true}}, true, true, 2050);
    scrollThrough({{1300, Z::Reading, {}, {}}}, true, true, 3000);
    scrollThrough({{-40, Z::Pulled, {}, {}}}, true, false);
}

class PackDetail : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        shared<MediaEngine>().audioSettings() = {.audioOutput = "null"};
        addPacksRoutes(shared<Router>());
        addCircleDetailRoutes(shared<Router>());
        addMediaRoutes(shared<Router>());
        addWebRoutes(shared<Router>());
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
        m_stack = stack.get();
        ui::keyWindow().setRootViewController(std::move(stack));
        ui::keyWindow().makeVisible();
        advance(1);
    }

    void TearDown() override
    {
        AudioPlayer::shareInstance().finishPlay();
        SandboxTest::TearDown();
    }

    // Opens the page as other screens do, by its route.
    HistoryController *open(const QString &id)
    {
        auto *page = dynamic_cast<HistoryController *>(shared<Router>().openClass("HistoryController", id));
        advance(1);
        return page;
    }

    HistoryController *openLoaded(const QString &id, Callback<> onCheckIn = {})
    {
        auto *page = dynamic_cast<HistoryController *>(
            shared<Router>().open(route::PackDetail{.id = id, .onCheckIn = onCheckIn}));
        advance(1);
        EXPECT_TRUE(page);
        EXPECT_TRUE(eventually([&] {
            return page && page->hasLaidOut() && !backend().requests("pack/comment").isEmpty() &&
                   !page->loadingDots()->isRunning() && !page->body()->isLoading();
        }));
        advance(1);
        return page;
    }

    QString todayPack(const QString &plan, const QString &timeType)
    {
        return query("SELECT id FROM packs WHERE plan_id = ? AND time_type = ? AND date(pub_time) = "
                     "date('now', 'localtime')",
                     {plan, timeType})[0]["id"]
            .text();
    }

    QString article(const QString &bookId)
    {
        return query("SELECT id FROM packs WHERE time_type = '4' AND book_id = ?", {bookId})[0]["id"].text();
    }

    QString countOf(const QString &sql, const QVariantList &values)
    {
        return query(sql, values)[0]["n"].text();
    }

    static void tap(const ui::View *view, QPointF point)
    {
        const QPoint at = view->mapTo(&ui::keyWindow(), point).toPoint();
        QTest::mousePress(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        advance(1);
    }

    static void tap(const ui::View *view) { tap(view, view->bounds().center()); }

    // Holds a point of the view long enough for a long press.
    static void hold(const ui::View *view, QPointF point)
    {
        const QPoint at = view->mapTo(&ui::keyWindow(), point).toPoint();
        QTest::mousePress(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        advance(1);
        QTest::mouseRelease(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        advance(1);
    }

    static bool shows(const QString &text) { return Driver(ui::keyWindow()).texts().contains(text); }

    static Value evaluated(ui::WebView *view, const QString &script)
    {
        std::optional<Value> result;
        const Owner owner;
        view->evaluate(script, {&owner, [&](const Value &value) { result = value; }});
        return eventually([&] { return result.has_value(); }) ? *result : Value("no answer");
    }

    static void type(const QString &text)
    {
        for (const QChar each : text)
            QTest::sendKeyEvent(QTest::Click, ui::keyWindow().windowHandle(), Qt::Key_unknown, QString(each),
                                Qt::NoModifier);
    }

    // Writes in the composer that the page or a comment's page has opened, and sends it.
    void writeAndSend(const QString &text)
    {
        EmojiInputView *composer = nullptr;
        ASSERT_TRUE(eventually([&] {
            for (QWidget *widget : QApplication::allWidgets())
                if (auto *each = dynamic_cast<EmojiInputView *>(widget); each && each->isShown())
                    composer = each;
            return composer && composer->textView()->isEditing();
        }));
        type(text);
        tap(composer->sendButton());
        ASSERT_TRUE(eventually([&] { return !composer->isShown(); }));
        advance(1);
    }

    // The row of the table that shows the comment of that id, scrolled into view.
    BookMindCell *cellOf(HistoryController *page, const QString &commentId, int section)
    {
        const CommentList &list = section == 0 ? *page->hotComments() : *page->newestComments();
        const auto found =
            std::ranges::find_if(list, [&](const auto &each) { return each->commentId == commentId; });
        if (found == list.end()) {
            ADD_FAILURE() << "the list holds no comment " << commentId.toStdString();
            return nullptr;
        }
        page->table()->scrollToRow({section, int(found - list.begin())}, Qt::AlignVCenter);
        advance(1);
        for (QWidget *widget : page->table()->findChildren<QWidget *>())
            if (auto *cell = dynamic_cast<BookMindCell *>(widget);
                cell && cell->isVisible() && cell->comment() && cell->comment()->commentId == commentId)
                return cell;
        ADD_FAILURE() << "no row shows the comment";
        return nullptr;
    }

    static std::shared_ptr<CommentModel> byId(const CommentList &list, const QString &commentId)
    {
        for (const auto &each : list)
            if (each->commentId == commentId)
                return each;
        return nullptr;
    }

    ui::NavigationController *m_stack = nullptr;
};

TEST_F(PackDetail, ShowsThePackItsAudioAndItsComments)
{
    const QString id = todayPack("11", "1");
    HistoryController *page = openLoaded(id);
    ASSERT_TRUE(page);
    EXPECT_EQ(m_stack->topViewController(), page);
    const QString title = query("SELECT title FROM packs WHERE id = ?", {id})[0]["title"].text();
    EXPECT_EQ(page->titleLabel()->text(), title);
    EXPECT_EQ(page->checkType(), 0);
    ASSERT_TRUE(page->audioView());
    EXPECT_FALSE(page->playButton()->isHidden());
    EXPECT_EQ(page->table()->alpha(), 1);
    EXPECT_FALSE(page->loadingDots()->isRunning());
    EXPECT_EQ(page->operationBar()->commentButton()->badgeNum(), "2");
    EXPECT_TRUE(eventually([&] { return page->hotComments()->size() == 2; }));
    EXPECT_EQ(lastRequest("pack/comment").field("type"), "hot");
    EXPECT_EQ(lastRequest("note/about").field("book_id"), "201");
    EXPECT_TRUE(eventually([&] { return !page->aboutNotes().isEmpty(); }));

    // The body has come and the header has made room for it, the share row and the check-in under it.
    const double bodyHeight = page->body()->contentHeight();
    EXPECT_GT(bodyHeight, 1000);
    const detail::HeaderLayout layout =
        detail::headerLayout(page->titleLabel()->height() - 20, bodyHeight, true, true);
    EXPECT_EQ(page->header()->height(), layout.height);
    EXPECT_EQ(page->body()->frame(), layout.body);
    EXPECT_EQ(page->shareRow()->top(), layout.shareTop);
    ASSERT_TRUE(page->checkInArea());
    EXPECT_EQ(page->checkInArea()->top(), layout.checkInTop);
    EXPECT_EQ(page->checkInArea()->state(), CheckInState::CanCheckIn);
    // However often the header was laid out, the comments and the notes were asked for once.
    EXPECT_EQ(backend().requests("note/about").size(), 1);
    EXPECT_EQ(backend().requests("pack/comment").size(), 1);

    // The newest comments are asked for once the header has passed the bottom of the screen.
    EXPECT_FALSE(page->newestPager().hasLoaded());
    page->table()->setContentOffset({0, page->header()->height() - 600});
    ASSERT_TRUE(eventually([&] { return page->newestPager().hasLoaded(); }));
    EXPECT_EQ(page->newestComments()->size(), 2);
    EXPECT_EQ(backend().requests("pack/comment").size(), 2);
}

// The header shows at once, but the comments and the book's notes wait for the body, whose load ends
// only when its pictures have come: a picture held back holds them back, also one that the document
// would load lazily, whose wait does not hold the document's own load event. Then the header is laid
// out around the body with its picture.
TEST_F(PackDetail, AsksForCommentsAndNotesOnceTheBodyAndItsPicturesHaveLoaded)
{
    const QString picture = R"(<img src="{host}/pictures/poster/9.jpg?w=300&h=600" %1>)";
    const struct {
        const char *name;
        QString content;
        QString readyState; // The document's own, while the picture is held.
    } bodies[] = {
        {"a picture", "<p>晚到的图</p>" + picture.arg(""), "interactive"},
        {"a lazy picture", "<p>晚到的图</p>" + picture.arg(R"(loading="lazy")"), "complete"},
        {"a lazy picture below the fold",
         R"(<p style="height:2000px">长文</p>)" + picture.arg(R"(loading="lazy")"), "complete"},
    };
    const QString id = todayPack("11", "1");
    for (const auto &body : bodies) {
        SCOPED_TRACE(body.name);
        backend().forgetRequests();
        backend().execute("UPDATE packs SET content = ? WHERE id = ?", {body.content, id});
        backend().stall("/pictures/poster/*");
        HistoryController *page = open(id);
        ASSERT_TRUE(page);
        // The picture has been asked for, the document has got as far as it can without it, and anything
        // that its end of load would start has had its turn.
        ASSERT_TRUE(eventually([&] {
            return backend().stalledCount() == 1 &&
                   evaluated(page->body()->webView(), "document.readyState").text() == body.readyState;
        }));
        for (int round = 0; round < 3; ++round)
            (void)evaluated(page->body()->webView(), "0");
        advance(1);
        EXPECT_TRUE(page->header()->isVisible());
        EXPECT_TRUE(page->body()->isLoading());
        EXPECT_TRUE(backend().requests("pack/comment").isEmpty());
        EXPECT_TRUE(backend().requests("note/about").isEmpty());

        backend().release();
        ASSERT_TRUE(eventually([&] {
            return !page->body()->isLoading() && !backend().requests("pack/comment").isEmpty() &&
                   !backend().requests("note/about").isEmpty();
        }));
        advance(1);
        EXPECT_EQ(backend().requests("pack/comment").size(), 1);
        EXPECT_EQ(backend().requests("note/about").size(), 1);
        const double bodyHeight = page->body()->contentHeight();
        EXPECT_GT(bodyHeight, 600);
        EXPECT_EQ(page->header()->height(),
                  detail::headerLayout(page->titleLabel()->height() - 20, bodyHeight, true, true).height);
        EXPECT_TRUE(eventually([&] { return page->hotComments()->size() == 2; }));
        m_stack->popViewController(false);
        advance(1);
    }
}

// A body that lays out to nothing still lets the page show its share row and comments, and the spinner
// that stood for it goes.
TEST_F(PackDetail, AnEmptyBodyLeavesNothingWaiting)
{
    const QString id = todayPack("13", "2");
    backend().execute("UPDATE packs SET content = '' WHERE id = ?", {id});
    const auto spinning = [](HistoryController *page) {
        return std::ranges::any_of(page->subviews(), [](const ui::View *each) {
            return dynamic_cast<const ui::Spinner *>(each) && each->isVisible();
        });
    };
    HistoryController *page = open(id);
    ASSERT_TRUE(page);
    ASSERT_TRUE(eventually([&] { return page->bagModel() != nullptr; }));
    EXPECT_TRUE(page->body()->isLoading());
    EXPECT_TRUE(spinning(page));
    ASSERT_TRUE(eventually([&] { return page->hasLaidOut() && !page->body()->isLoading(); }));
    advance(1);
    EXPECT_FALSE(spinning(page));
    EXPECT_LT(page->body()->contentHeight(), 20);
    EXPECT_EQ(page->shareRow()->top(), page->body()->frame().bottom() + 37.5);
    // Asked for once the body has loaded, and once only.
    EXPECT_TRUE(eventually([&] { return !backend().requests("pack/comment").isEmpty(); }));
    advance(1);
    EXPECT_EQ(backend().requests("pack/comment").size(), 1);
    // Yesterday's pack offers no check-in: the note on the times shows.
    HistoryController *former = openLoaded(QString::number(id.toInt() - 2));
    ASSERT_TRUE(former && former->checkInArea());
    EXPECT_EQ(former->checkInArea()->state(), CheckInState::Note);
}

// The server's flags count as truth values do, a "Y" as much as a "1", and the page and its area agree.
TEST_F(PackDetail, TheCheckInFlagsReadAsTruthValues)
{
    const struct {
        const char *showCheck;
        const char *isQian;
        int checkType;
        CheckInState state;
    } cases[] = {{"Y", "0", 0, CheckInState::CanCheckIn},
                 {"true", "Y", 1, CheckInState::CheckedIn},
                 {"0", "1", 2, CheckInState::Note}};
    for (const auto &each : cases) {
        answerWith("pack/info", Value(Dict{{"code", "1"},
                                           {"data", Dict{{"id", "7"},
                                                         {"title", "学而"},
                                                         {"time_type", "1"},
                                                         {"content", "<p>学而时习之</p>"},
                                                         {"show_check", each.showCheck},
                                                         {"is_qian", each.isQian}}}}));
        HistoryController *page = openLoaded("7");
        ASSERT_TRUE(page && page->checkInArea()) << each.showCheck;
        EXPECT_EQ(page->checkType(), each.checkType) << each.showCheck;
        EXPECT_EQ(page->checkInArea()->state(), each.state) << each.showCheck;
        page->pop();
        advance(1);
    }
}

TEST_F(PackDetail, ChecksInAndSharesThePack)
{
    const QString id = todayPack("12", "1");
    int checkedIn = 0;
    HistoryController *page = openLoaded(id, {this, [&] { ++checkedIn; }});
    ASSERT_TRUE(page && page->checkInArea());
    page->table()->setContentOffset({0, page->checkInArea()->top() - 300});
    advance(1);
    OutsideCalls::clear();
    tapOn(page->shareRow()->timelineButton());
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value shared = OutsideCalls::of("social", "share").value(0);
    EXPECT_EQ(shared["platform"].integer(), 2);
    EXPECT_TRUE(shared["url"].text().endsWith("/share/pack/" + id)) << shared.toJson().toStdString();
    // To the timeline the title carries the description under it.
    EXPECT_TRUE(shared["title"].text().endsWith("《道德经》\n足下·早读")) << shared.toJson().toStdString();
    // The sandbox's sheet lets the share succeed; it is then reported as a pack's.
    ui::Button *succeed = nullptr;
    ASSERT_TRUE(eventually([&] {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *button = dynamic_cast<ui::Button *>(widget);
                button && button->title() == standins::succeedChoice && button->isVisible())
                succeed = button;
        return succeed != nullptr;
    }));
    advance(1);
    tapOn(succeed);
    EXPECT_EQ(lastRequest("note/share").field("id"), id);
    EXPECT_EQ(lastRequest("note/share").field("type"), "bp");
    advance(1);

    tapOn(page->checkInArea()->checkInButton());
    ASSERT_TRUE(eventually([&] { return checkedIn == 1; }));
    EXPECT_EQ(
        query("SELECT count(*) AS n FROM pack_checkins WHERE pack_id = ? AND reader = '1'", {id})[0]["n"]
            .text(),
        "1");
    EXPECT_EQ(lastRequest("check/in").field("plan_id"), "12");
    EXPECT_EQ(page->checkInArea()->state(), CheckInState::CheckedIn);
}

// Once the top picture has come, holding it, above the audio card, offers to keep it in the album.
TEST_F(PackDetail, TheTopPictureIsKeptInTheAlbum)
{
    HistoryController *page = openLoaded(todayPack("11", "1"));
    ASSERT_TRUE(page && page->audioView());
    const auto albumSize = [this] {
        std::optional<int> size;
        photoAlbum::list({this, [&](const QStringList &paths) { size = int(paths.size()); }});
        EXPECT_TRUE(eventually([&] { return size.has_value(); }));
        return size.value_or(-1);
    };
    const int before = albumSize();
    hold(page->header(), {100, 180}); // on the audio card
    EXPECT_FALSE(shows("收藏美图"));
    hold(page->header(), {100, 100});
    ASSERT_TRUE(eventually([&] {
        advance(0.05);
        return shows("收藏美图");
    }));
    QStringList output;
    QString problem;
    ASSERT_TRUE(Driver(ui::keyWindow()).run("tap 收藏美图", output, problem)) << problem.toStdString();
    EXPECT_TRUE(eventually([&] { return shows("保存成功"); }));
    EXPECT_EQ(albumSize(), before + 1);
}

TEST_F(PackDetail, AnArticleWithoutBookOrAudioAsksForNoNotes)
{
    HistoryController *page = openLoaded(article("0"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->audioView());
    EXPECT_TRUE(page->playButton()->isHidden());
    const double titleHeight = page->titleLabel()->height() - 20;
    EXPECT_EQ(page->header()->height(), 208 + titleHeight + page->body()->contentHeight() + 170);
    EXPECT_TRUE(backend().requests("note/about").isEmpty());
    // The comment button goes to the comments and back to where the reader was, or near the top.
    page->buttonDidPressed(1);
    advance(1);
    EXPECT_EQ(page->table()->offsetY(), std::min(detail::commentsOffset(page->header()->height(), false),
                                                 page->table()->maxContentOffset().y()));
    page->buttonDidPressed(1);
    advance(1);
    EXPECT_EQ(page->table()->offsetY(), 1);
}

TEST_F(PackDetail, AFailedLoadSaysSo)
{
    const std::pair<const char *, std::function<void(sandbox::Server &)>> failures[] = {
        {"refused",
         [](sandbox::Server &server) { server.answer("pack/info", R"({"code":"0","msg":"没有"})"); }},
        {"cut off", [](sandbox::Server &server) { server.cut("pack/info"); }}};
    for (const auto &[name, fail] : failures) {
        fail(backend());
        HistoryController *page = open("7");
        ASSERT_TRUE(page) << name;
        ASSERT_TRUE(eventually([&] { return page->hasFailed(); })) << name;
        EXPECT_FALSE(page->bagModel()) << name;
        EXPECT_FALSE(page->loadingDots()->isRunning()) << name;
        EXPECT_EQ(page->topImage()->shownImageName(), "book_loadFail") << name;
        EXPECT_EQ(page->table()->alpha(), 0) << name;
        EXPECT_FALSE(page->backButton()->isHidden()) << name;
        EXPECT_TRUE(page->operationBar()->isHidden()) << name;
        page->pop();
        advance(1);
        backend().restore("pack/info");
    }
    // A redirect shows its page over this one, and nothing else.
    backend().answer("pack/info",
                     QString(R"({"code":"302","href":"%1"})").arg(backend().url("/pages/about")).toUtf8());
    HistoryController *page = open("7");
    ASSERT_TRUE(eventually([&] { return !page->childViewControllers().isEmpty(); }));
    EXPECT_EQ(page->childViewControllers().first()->className(), "NetsController");
    EXPECT_FALSE(page->bagModel());
}

// Every count that shows agrees with the sandbox after a post, a like, a reply and a deletion.
TEST_F(PackDetail, CommentsByTaps)
{
    const QString id = todayPack("11", "1");
    HistoryController *page = openLoaded(id);
    ASSERT_TRUE(page);
    const auto packCount = [&] {
        return countOf("SELECT count(*) AS n FROM pack_comments WHERE kind = 'bp' AND target_id = ?", {id});
    };
    const auto agree = [&](const QString &count) {
        EXPECT_EQ(packCount(), count);
        EXPECT_EQ(page->table()->questMod()->comment_count, count);
        EXPECT_EQ(page->operationBar()->commentButton()->badgeNum(), count);
    };

    ASSERT_TRUE(eventually([&] { return page->hotComments()->size() == 2; }));

    // Post.
    tap(page->operationBar()->writeButton());
    writeAndSend("读了三遍，记住了。");
    ASSERT_TRUE(eventually([&] {
        return !page->newestComments()->isEmpty() &&
               page->newestComments()->first()->content == "读了三遍，记住了。";
    }));
    const QString mine = page->newestComments()->first()->commentId;
    ASSERT_FALSE(mine.isEmpty());
    agree("3");

    // Like another reader's comment.
    const QString other = page->hotComments()->first()->commentId;
    const auto otherComment = [&] { return byId(*page->hotComments(), other); };
    const int likes = otherComment()->digg_count.toInt();
    BookMindCell *cell = cellOf(page, other, 0);
    ASSERT_TRUE(cell);
    // Scrolling may have asked for more comments: their records replace the shown ones when they come.
    ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
    advance(1);
    cell = cellOf(page, other, 0);
    ASSERT_TRUE(cell);
    tap(cell->likeButton());
    EXPECT_EQ(otherComment()->is_digg, "1");
    EXPECT_EQ(otherComment()->digg_count, QString::number(likes + 1));
    ASSERT_TRUE(eventually([&] {
        return countOf("SELECT count(*) AS n FROM comment_likes WHERE comment_id = ?", {other}) ==
               QString::number(likes + 1);
    }));

    // Reply on the comment's own page; its count has grown on return.
    const int replies = otherComment()->comment_count.toInt();
    tap(cellOf(page, other, 0), {60, 20});
    ASSERT_TRUE(
        eventually([&] { return dynamic_cast<CommentDetailController *>(m_stack->topViewController()); }));
    auto *detailPage = static_cast<CommentDetailController *>(m_stack->topViewController());
    ASSERT_TRUE(eventually([&] { return detailPage->bar() != nullptr; }));
    tap(detailPage->bar()->writeButton());
    writeAndSend("我也是");
    ASSERT_TRUE(eventually([&] { return otherComment()->comment_count == QString::number(replies + 1); }));
    EXPECT_EQ(
        countOf("SELECT count(*) AS n FROM pack_comments WHERE kind = 'com' AND target_id = ?", {other}),
        QString::number(replies + 1));
    detailPage->pop();
    advance(1);
    agree("3");

    // Delete one's own comment on its page.
    tap(cellOf(page, mine, 1), {60, 20});
    ASSERT_TRUE(
        eventually([&] { return dynamic_cast<CommentDetailController *>(m_stack->topViewController()); }));
    detailPage = static_cast<CommentDetailController *>(m_stack->topViewController());
    ASSERT_TRUE(eventually([&] { return detailPage->record() != nullptr; }));
    detailPage->deleteAction();
    ASSERT_TRUE(eventually([&] { return m_stack->topViewController() == page; }));
    advance(1);
    EXPECT_FALSE(byId(*page->newestComments(), mine));
    agree("2");
}

TEST_F(PackDetail, TheBarKeepsThePack)
{
    const QString id = todayPack("12", "2");
    HistoryController *page = openLoaded(id);
    ASSERT_TRUE(page);
    tap(page->operationBar()->likeButton());
    ASSERT_TRUE(eventually([&] { return page->operationBar()->likeButton()->isSelected(); }));
    EXPECT_EQ(countOf("SELECT count(*) AS n FROM pack_favourites WHERE pack_id = ?", {id}), "1");
    EXPECT_EQ(page->table()->questMod()->is_fav, "1");
}

// The slide-in bar's button plays and pauses the pack; the round button turns meanwhile and the line
// under the bar follows the lesson.
TEST_F(PackDetail, TheBarsPlayAndPauseTheAudio)
{
    answerWith("book/pack", Value(Dict{{"code", "1"}, {"data", List{}}}));
    HistoryController *page = openLoaded(todayPack("11", "1"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isTopHidden());
    // Up to the comments: both bars show.
    page->table()->setContentOffset({0, page->table()->maxContentOffset().y()});
    advance(1);
    EXPECT_FALSE(page->isTopHidden());
    EXPECT_FALSE(page->isBottomHidden());
    EXPECT_EQ(page->slideInBar()->top(), 0);
    EXPECT_EQ(page->backButton()->superview(), page->slideInBar());
    EXPECT_TRUE(page->playerButton()->isHidden());

    tapOn(page->playButton());
    ASSERT_TRUE(eventually([&] { return AudioPlayer::shareInstance().playStatu(); }));
    EXPECT_EQ(AudioPlayer::shareInstance().urlStr(), page->bagModel()->media);
    advance(1);
    EXPECT_TRUE(page->playButton()->isSelected());
    EXPECT_TRUE(page->isTurning());
    EXPECT_EQ(page->audioView()->control().pack()->media, page->bagModel()->media);

    // The line shows at the next move and fills as the lesson plays.
    page->table()->setContentOffset({0, page->table()->offsetY() - 5});
    advance(0.1);
    EXPECT_FALSE(page->progressLine()->isHidden());
    QElapsedTimer pace;
    pace.start();
    ASSERT_TRUE(eventually([&] {
        if (pace.elapsed() >= 100) {
            pace.restart();
            advance(1);
        }
        return page->progressLine()->progress() > 0;
    }));

    tapOn(page->playButton());
    ASSERT_TRUE(eventually([&] { return !AudioPlayer::shareInstance().playStatu(); }));
    advance(1);
    EXPECT_FALSE(page->playButton()->isSelected());
    EXPECT_FALSE(page->isTurning());
}

// A lesson that plays to its end leaves the round button still and the bar's button ready to play.
TEST_F(PackDetail, TheBarsComeToRestAtTheEndOfTheLesson)
{
    shared<MediaEngine>().audioSettings() = {.audioOutput = "pcm", .pcmFile = scratchPath("heard.pcm")};
    answerWith("book/pack", Value(Dict{{"code", "1"}, {"data", List{}}}));
    HistoryController *page = openLoaded(todayPack("11", "1"));
    ASSERT_TRUE(page);
    page->playOrPauseHandle();
    ASSERT_TRUE(eventually([&] { return AudioPlayer::shareInstance().playStatu(); }));
    advance(1);
    EXPECT_TRUE(page->isTurning());
    ASSERT_TRUE(eventually([&] { return AudioPlayer::shareInstance().urlStr().isEmpty(); }));
    EXPECT_FALSE(page->isTurning());
    EXPECT_FALSE(page->playButton()->isSelected());
}

} // namespace
