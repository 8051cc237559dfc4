#include "media/player/StreamTask.h"
#include "MediaSamples.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "support/SandboxTest.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>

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
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        if (fullDisk) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = before;
            small.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }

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
        if (fullDisk)
            setrlimit(RLIMIT_FSIZE, &before);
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

} // namespace
