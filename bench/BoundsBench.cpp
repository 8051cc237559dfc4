// What the app holds in memory while a server sends more than any real one: a very long lesson
// streamed, a picture and a reply far too large to be real, and a book of very many packs. Each case
// reports how much the peak resident memory grew above what the process held before it.
#include "Bench.h"

#include "media/bars/LessonAudioControl.h"
#include "media/player/StreamTask.h"
#include "platform/system/HttpClient.h"
#include "platform/system/ImageLoader.h"
#include "sandbox/Server.h"
#include "services/storage/MediaFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

QUrl bulkUrl(int megabytes)
{
    return QUrl(bench::backend().url(QString("/bulk/%1").arg(megabytes)));
}

// Runs `work` until `done` holds and gives the growth of the peak over the memory before it.
template <class Work, class Done>
double peakGrowth(Work work, Done done)
{
    const double before = bench::statusMegabytes("VmRSS:");
    bench::resetPeak();
    work();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return bench::statusMegabytes("VmHWM:") - before;
}

// A lesson of 1,500 MB streamed to its end, with its copy kept.
void BoundsStream(benchmark::State &state)
{
    bench::ensureApp();
    constexpr int megabytes = 1500;
    double growth = 0;
    int round = 0;
    for (auto _ : state) {
        const QString title = QString("bulk-stream-%1.mp3").arg(++round);
        const QString path = mediaFiles::path(MediaCopy::Played, "bulk", title);
        std::shared_ptr<StreamTask> task;
        growth += peakGrowth(
            [&] { task = StreamingCache::shareInstance().stream(bulkUrl(megabytes), title, path); },
            [&] { return task->hasEnded(); });
        const bool saved = task->isSaved() && QFile(path).size() == qint64(megabytes) * 1024 * 1024;
        task.reset();
        QFile::remove(path);
        if (!saved) {
            state.SkipWithError("the stream did not come whole");
            return;
        }
    }
    state.counters["growth_mb"] = benchmark::Counter(growth, benchmark::Counter::kAvgIterations);
}

// A picture body of 1,200 MB, which fails as too large.
void BoundsPicture(benchmark::State &state)
{
    bench::ensureApp();
    double growth = 0;
    int round = 0;
    for (auto _ : state) {
        std::optional<QImage> picture;
        Owner owner;
        // A new address each time, so that nothing is found in the cache.
        const QString address = bulkUrl(1200).toString() + QString("?round=%1").arg(++round);
        growth += peakGrowth(
            [&] {
                ImageLoader::load(address, {100, 100},
                                  {&owner, [&](const QImage &loaded) { picture = loaded; }});
            },
            [&] { return picture.has_value(); });
        if (!picture->isNull()) {
            state.SkipWithError("the picture did not fail");
            return;
        }
    }
    state.counters["growth_mb"] = benchmark::Counter(growth, benchmark::Counter::kAvgIterations);
}

// A reply of 250 MB, which fails as too large.
void BoundsReply(benchmark::State &state)
{
    bench::ensureApp();
    double growth = 0;
    for (auto _ : state) {
        std::optional<HttpResponse> reply;
        Owner owner;
        growth += peakGrowth(
            [&] {
                HttpClient::send(HttpRequest::get(bulkUrl(250)),
                                 {&owner, [&](const HttpResponse &answer) { reply = answer; }});
            },
            [&] { return reply.has_value(); });
        if (reply->error != HttpResponse::Error::TooLarge) {
            state.SkipWithError("the reply did not fail as too large");
            return;
        }
    }
    state.counters["growth_mb"] = benchmark::Counter(growth, benchmark::Counter::kAvgIterations);
}

// The playlist of a book of 200,000 packs with audio, from a reply already read: what the playlist
// holds once it is made.
void BoundsPlaylist(benchmark::State &state)
{
    bench::ensureApp();
    List data;
    for (int i = 0; i < 200'000; ++i)
        data.append(Dict{{"id", QString::number(i)},
                         {"media", QString("http://127.0.0.1/media/%1.mp3").arg(i)},
                         {"title", QString("第%1讲").arg(i)},
                         {"length", "12:00"}});
    const Value reply(Dict{{"data", data}});
    // The most of the rounds: a later one reuses what the first freed, and reads near nothing.
    double held = 0;
    qsizetype kept = 0;
    for (auto _ : state) {
        const double before = bench::statusMegabytes("VmRSS:");
        const auto packs = bookPlaylist(reply, "7", "100000");
        held = std::max(held, bench::statusMegabytes("VmRSS:") - before);
        kept = packs.size();
    }
    state.counters["held_mb"] = held;
    state.counters["packs"] = double(kept);
}

} // namespace

BENCHMARK(BoundsStream)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BoundsPicture)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BoundsReply)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BoundsPlaylist)->Iterations(3)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool streamLimit =
    bench::addLimit({.measured = "BoundsStream/iterations:2", .counter = "growth_mb", .atMost = 32});
[[maybe_unused]] static const bool pictureLimit =
    bench::addLimit({.measured = "BoundsPicture/iterations:2", .counter = "growth_mb", .atMost = 64});
[[maybe_unused]] static const bool replyLimit =
    bench::addLimit({.measured = "BoundsReply/iterations:2", .counter = "growth_mb", .atMost = 64});
[[maybe_unused]] static const bool playlistLimit =
    bench::addLimit({.measured = "BoundsPlaylist/iterations:3", .counter = "held_mb", .atMost = 16});
