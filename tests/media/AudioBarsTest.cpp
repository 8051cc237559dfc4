/*
 * Checks the lesson audio controls at two levels. Three plain tests feed tables and made-up
 * replies to the helpers that format elapsed time, work out the slider's fraction and choose or
 * build a playlist. The fixture's tests then put a bar or a card on a real screen, tap and drag
 * it, and read back the shared AudioPlayer, the visible widgets, the stored copies and the
 * recorded requests. As the player is shared, the fixture ends its lesson after each test. A test
 * that needs a copy on disk writes it before it adds the bar, whose download button is expected to
 * show that copy at once.
 */
#include "MediaSamples.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/controls/CustomSlider.h"
#include "media/MediaTime.h"
#include "media/bars/DetailAudioView.h"
#include "media/bars/PackAudioView.h"
#include "navigation/BaseController.h"
#include "navigation/RootNavigationController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Files.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Window.h"
#include "services/storage/CacheManage.h"

#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"
#include <QElapsedTimer>

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

TEST(MediaTimeTest, ElapsedTextsAndLengthsOfAnyWidth)
{
    // Fractions of a second are cut off, not rounded, so 65.9 gives 01:05. Minutes run past 59
    // instead of turning into hours: 3725 is 62 * 60 + 5, hence 62:05. A negative time reads as
    // zero.
    const QList<std::pair<double, QString>> elapsed = {{0, "00:00"},    {59, "00:59"},  {61, "01:01"},
                                                       {65.9, "01:05"}, {600, "10:00"}, {3725, "62:05"},
                                                       {-3, "00:00"}};
    for (const auto &[seconds, text] : elapsed)
        EXPECT_EQ(elapsedText(seconds), text) << seconds;

    // The length is the text stored with a pack and the fallback is a length in seconds. An empty
    // fraction means that no length is known, which differs from a fraction of 0.
    struct Case {
        double seconds;
        QString length;
        double fallback;
        std::optional<double> fraction;
    };
    // Worked through: "7:05" is 425 seconds and 85 / 425 = 0.2; "100:00" is 6000 and 1500 / 6000 =
    // 0.25. "60" is not read as sixty seconds, which would give 0.5; the fallback of 120 gives 30
    // / 120 = 0.25.
    const QList<Case> cases = {
        {85, "7:05", 0, 0.2},          // one digit of minutes
        {1500, "100:00", 0, 0.25},     // three
        {30, "01:00", 0, 0.5},         // two, as most lists write it
        {30, "60", 120, 0.25},         // no colon: the player's own length
        {30, "", 0, std::nullopt},     // nothing known
        {30, "0:00", 0, std::nullopt}, // a zero length is no length
        {90, "1:00", 0, 1.0},          // past the end stays at the end
    };
    // The doubles are compared exactly. This holds because a single division such as 85 / 425
    // rounds to the same double as the literal 0.2; a helper that rounds in several steps could
    // miss it by the last bit.
    for (const Case &each : cases)
        EXPECT_EQ(progressFraction(each.seconds, each.length, each.fallback), each.fraction)
            << each.length.toStdString() << " at " << each.seconds;
}

TEST(PlaylistStepTest, TheBarKeepsItsBooksPlaylistFirstAndTheCardItsSinglePackFirst)
{
    // The choice is made to depend on the pack's book, pb_id, and its kind, time_type, so the
    // other fields stay at their defaults.
    const auto pack = [](const QString &pbId, const QString &timeType) {
        BookBagModel made;
        made.pb_id = pbId;
        made.time_type = timeType;
        return made;
    };
    const QList<std::shared_ptr<BookBagModel>> bookSeven = {std::make_shared<BookBagModel>(pack("7", "1"))};
    struct Case {
        bool bar;
        BookBagModel pack;
        QList<std::shared_ptr<BookBagModel>> playlist;
        PlaylistStep step;
    };
    // For the bar the book is compared first: a pack of book 7 keeps book 7's playlist even with
    // kind 3, and kind 3 matters once the book differs. For the card kinds 3 and 4 come first, so
    // 7/3 replaces the playlist that the bar would keep. An empty playlist matches no book, so 8/1
    // loads the book.
    const QList<Case> cases = {
        {true, pack("7", "1"), bookSeven, PlaylistStep::Keep},
        {true, pack("7", "3"), bookSeven, PlaylistStep::Keep},
        {true, pack("8", "3"), bookSeven, PlaylistStep::OnlyThisPack},
        {true, pack("8", "2"), bookSeven, PlaylistStep::LoadBook},
        {true, pack("8", "1"), {}, PlaylistStep::LoadBook},
        {false, pack("7", "3"), bookSeven, PlaylistStep::OnlyThisPack},
        {false, pack("7", "4"), {}, PlaylistStep::OnlyThisPack},
        {false, pack("7", "1"), bookSeven, PlaylistStep::Keep},
        {false, pack("8", "1"), bookSeven, PlaylistStep::LoadBook},
    };
    for (const Case &each : cases)
        EXPECT_EQ(playlistStep(each.bar, each.pack, each.playlist), each.step)
            << (each.bar ? "bar" : "card") << ", book " << each.pack.pb_id.toStdString() << ", kind "
            << each.pack.time_type.toStdString();
}

// A book of very many packs keeps those around the one that plays, in order; a real book keeps all.
TEST(BookPlaylistTest, KeepsAWindowOfPacksAroundTheOneThatPlays)
{
    // Every third pack, with id 2, 5, 8 and so on, has no audio. The entries carry no pb_id, so
    // the book number seen in the result has to come from the argument.
    const auto replyOf = [](int count) {
        List data;
        for (int i = 0; i < count; ++i)
            data.append(Dict{{"id", QString::number(i)},
                             {"media", i % 3 == 2 ? "" : QString("http://m/%1.mp3").arg(i)}});
        return Value(Dict{{"data", data}});
    };
    const Value huge = replyOf(300'000);
    // All three ids have audio, as none leaves 2 when divided by 3. They lie near the start, in
    // the middle and at the last pack with audio; since the size must be the full limit each time,
    // the window has to shift at the ends instead of shrinking.
    for (const int playing : {1, 150'000, 299'998}) {
        const auto packs = bookPlaylist(huge, "7", QString::number(playing));
        ASSERT_EQ(packs.size(), mostPlaylistPacks) << playing;
        EXPECT_TRUE(std::ranges::any_of(
            packs, [&](const auto &pack) { return pack->bookBag_id.toInt() == playing; }));
        // Strictly rising ids rule out duplicates as well as a wrong order.
        for (qsizetype i = 1; i < packs.size(); ++i)
            EXPECT_LT(packs[i - 1]->bookBag_id.toInt(), packs[i]->bookBag_id.toInt());
        EXPECT_EQ(packs.front()->pb_id, "7");
    }
    // Of 30 packs the ten with ids 2, 5, up to 29 have no audio, which leaves 20, from 0 to 28.
    const auto small = bookPlaylist(replyOf(30), "7", "4");
    EXPECT_EQ(small.size(), 20);
    EXPECT_EQ(small.front()->bookBag_id, "0");
    EXPECT_EQ(small.back()->bookBag_id, "28");
}

// Looks through the widgets of the whole application, so notices outside the bar are found too.
// The text must match in full, which lets a test ask for the absence of a shorter text that begins
// a longer one. A widget hidden by itself or by a parent does not count, but one merely covered by
// another does.
bool showsText(const QString &text)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = dynamic_cast<ui::View *>(widget);
            view && view->isVisibleTo(view->window()) && view->shownText() == text)
            return true;
    return false;
}

// Searches all levels below the view, but not the view itself, and gives the first match or null.
QWidget *named(ui::View *within, const QString &name)
{
    for (QWidget *widget : within->findChildren<QWidget *>())
        if (widget->accessibleName() == name)
            return widget;
    return nullptr;
}

class AudioBarsTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // The engine writes its sound to a file in the scratch folder, so this has to be set
        // before a test starts a lesson.
        shared<MediaEngine>().audioSettings() = {.audioOutput = "pcm", .pcmFile = scratchPath("heard.pcm")};
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
        // Taken before the stack moves into the window. The move hands over ownership but leaves
        // the controller where it is, so the pointer stays valid while the window keeps the stack.
        m_screen = stack->rootViewController();
        ui::keyWindow().setRootViewController(std::move(stack));
        ui::keyWindow().makeVisible();
        advance(1);
        // A lesson holds back after six seconds, so that it plays on while the test looks.
        backend().stallAfter("/media/*", 48 * 1024);
        // Pack 32 has no audio, so a playlist built from this reply has two entries. The ids
        // differ from those the tests give their own packs, which shows that an entry came from
        // the reply.
        answerWith("book/pack",
                   Value(Dict{{"code", "1"},
                              {"data", List{Dict{{"id", "31"}, {"media", lesson("tangshi.mp3")}},
                                            Dict{{"id", "32"}, {"media", ""}},
                                            Dict{{"id", "33"}, {"media", lesson("lunyu.mp3")}}}}}));
    }

    void TearDown() override
    {
        // The player outlives the test, so its lesson must end here or the next test would start
        // with it. Replies still held back are then let go before the sandbox is taken down.
        AudioPlayer::shareInstance().finishPlay();
        backend().release();
        SandboxTest::TearDown();
    }

    // The address lies under /media/, so the stall rule from SetUp applies to each lesson made
    // here.
    QString lesson(const QString &name) { return backend().url("/media/" + name); }

    // An ordinary pack of book 7, the same book under which keepWhole stores its files. With kind
    // 1 and no matching playlist, a first play loads the book.
    std::shared_ptr<BookBagModel> pack(const QString &id, const QString &media, const QString &length)
    {
        auto made = std::make_shared<BookBagModel>();
        made->bookBag_id = id;
        made->pb_id = "7";
        made->plan_id = "2";
        made->time_type = "1";
        made->title = "学而";
        made->name = "林溪";
        made->media = media;
        made->media_time = length;
        return made;
    }

    // The screen owns the bar and the returned pointer is just for looking at it. A bar is 70
    // high, so a second one at 170 clears the first, which ends at 150; overlapping views could
    // take each other's taps.
    PackAudioView *addBar(std::shared_ptr<BookBagModel> shown, double top = 80)
    {
        auto *bar =
            m_screen->add(std::make_unique<PackAudioView>(ui::Rect{12, top, 351, 70}, std::move(shown)));
        bar->setAudioInfo();
        return bar;
    }

    // The counterpart of addBar for the card, which spans 375 and is 110 high.
    DetailAudioView *addCard(std::shared_ptr<BookBagModel> shown, double top = 300)
    {
        auto *card =
            m_screen->add(std::make_unique<DetailAudioView>(ui::Rect{0, top, 375, 110}, std::move(shown)));
        card->setAudioInfo();
        return card;
    }

    // Waits until the player reports having played past `seconds`. Its reports follow the app's clock,
    // which moves a second for each tenth of a second of real time, as the engine plays in real time.
    bool playedPast(double seconds)
    {
        QElapsedTimer pace;
        pace.start();
        return eventually([&] {
            // However often the condition is polled, the app's clock moves at most one second per
            // 100 ms of real time. Advancing on each poll would let the clock run far ahead of the
            // engine.
            if (pace.elapsed() >= 100) {
                pace.restart();
                advance(1);
            }
            return player().currentInval() >= seconds;
        });
    }

    // A whole copy on disk with its row, as a download or as what the player kept.
    void keepWhole(const QString &title, MediaCopy copy, const QByteArray &bytes, bool rowSaysWhole = true)
    {
        const QString path = mediaFiles::path(copy, "7", title);
        // A failed assertion here leaves just this helper, not the test that called it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(files::write(path, bytes));
        // The row's length is that of lunyu.mp3 whatever bytes were written. A whole copy must
        // therefore hold that lesson's bytes, under any title, while fewer bytes make a row that
        // contradicts its file.
        DBManager::shareInstance().insertAudioForSqlite({.audioTitle = title,
                                                         .totalLength = sampleBytes("lunyu.mp3").size(),
                                                         .isDown = rowSaysWhole,
                                                         .type = copy});
    }

    // The image's name tells the state: book_bofang while a bar plays and book_zanting when it
    // does not, pack_stop and pack_play likewise for the card.
    static QString stateImage(ui::View *view)
    {
        return view->descendantOrSelf<ui::ImageView>()->shownImageName();
    }
    static CustomSlider *slider(ui::View *view) { return view->descendantOrSelf<CustomSlider>(); }
    // Gives null when there is no such widget or it is not a button.
    static ui::Button *downloadButton(ui::View *view)
    {
        return dynamic_cast<ui::Button *>(named(view, "下载"));
    }
    static void tapPlay(ui::View *view) { tapOn(named(view, "播放")); }

    // Counts the calls recorded so far, so a test sees a total and not what its last step added.
    static int events(const QString &name)
    {
        int count = 0;
        for (const Value &call : OutsideCalls::of("analytics", "event"))
            count += call["name"].text() == name;
        return count;
    }

    // Drags a slider's thumb to the fraction and lets go.
    static void dragTo(CustomSlider *bar, double fraction)
    {
        // The mouse events go to the window, so the bar's points are first mapped to window
        // coordinates.
        QWidget *window = bar->window();
        const QPoint from = bar->mapTo(window, bar->thumbCenter().toPoint());
        const QPoint to = bar->mapTo(window, QPoint(int(bar->width() * fraction), int(bar->height() / 2)));
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
        // The thumb travels in eight equal steps, the last of which lands on the target: from 100
        // to 340 it moves 30 at a time.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(window->windowHandle(), from + (to - from) * step / 8);
        // The release comes 40 pixels right of the target. For a drag to 1.0 that is beyond the
        // bar's end, so the slider must also cope with a finger lifted outside it.
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to + QPoint(40, 0));
    }

    AudioPlayer &player() { return AudioPlayer::shareInstance(); }

    // Not owned; the window holds the navigation stack this controller belongs to.
    ui::ViewController *m_screen = nullptr;
};

TEST_F(AudioBarsTest, TheBarPlaysItsLessonFollowsItsProgressAndTogglesWithoutReloading)
{
    int started = 0;
    NotificationCenter::observe(notice::KAudioStartNotifacation, {this, [&] { ++started; }});
    auto lunyu = pack("21", lesson("lunyu.mp3"), "1:00");
    PackAudioView *bar = addBar(lunyu);
    int played = 0;
    bar->setIsPlayedBlock({this, [&] { ++played; }});

    tapPlay(bar);
    EXPECT_EQ(player().urlStr(), lunyu->media);
    EXPECT_EQ(player().bagID, "21");
    EXPECT_EQ(player().pbID, "7");
    EXPECT_TRUE(player().playStatu());
    EXPECT_EQ(stateImage(bar), "book_bofang");
    // The title of the playing lesson is also stored in the defaults, joined to its prefix by a
    // full-width colon.
    EXPECT_EQ(UserDefaults::get("playingTitle").text(), lunyu->prefixTitle() + "：学而");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(played, 1);

    // The playlist is the book's packs that have audio, each of this book.
    EXPECT_EQ(lastRequest("book/pack").field("pb_id"), "7");
    // The playlist arrives by a request after the lesson has started, so it has to be waited for.
    // The assertion also guards the indexing below.
    ASSERT_TRUE(eventually([&] { return player().packs.size() == 2; }));
    EXPECT_EQ(player().packs[1]->bookBag_id, "33");
    EXPECT_EQ(player().packs[0]->pb_id, "7");

    // "1:00" has four characters: the progress moves all the same.
    ASSERT_TRUE(playedPast(3));
    // Three of sixty seconds is 0.05; the lower bound of 0.04 lets the slider lag a little behind
    // the player.
    EXPECT_GT(slider(bar)->value(), 0.04);
    EXPECT_TRUE(showsText(elapsedText(player().currentInval())));

    tapPlay(bar);
    EXPECT_FALSE(player().playStatu());
    EXPECT_EQ(stateImage(bar), "book_zanting");
    tapPlay(bar);
    EXPECT_TRUE(player().playStatu());
    // Three taps give one event and one playlist request, because pausing and resuming do not
    // start the lesson anew.
    EXPECT_EQ(events("Book_BBPlay"), 1);
    EXPECT_EQ(backend().requests("book/pack").size(), 1);
}

TEST_F(AudioBarsTest, TheNetworkIsCheckedBeforeTheToggleAndAWholeDownloadNeedsNone)
{
    auto streamed = pack("21", lesson("lunyu.mp3"), "1:00");
    PackAudioView *bar = addBar(streamed);
    tapPlay(bar);
    ASSERT_TRUE(player().playStatu());

    // The lesson is already playing, so a tap would pause it. That it plays on shows the check
    // comes before the toggle.
    Reachability::simulate(NetworkStatus::None);
    tapPlay(bar);
    EXPECT_TRUE(showsText("无网络连接"));
    EXPECT_TRUE(player().playStatu());
    advance(2);

    // On mobile data the consent comes first, and once given it is not asked again.
    Reachability::simulate(NetworkStatus::Cellular4G);
    tapPlay(bar);
    EXPECT_TRUE(player().playStatu());
    ui::Button *consent = buttonTitled("打开2G/3G/4G播放开关");
    ASSERT_TRUE(consent);
    advance(1);
    // The consent button also carries out the tap that was waiting for it, so the playing lesson
    // pauses. The flag is kept in the defaults, which is why the next tap toggles at once.
    tapOn(consent);
    advance(1);
    EXPECT_FALSE(player().playStatu());
    EXPECT_TRUE(UserDefaults::get("isTrafficPlaying").flag());
    tapPlay(bar);
    EXPECT_TRUE(player().playStatu());

    // A whole downloaded copy plays with no network, from its file.
    Reachability::simulate(NetworkStatus::None);
    // The file has another title but holds lunyu.mp3's bytes, to agree with the length that
    // keepWhole writes in the row.
    keepWhole("tangshi-down.mp3", MediaCopy::Audio, sampleBytes("lunyu.mp3"));
    PackAudioView *downloaded = addBar(pack("22", lesson("tangshi-down.mp3"), "1:00"), 170);
    EXPECT_TRUE(downloadButton(downloaded)->isSelected());
    tapPlay(downloaded);
    // The player still reports the network address of the lesson; its file path is what shows that
    // the copy on disk is used.
    EXPECT_EQ(player().urlStr(), lesson("tangshi-down.mp3"));
    EXPECT_EQ(player().filePath(), mediaFiles::path(MediaCopy::Audio, "7", "tangshi-down.mp3"));
    // Starting a lesson in the second bar puts the first one back to its paused image.
    EXPECT_EQ(stateImage(bar), "book_zanting");
}

TEST_F(AudioBarsTest, ARowThatSaysWholeWithoutItsFileIsNeitherPlayedOfflineNorPromoted)
{
    // The row says whole, but the file holds half the lesson.
    const QByteArray whole = sampleBytes("lunyu.mp3");
    // The row gives the full length and says whole, while the file has half the bytes, so the row
    // alone cannot be believed.
    keepWhole("lunyu-half.mp3", MediaCopy::Played, whole.left(whole.size() / 2));
    PackAudioView *bar = addBar(pack("21", lesson("lunyu-half.mp3"), "1:00"));
    EXPECT_FALSE(downloadButton(bar)->isSelected());

    Reachability::simulate(NetworkStatus::None);
    tapPlay(bar);
    EXPECT_TRUE(showsText("无网络连接"));
    // An empty address means that no lesson was loaded at all, not merely that it is paused.
    EXPECT_EQ(player().urlStr(), QString());
    advance(2);

    Reachability::simulate(NetworkStatus::WiFi);
    tapOn(downloadButton(bar));
    // The half copy is not promoted: the lesson is downloaded.
    EXPECT_TRUE(player().taskArr.contains("21"));
    EXPECT_FALSE(downloadButton(bar)->isSelected());
    EXPECT_TRUE(showsText("已加入下载队列"));

    // Its end selects the button, and the download is the whole lesson.
    backend().release();
    ASSERT_TRUE(eventually([&] { return downloadButton(bar)->isSelected(); }));
    QFile downloaded(mediaFiles::path(MediaCopy::Audio, "7", "lunyu-half.mp3"));
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    // Compares the bytes and not just the size, so joining the old half to a wrong remainder would
    // fail.
    EXPECT_TRUE(downloaded.readAll() == whole);
    EXPECT_FALSE(player().taskArr.contains("21"));
}

TEST_F(AudioBarsTest, AWholePlayedCopyBecomesTheDownloadAndTheReplyIsKept)
{
    keepWhole("lunyu-kept.mp3", MediaCopy::Played, sampleBytes("lunyu.mp3"));
    auto kept = pack("21", lesson("lunyu-kept.mp3"), "1:00");
    PackAudioView *bar = addBar(kept);
    bar->setResponseobject(Value(Dict{{"code", "1"}, {"data", Dict{{"id", "21"}, {"title", "学而"}}}}));

    tapOn(downloadButton(bar));
    // The button is selected within the tap and no task is listed, so the copy was taken over
    // without fetching the lesson.
    EXPECT_TRUE(downloadButton(bar)->isSelected());
    EXPECT_TRUE(player().taskArr.isEmpty());
    // The row must change its kind along with the file: a row left as Played would no longer
    // describe the copy now found under the Audio path.
    EXPECT_EQ(DBManager::shareInstance().selectAudioWithTitle("lunyu-kept.mp3")->type, MediaCopy::Audio);
    EXPECT_EQ(QFileInfo(mediaFiles::path(MediaCopy::Audio, "7", "lunyu-kept.mp3")).size(),
              sampleBytes("lunyu.mp3").size());
    // The reply handed to the bar is stored under the pack's id, so its text can be read back
    // later.
    EXPECT_EQ(CacheManage::getBookbagForBagid("21")["data"]["title"].text(), "学而");
    EXPECT_EQ(lastRequest("book/pack").field("pb_id"), "7");

    // Once selected, a tap only says so.
    backend().forgetRequests();
    tapOn(downloadButton(bar));
    EXPECT_TRUE(showsText("该音频已离线缓存"));
    advance(1);
    EXPECT_TRUE(backend().requests("book/pack").isEmpty());
    EXPECT_TRUE(backend().requests("/media/*").isEmpty());

    // Another pack in the same bar shows its own state.
    bar->setBgModel(pack("22", lesson("tangshi.mp3"), "1:00"));
    // The button follows the pack now shown: a new one clears it, and going back to the kept pack
    // finds its download again.
    EXPECT_FALSE(downloadButton(bar)->isSelected());
    bar->setBgModel(kept);
    EXPECT_TRUE(downloadButton(bar)->isSelected());
}

TEST_F(AudioBarsTest, AnIdleBarsSliderLeavesTheOtherLessonAndTheOwnOneEndsItsLesson)
{
    auto lunyu = pack("21", lesson("lunyu.mp3"), "1:00");
    PackAudioView *playing = addBar(lunyu);
    PackAudioView *idle = addBar(pack("22", lesson("tangshi.mp3"), "1:00"), 170);
    tapPlay(playing);
    ASSERT_TRUE(player().playStatu());

    // This bar's lesson is not the one playing, so the drag must neither seek nor stop the player,
    // and the thumb falls back to 0.
    dragTo(slider(idle), 1.0);
    EXPECT_EQ(player().urlStr(), lunyu->media);
    EXPECT_TRUE(player().playStatu());
    EXPECT_EQ(slider(idle)->value(), 0);

    // Dragging the playing lesson to its end finishes it: the address becomes empty, and the image
    // and thumb return to their idle state.
    dragTo(slider(playing), 1.0);
    EXPECT_EQ(player().urlStr(), QString());
    EXPECT_EQ(stateImage(playing), "book_zanting");
    EXPECT_EQ(slider(playing)->value(), 0);
    // Two drags but one event, as the drag on the idle bar is not counted.
    EXPECT_EQ(events("Book_readDetailAudioMove"), 1);
}

TEST_F(AudioBarsTest, ARepeatedSecondWhilePlayingShowsTheSpinnerOnTheThumb)
{
    PackAudioView *bar = addBar(pack("21", lesson("lunyu.mp3"), "1:00"));
    tapPlay(bar);
    // The times are handed straight to the control, so the test need not wait for a real stall.
    LessonAudioControl &control = bar->control();
    const auto spinning = [&] {
        // Before the first stall there may be no spinner, which counts as not spinning.
        auto *spinner = slider(bar)->descendantOrSelf<ui::Spinner>();
        return spinner && spinner->isAnimating();
    };
    control.audioPlayerCurrentTime(4.2);
    EXPECT_FALSE(spinning());
    // 4.2 and 4.7 fall in the same whole second, 4, so the lesson seems to stand still and the
    // spinner appears. At 5.1 the second has changed and it goes away.
    control.audioPlayerCurrentTime(4.7);
    EXPECT_TRUE(spinning());
    control.audioPlayerCurrentTime(5.1);
    EXPECT_FALSE(spinning());
}

TEST_F(AudioBarsTest, TheCardPlaysAPreviewAloneAndKeepsTheReplyEvenWithoutNetwork)
{
    // A playlist is already in place, so the test can tell replacing it from filling an empty one.
    player().packs = {pack("20", lesson("daodejing.mp3"), "1:00")};
    auto preview = pack("0", lesson("tangshi.mp3"), "1:00");
    preview->bookBag_id = "40";
    preview->pb_id = "0";
    // Kind 3 makes the card play this pack alone, so no book is loaded for it.
    preview->time_type = "3";
    DetailAudioView *card = addCard(preview);
    card->setResponseobject(Value(Dict{{"code", "1"}, {"data", Dict{{"id", "40"}, {"title", "预告"}}}}));

    card->historyAction();
    EXPECT_EQ(player().urlStr(), preview->media);
    EXPECT_EQ(stateImage(card), "pack_stop");
    ASSERT_EQ(player().packs.size(), 1);
    // Compares pointers: the playlist holds the very model the card shows, not a copy of it.
    EXPECT_EQ(player().packs[0], preview);

    card->historyAction();
    EXPECT_FALSE(player().playStatu());
    EXPECT_EQ(stateImage(card), "pack_play");
    card->historyAction();
    EXPECT_TRUE(player().playStatu());
    // Only the first start is counted; the resume after the pause adds no event.
    EXPECT_EQ(events("Book_BBPlay"), 1);

    Reachability::simulate(NetworkStatus::None);
    tapOn(downloadButton(card));
    EXPECT_TRUE(showsText("无网络连接"));
    // The download is refused, yet the reply is stored all the same. The card's replies are read
    // through another call than the bar's, getselectedPackForBagid.
    EXPECT_EQ(CacheManage::getselectedPackForBagid("40")["data"]["title"].text(), "预告");
}

TEST_F(AudioBarsTest, LookOfTheBarAndTheCard)
{
    PackAudioView *bar = addBar(pack("21", lesson("lunyu.mp3"), "1:00"));
    auto unnamed = pack("22", lesson("tangshi.mp3"), "12:30");
    // Without a name the card must leave out the anchor's line instead of showing it with nothing
    // after it.
    unnamed->name.clear();
    DetailAudioView *card = addCard(unnamed, 170);
    tapPlay(bar);
    ASSERT_TRUE(playedPast(2));
    advance(0.5);
    const QImage shot = m_screen->snapshot();
    // With this variable set, the picture is written to that path for a person to look at. The
    // test itself compares no pixels.
    if (const QByteArray path = qgetenv("TAVRO_SHOT"); !path.isEmpty())
        shot.save(QString::fromLocal8Bit(path));
    EXPECT_TRUE(showsText("来自Tavro共读主播林溪"));
    EXPECT_TRUE(showsText("/1:00"));
    EXPECT_TRUE(showsText("12:30"));
    // The bar's line begins with the same words, but showsText wants the full text, so this finds
    // just a line without a name.
    EXPECT_FALSE(showsText("来自Tavro共读主播"));

    // The heading and the anchor's line stand apart, and the card's slider, thumb and all, lies within
    // the card, which cuts off what reaches past it.
    const auto labelShowing = [](ui::View *within, const QString &text) -> QWidget * {
        for (auto *label : viewsOf<ui::Label>(within))
            if (label->shownText() == text)
                return label;
        return nullptr;
    };
    // Takes the first label in the bar as the heading, then finds it by its own text.
    QWidget *heading = labelShowing(bar, bar->descendantOrSelf<ui::Label>()->shownText());
    QWidget *anchor = labelShowing(bar, "来自Tavro共读主播林溪");
    ASSERT_TRUE(heading && anchor);
    // QRect::right() is the last pixel inside, so a heading from 0 with width 100 ends at 99; an
    // anchor at 103 gives 4, which leaves three free pixels between them. Both labels must share a
    // parent for the numbers to compare.
    EXPECT_GE(anchor->geometry().left() - heading->geometry().right(), 4);
    CustomSlider *cardSlider = slider(card);
    // The slider's geometry is in its parent's coordinates, the same as the parent's own rect, so
    // the edges can be compared directly.
    const QRect cardArea = cardSlider->parentWidget()->rect();
    EXPECT_GE(cardSlider->geometry().left(), cardArea.left());
    EXPECT_LE(cardSlider->geometry().right(), cardArea.right());
    // The thumb can reach below the slider's own frame, so its lower edge is measured from its
    // centre, plus 6 pixels. bottom() is the last pixel inside, and adding 1 gives the true edge.
    EXPECT_LE(cardSlider->geometry().top() + cardSlider->thumbCenter().y() + 6, cardArea.bottom() + 1);
}

} // namespace
