// Play of a lesson that streams, from the player's load of its address (what a tap on play calls) to the
// first advance of its position that a listener is told, against the media engine alone playing the same
// kind of address in a process of its own, timed there from its load of the address to the first move of
// its position (its process and engine start are not counted, as the app's engine has started already).
// Each round asks for a new address, so that nothing of it lies on disk yet.
#include "Bench.h"
#include "Child.h"

#include "media/player/AudioPlayer.h"
#include "platform/core/Environment.h"
#include "platform/system/MediaEngine.h"
#include "sandbox/Server.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

namespace {

QString lessonUrl(const QString &name)
{
    return bench::backend().url("/media/long-" + name + ".mp3");
}

// The player tells the position at the first sound, still at the start, and again once it first moves;
// the first position past the start is the first advance that a listener sees.
class FirstAdvance : public AudioPlayerDelegate
{
public:
    void audioPlayerCurrentTime(double seconds) override
    {
        const double now = double(clock.nsecsElapsed()) / 1e9;
        if (sound < 0)
            sound = now;
        if (seconds > 0 && at < 0)
            at = now;
    }
    QElapsedTimer clock;
    double sound = -1;
    double at = -1;
};

// Plays the lesson at `url` from a tap on play to its first advance, and ends it.
FirstAdvance playToFirstAdvance(AudioPlayer &player, const QString &url)
{
    FirstAdvance watch;
    player.addDelegate(&watch);
    {
        timespec t0;
        clock_gettime(CLOCK_MONOTONIC, &t0);
    }
    watch.clock.start();
    player.playAudioWithURLString(url);
    player.startPlay();
    while (watch.at < 0 && watch.clock.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    player.finishPlay();
    player.removeDelegate(&watch);
    return watch;
}

// The engine alone's time from its load of the address to its first advance, as it tells it; below zero
// when it never advanced.
double aloneToFirstAdvance(const QString &url)
{
    bench::Child alone({.program = bench::programPath("tavro-bench-mpv"), .arguments = {url, "null"}});
    if (alone.waitForLine("advanced", 20) < 0)
        return -1;
    return alone.lineTail().toDouble();
}

// The app and the engine alone take turns, a lesson each, so that whatever else the machine does at one
// moment weighs on both alike, and are compared at their medians. The counters: the app's p50_ms and
// first_sound_ms, the engine alone's base_p50_ms.
void Play(benchmark::State &state)
{
    bench::ensureApp();
    shared<MediaEngine>().audioSettings().audioOutput = "null";
    AudioPlayer &player = AudioPlayer::shareInstance();
    // The player makes its engine at its first lesson and keeps it; the engine alone does not count its
    // start either, so a first lesson, untimed, makes it.
    if (playToFirstAdvance(player, lessonUrl("app0")).at < 0) {
        state.SkipWithError("the app's first lesson never advanced");
        return;
    }
    std::vector<double> app;
    std::vector<double> alone;
    std::vector<double> sounds;
    int round = 0;
    for (auto _ : state) {
        const bool appsTurn = round % 2 == 1;
        const QString name = QString(appsTurn ? "app%1" : "alone%1").arg(++round);
        double seconds = -1;
        if (appsTurn) {
            const FirstAdvance watch = playToFirstAdvance(player, lessonUrl(name));
            seconds = watch.at;
            sounds.push_back(watch.sound * 1000);
        } else {
            seconds = aloneToFirstAdvance(lessonUrl(name));
        }
        if (seconds < 0) {
            state.SkipWithError(appsTurn ? "the app's lesson never advanced"
                                         : "the engine alone never advanced");
            return;
        }
        state.SetIterationTime(seconds);
        (appsTurn ? app : alone).push_back(seconds * 1000);
    }
    if (app.empty() || alone.empty()) {
        state.SkipWithError("each side needs a lesson");
        return;
    }
    state.counters["p50_ms"] = bench::median(app);
    state.counters["base_p50_ms"] = bench::median(alone);
    state.counters["first_sound_ms"] = bench::median(sounds);
}

} // namespace

// Five lessons of each.
BENCHMARK(Play)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool playRatio = bench::addRatio({.measured = "Play/iterations:10/manual_time",
                                                                .baseline = "Play/iterations:10/manual_time",
                                                                .target = 1.3,
                                                                .counter = "p50_ms",
                                                                .baselineCounter = "base_p50_ms"});
