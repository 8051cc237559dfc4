/*
 * Drives a PackVideoView in the key window the way a user does, with taps, drags and
 * notifications, and checks its controls, poster and player. Two clocks matter throughout:
 * advance() moves the app's clock, on which bars, messages and progress ticks depend, while
 * eventually() waits for what the media engine or the test backend does at its own pace. Most
 * tests build the view with showVideo() and wait for isPrepared() before touching it. The download
 * tests also follow AudioPlayer's task list and the stored rows and files, which decide whether
 * videoSource() gives the local copy or the URL.
 */
#include "media/video/PackVideoView.h"
#include "MediaSamples.h"
#include "foundation/Notifications.h"
#include "media/player/AudioPlayer.h"
#include "media/video/SeekIndicator.h"
#include "media/video/VideoControlView.h"
#include "media/video/VideoPlayer.h"
#include "media/video/VideoSurface.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Files.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

// Besides the null audio output, it holds notification counters and one simulated finger, both
// kept per test because GoogleTest makes a new fixture object for each.
class PackVideoViewTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        shared<MediaEngine>().videoSettings().audioOutput = "null";
        // Assigning the whole struct puts the other audio settings back to their defaults; for
        // video only the output is changed.
        shared<MediaEngine>().audioSettings() = {.audioOutput = "null"};
    }

    // The ids matter to the checks: "7" is part of the path of a downloaded copy, and "31" is the
    // id under which the pack is looked up once it's kept for offline reading.
    std::shared_ptr<BookBagModel> pack(const QString &video)
    {
        auto model = std::make_shared<BookBagModel>();
        model->bookBag_id = "31";
        model->pb_id = "7";
        model->plan_id = "2";
        model->title = "第一课 慢慢读";
        model->oss_video = video;
        return model;
    }

    // The frame is 375 by 211 at y = 64, which the full-screen test expects to find again after
    // turning back. The bar's title comes from the model, while videoTitle() comes from the URL.
    PackVideoView *showVideo(const QString &video)
    {
        auto *view = ui::keyWindow().add<PackVideoView>({0, 64, 375, 211});
        view->setMoiveSource(QUrl(video));
        view->setBgModel(pack(video));
        ui::keyWindow().makeVisible();
        return view;
    }

    // Starts a counter at 0 and returns its index for count(). Only posts made after this call are
    // counted, so a test calls it before the action it checks. The observer shares ownership of
    // the int, so growth of the vector can't leave it with a dangling pointer.
    int counter(const char *name)
    {
        auto count = std::make_shared<int>(0);
        NotificationCenter::observe(name, {this, [count] { ++*count; }});
        m_counts.push_back(count);
        return int(m_counts.size() - 1);
    }
    int count(int which) const { return *m_counts[size_t(which)]; }

    // A finger on the window: put down at a point of a view, moved in steps 0.05 s of the app's clock
    // apart, and lifted.
    void press(QWidget *view, QPointF at)
    {
        // Kept in window coordinates, because the later moves and the release are sent to the
        // window and not to the view.
        m_finger = view->mapTo(&ui::keyWindow(), at.toPoint());
        QTest::mousePress(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, m_finger);
    }
    void moveBy(QPoint step, int steps)
    {
        for (int i = 0; i < steps; ++i) {
            // The clock moves before the finger does, so even the first move comes 0.05 s after
            // the press and has a measurable speed.
            advance(0.05);
            m_finger += step;
            QTest::mouseMove(ui::keyWindow().windowHandle(), m_finger);
        }
    }
    void lift() { QTest::mouseRelease(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, m_finger); }

    // Indexed by the numbers that counter() returns, so entries are only ever appended.
    std::vector<std::shared_ptr<int>> m_counts;
    // Set by press(), shifted by moveBy() and reused by lift(), so a drag has to run in that
    // order.
    QPoint m_finger;
};

// Tells a real video frame from a blank or plainly filled image. It samples every eighth pixel in
// both directions and keeps the upper four bits of each colour channel, so that near shades count
// as one: 0x12 and 0x1f both become 0x10. At least four different colours are needed; a null image
// has no pixels and gives false.
bool isPicture(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 8)
        for (int x = 0; x < image.width(); x += 8)
            colours.insert(image.pixel(x, y) & 0xf0f0f0);
    return colours.size() > 3;
}

// Searches the views of all windows for exactly this text. Visibility is judged only up to the
// view's own window, so a hidden parent rules a view out but a window that isn't shown doesn't.
bool showsText(const QString &text)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = dynamic_cast<ui::View *>(widget);
            view && view->isVisibleTo(view->window()) && view->shownText() == text)
            return true;
    return false;
}

TEST_F(PackVideoViewTest, PlaysUnderItsControlsAndGivesWayToLessonAudio)
{
    const int audioPaused = counter(notice::KAudioPauseNotifacation);
    PackVideoView *view = showVideo(backend().url("/media/lesson.mp4"));
    VideoControlView &control = *view->videoControl();
    EXPECT_EQ(view->videoTitle(), "lesson.mp4");
    EXPECT_EQ(control.titleLabel()->text(), "第一课 慢慢读");
    // The poster is the first frame, before anything plays.
    ASSERT_TRUE(eventually([&] { return isPicture(view->poster()->image()); }));
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));
    EXPECT_EQ(control.timeLabel()->text(), "00:00/00:20");

    tapOn(control.bigPlayBtn());
    EXPECT_EQ(count(audioPaused), 1);
    EXPECT_FALSE(AudioPlayer::shareInstance().playStatu());
    EXPECT_TRUE(view->poster()->isHidden());
    EXPECT_TRUE(control.bigPlayBtn()->isHidden());
    EXPECT_FALSE(control.pauseButton()->isHidden());
    // The label shows whole seconds, so any position from 1000 to 1999 ms reads 00:01. Waiting for
    // 1200 gets clear of the lower edge, and the second on the app's clock then lets a progress
    // tick write the label.
    ASSERT_TRUE(eventually([&] { return view->player()->position() > 1200; }));
    advance(1);
    EXPECT_EQ(control.timeLabel()->text(), "00:01/00:20");
    ASSERT_TRUE(eventually([&] { return isPicture(view->surface()->lastFrame()); }));

    // A tap on the picture brings the bottom bar only, outside full screen, and it goes after 5 s.
    tapOn(&control);
    advance(0.4);
    EXPECT_TRUE(control.isBarShowing());
    EXPECT_EQ(control.bottomBar()->alpha(), 1);
    EXPECT_EQ(control.topBar()->alpha(), 0);

    // Screenshots are saved only when this variable names a directory; no check depends on them.
    const QString shots = qEnvironmentVariable("TAVRO_TEST_SHOTS");
    if (!shots.isEmpty())
        ui::keyWindow().grab().save(QDir(shots).filePath("video-inline.png"));

    // Together with the 0.4 s above this makes 5.8 s since the tap, enough for the 5 s wait and
    // the fade after it.
    advance(5.4);
    EXPECT_FALSE(control.isBarShowing());
    EXPECT_EQ(control.bottomBar()->alpha(), 0);

    // Lesson audio starting pauses the video.
    NotificationCenter::post(notice::KAudioStartNotifacation);
    // Checked without waiting: the pause has to take effect while the notification is being
    // posted.
    EXPECT_FALSE(view->player()->isPlaying());
    EXPECT_FALSE(control.playButton()->isHidden());
    EXPECT_FALSE(control.bigPlayBtn()->isHidden());
}

// Steps of 11 points 0.05 s apart make 220 points a second: each step after the one that starts the drag
// moves the target 4.4 s.
TEST_F(PackVideoViewTest, ASidewaysDragSeeksToTheTimeThatItShows)
{
    const int audioPaused = counter(notice::KAudioPauseNotifacation);
    PackVideoView *view = showVideo(backend().url("/media/lesson.mp4"));
    VideoControlView &control = *view->videoControl();
    const SeekIndicator &indicator = *control.timeIndicatorView();
    ASSERT_TRUE(
        eventually([&] { return view->player()->isPrepared() && isPicture(view->poster()->image()); }));
    const QPointF beside(60, 100); // Left of the big play button.

    // Up and down it neither pauses nor seeks.
    press(&control, beside);
    moveBy({0, 10}, 4);
    lift();
    EXPECT_TRUE(indicator.isHidden());
    EXPECT_FALSE(control.bigPlayBtn()->isHidden());
    EXPECT_FALSE(view->poster()->isHidden());
    EXPECT_EQ(count(audioPaused), 0);

    press(&control, beside);
    // The first step only starts the drag; the other three add 3 * 4.4 = 13.2 s to a start at 0,
    // hence 00:13 on the labels and 13,200 ms on the slider.
    moveBy({11, 0}, 4);
    EXPECT_FALSE(indicator.isHidden());
    EXPECT_EQ(indicator.timeText(), "00:13/00:20");
    EXPECT_EQ(indicator.direction(), SeekIndicator::Direction::Forward);
    EXPECT_EQ(control.timeLabel()->text(), "00:13/00:20");
    EXPECT_NEAR(control.progressSlider()->value(), 13'200, 1);
    EXPECT_TRUE(control.bigPlayBtn()->isHidden());
    EXPECT_FALSE(view->player()->isPlaying());
    lift();
    QElapsedTimer sinceSeek;
    sinceSeek.start();
    // The tolerance is wider than the slider's because the video is already playing again when the
    // position is read.
    EXPECT_NEAR(view->player()->position(), 13'200, 100);
    EXPECT_TRUE(view->player()->isPlaying());
    EXPECT_EQ(count(audioPaused), 1);
    EXPECT_TRUE(view->poster()->isHidden());
    EXPECT_TRUE(control.playButton()->isHidden());
    EXPECT_FALSE(control.pauseButton()->isHidden());
    // It plays on from there; played from the start it would take thirteen seconds to come so far.
    ASSERT_TRUE(eventually([&] { return view->player()->position() > 13'500; }));
    EXPECT_LT(sinceSeek.elapsed(), 8'000);

    // Back past the start, the target stops at 0.
    press(&control, beside + QPointF(200, 0));
    // Five steps of 10 points make 200 points a second, so each of the four that count moves the
    // target back 4 s. That is 16 s from a position a little over 13.5 s, which would end below
    // zero.
    moveBy({-10, 0}, 5);
    EXPECT_FALSE(view->player()->isPlaying());
    EXPECT_EQ(indicator.timeText(), "00:00/00:20");
    EXPECT_EQ(indicator.direction(), SeekIndicator::Direction::Backward);
    lift();
    EXPECT_EQ(count(audioPaused), 2);
    ASSERT_TRUE(
        eventually([&] { return view->player()->isPlaying() && view->player()->position() < 2'000; }));

    // Past the end it stops at the end, and there the video starts over, ready to play from its start.
    press(&control, beside);
    // Six counting steps ask for 6 * 4.4 = 26.4 s, more than the 20 s video holds from any
    // starting point.
    moveBy({11, 0}, 7);
    EXPECT_EQ(indicator.timeText(), "00:20/00:20");
    lift();
    // The player is unprepared as soon as the finger lifts and becomes ready again later, which is
    // why the same property is waited for below.
    EXPECT_FALSE(view->player()->isPrepared());
    EXPECT_EQ(control.timeLabel()->text(), "00:00/00:20");
    EXPECT_FALSE(control.playButton()->isHidden());
    EXPECT_TRUE(control.pauseButton()->isHidden());
    EXPECT_FALSE(control.bigPlayBtn()->isHidden());
    // Still 2: each of the two seeks that resumed playing announced an audio pause, but a seek to
    // the end starts nothing and so announces none.
    EXPECT_EQ(count(audioPaused), 2);
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));
    EXPECT_FALSE(view->player()->isPlaying());
}

// The lesson page scrolls under a finger that goes up or down over the video; only sideways is a seek.
TEST_F(PackVideoViewTest, AnUpwardDragOverTheVideoScrollsItsPage)
{
    auto *page = ui::keyWindow().add<ui::ScrollView>({0, 64, 375, 603});
    // The content has to be taller than the 603-point page, or there would be nothing to scroll.
    page->setContentSize({375, 1200});
    auto *view = page->content()->add<PackVideoView>({14, 300, 347, 195});
    view->setMoiveSource(QUrl(backend().url("/media/lesson.mp4")));
    view->setBgModel(pack(backend().url("/media/lesson.mp4")));
    ui::keyWindow().makeVisible();
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));

    press(view->videoControl(), {60, 150});
    moveBy({0, -10}, 6);
    lift();
    // The finger travels 60 points in all; asking for more than 30 leaves room for the part of the
    // drag that goes by before scrolling begins.
    EXPECT_GT(page->contentOffset().y(), 30);
    EXPECT_TRUE(view->videoControl()->timeIndicatorView()->isHidden());
    EXPECT_FALSE(view->player()->isPlaying());
}

// Played to its end, the video is made ready to play again from its start.
TEST_F(PackVideoViewTest, PlayedToItsEndItIsReadyAgainFromItsStart)
{
    PackVideoView *view = showVideo(backend().url("/media/lesson.mp4"));
    VideoControlView &control = *view->videoControl();
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));
    tapOn(control.bigPlayBtn());
    // Leaves about 2 s of the 20 s video, so the test reaches the real end without playing all of
    // it.
    view->player()->seek(18'000);
    // The app's clock runs ahead of the video here, so that the progress ticks follow it closely.
    ASSERT_TRUE(eventually([&] {
        advance(0.1);
        return !view->player()->isPlaying();
    }));
    // These checks describe the moment just after the end, before the new preparation has
    // finished; the wait for isPrepared() further down covers the rest.
    EXPECT_FALSE(view->player()->isPrepared());
    EXPECT_EQ(control.timeLabel()->text(), "00:00/00:20");
    EXPECT_FALSE(control.playButton()->isHidden());
    EXPECT_TRUE(control.pauseButton()->isHidden());
    EXPECT_FALSE(control.bigPlayBtn()->isHidden());
    advance(0.4);
    EXPECT_TRUE(control.isBarShowing());
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));
    EXPECT_EQ(view->player()->position(), 0);
}

// A view that gets its size only after the first frame has come takes its poster then.
TEST_F(PackVideoViewTest, AViewSizedAfterTheFirstFrameStillGetsItsPoster)
{
    // With an empty frame the player can still reach its first frame, but no poster is taken from
    // it.
    auto *view = ui::keyWindow().add<PackVideoView>(ui::Rect());
    ui::keyWindow().makeVisible();
    view->setMoiveSource(QUrl(backend().url("/media/lesson.mp4")));
    ASSERT_TRUE(eventually([&] { return view->player()->showsStart(); }));
    EXPECT_TRUE(view->poster()->image().isNull());
    // The poster has to be there when setFrame() returns, so nothing is waited for: the first
    // frame has already come, and no later one would trigger it while the video is stopped.
    view->setFrame({0, 64, 375, 211});
    EXPECT_TRUE(isPicture(view->poster()->image()));
}

// Uses the HLS stream rather than the MP4 file, and starts playing first so that it can check that
// turning the window interrupts nothing.
TEST_F(PackVideoViewTest, TurnsTheWindowForFullScreenAndBack)
{
    PackVideoView *view = showVideo(backend().url("/live/lesson.m3u8"));
    VideoControlView &control = *view->videoControl();
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));
    tapOn(control.bigPlayBtn());
    ASSERT_TRUE(eventually([&] { return isPicture(view->surface()->lastFrame()); }));

    tapOn(&control);
    // Gives the bar brought up by the tap time to appear before its button is used.
    advance(0.3);
    tapOn(control.fullScreenButton());
    EXPECT_TRUE(view->isFullscreenMode());
    // The 375 by 667 window swaps its sides, and both the view and its controls must fill it from
    // the origin, without the 64-point offset they had inline.
    EXPECT_EQ(ui::keyWindow().size(), QSizeF(667, 375));
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 667, 375));
    EXPECT_EQ(control.frame(), ui::Rect(0, 0, 667, 375));
    // It played before, so it plays on, with the top bar shown.
    EXPECT_TRUE(view->player()->isPlaying());
    advance(0.3);
    EXPECT_EQ(control.topBar()->alpha(), 1);
    EXPECT_EQ(control.downVideoBtn()->alpha(), 0);
    // The layout changes at once, but a frame of the new width comes only when the surface next
    // draws one, so it's waited for.
    ASSERT_TRUE(eventually([&] { return view->surface()->lastFrame().width() > 600; }));
    const QString shots = qEnvironmentVariable("TAVRO_TEST_SHOTS");
    if (!shots.isEmpty())
        ui::keyWindow().grab().save(QDir(shots).filePath("video-full.png"));

    tapOn(control.backButton());
    EXPECT_FALSE(view->isFullscreenMode());
    EXPECT_EQ(ui::keyWindow().size(), QSizeF(375, 667));
    EXPECT_EQ(view->frame(), ui::Rect(0, 64, 375, 211));
    EXPECT_TRUE(view->player()->isPlaying());
    EXPECT_EQ(control.topBar()->alpha(), 0);
}

// The two notifications differ in what they leave behind. The first merely stops playback; after
// the second the player is no longer prepared, and play() refuses with IllegalStatus instead of
// starting.
TEST_F(PackVideoViewTest, ThePageEndingOrHidingStopsTheVideo)
{
    PackVideoView *view = showVideo(backend().url("/media/lesson.mp4"));
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));
    tapOn(view->videoControl()->bigPlayBtn());
    NotificationCenter::post(notice::PausePlayerNotification);
    EXPECT_FALSE(view->player()->isPlaying());
    NotificationCenter::post(notice::DestoryPlayerNotification);
    EXPECT_FALSE(view->player()->isPrepared());
    EXPECT_EQ(view->player()->play(), VideoPlayer::IllegalStatus);
}

TEST_F(PackVideoViewTest, TheSameSourceKeepsThePlayerAndAnotherResetsIt)
{
    PackVideoView *view = showVideo(backend().url("/media/lesson.mp4"));
    // Kept only to compare addresses. It mustn't be dereferenced after the second source is set,
    // since the view then has a different player.
    const VideoPlayer *first = view->player();
    view->setMoiveSource(QUrl(backend().url("/media/lesson.mp4")));
    EXPECT_EQ(view->player(), first);
    view->setMoiveSource(QUrl(backend().url("/live/lesson.m3u8")));
    EXPECT_NE(view->player(), first);
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));
}

// Without a network only a whole copy plays; on mobile data playing and downloading each ask first.
TEST_F(PackVideoViewTest, PlaysAndDownloadsOnMobileDataOnlyWithConsentAndOfflineOnlyItsWholeCopy)
{
    const QString url = backend().url("/media/lesson.mp4");
    PackVideoView *view = showVideo(url);
    // The id in this response matches the pack's, and it's the one that getBookbagForBagid() is
    // asked for below.
    view->setResponseobject(Dict{{"data", Dict{{"id", "31"}, {"title", "第一课 慢慢读"}}}});
    VideoControlView &control = *view->videoControl();
    ASSERT_TRUE(eventually([&] { return view->player()->isPrepared(); }));
    const AudioPlayer &audio = AudioPlayer::shareInstance();

    Reachability::simulate(NetworkStatus::None);
    tapOn(control.bigPlayBtn());
    EXPECT_TRUE(showsText("无网络连接"));
    EXPECT_FALSE(view->player()->isPlaying());
    EXPECT_FALSE(control.bigPlayBtn()->isHidden());
    // The download handler is called directly, not through its button, because the message just
    // shown may lie over it. Without a network it must neither queue a task nor keep the pack.
    view->lockButtonClick();
    EXPECT_TRUE(audio.videoTaskArr.isEmpty());
    EXPECT_TRUE(CacheManage::getBookbagForBagid("31").isNull());
    // Lets the message leave, so that it covers none of the buttons tapped next.
    advance(2);

    Reachability::simulate(NetworkStatus::Cellular4G);
    tapOn(control.bigPlayBtn());
    EXPECT_FALSE(view->player()->isPlaying());
    ASSERT_TRUE(buttonTitled("打开2G/3G/4G播放开关"));
    // The consent button exists at once, but it's tapped only after a second, when its sheet has
    // had time to settle; another second lets the answer take effect.
    advance(1);
    tapOn(buttonTitled("打开2G/3G/4G播放开关"));
    advance(1);
    EXPECT_TRUE(view->player()->isPlaying());
    view->pauseButtonClick();

    // The pack is kept for reading offline at once, before the download has its consent.
    view->lockButtonClick();
    EXPECT_FALSE(CacheManage::getBookbagForBagid("31").isNull());
    EXPECT_TRUE(audio.videoTaskArr.isEmpty());
    ASSERT_TRUE(buttonTitled("打开2G/3G/4G下载开关"));
    advance(1);
    tapOn(buttonTitled("打开2G/3G/4G下载开关"));
    advance(1);
    // One task stays in the list while the download runs, and the list empties when it ends. Only
    // then can the offline part below count on a whole file.
    EXPECT_EQ(audio.videoTaskArr.size(), 1);
    EXPECT_TRUE(eventually([&] { return audio.videoTaskArr.isEmpty(); }));
    advance(2);

    // The whole copy plays with no network, and asks nothing.
    Reachability::simulate(NetworkStatus::None);
    // Placed at y = 300, below the first view, which ends at 64 + 211 = 275, so that the taps
    // reach this one.
    auto *offline = ui::keyWindow().add<PackVideoView>({0, 300, 375, 211});
    // With the download finished, videoSource() returns the local file even though the model still
    // carries the network URL.
    offline->setMoiveSource(videoSource(*pack(url)));
    offline->setBgModel(pack(url));
    EXPECT_TRUE(offline->sourceURL().isLocalFile());
    EXPECT_TRUE(offline->videoControl()->downVideoBtn()->isHidden());
    ASSERT_TRUE(eventually([&] { return offline->player()->isPrepared(); }));
    tapOn(offline->videoControl()->bigPlayBtn());
    EXPECT_TRUE(offline->player()->isPlaying());
    EXPECT_FALSE(showsText("无网络连接"));
}

// Fractions of a second are cut off, not rounded: 59,600 ms stays 00:59. Minutes don't wrap into
// hours, so 6,000,999 ms is 6000 whole seconds and reads 100:00.
TEST(VideoClockTest, ShowsWholeMinutesAndSeconds)
{
    const std::pair<double, const char *> cases[] = {
        {0, "00:00"}, {59'600, "00:59"}, {125'000, "02:05"}, {3'600'000, "60:00"}, {6'000'999, "100:00"}};
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(videoClock(ms), text) << ms;
}

// A row that says "downloaded" counts only with the whole file beside it.
TEST_F(PackVideoViewTest, OnlyAWholeFileCountsAsDownloaded)
{
    const QString url = backend().url("/media/lesson.mp4");
    const QString path = mediaFiles::path(MediaCopy::Video, "7", "lesson.mp4");
    // QFile creates the file but not the directories above it.
    QDir().mkpath(QFileInfo(path).path());
    struct Case {
        const char *what;
        std::optional<AudioRow> row;
        qint64 fileSize; // -1 for none.
        bool downloaded;
    };
    const Case cases[] = {
        {"no row", std::nullopt, 100, false},
        {"row marked complete, no file", AudioRow{"lesson.mp4", 100, true, MediaCopy::Video}, -1, false},
        {"row marked complete, short file", AudioRow{"lesson.mp4", 100, true, MediaCopy::Video}, 60, false},
        {"row incomplete, whole file", AudioRow{"lesson.mp4", 100, false, MediaCopy::Video}, 100, false},
        {"row marked complete, whole file", AudioRow{"lesson.mp4", 100, true, MediaCopy::Video}, 100, true},
    };
    for (const Case &each : cases) {
        // Each case starts with neither file nor row, so nothing left by the case before can
        // decide the result.
        QFile::remove(path);
        DBManager::shareInstance().deleteAudioWithTitle("lesson.mp4");
        if (each.row)
            DBManager::shareInstance().insertAudioForSqlite(*each.row);
        else
            DBManager::shareInstance().insertAudioForSqlite({"lesson.mp4", 100, false, MediaCopy::Played});
        if (each.fileSize >= 0) {
            // The file closes at the end of this block, which puts all its bytes on disk before
            // videoSource() looks at it. The content is filler, as only the size counts here.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(each.fileSize, 'v'));
        }
        EXPECT_EQ(videoSource(*pack(url)), each.downloaded ? QUrl::fromLocalFile(path) : QUrl(url))
            << each.what;
    }
}

} // namespace

namespace {

TEST_F(PackVideoViewTest, DownloadsTheVideoOnceAndThenPlaysItsCopy)
{
    const QString url = backend().url("/media/lesson.mp4");
    PackVideoView *view = showVideo(url);
    VideoControlView &control = *view->videoControl();
    EXPECT_FALSE(control.downVideoBtn()->isHidden());
    // Holds the reply after 4096 bytes, so the first download is surely unfinished when the second
    // ask comes. Otherwise it might already be over, and a single task would prove nothing about
    // duplicates.
    backend().stallAfter("/media/lesson.mp4", 4096);
    tapOn(control.downVideoBtn());
    // The message "added to the queue" lies over the button now; the second ask comes straight.
    view->lockButtonClick();
    AudioPlayer &player = AudioPlayer::shareInstance();
    EXPECT_EQ(player.videoTaskArr.size(), 1);
    backend().release();
    ASSERT_TRUE(eventually([&] { return player.videoTaskArr.isEmpty(); }));
    EXPECT_EQ(lastRequest("book/pack").field("pb_id"), "7");
    EXPECT_TRUE(control.downVideoBtn()->isHidden());

    const QString copy = mediaFiles::path(MediaCopy::Video, "7", "lesson.mp4");
    // The same model and URL now lead to the file, so a view opened later would play the copy.
    EXPECT_EQ(videoSource(*pack(url)), QUrl::fromLocalFile(copy));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on a mismatch.
    EXPECT_TRUE(file.readAll() == sampleBytes("lesson.mp4"));
}

} // namespace
