#include "circle/composer/EmojiInputView.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "home/tab/AudioToolBar.h"
#include "home/tab/ReadController.h"
#include "media/bars/PackAudioView.h"
#include "media/player/AudioPlayer.h"
#include "packs/activities/ActivityCommentController.h"
#include "packs/activities/ActivityController.h"
#include "packs/activities/PKRadioButton.h"
#include "packs/common/LessonBodyView.h"
#include "packs/common/PackCheckInView.h"
#include "packs/page/BookPackCell.h"
#include "packs/page/BookPackController.h"
#include "packs/page/BookPackHeadView.h"
#include "packs/page/PackFontPanel.h"
#include "packs/page/PackFontSlider.h"
#include "packs/page/PackToolBar.h"
#include "packs/tabs/PackContentTableView.h"
#include "platform/core/Clock.h"
#include "platform/system/MediaEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextEditor.h"
#include "services/session/SaveInfo.h"
#include "services/storage/MediaFiles.h"
#include "support/AppTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>

namespace {

// A book pack as a reader goes through it, with taps on the real app and its sandbox. The login runs on
// the real clock; from there on the app's clock moves only when the test moves it.
class PackJourneyTest : public AppTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppTest::SetUp());
        run("login");
        shared<Clock>().freeze();
        advance(1);
    }

    // Heard at the pace of real time, on no device.
    void prepare() override { shared<MediaEngine>().audioSettings() = {.audioOutput = "null"}; }

    void TearDown() override
    {
        AudioPlayer::shareInstance().finishPlay();
        if (backendIsOpen())
            backend().release();
        AppTest::TearDown();
    }

    static void advance(double seconds) { shared<Clock>().advance(seconds); }

    // Handles events until the condition holds, the clock standing still.
    static bool eventually(const std::function<bool()> &condition, int ms = 30'000)
    {
        return QTest::qWaitFor(condition, ms);
    }

    // Moves the app's clock a second for each tenth of a second of real time until the condition holds,
    // as the engine plays at the pace of real time and the player reports on the app's clock.
    static bool whilePlaying(const std::function<bool()> &condition)
    {
        QElapsedTimer pace;
        pace.start();
        return eventually([&] {
            if (pace.elapsed() >= 100) {
                pace.restart();
                advance(1);
            }
            return condition();
        });
    }

    QWindow *handle() { return window().windowHandle(); }
    ui::ViewController *top() { return window().topViewController(); }

    template <class T>
    T *onTop()
    {
        return dynamic_cast<T *>(top());
    }

    // A press and a release on the middle of what shows, as a finger would; then animations end.
    void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        ASSERT_TRUE(widget->isVisibleTo(&window())) << widget->metaObject()->className();
        const QRect area = widget->visibleRegion().boundingRect();
        ASSERT_FALSE(area.isEmpty()) << "nothing shows of the widget";
        const QPoint at = widget->mapTo(&window(), area.center());
        const QWidget *hit = window().childAt(at);
        ASSERT_TRUE(hit == widget || widget->isAncestorOf(hit))
            << "something lies over the widget: " << (hit ? hit->metaObject()->className() : "nothing");
        QTest::mousePress(handle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, at);
        advance(1);
    }

    // A drag in small steps, the clock standing still, so that it throws nothing when let go.
    void drag(QPointF from, QPointF to, int steps = 26)
    {
        QTest::mousePress(handle(), Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(handle(), (from + (to - from) * step / steps).toPoint());
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, to.toPoint());
        advance(1);
    }

    // The first widget under `within` whose accessible name or shown text is `text`.
    static QWidget *titled(const QWidget *within, const QString &text)
    {
        for (QWidget *widget : within->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(within->window()))
                continue;
            const auto *view = dynamic_cast<const ui::View *>(widget);
            if (widget->accessibleName() == text || (view && view->shownText() == text))
                return widget;
        }
        return nullptr;
    }

    // The middle of the dark pixels within the widget's frame and a margin around it, in the window.
    QPointF darkCentre(const QWidget *widget)
    {
        const QRect area =
            QRect(widget->mapTo(&window(), QPoint()), widget->size()).adjusted(-20, -20, 20, 20) &
            window().rect();
        const QImage picture = window().grab(area).toImage();
        QPointF sum;
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y).lightness() < 90) {
                    sum += QPointF(x, y);
                    ++dark;
                }
        return dark ? sum / dark : QPointF(-1, -1);
    }

    // The composer of the pack's comments, shown and taking the keyboard.
    static EmojiInputView *composer()
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *each = dynamic_cast<EmojiInputView *>(widget); each && each->isShown())
                return each;
        return nullptr;
    }

    void type(const QString &text)
    {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        ASSERT_TRUE(QApplication::focusWidget());
        QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
    }

    // The reader takes the co-reading shortcut: the home tab opens today's first pack with its next news.
    BookPackController *openTodaysPack()
    {
        run("phone shortcut tavro_gongdu");
        drag({180, 250}, {180, 450}); // and pulls the home tab down for its news
        BookPackController *page = nullptr;
        EXPECT_TRUE(eventually([&] {
            advance(0.1);
            page = onTop<BookPackController>();
            return page && page->bagModel();
        }));
        return page;
    }

    // Waits for the lesson's body to be laid out.
    bool laidOut(BookPackController *page)
    {
        PackContentTableView *tab = page->pagerCell()->contentTab();
        const bool loaded = eventually([&] {
            advance(0.1);
            return tab->bagModel() && !tab->bodyView()->isLoading() && tab->bodyView()->height() > 100;
        });
        advance(1);
        return loaded;
    }

    QString todayPack(const QString &plan, const QString &timeType)
    {
        return stored("SELECT id FROM packs WHERE plan_id = ? AND time_type = ? AND date(pub_time) = "
                      "date('now', 'localtime')",
                      {plan, timeType});
    }

    // Back to the tab the page was opened from, with the navigation bar's back button.
    void leave(BookPackController *page)
    {
        tap(titled(&window(), "返回"));
        ASSERT_NE(top(), page);
    }
};

TEST_F(PackJourneyTest, HearScrollSizeCommentKeepAndCheckInWithTheSandboxKeepingTheDayAndTheTime)
{
    ReadController *home = shown<ReadController>();
    ASSERT_TRUE(home);
    ASSERT_TRUE(eventually([&] { return home->joinedPlans().size() == 2; }));
    const std::shared_ptr<PlanModel> plan = home->joinedPlans().first();
    ASSERT_FALSE(plan->bp_data.isEmpty());
    const QString id = todayPack("11", "1");
    EXPECT_EQ(plan->bp_data.first()->bookBag_id, id);
    EXPECT_NE(plan->bp_data.first()->is_qian, "1");

    // The plan's card leads to the plan's page; back on the home tab, the co-reading shortcut opens the
    // day's first pack.
    QWidget *card = home->table()->findChild<QWidget *>("todayTarget");
    tap(card);
    ASSERT_TRUE(eventually([&] { return top()->className() == "PlanCollectionController"; }));
    tap(titled(&window(), "返回"));
    ASSERT_EQ(top(), home);
    BookPackController *page = openTodaysPack();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bagId(), id);
    ASSERT_TRUE(laidOut(page));
    PackContentTableView *tab = page->pagerCell()->contentTab();
    RecognizeSimultaneousTableView *outer = page->table();

    // Heard: the lesson plays from the sandbox and its time moves on the bar.
    ASSERT_TRUE(tab->audioView());
    QWidget *disc = window().findChild<QWidget *>("book_pack_bofang");
    ASSERT_TRUE(disc);
    const QPointF still = darkCentre(disc);
    tap(titled(tab->audioView(), "播放"));
    ASSERT_TRUE(whilePlaying([] { return AudioPlayer::shareInstance().currentInval() >= 3; }));
    // Meanwhile the navigation bar's disc turns about its own middle.
    for (int step = 0; step < 12; ++step) {
        advance(0.25);
        const QPointF turned = darkCentre(disc);
        EXPECT_LT(std::hypot(turned.x() - still.x(), turned.y() - still.y()), 1.5)
            << "at " << step << ": " << turned.x() << ", " << turned.y();
    }
    EXPECT_TRUE(AudioPlayer::shareInstance().playStatu());
    EXPECT_EQ(AudioPlayer::shareInstance().bagID, id);
    EXPECT_FALSE(backend().requests(QUrl(page->bagModel()->media).path()).isEmpty());
    EXPECT_EQ(tab->audioView()->control().pack()->bookBag_id, id);
    EXPECT_TRUE(driver().texts().contains("00:03") || driver().texts().contains("00:04"));

    // One drag scrolls the head away and goes on through the lesson.
    ASSERT_EQ(outer->contentOffset().y(), 0);
    const double headRoom = outer->maxContentOffset().y();
    ASSERT_GT(headRoom, 150);
    drag({180, 560}, {180, 20});
    EXPECT_EQ(outer->contentOffset().y(), headRoom);
    EXPECT_TRUE(outer->isStuck());
    const double into = tab->contentOffset().y();
    EXPECT_GT(into, 250) << "the lesson did not take the rest of the drag";
    EXPECT_LE(into + headRoom, 540);

    // A short drag back brings the tool bar; the font panel's slider, dragged to its end, makes the text
    // largest.
    drag({180, 300}, {180, 420});
    EXPECT_EQ(page->toolBar()->top(), page->height() - page->toolBar()->height());
    const double bodyHeight = tab->bodyView()->height();
    tap(page->toolBar()->findChild<QWidget *>("book_font"));
    PackFontSlider *slider = page->fontSlider();
    ASSERT_LT(page->fontPanel()->top(), page->height());
    const QPointF thumb = slider->thumb()->mapTo(&window(), slider->thumb()->rect().center());
    drag(thumb, {slider->mapTo(&window(), QPointF(slider->width(), 0)).x() + 10, thumb.y()}, 12);
    EXPECT_EQ(slider->currentIndex(), 4);
    EXPECT_EQ(SaveInfo::getPackZoom(), 180);
    ASSERT_TRUE(eventually([&] {
        advance(0.1);
        return tab->bodyView()->height() > bodyHeight * 1.4;
    }));

    // A comment from the discussion button, posted with the composer.
    tap(page->toolBar()->findChild<QWidget *>("book_taolun"));
    ASSERT_TRUE(eventually([&] { return composer() != nullptr; }));
    EXPECT_EQ(page->selectType(), 1);
    comeBack();
    tap(composer()->textView());
    type("读到这里，想起了旧书。");
    tap(composer()->sendButton());
    const auto comments = [&] {
        return stored("SELECT count(*) AS n FROM pack_comments WHERE kind = 'bp' AND target_id = ? AND "
                      "user_id = '1' AND content = '读到这里，想起了旧书。'",
                      {id});
    };
    ASSERT_TRUE(eventually([&] { return comments() == "1"; }));
    ASSERT_TRUE(eventually([&] {
        const auto newest = page->pagerCell()->newestComments();
        return newest && !newest->isEmpty() && newest->first()->content == "读到这里，想起了旧书。";
    }));
    advance(1);

    // Kept, from the share sheet.
    tap(titled(outer, "领读"));
    EXPECT_EQ(page->selectType(), 0);
    tap(page->toolBar()->findChild<QWidget *>("book_fenxiang"));
    tap(titled(&window(), "收藏"));
    ASSERT_TRUE(eventually([&] {
        return stored("SELECT count(*) AS n FROM pack_favourites WHERE pack_id = ? AND reader = '1'", {id}) ==
               "1";
    }));
    EXPECT_TRUE(eventually([&] { return driver().texts().contains("收藏成功"); }));
    EXPECT_EQ(page->bagModel()->is_fav, "1");
    advance(3);
    tap(page->toolBar()->findChild<QWidget *>("book_fenxiang")); // the sheet says so next time
    EXPECT_TRUE(titled(&window(), "已收藏"));
    QTest::keyClick(handle(), Qt::Key_Escape);
    advance(1);
    EXPECT_FALSE(titled(&window(), "已收藏")) << "the sheet goes";

    // Read on to the end of the lesson, a drag at a time, for half a minute, and check in; the reader
    // goes back before the answer comes, and the day counts all the same.
    PackCheckInView *area = tab->checkInView();
    ASSERT_EQ(area->state(), CheckInState::CanCheckIn);
    for (int drags = 0; drags < 40 && tab->contentOffset().y() < tab->maxContentOffset().y(); ++drags) {
        drag({180, 560}, {180, 100});
        advance(1);
    }
    ASSERT_EQ(tab->contentOffset().y(), tab->maxContentOffset().y());
    advance(20);
    backend().stall("check/in");
    tap(area->checkInButton());
    EXPECT_TRUE(area->stamp()->isVisibleTo(area));
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    // The page counts its time as it starts to go, and is gone once the clock has moved on.
    QWidget *back = titled(&window(), "返回");
    ASSERT_TRUE(back);
    const QPoint at = back->mapTo(&window(), back->rect().center());
    QTest::mousePress(handle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, at);
    const double read = page->readingClock().total();
    EXPECT_GE(read, 30);
    advance(1);
    ASSERT_EQ(top(), home);
    backend().release();
    ASSERT_TRUE(eventually([&] {
        return stored("SELECT count(*) AS n FROM pack_checkins WHERE pack_id = ? AND reader = '1'", {id}) ==
               "1";
    }));
    // The home tab's card shows the pack checked in.
    ASSERT_TRUE(eventually([&] {
        const auto &plans = home->joinedPlans();
        return !plans.isEmpty() && !plans.first()->bp_data.isEmpty() &&
               plans.first()->bp_data.first()->is_qian == "1";
    }));
    // The page reported its reading time as it went.
    ASSERT_TRUE(eventually([&] {
        return !backend()
                    .query("SELECT seconds FROM pack_reading WHERE pack_id = ? AND reader = '1'", {id})
                    .isEmpty();
    }));
    EXPECT_EQ(backend()
                  .query("SELECT seconds FROM pack_reading WHERE pack_id = ?", {id})[0]
                  .toObject()["seconds"]
                  .toString(),
              QString::number(std::ceil(read)));
    // The lesson plays on after the page, under the home tab's bar.
    EXPECT_TRUE(AudioPlayer::shareInstance().playStatu());
    ASSERT_TRUE(home->audioToolBar());
    EXPECT_TRUE(home->audioToolBar()->isVisibleTo(&window()));
}

// A downloaded lesson opens from the stored reply and plays its whole file with no network and no sandbox.
TEST_F(PackJourneyTest, ADownloadedPackOpensAndPlaysWithNoNetworkAndTheSandboxStopped)
{
    ReadController *home = shown<ReadController>();
    BookPackController *page = openTodaysPack();
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    const QString id = page->bagId();
    const QString title = page->bagModel()->title;
    PackAudioView *bar = page->pagerCell()->contentTab()->audioView();
    ASSERT_TRUE(bar);
    auto *download = dynamic_cast<ui::Button *>(titled(bar, "下载"));
    ASSERT_TRUE(download);
    EXPECT_FALSE(download->isSelected());
    tap(download);
    ASSERT_TRUE(eventually([&] {
        advance(0.1);
        return download->isSelected();
    }));
    const QString file =
        mediaFiles::path(MediaCopy::Audio, page->bagModel()->pb_id, bar->control().audioTitle());
    const QByteArray served =
        contentsOf(QCoreApplication::applicationDirPath() + "/../share/sandbox/lunyu.mp3");
    ASSERT_GT(served.size(), 100'000);
    EXPECT_EQ(contentsOf(file), served);
    advance(3); // the message goes
    leave(page);
    advance(1);

    // No network, and nothing answers at the sandbox's address either.
    closeBackend();
    run("phone network 0");
    const QString heard = scratchPath("heard.pcm");
    shared<MediaEngine>().audioSettings() = {.audioOutput = "pcm", .pcmFile = heard};

    // The home tab opens the pack from what it showed; the page fills from the stored reply.
    home->bookTodayHandler(*home->joinedPlans().first());
    ASSERT_TRUE(eventually([&] {
        advance(0.1);
        page = onTop<BookPackController>();
        return page && page->bagModel();
    }));
    EXPECT_EQ(page->bagId(), id);
    ASSERT_TRUE(laidOut(page));
    EXPECT_TRUE(driver().texts().contains(title));

    // It plays the file on disk, to its end.
    bar = page->pagerCell()->contentTab()->audioView();
    ASSERT_TRUE(bar);
    QWidget *play = titled(bar, "播放");
    ASSERT_TRUE(play);
    // The player is asked what it loaded as it loads: the samples go out as fast as they decode, so the
    // lesson may have ended by the time the tap returns.
    struct Heard : AudioPlayerDelegate {
        void audioReadyToPlayForURL(const QString &) override
        {
            loaded << AudioPlayer::shareInstance().filePath();
        }
        void audioPlayerCurrentTime(double) override
        {
            played = played || AudioPlayer::shareInstance().playStatu();
        }
        void audioPlayFinishForURL(const QString &url) override { finished << url; }
        QStringList loaded, finished;
        bool played = false;
    } heardBy;
    AudioPlayer &player = AudioPlayer::shareInstance();
    player.addDelegate(&heardBy);
    // Like every other tap here: it fails, naming it, where something lies over the button.
    tap(play);
    EXPECT_EQ(heardBy.loaded, QStringList{file});
    // The whole minute: mono samples at 22,050 a second, which the engine writes as 4-byte floats.
    QByteArray samples;
    ASSERT_TRUE(eventually([&] {
        advance(1);
        const QByteArray now = contentsOf(heard);
        const bool settled = !now.isEmpty() && now == samples && !player.playStatu();
        samples = now;
        return settled;
    }));
    EXPECT_GE(samples.size(), 59 * 22'050 * 4) << samples.size();
    EXPECT_TRUE(heardBy.played);
    EXPECT_EQ(heardBy.finished.size(), 1);
    player.removeDelegate(&heardBy);
}

// Each classic's morning pack of today carries an activity in its head: a notice, a vote and a PK, each
// opened from there, answered and commented on.
TEST_F(PackJourneyTest, ANoticeAVoteAndAPKEachGoFromTheHeadToAPostedComment)
{
    struct Case {
        QString plan;
        QString type;
        QString comment;
    };
    const Case cases[] = {
        {"11", "10", "读过公告了。"}, {"12", "20", "我投第二项。"}, {"13", "30", "我站这一边。"}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.type.toStdString());
        const QString pack = todayPack(each.plan, "1");
        run("open BookPackController " + pack);
        BookPackController *page = nullptr;
        ASSERT_TRUE(eventually([&] {
            advance(0.1);
            page = onTop<BookPackController>();
            return page && page->bagModel();
        }));
        advance(1);
        EXPECT_EQ(page->bagModel()->act_data.type, each.type);
        tap(page->headView()->findChild<QWidget *>("notice"));
        ActivityController *activity = nullptr;
        ASSERT_TRUE(eventually([&] {
            advance(0.1);
            activity = onTop<ActivityController>();
            return activity && activity->record();
        })) << top()->className().toStdString();
        EXPECT_EQ(activity->isNotice(), each.type == "10");
        const QString actId = page->bagModel()->act_data.act_id;

        // A vote or a PK takes the second option; a notice is marked as read.
        QString point = ""; // a notice answers with no option
        if (!activity->isNotice()) {
            ASSERT_GE(activity->radioButtons().size(), 2);
            tap(activity->radioButtons()[1]);
            point = activity->selectedPointID();
            ASSERT_FALSE(point.isEmpty());
        }
        tap(activity->commentButton());
        ActivityCommentController *composer = nullptr;
        ASSERT_TRUE(eventually([&] {
            advance(0.1);
            composer = shown<ActivityCommentController>();
            return composer != nullptr;
        }));
        advance(1);
        EXPECT_TRUE(eventually([&] {
            return stored("SELECT count(*) AS n FROM act_answers WHERE act_id = ? AND user_id = '1' AND "
                          "point_id = ?",
                          {actId, point}) == "1";
        }));
        comeBack();
        tap(composer->textBox());
        type(each.comment);
        tap(composer->sureButton());
        ASSERT_TRUE(eventually([&] {
            return stored("SELECT count(*) AS n FROM act_comments WHERE act_id = ? AND user_id = '1' AND "
                          "point_id = ? AND content = ?",
                          {actId, point, each.comment}) == "1";
        }));
        ASSERT_TRUE(eventually([&] {
            advance(0.1);
            return !activity->comments().isEmpty() && activity->comments().first()->content == each.comment;
        }));
        advance(1);
        EXPECT_FALSE(shown<ActivityCommentController>()) << "the composer goes once it has sent";

        // Back through the pack to the tabs.
        tap(titled(&window(), "返回"));
        ASSERT_EQ(top(), page);
        leave(page);
        advance(1);
    }
}

} // namespace
