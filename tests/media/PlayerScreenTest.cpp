#include "MediaSamples.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/controls/CustomSlider.h"
#include "media/MediaRoutes.h"
#include "media/SleepTimer.h"
#include "media/downloads/AVRequestTask.h"
#include "media/player/AudioPlayer.h"
#include "media/screens/BookBagListView.h"
#include "media/screens/PlayerTexts.h"
#include "media/screens/PlayingAudioController.h"
#include "media/screens/TimingListView.h"
#include "navigation/PushAction.h"
#include "navigation/RootNavigationController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "shell/RemoteCommands.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

TEST(PlayerTexts, TimesAndCountdowns)
{
    EXPECT_EQ(packSeconds("7:05"), 425);
    EXPECT_EQ(packSeconds("100:00"), 6000);
    EXPECT_EQ(packSeconds("1:02:03"), 0);
    EXPECT_EQ(packSeconds(""), 0);
    EXPECT_EQ(countdownText(599), "倒计时9:59");
    EXPECT_EQ(countdownText(3600), "倒计时60:00");
    EXPECT_EQ(countdownText(9), "倒计时0:09");
}

// The first on-screen view of a class whose text or name matches.
template <class T>
T *shown(const std::function<bool(T *)> &matches)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = dynamic_cast<T *>(widget);
            view && view->isVisibleTo(view->window()) && matches(view))
            return view;
    return nullptr;
}

ui::Label *labelShowing(const QString &text)
{
    return shown<ui::Label>([&](ui::Label *label) { return label->text() == text; });
}

ui::Button *buttonNamed(const QString &name)
{
    return shown<ui::Button>([&](ui::Button *button) { return button->accessibleName() == name; });
}

ui::Button *buttonTitled(const QString &title)
{
    return shown<ui::Button>([&](ui::Button *button) { return button->title() == title; });
}

bool hudShows(const QString &text)
{
    return labelShowing(text) != nullptr;
}

class PlayerScreenTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Played at the pace of a real device, so that a lesson lasts while the test looks at it.
        shared<MediaEngine>().audioSettings() = {.audioOutput = "null"};
        addMediaRoutes(shared<Router>());
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
        m_stack = stack.get();
        ui::keyWindow().setRootViewController(std::move(stack));
        ui::keyWindow().makeVisible();
        advance(1);
    }

    std::shared_ptr<BookBagModel> pack(const QString &id, const QString &lesson, const QString &length)
    {
        auto made = std::make_shared<BookBagModel>();
        made->bookBag_id = id;
        made->pb_id = "7";
        made->plan_id = "1";
        made->pack_show = "第" + id + "天";
        made->title = "课" + id;
        made->book_title = "论语";
        made->media = backend().url("/media/" + lesson);
        made->media_time = length;
        return made;
    }

    // Three short lessons; the player's pack is the second.
    void givePlaylist()
    {
        AudioPlayer &player = AudioPlayer::shareInstance();
        player.packs = {pack("1", "short-a.mp3", "0:03"), pack("2", "short-b.mp3", "0:03"),
                        pack("3", "short-c.mp3", "0:03")};
        player.bagID = "2";
        player.pbID = "7";
    }

    PlayingAudioController *openScreen()
    {
        auto *screen = dynamic_cast<PlayingAudioController *>(
            shared<Router>().open(route::PlayingAudio{}, m_stack->rootViewController()));
        advance(1);
        return screen;
    }

    // Lets messages and sheets leave, so that they lie over nothing.
    static void settle()
    {
        advance(2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RootNavigationController *m_stack = nullptr;
};

TEST_F(PlayerScreenTest, ShowsThePlayersPackAndStartsItUnderItsOwnIds)
{
    givePlaylist();
    PlayingAudioController *screen = openScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->currentModelIndex(), 1);
    EXPECT_TRUE(labelShowing("2/3"));
    EXPECT_TRUE(labelShowing("《论语》"));
    EXPECT_TRUE(labelShowing("第2天，课2"));
    EXPECT_TRUE(labelShowing("下一篇：课3"));
    EXPECT_EQ(UserDefaults::get("playingTitle").text(), "第2天：课2");
    const QImage shot = ui::keyWindow().snapshot();
    shot.save("/tmp/player-screen.png");
    // The round thumb is drawn whole, not cut to the slider's line.
    auto *slider = shown<CustomSlider>([](CustomSlider *) { return true; });
    ASSERT_TRUE(slider);
    const QPoint thumb = slider->mapTo(slider->window(), slider->thumbCenter().toPoint());
    int white = 0;
    for (int y = thumb.y() - 12; y <= thumb.y() + 12; ++y)
        white += shot.pixelColor(thumb.x(), y).lightness() > 240 ? 1 : 0;
    EXPECT_GE(white, 14);

    // The ids of some other pack are still on the player: the play button files the lesson under its own.
    // A short lesson at a device's pace: still playing when the button is checked, soon over.
    AudioPlayer &player = AudioPlayer::shareInstance();
    player.packs[1]->media = backend().url("/media/short-b.mp3");
    player.packs[1]->media_time = "0:03";
    player.bagID = "99";
    player.pbID = "0";
    tapOn(buttonNamed("book_play_normal"));
    EXPECT_EQ(player.bagID, "2");
    EXPECT_EQ(player.pbID, "7");
    EXPECT_EQ(player.urlStr(), screen->modelArray()[1]->media);
    EXPECT_TRUE(player.playStatu());

    // At its end the next pack starts, and after the last one playback stays stopped.
    ASSERT_TRUE(eventually([&] {
        advance(1);
        return screen->currentModelIndex() == 2 && player.urlStr().endsWith("short-c.mp3");
    }));
    EXPECT_EQ(player.bagID, "3");
    EXPECT_TRUE(labelShowing("最后一篇"));
    ASSERT_TRUE(eventually([&] {
        advance(1);
        return hudShows("这是最后一篇");
    }));
    EXPECT_FALSE(player.playStatu());
    EXPECT_EQ(screen->currentModelIndex(), 2);
}

// A pack that gives no length takes the lesson's own, once the player knows it, for the time and the
// slider.
TEST_F(PlayerScreenTest, APackWithoutALengthShowsTheLessonsOwn)
{
    givePlaylist();
    AudioPlayer &player = AudioPlayer::shareInstance();
    player.packs[1]->media_time.clear();
    PlayingAudioController *screen = openScreen();
    ASSERT_TRUE(screen);
    tapOn(buttonNamed("book_play_normal"));
    auto *slider = shown<CustomSlider>([](CustomSlider *) { return true; });
    ASSERT_TRUE(slider);
    ASSERT_TRUE(eventually([&] {
        advance(0.5);
        return player.currentInval() >= 1 && slider->value() > 0;
    }));
    EXPECT_TRUE(labelShowing("00:03"));
    EXPECT_LT(slider->value(), 1);
}

TEST_F(PlayerScreenTest, WaitsForAPlaylistAndStepsWithinIt)
{
    PlayingAudioController *screen = openScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(hudShows("数据正在加载中"));
    advance(10);
    EXPECT_FALSE(hudShows("数据正在加载中"));
    EXPECT_TRUE(labelShowing("暂无可播放的音频"));
    givePlaylist();
    AudioPlayer::shareInstance().bagID = "nothing";
    advance(1);
    EXPECT_FALSE(labelShowing("暂无可播放的音频"));
    EXPECT_EQ(screen->currentModelIndex(), 0); // No pack of the player's: the first.
    EXPECT_TRUE(labelShowing("1/3"));

    // Lock-screen steps move the texts only.
    NotificationCenter::post(notice::KAudioNextNotifacation);
    EXPECT_TRUE(labelShowing("2/3"));
    EXPECT_EQ(AudioPlayer::shareInstance().urlStr(), QString());
    NotificationCenter::post(notice::KAudioPreviousNotifacation);
    NotificationCenter::post(notice::KAudioPreviousNotifacation);
    EXPECT_TRUE(hudShows("这是第一篇"));
    EXPECT_EQ(screen->currentModelIndex(), 0);
}

TEST_F(PlayerScreenTest, WithoutNetworkOnlyACompleteCopyPlays)
{
    givePlaylist();
    AudioPlayer &player = AudioPlayer::shareInstance();
    player.packs[0] = pack("1", "lunyu-a.mp3", "1:00");
    // The third pack's row says complete, but its file is gone.
    DBManager::shareInstance().insertAudioForSqlite({.audioTitle = mediaFiles::title(player.packs[2]->media),
                                                     .totalLength = sampleBytes("short.mp3").size(),
                                                     .isDown = true,
                                                     .type = MediaCopy::Audio});
    PlayingAudioController *screen = openScreen();
    Reachability::simulate(NetworkStatus::None);
    tapOn(buttonNamed("book_play_normal"));
    EXPECT_TRUE(hudShows("无网络连接"));
    EXPECT_EQ(player.urlStr(), QString());
    settle();

    // Online the first pack plays; offline the playlist's choice of the third pauses it and plays nothing,
    // and the play button says so.
    Reachability::simulate(NetworkStatus::WiFi);
    const auto choose = [&](int row) {
        tapOn(buttonNamed("book_list"));
        advance(1);
        auto *sheet = shown<BookBagListView>([](BookBagListView *) { return true; });
        ASSERT_TRUE(sheet);
        tapOn(sheet->tableView()->cellAt({0, row}));
        advance(1);
    };
    choose(0);
    ASSERT_TRUE(player.playStatu());
    EXPECT_TRUE(buttonNamed("book_play_normal")->isSelected());
    settle();
    Reachability::simulate(NetworkStatus::None);
    choose(2);
    EXPECT_EQ(screen->currentModelIndex(), 2);
    EXPECT_TRUE(hudShows("无网络连接"));
    EXPECT_TRUE(player.urlStr().endsWith("lunyu-a.mp3"));
    EXPECT_FALSE(player.playStatu());
    EXPECT_FALSE(buttonNamed("book_play_normal")->isSelected());
    settle();

    // Nor does a step back or on leave the lesson before it playing under the title of one that cannot.
    for (const char *step : {"book_older_pic", "book_next_pic"}) {
        SCOPED_TRACE(step);
        Reachability::simulate(NetworkStatus::WiFi);
        choose(step == QString("book_older_pic") ? 2 : 0);
        ASSERT_TRUE(player.playStatu());
        settle();
        Reachability::simulate(NetworkStatus::None);
        tapOn(buttonNamed(step));
        EXPECT_EQ(screen->currentModelIndex(), 1);
        EXPECT_TRUE(hudShows("无网络连接"));
        EXPECT_FALSE(player.playStatu());
        EXPECT_FALSE(buttonNamed("book_play_normal")->isSelected());
        settle();
    }
}

TEST_F(PlayerScreenTest, TheDownloadButtonFollowsThePack)
{
    givePlaylist();
    // The second pack is a finished download; the third is marked complete but its file is gone.
    const auto &packs = AudioPlayer::shareInstance().packs;
    const QString title = mediaFiles::title(packs[1]->media);
    const QString file = mediaFiles::path(MediaCopy::Audio, "7", title);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(sampleBytes("short.mp3"));
    out.close();
    DBManager::shareInstance().insertAudioForSqlite({.audioTitle = title,
                                                     .totalLength = QFileInfo(file).size(),
                                                     .isDown = true,
                                                     .type = MediaCopy::Audio});
    DBManager::shareInstance().insertAudioForSqlite({.audioTitle = mediaFiles::title(packs[2]->media),
                                                     .totalLength = sampleBytes("short.mp3").size(),
                                                     .isDown = true,
                                                     .type = MediaCopy::Audio});

    openScreen();
    ui::Button *download = buttonNamed("book_download");
    ASSERT_TRUE(download);
    EXPECT_TRUE(download->isSelected());
    tapOn(download);
    EXPECT_TRUE(hudShows("该音频已离线缓存"));
    settle();
    tapOn(shown<ui::Button>([](ui::Button *b) { return b->shownImageName() == "book_next_pic"; }));
    EXPECT_FALSE(download->isSelected());
    // That row is no download: the lesson is fetched, and the button follows the task's end.
    tapOn(download);
    EXPECT_TRUE(hudShows("已加入下载队列"));
    EXPECT_EQ(lastRequest("pack/info").field("id"), "3");
    ASSERT_TRUE(eventually([&] {
        advance(1);
        return download->isSelected();
    }));
    EXPECT_TRUE(isCompleteDownload(mediaFiles::title(packs[2]->media), "7", MediaCopy::Audio));
}

TEST_F(PlayerScreenTest, ThePlaylistHandsBackTheChosenRow)
{
    givePlaylist();
    // A long lesson for the chosen row: a short one would end, and its message cover the screen, at a
    // moment of its own.
    AudioPlayer::shareInstance().packs[2] = pack("3", "lunyu-c.mp3", "1:00");
    PlayingAudioController *screen = openScreen();
    tapOn(buttonNamed("book_list"));
    advance(1);
    auto *sheet = shown<BookBagListView>([](BookBagListView *) { return true; });
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tableView()->height(), 132);
    EXPECT_EQ(sheet->headerButton()->title(), "顺序播放（3集）");
    auto *playing = dynamic_cast<BookBagListViewCell *>(sheet->tableView()->cellAt({0, 1}));
    auto *idle = dynamic_cast<BookBagListViewCell *>(sheet->tableView()->cellAt({0, 2}));
    ASSERT_TRUE(playing && idle);
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_EQ(idle->titleLabel()->left(), 13);
    ui::keyWindow().snapshot().save("/tmp/player-playlist.png");

    tapOn(idle);
    advance(1);
    EXPECT_EQ(screen->currentModelIndex(), 2);
    EXPECT_TRUE(labelShowing("3/3"));
    EXPECT_TRUE(AudioPlayer::shareInstance().urlStr().endsWith("lunyu-c.mp3"));

    // "关闭" closes without a choice.
    tapOn(buttonNamed("book_list"));
    advance(1);
    tapOn(buttonTitled("关闭"));
    advance(1);
    EXPECT_EQ(screen->currentModelIndex(), 2);

    // Ten packs scroll in six rows.
    QList<std::shared_ptr<BookBagModel>> ten;
    for (int i = 0; i < 10; ++i)
        ten << pack(QString::number(i), "short-x.mp3", "0:03");
    BookBagListView tall(ten);
    EXPECT_EQ(tall.tableView()->height(), 264);

    // The day label takes a full-width colon, also when the pack has no title of its own.
    const std::vector<std::pair<BookBagListViewCell::Row, QString>> titles{
        {{"第1天", "第1天课1", "0:03"}, "第1天：课1"},
        {{"第1天", "第1天", ""}, "第1天："},
        {{"", "课1", ""}, "：课1"},
        {{"", "", ""}, ""},
    };
    for (const auto &[row, text] : titles) {
        BookBagListViewCell cell;
        cell.setRow(row);
        EXPECT_EQ(cell.titleLabel()->text(), text) << row.title.toStdString();
    }
}

TEST_F(PlayerScreenTest, TheSleepTimerSheetDrivesTheCountdownAndRemembersTheChoice)
{
    givePlaylist();
    AudioPlayer::shareInstance().packs[1] = pack("2", "lunyu-timer.mp3", "1:00");
    openScreen();
    AudioPlayer &player = AudioPlayer::shareInstance();
    tapOn(buttonNamed("book_play_normal"));
    ASSERT_TRUE(player.playStatu());
    // The player tells the position once as play first moves; from then on only the app's clock,
    // which stands still here, moves it, so what is left of the lesson stays put while the test reads it.
    ASSERT_TRUE(eventually([&] { return player.currentInval() > 0; }));

    const auto openSheet = [] {
        tapOn(buttonNamed("book_alarm"));
        advance(1);
        return shown<TimingListView>([](TimingListView *) { return true; });
    };
    const auto row = [](TimingListView *sheet, int index) {
        return dynamic_cast<TimingListViewCell *>(sheet->tableView()->cellAt({0, index}));
    };

    TimingListView *sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(row(sheet, 0)->isChosen());

    // The end of the lesson is what is left of it.
    const int left = int(player.audioLength());
    tapOn(row(sheet, 1));
    EXPECT_GE(left, 50);
    EXPECT_EQ(shared<SleepTimer>().second(), left - 1);
    EXPECT_EQ(UserDefaults::get("index").text(), "1");
    EXPECT_FALSE(row(sheet, 1)->countdownLabel()->isVisible());

    // Another choice replaces it, and runs on after the sheet has closed.
    tapOn(row(sheet, 3));
    EXPECT_EQ(shared<SleepTimer>().second(), 1799);
    EXPECT_EQ(UserDefaults::get("index").text(), "3");
    ui::keyWindow().snapshot().save("/tmp/player-timer.png");
    tapOn(buttonTitled("关闭"));
    settle();
    player.stopPlay();
    advance(298);
    settle();
    EXPECT_TRUE(shared<SleepTimer>().isRunning());

    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->index(), 3);
    EXPECT_TRUE(row(sheet, 3)->isChosen());
    // About five minutes have gone by.
    EXPECT_TRUE(row(sheet, 3)->countdownLabel()->text().startsWith("倒计时24:5"))
        << row(sheet, 3)->countdownLabel()->text().toStdString();

    player.startPlay();
    tapOn(row(sheet, 0));
    EXPECT_FALSE(shared<SleepTimer>().isRunning());
    EXPECT_EQ(UserDefaults::get("index").text(), "0");
    EXPECT_TRUE(player.playStatu());
    EXPECT_TRUE(row(sheet, 0)->isChosen());
}

TEST_F(PlayerScreenTest, TheLockScreenAndAPageStopReachThePlayer)
{
    listenToRemoteCommands();
    givePlaylist();
    openScreen();
    AudioPlayer &player = AudioPlayer::shareInstance();
    tapOn(buttonNamed("book_play_normal"));
    ASSERT_TRUE(player.playStatu());

    shared<AppLifecycle>().remoteCommand.notify(RemoteCommand::TogglePlayPause);
    EXPECT_FALSE(player.playStatu());
    EXPECT_FALSE(buttonNamed("book_play_normal")->isSelected());
    shared<AppLifecycle>().remoteCommand.notify(RemoteCommand::TogglePlayPause);
    EXPECT_TRUE(player.playStatu());
    EXPECT_TRUE(buttonNamed("book_play_normal")->isSelected());

    webToNativePushAction(m_stack->topViewController(), Dict{{"type", 16}});
    EXPECT_FALSE(player.playStatu());
}

} // namespace
