#include "MediaSamples.h"
#include "foundation/Notifications.h"
#include "foundation/records/BookBagModel.h"
#include "media/downloads/AVRequestTask.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/HttpClient.h"
#include "services/log/CustomLog.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "support/FileSizeLimit.h"
#include "support/SandboxTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <optional>
#include <thread>

namespace {

constexpr char book[] = "7";

class Told : public AVRequestTaskDelegate
{
public:
    void didFinishTask(AVRequestTask &task) override { finished << task.audiotitle(); }
    void didFailTask(AVRequestTask &task) override { failed << task.audiotitle(); }

    QStringList finished, failed;
};

class DownloadTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        NotificationCenter::observe(
            notice::TaskFinishNotification,
            {this, [this](const Notification &posted) { this->posted << posted.userInfo["bag_id"].text(); }});
    }

    std::shared_ptr<AVRequestTask> download(const QString &name, const QString &bagId,
                                            MediaCopy type = MediaCopy::Audio)
    {
        BookBagModel pack;
        pack.bookBag_id = bagId;
        pack.pb_id = book;
        (type == MediaCopy::Video ? pack.oss_video : pack.media) = backend().url("/media/" + name);
        return requestDownload(pack, type, &told);
    }

    static QString pathOf(const QString &name, MediaCopy type = MediaCopy::Audio)
    {
        return mediaFiles::path(type, book, name);
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void put(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static std::optional<AudioRow> rowOf(const QString &name)
    {
        return DBManager::shareInstance().selectAudioWithTitle(name);
    }

    static auto &audioQueue() { return AudioPlayer::shareInstance().taskArr; }
    static auto &videoQueue() { return AudioPlayer::shareInstance().videoTaskArr; }

    // Whatever the server did, a file is called complete only when it is the sample itself.
    static void expectHonestFile(const QString &name, const QByteArray &sample)
    {
        const auto row = rowOf(name);
        if (row && row->isDown) {
            EXPECT_TRUE(bytesOf(pathOf(name)) == sample) << name.toStdString();
        }
    }

    bool settled()
    {
        return eventually([&] { return audioQueue().isEmpty() && videoQueue().isEmpty(); });
    }

    Told told;
    QStringList posted;
};

// Each place that downloads asks the server for the pack's book by its own rule: the video asks also for
// a pack outside any book ("0"), the pack bar and the video tell a trial, and only the player screen
// leaves out a plan that is empty.
TEST_F(DownloadTest, EachPlaceAsksForThePacksBookByItsOwnRule)
{
    using P = DownloadPlace;
    const struct {
        DownloadPlace place;
        const char *pbId;
        bool trial;
        bool asks;
        const char *type;
    } rows[] = {
        {P::PlayerScreen, "7", false, true, ""},  {P::PlayerScreen, "7", true, true, ""},
        {P::PlayerScreen, "0", false, false, ""}, {P::PackBar, "7", false, true, ""},
        {P::PackBar, "7", true, true, "shidu"},   {P::PackBar, "0", true, false, ""},
        {P::DetailCard, "7", true, true, ""},     {P::DetailCard, "0", false, false, ""},
        {P::Video, "7", false, true, ""},         {P::Video, "7", true, true, "shidu"},
        {P::Video, "0", false, true, ""},         {P::Video, "0", true, true, "shidu"},
    };
    const char *names[] = {"the player screen", "the pack bar", "the detail card", "the video"};
    for (const auto &row : rows) {
        for (const QString plan : {"11", ""}) {
            SCOPED_TRACE(testing::Message() << names[int(row.place)] << ", book " << row.pbId << ", trial "
                                            << row.trial << ", plan \"" << plan.toStdString() << "\"");
            backend().forgetRequests();
            BookBagModel pack;
            pack.bookBag_id = "21";
            pack.pb_id = row.pbId;
            pack.plan_id = plan;
            pack.tryRead = row.trial;
            keepBookOfDownload(pack, row.place);
            // Whatever was posted has been answered, so that the server has seen it.
            ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
            const QList<sandbox::Request> asked = backend().requests("book/pack");
            EXPECT_EQ(asked.size(), row.asks ? 1 : 0);
            if (asked.size() != 1)
                continue;
            EXPECT_EQ(asked[0].field("pb_id"), row.pbId);
            EXPECT_EQ(asked[0].field("type"), row.type);
            const bool sendsPlan = !plan.isEmpty() || row.place != P::PlayerScreen;
            EXPECT_EQ(asked[0].fields.contains("plan_id"), sendsPlan);
            EXPECT_EQ(asked[0].field("plan_id"), plan);
        }
    }
}

TEST_F(DownloadTest, EachKindDownloadsOneAtATimeAndTellsWhenDone)
{
    const QByteArray lunyu = sampleBytes("lunyu.mp3");
    const QByteArray shortSample = sampleBytes("short.mp3");
    const QByteArray video = sampleBytes("lesson.mp4");
    backend().stallAfter("/media/lunyu-q1.mp3", 4096);
    const auto first = download("lunyu-q1.mp3", "11");
    const auto second = download("short-q2.mp3", "12");
    download("lesson-q3.mp4", "13", MediaCopy::Video);

    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    EXPECT_EQ(backend().requests("/media/lunyu-q1.mp3").value(0).header("Range"), "bytes=0-");
    EXPECT_TRUE(first->isDownloading());
    EXPECT_FALSE(second->isDownloading());
    EXPECT_EQ(audioQueue().keys(), (QStringList{"11", "12"}));

    // The video goes on beside the audio, and its end leaves the audio queue as it was.
    ASSERT_TRUE(eventually([&] { return videoQueue().isEmpty(); }));
    EXPECT_EQ(told.finished, QStringList{"lesson-q3.mp4"});
    EXPECT_EQ(posted, QStringList{"13"});
    EXPECT_TRUE(bytesOf(pathOf("lesson-q3.mp4", MediaCopy::Video)) == video);
    EXPECT_EQ(rowOf("lesson-q3.mp4"), (AudioRow{"lesson-q3.mp4", video.size(), true, MediaCopy::Audio}));
    EXPECT_EQ(audioQueue().size(), 2);
    EXPECT_TRUE(backend().requests("/media/short-q2.mp3").isEmpty());

    backend().release();
    ASSERT_TRUE(settled());
    EXPECT_EQ(told.finished, (QStringList{"lesson-q3.mp4", "lunyu-q1.mp3", "short-q2.mp3"}));
    EXPECT_EQ(posted, (QStringList{"13", "11", "12"}));
    EXPECT_TRUE(bytesOf(pathOf("lunyu-q1.mp3")) == lunyu);
    EXPECT_TRUE(bytesOf(pathOf("short-q2.mp3")) == shortSample);
    EXPECT_EQ(rowOf("short-q2.mp3"), (AudioRow{"short-q2.mp3", shortSample.size(), true, MediaCopy::Audio}));

    // Asked again, a complete file finishes at once and unannounced.
    download("short-q2.mp3", "12");
    EXPECT_EQ(told.finished.last(), "short-q2.mp3");
    EXPECT_EQ(posted.size(), 3);
    EXPECT_EQ(backend().requests("/media/short-q2.mp3").size(), 1);
}

TEST_F(DownloadTest, GoesOnFromAPartialFileAndFetchesNothingThatIsThere)
{
    const QByteArray sample = sampleBytes("lunyu.mp3");
    put(pathOf("lunyu-part.mp3"), sample.left(300'000));
    DBManager::shareInstance().insertAudioForSqlite(
        {"lunyu-part.mp3", sample.size(), false, MediaCopy::Audio});
    const auto task = download("lunyu-part.mp3", "21");
    EXPECT_EQ(task->offset(), 300'000);
    ASSERT_TRUE(settled());
    EXPECT_EQ(backend().requests("/media/lunyu-part.mp3").value(0).header("Range"),
              QString("bytes=-%1").arg(sample.size() - 300'000));
    EXPECT_EQ(task->totalLength(), sample.size());
    EXPECT_TRUE(bytesOf(pathOf("lunyu-part.mp3")) == sample);
    EXPECT_EQ(rowOf("lunyu-part.mp3"), (AudioRow{"lunyu-part.mp3", sample.size(), true, MediaCopy::Audio}));

    // Every byte is there though the row has yet to say so.
    put(pathOf("short-there.mp3"), sampleBytes("short.mp3"));
    DBManager::shareInstance().insertAudioForSqlite(
        {"short-there.mp3", sampleBytes("short.mp3").size(), false, MediaCopy::Audio});
    download("short-there.mp3", "22");
    EXPECT_TRUE(settled());
    EXPECT_TRUE(backend().requests("/media/short-there.mp3").isEmpty());
    EXPECT_TRUE(rowOf("short-there.mp3")->isDown);
    EXPECT_EQ(posted, (QStringList{"21", "22"}));

    // Neither row nor file: an empty file first, then the whole.
    const auto fresh = AVRequestTask::create("short-new.mp3", book, MediaCopy::Audio);
    EXPECT_TRUE(QFileInfo(pathOf("short-new.mp3")).isFile());
    EXPECT_EQ(fresh->offset(), 0);
}

TEST_F(DownloadTest, TakesOnlyAWholeCopyForAFinishedOne)
{
    const QByteArray sample = sampleBytes("short.mp3");
    // The player kept the whole lesson: it becomes the download without a request.
    put(pathOf("short-kept.mp3", MediaCopy::Played), sample);
    DBManager::shareInstance().insertAudioForSqlite(
        {"short-kept.mp3", sample.size(), true, MediaCopy::Played});
    download("short-kept.mp3", "31");
    EXPECT_EQ(told.finished, QStringList{"short-kept.mp3"});
    EXPECT_TRUE(audioQueue().isEmpty());
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(bytesOf(pathOf("short-kept.mp3")) == sample);
    EXPECT_EQ(rowOf("short-kept.mp3")->type, MediaCopy::Audio);

    // A kept copy that cannot be copied among the downloads, here for want of room, is fetched instead.
    const QByteArray longer = sampleBytes("lunyu.mp3");
    put(pathOf("lunyu-kept.mp3", MediaCopy::Played), longer);
    DBManager::shareInstance().insertAudioForSqlite(
        {"lunyu-kept.mp3", longer.size(), true, MediaCopy::Played});
    {
        const FileSizeLimit limit(64 * 1024);
        download("lunyu-kept.mp3", "34");
    }
    EXPECT_TRUE(told.finished == QStringList{"short-kept.mp3"});
    ASSERT_TRUE(settled());
    EXPECT_EQ(backend().requests("/media/lunyu-kept.mp3").size(), 1);
    EXPECT_TRUE(bytesOf(pathOf("lunyu-kept.mp3")) == longer);
    EXPECT_EQ(rowOf("lunyu-kept.mp3"), (AudioRow{"lunyu-kept.mp3", longer.size(), true, MediaCopy::Audio}));
    told.finished.clear();

    // Rows that say complete over a missing or a cut file are not believed.
    DBManager::shareInstance().insertAudioForSqlite(
        {"short-gone.mp3", sample.size(), true, MediaCopy::Audio});
    put(pathOf("short-cut.mp3", MediaCopy::Played), sample.left(1000));
    DBManager::shareInstance().insertAudioForSqlite(
        {"short-cut.mp3", sample.size(), true, MediaCopy::Played});
    download("short-gone.mp3", "32");
    download("short-cut.mp3", "33");
    ASSERT_TRUE(settled());
    for (const QString name : {"short-gone.mp3", "short-cut.mp3"}) {
        EXPECT_EQ(backend().requests("/media/" + name).size(), 1) << name.toStdString();
        EXPECT_TRUE(bytesOf(pathOf(name)) == sample) << name.toStdString();
        EXPECT_EQ(rowOf(name), (AudioRow{name, sample.size(), true, MediaCopy::Audio}));
    }
}

TEST_F(DownloadTest, AMisbehavingServerOrAFullDiskNeverLeavesAFalseFileAndTheQueueGoesOn)
{
    struct Case {
        QString name;
        std::function<void(sandbox::Server &, const QString &)> misbehave;
        qint64 partial; // Bytes of the sample on disk before.
        qint64 rowLength;
        bool completes;
    };
    const QByteArray sample = sampleBytes("lunyu.mp3");
    const qint64 size = sample.size();
    const auto none = [](auto &, auto &) {};
    const auto lies = [](const sandbox::Response &answer) {
        return [answer](sandbox::Server &server, const QString &path) { server.answer(path, answer); };
    };
    const QList<Case> cases{
        {"lunyu-cut.mp3", [](auto &server, auto &path) { server.cut(path, 200'000); }, 0, 0, false},
        {"lunyu-whole.mp3", [](auto &server, auto &path) { server.ignoreRange(path); }, 100'000, size, true},
        {"lunyu-404.mp3", [](auto &server, auto &path) { server.answer(path, "missing", 404); }, 0, 0, false},
        {"lunyu-416.mp3", [](auto &server, auto &path) { server.answer(path, "", 416); }, 100'000, size,
         false},
        {"lunyu-stall.mp3", [](auto &server, auto &path) { server.stallAfter(path, 8192); }, 0, 0, false},
        // A row of another length than the file's: the tail does not begin where the file ends, so the
        // copy is fetched again from its first byte.
        {"lunyu-other.mp3", none, 100'000, size + 1000, true},
        // Partial answers that do not say which bytes they hold, hold others than were asked for, or
        // are of a shorter file: every one is the rest of the file in size, and none is taken for it.
        {"lunyu-no-range.mp3", lies(sandbox::Response{.body = sample.mid(300'000), .status = 206}), 300'000,
         size, false},
        {"lunyu-range-elsewhere.mp3",
         lies(sandbox::Response{
             .body = sample.left(size - 300'000),
             .status = 206,
             .headers = {{"Content-Range", QString("bytes 0-%1/%2").arg(size - 300'001).arg(size)}}}),
         300'000, size, false},
        {"lunyu-range-shorter.mp3",
         lies(sandbox::Response{
             .body = sample.mid(300'000),
             .status = 206,
             .headers = {{"Content-Range", QString("bytes 300000-%1/%2").arg(size - 1).arg(size - 1)}}}),
         300'000, size, false},
        // A whole answer to a resume, of a file shorter than the one known, is no more believed than a
        // part: the file comes again from its start.
        {"lunyu-range-whole-shorter.mp3",
         [&sample](sandbox::Server &server, const QString &path) {
             server.answerResumes(path, sandbox::Response{.body = sample.mid(300'000)});
         },
         300'000, size, true},
        {"lunyu-full-disk.mp3", none, 0, 0, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        told.finished.clear();
        told.failed.clear();
        const QString path = "/media/" + each.name;
        each.misbehave(backend(), path);
        if (each.partial > 0)
            put(pathOf(each.name), sample.left(each.partial));
        if (each.rowLength > 0)
            DBManager::shareInstance().insertAudioForSqlite(
                {each.name, each.rowLength, false, MediaCopy::Audio});
        const bool fullDisk = each.name.contains("full-disk");
        std::optional<FileSizeLimit> limit;
        if (fullDisk)
            limit.emplace(64 * 1024);

        const QString follower = "short-after-" + each.name;
        download(each.name, "41");
        download(follower, "42");
        if (each.name.contains("stall")) {
            ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
            advance(21);
        }
        const bool failedOrDone =
            eventually([&] { return !told.failed.isEmpty() || !told.finished.isEmpty(); });
        limit.reset();
        ASSERT_TRUE(failedOrDone);
        ASSERT_TRUE(settled());
        backend().release();
        backend().restore();

        expectHonestFile(each.name, sample);
        EXPECT_EQ(rowOf(each.name) && rowOf(each.name)->isDown, each.completes);
        if (each.name.contains("range")) {
            // The copy was given up and asked for again from its start; the length stays the known one.
            EXPECT_EQ(backend().requests(path).value(0).header("Range"),
                      QString("bytes=-%1").arg(size - 300'000));
            EXPECT_EQ(backend().requests(path).last().header("Range"), "bytes=0-");
            EXPECT_EQ(rowOf(each.name), (AudioRow{each.name, size, each.completes, MediaCopy::Audio}));
        }
        EXPECT_EQ(told.failed, each.completes ? QStringList() : QStringList{each.name});
        EXPECT_TRUE(bytesOf(pathOf(follower)) == sampleBytes("short.mp3"));
        // What came before the failure stays for the next attempt.
        const QByteArray kept = bytesOf(pathOf(each.name));
        EXPECT_TRUE(kept == sample.left(kept.size()));
        if (each.name.contains("cut")) {
            EXPECT_GT(kept.size(), 0);
        }
    }

    // Asked again, each failed one now comes whole, most of them going on from what they kept.
    told.finished.clear();
    told.failed.clear();
    for (const Case &each : cases)
        if (!each.completes)
            download(each.name, "5" + each.name);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(told.failed.isEmpty());
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        EXPECT_TRUE(bytesOf(pathOf(each.name)) == sample);
        EXPECT_EQ(rowOf(each.name), (AudioRow{each.name, size, true, MediaCopy::Audio}));
    }
    EXPECT_TRUE(backend().requests("/media/lunyu-cut.mp3").last().header("Range").startsWith("bytes=-"));
}

TEST_F(DownloadTest, RefusesWhatCannotBeAFileOrIsNoWebAddressAndLogsNoQuery)
{
    CustomLog::sharedInstance();
    BookBagModel pack;
    pack.bookBag_id = "61";
    pack.pb_id = book;
    pack.media = backend().url("/media/..");
    requestDownload(pack, MediaCopy::Audio, &told);
    pack.pb_id = "../x";
    pack.media = backend().url("/media/short-up.mp3");
    requestDownload(pack, MediaCopy::Audio, &told);
    pack.pb_id = book;
    pack.media = "file:///etc/hostname";
    requestDownload(pack, MediaCopy::Audio, &told);
    EXPECT_EQ(told.failed, (QStringList{"..", "short-up.mp3", "hostname"}));
    EXPECT_TRUE(audioQueue().isEmpty());
    EXPECT_TRUE(backend().requests("/media/*").isEmpty());
    EXPECT_FALSE(QFile::exists(mediaFiles::root(MediaCopy::Audio) + "/x/short-up.mp3"));

    backend().answer("/media/short-secret.mp3", "missing", 404);
    pack.media = backend().url("/media/short-secret.mp3?token=hush");
    requestDownload(pack, MediaCopy::Audio, &told);
    ASSERT_TRUE(settled());
    EXPECT_EQ(told.failed.size(), 4);
    CustomLog::error("flushing the log");
    const QByteArray log = CustomLog::sharedInstance().errorLogData().join();
    EXPECT_TRUE(log.contains("short-secret.mp3"));
    EXPECT_FALSE(log.contains("hush"));
}

TEST_F(DownloadTest, ALongLessonGoesToDiskAsItArrives)
{
    // Held after the first megabyte, when the server holds its copy of the body already.
    backend().stallAfter("/media/long-memory.mp3", 1'000'000);
    const auto task = download("long-memory.mp3", "71");
    ASSERT_TRUE(eventually([&] { return task->receiveLength() == 1'000'000; }));
    [[maybe_unused]] const qint64 start = residentBytes();
    bool done = false;
    [[maybe_unused]] const qint64 most = mostResidentWhile([&] {
        backend().release();
        done = eventually([&] { return audioQueue().isEmpty(); });
    });
    ASSERT_TRUE(done);

    const qint64 length = task->totalLength();
    ASSERT_GT(length, 40'000'000);
#ifndef __SANITIZE_ADDRESS__
    // The address sanitizer keeps freed memory aside, so only a plain build can tell. The sandbox serves
    // from this process too, and its threads' arenas move the figure by a few megabytes under load; a
    // reply held in memory would add the whole file's 48 MB.
    EXPECT_LT(most - start, 12'000'000) << "grew by " << most - start << " bytes for a file of " << length;
#endif
    EXPECT_EQ(told.finished, QStringList{"long-memory.mp3"});
    EXPECT_TRUE(bytesOf(pathOf("long-memory.mp3")) == sampleBytes("lunyu.mp3").repeated(100));
}

} // namespace
