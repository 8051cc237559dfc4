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

void PlayApp(benchmark::State &state)
{
    bench::ensureApp();
    shared<MediaEngine>().audioSettings().audioOutput = "null";
    AudioPlayer &player = AudioPlayer::shareInstance();
    int round = 0;
    double sound = 0;
    for (auto _ : state) {
        FirstAdvance watch;
        player.addDelegate(&watch);
        watch.clock.start();
        player.playAudioWithURLString(lessonUrl(QString("app%1").arg(++round)));
        player.startPlay();
        while (watch.at < 0 && watch.clock.elapsed() < 20'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        player.finishPlay();
        player.removeDelegate(&watch);
        if (watch.at < 0) {
            state.SkipWithError("the lesson never advanced");
            return;
        }
        state.SetIterationTime(watch.at);
        sound += watch.sound * 1000;
    }
    state.counters["first_sound_ms"] = benchmark::Counter(sound, benchmark::Counter::kAvgIterations);
}

void PlayEngineAlone(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        bench::Child alone({.program = bench::programPath("tavro-bench-mpv"),
                            .arguments = {lessonUrl(QString("alone%1").arg(++round)), "null"}});
        if (alone.waitForLine("advanced", 20) < 0) {
            state.SkipWithError("the engine alone never advanced");
            return;
        }
        state.SetIterationTime(alone.lineTail().toDouble());
    }
}

} // namespace

BENCHMARK(PlayEngineAlone)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlayApp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool playRatio =
    bench::addRatio({.measured = "PlayApp/iterations:5/manual_time",
                     .baseline = "PlayEngineAlone/iterations:5/manual_time",
                     .target = 1.3});
