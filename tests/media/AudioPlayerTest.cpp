/*
 * Drives the shared audio player against a sandbox web server and checks what listeners, the
 * server and the engine's output file saw of it. The fixture's play() loads a lesson with its
 * length text and starts it, while a Listener records the callbacks in order. Results arrive
 * asynchronously, so the tests poll with eventually(), and the app's clock moves only through
 * advance(). Server faults such as stalls and cuts are set up before the lesson is loaded, because
 * loading may already send the request. The last test stands apart and inspects the app's binary
 * instead.
 */
#include "media/player/AudioPlayer.h"
#include "MediaSamples.h"
#include "foundation/Notifications.h"
#include "media/player/StreamTask.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/MediaEngine.h"
#include "services/storage/DBManager.h"
#include "support/SandboxTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace {

// Records callbacks in the order they come. loadedWhenTold holds the player's address at the
// moment of the end callback, which shows whether the lesson was still loaded then. onFinish lets
// a test act on the player from inside that callback.
class Listener : public AudioPlayerDelegate
{
public:
    void audioReadyToPlayForURL(const QString &url) override { ready << url; }
    void audioPlayerCurrentTime(double seconds) override { times << seconds; }
    void audioPlayFinishForURL(const QString &url) override
    {
        finished << url;
        loadedWhenTold << AudioPlayer::shareInstance().urlStr();
        if (onFinish)
            onFinish(url);
    }

    QStringList ready, finished, loadedWhenTold;
    QList<double> times;
    std::function<void(const QString &)> onFinish;
};

class AudioPlayerTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        hearInto("heard.pcm");
    }

    // Sends the decoded sound to a scratch file instead of a device, so that two plays can be
    // compared byte by byte. It replaces the whole settings value, so options not named here
    // return to their defaults.
    void hearInto(const QString &name)
    {
        shared<MediaEngine>().audioSettings() = {.audioOutput = "pcm", .pcmFile = scratchPath(name)};
    }

    QString lesson(const QString &name) { return backend().url("/media/" + name); }

    AudioPlayer &player() { return AudioPlayer::shareInstance(); }

    // Loads and plays as every screen does.
    void play(const QString &url, const QString &length, Listener &listener)
    {
        player().bagID = "1";
        player().pbID = "7";
        player().addDelegate(&listener);
        player().playAudioWithURLString(url, length);
        player().startPlay();
    }

    // Starts counting a notification from now on. The observer and the map share one counter, so
    // count() sees later posts. The returned 0 carries no meaning.
    int posted(const char *name)
    {
        auto counter = std::make_shared<int>(0);
        NotificationCenter::observe(name, {this, [counter] { ++*counter; }});
        m_counters[name] = counter;
        return 0;
    }
    // Needs an earlier posted() for the same name: operator[] would otherwise insert a null
    // pointer, which is dereferenced here.
    int count(const char *name) { return *m_counters[name]; }

    // Moves the app's clock a second at a time until the condition holds.
    bool whilePlaying(const std::function<bool()> &condition)
    {
        // The clock moves before each check, so at least one second passes even when the condition
        // already holds.
        return eventually([&] {
            advance(1);
            return condition();
        });
    }

    std::map<QString, std::shared_ptr<int>> m_counters;
};

// A file that cannot be opened gives the same empty result as an empty one, so callers that wait
// for output must also check that it is not empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(AudioPlayerTest, AStreamedLessonSoundsAsItsFileAndPlaysFromItNextTime)
{
    Listener listener;
    const QString url = lesson("short-again.mp3");
    play(url, "0:03", listener);
    ASSERT_TRUE(eventually([&] { return !listener.finished.isEmpty(); }));
    EXPECT_EQ(listener.ready, QStringList{url});
    EXPECT_EQ(listener.finished, QStringList{url});
    EXPECT_EQ(listener.loadedWhenTold, QStringList{url});
    EXPECT_EQ(player().urlStr(), QString());
    // The second play depends on the file that the stream leaves behind, so no stream may still be
    // running at the restart.
    ASSERT_TRUE(eventually([] { return StreamingCache::shareInstance().runningCount() == 0; }));
    // The engine may still be writing out what it played when it reports the end.
    QByteArray streamed;
    // Two successive reads must be equal and not empty before the recording counts as complete.
    ASSERT_TRUE(eventually([&] {
        const QByteArray now = contents(scratchPath("heard.pcm"));
        const bool settled = !now.isEmpty() && now == streamed;
        streamed = now;
        return settled;
    }));
    EXPECT_GT(streamed.size(), 100'000);

    restart();
    // A new file name keeps the first recording from passing for the second.
    hearInto("heard-again.pcm");
    backend().forgetRequests();
    Listener again;
    play(url, "0:03", again);
    EXPECT_FALSE(player().filePath().isEmpty());
    ASSERT_TRUE(eventually([&] { return !again.finished.isEmpty(); }));
    EXPECT_EQ(backend().requests("/media/*").size(), 0);
    EXPECT_TRUE(eventually([&] { return contents(scratchPath("heard-again.pcm")) == streamed; }));
}

TEST_F(AudioPlayerTest, ASeekFarAheadPlaysWithoutFetchingWhatLiesBetween)
{
    const QString path = "/media/lunyu-seek.mp3";
    backend().stallAfter(path, 48 * 1024);
    Listener listener;
    play(lesson("lunyu-seek.mp3"), "1:00", listener);
    // Everything that came has played, and the engine waits for more.
    ASSERT_TRUE(eventually([&] { return player().stream()->isReaderWaiting(); }));
    player().sliderToTime(0.9);
    // 0.9 of the 60 seconds given as "1:00" is 54.
    EXPECT_EQ(player().currentInval(), 54);
    // The seek alone already reports 54, so only a position beyond 55 shows that sound really goes
    // on from there.
    ASSERT_TRUE(whilePlaying([&] { return player().currentInval() > 55; }));

    const auto requests = backend().requests(path);
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Range"), QString());
    // Every later request begins far into the file: what lies between was never asked for.
    for (qsizetype i = 1; i < requests.size(); ++i) {
        // For "bytes=500000-" the first section() leaves "500000-" and the second "500000". A
        // missing header or a suffix range such as "bytes=-500" gives 0 and fails the check.
        const qint64 first = requests[i].header("Range").section('=', 1).section('-', 0, 0).toLongLong();
        EXPECT_GT(first, 300'000) << requests[i].header("Range").toStdString();
    }
    backend().release();
}

TEST_F(AudioPlayerTest, AnEndTellsEveryListenerAndSparesALessonLoadedMeanwhile)
{
    Listener first, second;
    const QString ending = lesson("short-first.mp3");
    const QString next = lesson("short-next.mp3");
    // Changes the listener list and loads another lesson while the player is still announcing the
    // end. The second listener must be told nonetheless, and the clean-up after the end must not
    // unload the new lesson.
    first.onFinish = [&](const QString &) {
        player().removeDelegate(&first);
        player().playAudioWithURLString(next, "0:03");
    };
    play(ending, "0:03", first);
    player().addDelegate(&second);
    ASSERT_TRUE(eventually([&] { return !second.finished.isEmpty(); }));
    EXPECT_EQ(first.finished, QStringList{ending});
    EXPECT_EQ(second.finished, QStringList{ending});
    // The second listener joined after the ending lesson was loaded, so the next one is the first
    // it hears of.
    EXPECT_EQ(second.ready, QStringList{next});
    EXPECT_EQ(player().urlStr(), next);

    // The next lesson plays to its own end as usual.
    player().startPlay();
    ASSERT_TRUE(eventually([&] { return second.finished.size() == 2; }));
    EXPECT_EQ(second.finished.last(), next);
    EXPECT_EQ(player().urlStr(), QString());
}

TEST_F(AudioPlayerTest, RefusesAddressesThatAreNoLessonBeforeChangingAnything)
{
    Listener listener;
    const QString loaded = lesson("short-kept.mp3");
    play(loaded, "0:03", listener);
    player().stopPlay();
    // The cases are an empty address, the lesson already loaded, an address without a scheme, two
    // schemes other than web ones, and a web address with no file name.
    for (const QString &refused : {QString(), loaded, QString("lesson.mp3"), QString("file:///etc/passwd"),
                                   QString("ftp://127.0.0.1/a.mp3"), lesson("")}) {
        player().playAudioWithURLString(refused, "0:03");
        EXPECT_EQ(player().urlStr(), loaded) << refused.toStdString();
    }
    EXPECT_EQ(listener.ready, QStringList{loaded});
}

TEST_F(AudioPlayerTest, LengthsSeeksAndTheEndByTheSlider)
{
    EXPECT_EQ(lessonSeconds("12:05"), 725);
    // Only the first two fields count, as minutes and seconds: 1 * 60 + 2 = 62.
    EXPECT_EQ(lessonSeconds("1:02:03"), 62);
    // A seconds field that is no number counts as 0, which leaves 7 * 60 = 420.
    EXPECT_EQ(lessonSeconds(" 7:x"), 420);
    EXPECT_EQ(lessonSeconds("725"), std::nullopt);
    EXPECT_EQ(lessonSeconds(""), std::nullopt);

    posted(notice::KAudioPauseNotifacation);
    Listener listener;
    const QString url = lesson("lunyu-slider.mp3");
    play(url, "12:05", listener);
    // Stopped, so that playback cannot move the position between a seek and its check.
    player().stopPlay();
    player().sliderToTime(0.5);
    // Half of 725 is 362.5, and the fraction is dropped. audioLength() is what remains, here 363.
    EXPECT_EQ(player().currentInval(), 362);
    EXPECT_EQ(player().audioLength(), 725 - 362);
    player().sliderToTime(0.9999);
    // 0.9999 * 725 is about 724.93. Cutting it to 724 keeps the lesson short of its end, so no
    // pause is posted yet.
    EXPECT_EQ(player().currentInval(), 724);
    EXPECT_EQ(count(notice::KAudioPauseNotifacation), 0);
    // The slider's far end finishes the lesson within this call: the checks below do not wait.
    player().sliderToTime(1.0);
    EXPECT_EQ(listener.finished, QStringList{url});
    EXPECT_EQ(listener.loadedWhenTold, QStringList{url});
    EXPECT_EQ(player().urlStr(), QString());
    EXPECT_EQ(count(notice::KAudioPauseNotifacation), 1);

    // Without a colon the length is what the engine finds.
    play(lesson("short-length.mp3"), "", listener);
    player().stopPlay();
    ASSERT_TRUE(eventually([&] { return player().totalLength() > 2.5; }));
    EXPECT_LT(player().totalLength(), 3.5);
}

TEST_F(AudioPlayerTest, ReportsThePositionEachSecondOfTheAppsClock)
{
    // At a device's pace, so that the lesson is still playing when the clock moves on; decoded into a file
    // it could end before the first tick.
    shared<MediaEngine>().audioSettings() = {.audioOutput = "null"};
    Listener listener;
    play(lesson("lunyu-ticks.mp3"), "1:00", listener);
    ASSERT_TRUE(eventually([&] { return !listener.times.isEmpty(); }));
    // The engine also reports when sound starts again after waiting for bytes, which a busy machine
    // can bring at any moment; the clock's ticks are the ones counted here.
    qsizetype before = listener.times.size();
    advance(1);
    ASSERT_GE(listener.times.size(), before + 1);
    EXPECT_GE(listener.times.last(), 0);
    player().stopPlay();
    // Counted afresh after the stop, so that three further ticks must add nothing.
    before = listener.times.size();
    advance(3);
    EXPECT_EQ(listener.times.size(), before);
}

TEST_F(AudioPlayerTest, TellsThePositionAsSoonAsAStreamedLessonMovesWithoutWaitingForATick)
{
    shared<MediaEngine>().audioSettings() = {.audioOutput = "null"};
    Listener listener;
    play(lesson("lunyu-first-move.mp3"), "1:00", listener);
    // The app's clock stands still, so no tick has come when the listener hears that play has begun.
    ASSERT_TRUE(eventually([&] { return !listener.times.isEmpty() && listener.times.last() > 0; }));
    // A first position below one second shows that the report came as play began.
    EXPECT_LT(listener.times.last(), 1);
    EXPECT_DOUBLE_EQ(player().currentInval(), listener.times.last());
    const qsizetype before = listener.times.size();
    advance(1);
    EXPECT_GE(listener.times.size(), before + 1);
}

TEST_F(AudioPlayerTest, AnInterruptionAsksToPauseAndToStartOnlyWhatPlayed)
{
    posted(notice::KAudioPauseNotifacation);
    posted(notice::KAudioStartNotifacation);
    auto &lifecycle = shared<AppLifecycle>();
    // The player must exist before the interruption is announced, or it could not react to it.
    player();
    lifecycle.audioInterruption.notify(AudioInterruption::Began);
    lifecycle.audioInterruption.notify(AudioInterruption::Ended);
    // The pause is asked for even with nothing playing; the start is not.
    EXPECT_EQ(count(notice::KAudioPauseNotifacation), 1);
    EXPECT_EQ(count(notice::KAudioStartNotifacation), 0);

    Listener listener;
    play(lesson("lunyu-interrupted.mp3"), "1:00", listener);
    lifecycle.audioInterruption.notify(AudioInterruption::Began);
    lifecycle.audioInterruption.notify(AudioInterruption::Ended);
    // The counters run on from the first interruption, so this one adds one pause and one start.
    EXPECT_EQ(count(notice::KAudioPauseNotifacation), 2);
    EXPECT_EQ(count(notice::KAudioStartNotifacation), 1);
}

TEST_F(AudioPlayerTest, ABrokenStreamIsNoEndAndTheNextPlayGoesOn)
{
    const QString path = "/media/lunyu-broken.mp3";
    backend().cut(path, 100'000);
    Listener listener;
    const QString url = lesson("lunyu-broken.mp3");
    play(url, "1:00", listener);
    // stream() may be null, so it is checked before its state is read.
    ASSERT_TRUE(eventually([&] { return player().stream() && player().stream()->hasFailed(); }));
    // The engine takes the failed read for the end of the file; the player does not.
    ASSERT_TRUE(eventually([&] { return player().isBroken(); }));
    // Five ticks give a wrongly reported end the chance to show.
    advance(5);
    EXPECT_EQ(listener.finished, QStringList());
    EXPECT_EQ(player().urlStr(), url);

    backend().restore(path);
    // The lesson is not loaded again: stop and start alone must recover from the broken stream.
    player().stopPlay();
    player().startPlay();
    ASSERT_TRUE(whilePlaying([&] { return !listener.finished.isEmpty(); }));
    EXPECT_EQ(listener.finished, QStringList{url});
}

TEST_F(AudioPlayerTest, ReplacingOrClosingAStalledStreamDoesNotHoldUpTheScreen)
{
    backend().stall("/media/lunyu-stalled.mp3");
    Listener listener;
    play(lesson("lunyu-stalled.mp3"), "1:00", listener);
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));

    QElapsedTimer replacing;
    replacing.start();
    const QString next = lesson("short-after-stall.mp3");
    player().playAudioWithURLString(next, "0:03");
    player().startPlay();
    ASSERT_TRUE(eventually([&] { return listener.finished.contains(next); }));
    // The limit covers replacing the stalled stream and playing the next lesson to its end.
    EXPECT_LT(replacing.elapsed(), 10'000);

    play(lesson("lunyu-stalled.mp3"), "1:00", listener);
    // The first stalled reply still counts, since nothing has been released yet, so the new one
    // makes two.
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 2; }));
    QElapsedTimer closing;
    closing.start();
    player().finishPlay();
    // The restart is timed as well, so a shutdown that waited for the stalled reply would exceed
    // the limit.
    restart();
    EXPECT_LT(closing.elapsed(), 2'000);
    backend().release();
}

TEST(MediaPlugin, TheAppDoesNotLinkTheEngine)
{
    QProcess ldd;
    ldd.start("ldd", {QCoreApplication::applicationDirPath() + "/tavro"});
    ASSERT_TRUE(ldd.waitForFinished());
    const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
    // Proves that ldd really listed the libraries; with empty output the check for libmpv would
    // pass without meaning anything.
    ASSERT_TRUE(libraries.contains("libQt6Core")) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains("libmpv")) << libraries.toStdString();
}

} // namespace
