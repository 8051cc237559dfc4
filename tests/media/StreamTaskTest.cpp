#include "media/player/StreamTask.h"
#include "MediaSamples.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "support/FileSizeLimit.h"
#include "support/SandboxTest.h"

#include <QFile>

#include <future>
#include <iostream>
#include <optional>

namespace {

constexpr char book[] = "7";

class StreamTaskTest : public SandboxTest
{
protected:
    std::shared_ptr<StreamTask> stream(const QString &name)
    {
        return StreamingCache::shareInstance().stream(QUrl(backend().url("/media/" + name)), name,
                                                      keptPath(name));
    }

    static QString keptPath(const QString &name) { return mediaFiles::path(MediaCopy::Played, book, name); }

    static std::optional<AudioRow> rowOf(const QString &name)
    {
        return DBManager::shareInstance().selectAudioWithTitle(name);
    }

    // Whatever the server did, a lesson is marked complete only when its copy is the sample itself.
    static void expectHonestCopy(const QString &name, const QByteArray &sample)
    {
        const auto row = rowOf(name);
        if (row && row->isDown) {
            QFile kept(keptPath(name));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_TRUE(kept.readAll() == sample) << name.toStdString();
        }
        EXPECT_FALSE(QFile::exists(keptPath(name) + ".part")) << name.toStdString();
    }
};

TEST_F(StreamTaskTest, KeepsALessonThatCameWholeAndTellsWhatWasAskedFor)
{
    const QByteArray sample = sampleBytes("lunyu.mp3");
    const auto task = stream("lunyu-whole.mp3");
    const auto reader = task->reader();
    EXPECT_EQ(sizeOnce(*reader), std::optional<qint64>(sample.size()));
    EXPECT_EQ(readOnce(*reader, 1000, 64), sample.mid(1000, 64));
    ASSERT_TRUE(eventually([&] { return task->hasEnded(); }));

    EXPECT_TRUE(task->isSaved());
    EXPECT_FALSE(task->hasFailed());
    expectHonestCopy("lunyu-whole.mp3", sample);
    EXPECT_EQ(rowOf("lunyu-whole.mp3"),
              (AudioRow{"lunyu-whole.mp3", sample.size(), true, MediaCopy::Played}));
    const auto requests = backend().requests("/media/*");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Range"), QString());

    // The end of the file reads as its end.
    qint64 count = -2;
    readOnce(*reader, sample.size(), 16, &count);
    EXPECT_EQ(count, 0);
}

TEST_F(StreamTaskTest, MovesTheWindowToAFarReadAndBackWithoutKeepingAPart)
{
    const QByteArray sample = sampleBytes("lunyu.mp3");
    const QString name = "lunyu-far.mp3";
    backend().stallAfter("/media/" + name, 4096);
    const auto task = stream(name);
    const auto reader = task->reader();
    EXPECT_EQ(readOnce(*reader, 0, 100), sample.left(100));
    // Within the margin the running reply is awaited; far beyond it a range is asked for.
    const QByteArray far = readOnce(*reader, 400'000, 512);
    EXPECT_FALSE(far.isEmpty());
    EXPECT_EQ(far, sample.mid(400'000, far.size()));
    EXPECT_EQ(backend().requests("/media/*").last().header("Range"),
              QString("bytes=400000-%1").arg(sample.size() - 1));
    const QByteArray back = readOnce(*reader, 2000, 64);
    EXPECT_EQ(back, sample.mid(2000, back.size()));
    EXPECT_EQ(backend().requests("/media/*").last().header("Range"),
              QString("bytes=2000-%1").arg(sample.size() - 1));
    EXPECT_EQ(backend().requests("/media/*").size(), 3);

    backend().release();
    ASSERT_TRUE(eventually([&] { return task->hasEnded(); }));
    EXPECT_FALSE(task->isSaved());
    EXPECT_EQ(rowOf(name), std::nullopt);
    expectHonestCopy(name, sample);
}

// Wherever the engine reads, and whatever came before, the read returns: with the file's bytes, or
// with a failure that the player takes for a broken stream.
TEST_F(StreamTaskTest, NoReadIsLeftWaitingForEver)
{
    const QByteArray sample = sampleBytes("lunyu.mp3");
    const qint64 size = sample.size();
    struct Case {
        QString name;
        std::function<void(sandbox::Server &, const QString &)> misbehave;
        // Each read, in turn; a read of no bytes is left waiting and then cancelled, as the player does
        // when it loads again at a seek, and the next read is on a new reader.
        QList<std::pair<qint64, qint64>> reads;
        std::optional<qint64> fails;  // The read that must fail.
        std::optional<int> releaseAt; // The server's stalls end once so many requests have come.
    };
    const auto pauses = [](auto &server, auto &path) { server.stallAfter(path, 50'000); };
    const QList<Case> cases{
        // The engine looks at the end of the file first, while the first reply pauses.
        {"lunyu-end-first.mp3", pauses, {{0, 100}, {size - 128, 128}, {1000, 64}, {size - 64, 64}}},
        {"lunyu-seek-back.mp3", pauses, {{0, 100}, {420'000, 512}, {2000, 64}, {30'000, 64}}},
        {"lunyu-seek-past.mp3", pauses, {{0, 100}, {400'000, 64}, {10, 64}}},
        // A restart is asked for while the one before has not been answered.
        {"lunyu-restart-twice.mp3",
         [](auto &server, auto &path) { server.stall(path); },
         {{420'000, 0}, {1000, 64}, {450'000, 64}},
         {},
         3},
        {"lunyu-cut-early.mp3",
         [](auto &server, auto &path) { server.cut(path, 100'000); },
         {{0, 100}, {200'000, 64}},
         200'000},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        const QString path = "/media/" + each.name;
        each.misbehave(backend(), path);
        const auto task = stream(each.name);
        auto reader = task->reader();
        ASSERT_TRUE(eventually([&] { return !backend().requests(path).isEmpty(); }));
        for (const auto &wanted : each.reads) {
            const qint64 position = wanted.first;
            const qint64 count = wanted.second;
            auto reading = std::async(std::launch::async, [reader, position, count] {
                QByteArray into(std::max<qint64>(count, 16), '\0');
                const qint64 result = reader->read(position, into.data(), into.size());
                into.truncate(int(std::clamp<qint64>(result, 0, count)));
                return std::pair(result, into);
            });
            const auto returned = [&] {
                return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            };
            if (count == 0) {
                const int asked = int(backend().requests(path).size()) + 1;
                ASSERT_TRUE(eventually([&] { return backend().requests(path).size() == asked; }));
                EXPECT_FALSE(returned());
                reader->cancel();
                reading.wait();
                reader = task->reader();
                continue;
            }
            const bool done = eventually([&] {
                                  if (each.releaseAt && backend().requests(path).size() >= *each.releaseAt)
                                      backend().release();
                                  return returned() || backend().requests(path).size() > 8;
                              }) &&
                              returned();
            if (!done) {
                ADD_FAILURE() << "the read at " << position << " never returned";
                reader->cancel();
                break;
            }
            const auto [result, read] = reading.get();
            if (each.fails == position) {
                EXPECT_EQ(result, -1) << "at " << position;
                continue;
            }
            EXPECT_FALSE(read.isEmpty()) << "at " << position << ", read gave " << result;
            EXPECT_EQ(read, sample.mid(position, read.size())) << "at " << position;
        }
        backend().restore();
        ASSERT_TRUE(eventually([&] { return task->hasEnded(); }));
        EXPECT_FALSE(task->isSaved());
        expectHonestCopy(each.name, sample);
    }
}

TEST_F(StreamTaskTest, AMisbehavingServerOrAFullDiskNeverLeavesAFalseCopy)
{
    struct Case {
        QString name;
        std::function<void(sandbox::Server &, const QString &)> misbehave;
        bool kept;
    };
    const QList<Case> cases{
        {"lunyu-cut.mp3", [](auto &server, auto &path) { server.cut(path, 100'000); }, false},
        {"lunyu-404.mp3", [](auto &server, auto &path) { server.answer(path, "missing", 404); }, false},
        {"lunyu-416.mp3", [](auto &server, auto &path) { server.answer(path, "", 416); }, false},
        {"lunyu-stall.mp3", [](auto &server, auto &path) { server.stall(path); }, false},
        {"lunyu-whole-reply.mp3", [](auto &server, auto &path) { server.ignoreRange(path); }, true},
        {"lunyu-full-disk.mp3", [](auto &, auto &) {}, false},
    };
    const QByteArray sample = sampleBytes("lunyu.mp3");
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        each.misbehave(backend(), "/media/" + each.name);
        const bool fullDisk = each.name.contains("full-disk");
        std::optional<FileSizeLimit> limit;
        if (fullDisk)
            limit.emplace(64 * 1024);

        const auto task = stream(each.name);
        const auto reader = task->reader();
        if (each.name.contains("whole-reply")) {
            // The whole file came back for a range: its bytes begin at 0, not where they were asked for.
            ASSERT_FALSE(readOnce(*reader, 0, 10).isEmpty());
            const QByteArray far = readOnce(*reader, 400'000, 256);
            EXPECT_EQ(far, sample.mid(400'000, far.size()));
        }
        if (each.name.contains("stall")) {
            // Timed out, tried once more a second later, and timed out again.
            const auto arrived = [&](int count) {
                return eventually([&] { return backend().requests("/media/" + each.name).size() == count; });
            };
            ASSERT_TRUE(arrived(1));
            advance(21);
            ASSERT_TRUE(arrived(2));
            // Nothing was held, so the second try asks for the whole file again.
            EXPECT_EQ(backend().requests("/media/" + each.name).last().header("Range"), QString());
            advance(21);
        }
        const bool ended = eventually([&] { return task->hasEnded(); });
        limit.reset();
        ASSERT_TRUE(ended);
        backend().restore();

        EXPECT_EQ(task->isSaved(), each.kept);
        expectHonestCopy(each.name, sample);
        if (!each.kept) {
            EXPECT_FALSE(rowOf(each.name) && rowOf(each.name)->isDown);
            // What failed stays failed for the engine, which takes a failed read for the end.
            EXPECT_EQ(task->hasFailed(), !fullDisk);
        }
    }
}

TEST_F(StreamTaskTest, LeavesTheRowOfAFinishedDownloadAlone)
{
    const AudioRow download{"short-own.mp3", 1234, true, MediaCopy::Audio};
    DBManager::shareInstance().insertAudioForSqlite(download);
    const auto task = stream("short-own.mp3");
    ASSERT_TRUE(eventually([&] { return task->hasEnded(); }));
    EXPECT_EQ(rowOf("short-own.mp3"), download);
}

TEST_F(StreamTaskTest, StreamsWithoutACopyWhenTheNameCannotBeAPath)
{
    const auto task = StreamingCache::shareInstance().stream(QUrl(backend().url("/media/short.mp3")), "..",
                                                             mediaFiles::path(MediaCopy::Played, book, ".."));
    const auto reader = task->reader();
    EXPECT_EQ(readOnce(*reader, 0, 32), sampleBytes("short.mp3").left(32));
    ASSERT_TRUE(eventually([&] { return task->hasEnded(); }));
    EXPECT_FALSE(task->isSaved());
    EXPECT_EQ(rowOf(".."), std::nullopt);
}

// A lesson of fifty megabytes costs the memory of its last few: the rest of the window is read back
// from its file, and the copy kept is whole.
TEST_F(StreamTaskTest, ALongLessonKeepsOnlyItsLastBytesInMemory)
{
    const QByteArray sample = sampleBytes("lunyu.mp3");
    backend().stallAfter("/media/long-stream.mp3", 1'000'000);
    const auto task = stream("long-stream.mp3");
    const auto reader = task->reader();
    EXPECT_EQ(readOnce(*reader, 0, 64), sample.left(64));
    const qint64 start = residentBytes();
    bool ended = false;
    const qint64 most = mostResidentWhile([&] {
        backend().release();
        ended = eventually([&] { return task->hasEnded(); });
    });
    ASSERT_TRUE(ended);
    const qint64 length = sample.size() * 100;
    std::cout << "streaming " << length / 1'000'000 << " MB grew the resident memory by "
              << (most - start) / 1'000'000.0 << " MB\n";
#ifndef __SANITIZE_ADDRESS__
    // A window held whole would add the file's 48 MB.
    EXPECT_LT(most - start, 20'000'000) << "grew by " << most - start << " bytes for a file of " << length;
#endif
    EXPECT_TRUE(task->isSaved());
    for (const qint64 position : {qint64(1000), length / 2, length - 100}) {
        const QByteArray read = readOnce(*reader, position, 100);
        EXPECT_EQ(read, sample.repeated(100).mid(position, 100)) << "at " << position;
    }
    QFile kept(keptPath("long-stream.mp3"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.size(), length);
}

} // namespace
