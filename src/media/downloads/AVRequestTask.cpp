#include "media/downloads/AVRequestTask.h"

#include "foundation/Notifications.h"
#include "foundation/records/BookBagModel.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/Background.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Addresses.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool holdsWhole(const QString &path, qint64 length)
{
    const QFileInfo file(path);
    return length > 0 && !path.isEmpty() && file.isFile() && file.size() == length;
}

// Unless a download of the queue runs, starts the first that can: one whose start does not end it at once.
void startNext(QMap<QString, std::shared_ptr<AVRequestTask>> &queue)
{
    for (const auto &other : std::as_const(queue))
        if (other->isDownloading())
            return;
    for (const auto &next : QList(queue.values())) {
        next->startDownload();
        if (next->isDownloading() || !queue.contains(next->bagId()))
            return;
    }
}

} // namespace

QMap<QString, std::shared_ptr<AVRequestTask>> &downloadQueue(MediaCopy type)
{
    AudioPlayer &player = AudioPlayer::shareInstance();
    return type == MediaCopy::Video ? player.videoTaskArr : player.taskArr;
}

bool isCompleteDownload(const QString &title, const QString &pbId, MediaCopy type)
{
    const auto row = DBManager::shareInstance().selectAudioWithTitle(title);
    if (!row || !row->isDown)
        return false;
    if (holdsWhole(mediaFiles::path(type, pbId, title), row->totalLength))
        return true;
    return type == MediaCopy::Audio && row->type == MediaCopy::Played &&
           holdsWhole(mediaFiles::path(MediaCopy::Played, pbId, title), row->totalLength);
}

std::shared_ptr<AVRequestTask> requestDownload(const BookBagModel &pack, MediaCopy type,
                                               AVRequestTaskDelegate *delegate)
{
    auto &queue = downloadQueue(type);
    if (const auto known = queue.value(pack.bookBag_id)) {
        if (type == MediaCopy::Audio)
            known->setType(MediaCopy::Audio);
        return known;
    }
    const QString address = type == MediaCopy::Video ? pack.oss_video : pack.media;
    if (address.isEmpty())
        return nullptr;
    auto task = AVRequestTask::create(mediaFiles::title(address), pack.pb_id, type);
    task->setBagId(pack.bookBag_id);
    task->setDelegate(delegate);
    task->setTaskUrl(QUrl(address));
    return task;
}

std::optional<Dict> bookOfDownloadFields(const BookBagModel &pack, DownloadPlace place)
{
    const bool asksWithoutBook = place == DownloadPlace::Video;
    if (pack.pb_id.isEmpty() || (pack.pb_id == mediaFiles::singlePacks && !asksWithoutBook))
        return std::nullopt;
    Dict fields{{"pb_id", pack.pb_id}};
    if (place != DownloadPlace::PlayerScreen || !pack.plan_id.isEmpty())
        fields.insert("plan_id", pack.plan_id);
    const bool tellsTrial = place == DownloadPlace::PackBar || place == DownloadPlace::Video;
    if (tellsTrial && pack.tryRead)
        fields.insert("type", "shidu");
    return fields;
}

void keepBookOfDownload(const BookBagModel &pack, DownloadPlace place)
{
    const std::optional<Dict> fields = bookOfDownloadFields(pack, place);
    if (!fields)
        return;
    NetWorkTools::postRequest("book/pack", *fields, {app(), [](const Value &reply) {
                                                         CacheManage::cacheBagListWithDictionary(reply);
                                                     }});
}

void cancelDownloads(const QStringList &bagIds)
{
    auto &queue = downloadQueue(MediaCopy::Audio);
    for (const QString &id : bagIds)
        if (const auto task = queue.take(id))
            task->stopDowmLoad();
    startNext(queue);
}

void reportRunningDownloads()
{
    CacheManage::setRunningDownloads([] { return AudioPlayer::shareInstance().taskArr.keys(); });
}

std::shared_ptr<AVRequestTask> AVRequestTask::create(const QString &title, const QString &pbId,
                                                     MediaCopy type)
{
    return std::make_shared<AVRequestTask>(title, pbId, type);
}

AVRequestTask::AVRequestTask(const QString &title, const QString &pbId, MediaCopy type)
    : m_title(title), m_pbId(pbId), m_type(type), m_filePath(mediaFiles::path(type, pbId, title))
{
    if (m_filePath.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_filePath).path());
    const QFileInfo file(m_filePath);
    if (file.isFile()) {
        m_offset = file.size();
    } else {
        QFile empty(m_filePath);
        if (!empty.open(QIODevice::WriteOnly))
            CustomLog::warning("Cannot make a file for a download: " + empty.errorString());
    }
    m_receiveLength = m_offset;
}

AVRequestTask::~AVRequestTask()
{
    retire();
}

void AVRequestTask::setDelegate(AVRequestTaskDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateAlive = delegate ? delegate->m_alive : std::weak_ptr<char>();
}

AVRequestTaskDelegate *AVRequestTask::delegate() const
{
    return m_delegateAlive.expired() ? nullptr : m_delegate;
}

QString AVRequestTask::loggedUrl() const
{
    return m_url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

void AVRequestTask::setTaskUrl(const QUrl &url)
{
    const auto self = shared_from_this();
    m_url = url;
    auto &queue = downloadQueue(m_type);
    queue.insert(m_bagId, self);
    if (m_filePath.isEmpty())
        return fail("its name cannot be a file's");
    if (!addresses::isHttp(url))
        return fail("not a web address");

    // A copy that the player kept becomes the download; one that cannot be copied is fetched instead.
    if (isCompleteDownload(m_title, m_pbId, m_type) &&
        DBManager::shareInstance().updateAudioTypeForTitle(m_title, m_pbId) &&
        isCompleteDownload(m_title, m_pbId, m_type)) {
        m_receiveLength = m_totalLength = QFileInfo(m_filePath).size();
        m_lengthKnown = true;
        CustomLog::info("Already downloaded: " + loggedUrl());
        queue.remove(m_bagId);
        if (AVRequestTaskDelegate *listener = delegate())
            listener->didFinishTask(*this);
        return;
    }
    for (const auto &other : std::as_const(queue))
        if (other != self && other->isDownloading())
            return;
    startDownload();
}

void AVRequestTask::startDownload()
{
    if (m_filePath.isEmpty() || !addresses::isHttp(m_url))
        return;
    m_refetches = false;
    download();
}

void AVRequestTask::download()
{
    m_receiveLength = QFileInfo(m_filePath).size();
    const auto row = DBManager::shareInstance().selectAudioWithTitle(m_title);
    m_knownTotal = row ? std::max<qint64>(row->totalLength, 0) : 0;
    if (row && row->totalLength > 0 && m_receiveLength == row->totalLength) {
        // Nothing is missing.
        m_totalLength = row->totalLength;
        m_lengthKnown = true;
        return finish();
    }

    HttpRequest request = HttpRequest::get(m_url);
    request.timeout = 20;
    m_resumes = !m_refetches && m_knownTotal > m_receiveLength && m_receiveLength > 0;
    if (m_resumes)
        request.headers["Range"] = "bytes=-" + QByteArray::number(m_knownTotal - m_receiveLength);
    else
        request.headers["Range"] = "bytes=0-";
    CustomLog::info(QString("Downloading %1 (%2) after %3 bytes")
                        .arg(loggedUrl(), QString(request.headers["Range"]))
                        .arg(m_receiveLength));
    // Each chunk of a fast download is a block of up to a megabyte.
    if (!m_heap)
        m_heap.emplace();
    m_transfer = HttpClient::stream(request, {.onHeaders = {this, &AVRequestTask::takeHeaders},
                                              .onData = {this, &AVRequestTask::takeData},
                                              .onFinished = {this, &AVRequestTask::takeEnd}});
}

void AVRequestTask::takeHeaders(const HttpResponse &response)
{
    const std::optional<qint64> total = response.totalSize();
    const std::optional<qint64> begins = response.rangeStart();
    const bool partial = response.status == 206;
    // A part is believed only when it says that it begins where it was asked to, in a file of the
    // length known. Anything else may hold any bytes at all.
    if (partial) {
        const qint64 asked = m_resumes ? m_receiveLength : 0;
        if (!begins || !total)
            return fetchFromStart("the reply does not say which bytes it holds");
        if (*begins != asked)
            return fetchFromStart(QString("the reply begins at byte %1, not %2").arg(*begins).arg(asked));
        if (m_resumes && *total != m_knownTotal)
            return fetchFromStart(
                QString("the reply is of a file of %1 bytes, not %2").arg(*total).arg(m_knownTotal));
    }
    // A resume never lowers the length known: a shorter file is a torn answer, whatever its status says.
    // Only the answer to a fresh start from the first byte may say that the file has changed.
    if (m_resumes && total && *total < m_knownTotal)
        return fetchFromStart(
            QString("the reply is of a file of %1 bytes, shorter than %2").arg(*total).arg(m_knownTotal));
    const bool whole = !partial || *begins == 0;
    if (total && *total < *begins)
        return fail("the reply's length is wrong");

    m_write.setFileName(m_filePath);
    // A fresh start writes a new file. A file that was opened to be emptied is written out to disk in full
    // when it is closed, and the database's next commit then waits for all of it: 0.4 s on the main thread
    // at the end of a 500 MB download.
    if (whole)
        QFile::remove(m_filePath);
    // Unbuffered, so that a full disk shows at the chunk that did not fit.
    const QIODevice::OpenMode mode =
        QIODevice::Unbuffered | QIODevice::WriteOnly | (whole ? QIODevice::Truncate : QIODevice::Append);
    if (!m_write.open(mode))
        return fail("cannot write: " + m_write.errorString());
    if (whole)
        m_receiveLength = 0;
    m_lengthKnown = bool(total);
    m_totalLength = total.value_or(0);
    DBManager::shareInstance().insertAudioForSqlite(
        {.audioTitle = m_title, .totalLength = m_totalLength, .isDown = false, .type = m_type});
    CustomLog::info(QString("Downloading %1: status %2, %3 of %4 bytes to come")
                        .arg(loggedUrl())
                        .arg(response.status)
                        .arg(m_lengthKnown ? m_totalLength - m_receiveLength : -1)
                        .arg(m_lengthKnown ? m_totalLength : -1));
}

void AVRequestTask::takeData(const QByteArray &chunk)
{
    if (!m_write.isOpen())
        return;
    QByteArray taken = chunk;
    // Bytes past the end of the file are none of it.
    if (m_lengthKnown)
        taken.truncate(int(std::clamp<qint64>(m_totalLength - m_receiveLength, 0, taken.size())));
    if (taken.isEmpty())
        return;
    if (m_write.write(taken) != taken.size())
        return fail("cannot write: " + m_write.errorString());
    m_receiveLength += taken.size();
}

void AVRequestTask::takeEnd(const HttpResponse &response)
{
    if (!response.ok())
        return fail(QString("status %1, %2").arg(response.status).arg(response.errorText));
    if (!m_write.flush())
        return fail("cannot write: " + m_write.errorString());
    m_write.close();
    if (!m_lengthKnown) {
        // What came without a length is the whole only when it is no shorter than the file was known to be.
        if (m_receiveLength < m_knownTotal)
            return fail(QString("%1 of %2 bytes arrived").arg(m_receiveLength).arg(m_knownTotal));
        m_totalLength = m_receiveLength;
        m_lengthKnown = true;
    }
    if (m_receiveLength != m_totalLength || QFileInfo(m_filePath).size() != m_totalLength)
        return fail(QString("%1 of %2 bytes arrived").arg(m_receiveLength).arg(m_totalLength));
    finish();
}

// The copy on disk is given up and the file asked for again from its first byte, once; a second answer
// that cannot be believed fails the download. The length known stays in the row.
void AVRequestTask::fetchFromStart(const QString &why)
{
    if (m_refetches)
        return fail(why);
    CustomLog::warning("Downloading " + loggedUrl() + ": " + why + "; fetching it again from its start");
    m_transfer = HttpTransfer();
    m_write.close();
    QFile copy(m_filePath);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail("cannot write: " + copy.errorString());
    copy.close();
    m_receiveLength = 0;
    m_refetches = true;
    const qint64 known = m_knownTotal;
    DBManager::shareInstance().insertAudioForSqlite(
        {.audioTitle = m_title, .totalLength = known, .isDown = false, .type = m_type});
    download();
}

void AVRequestTask::finish()
{
    const auto self = shared_from_this();
    endTransfer();
    m_write.close();
    DBManager &database = DBManager::shareInstance();
    database.insertAudioForSqlite(
        {.audioTitle = m_title, .totalLength = m_totalLength, .isDown = true, .type = m_type});
    CustomLog::info("Downloaded " + loggedUrl());
    leaveQueue();
    database.updateAudioTypeForTitle(m_title, m_pbId);
    if (AVRequestTaskDelegate *listener = delegate())
        listener->didFinishTask(*this);
    NotificationCenter::post(notice::TaskFinishNotification, {.userInfo = Dict{{"bag_id", m_bagId}}});
}

void AVRequestTask::fail(const QString &why)
{
    const auto self = shared_from_this();
    CustomLog::warning("Downloading " + loggedUrl() + " failed: " + why);
    endTransfer();
    m_write.close();
    // A row that called the file complete was wrong, or the file would not have been fetched.
    DBManager &database = DBManager::shareInstance();
    if (auto row = database.selectAudioWithTitle(m_title); row && row->isDown) {
        row->isDown = false;
        database.updateAudioForSqlite(*row);
    }
    leaveQueue();
    if (AVRequestTaskDelegate *listener = delegate())
        listener->didFailTask(*this);
    NotificationCenter::post(notice::TaskFailNotification, {.userInfo = Dict{{"bag_id", m_bagId}}});
}

void AVRequestTask::stopDowmLoad()
{
    endTransfer();
    m_write.close();
}

// Once the chunks stop, the heap's limits are the usual ones again, and what the download left free goes
// back to the system, unless another download or the app's start still holds the heap.
void AVRequestTask::endTransfer()
{
    m_transfer = HttpTransfer();
    if (!m_heap)
        return;
    m_heap.reset();
    if (!HeapForLargeBlocks::isHeld())
        Background::returnFreedMemory();
}

void AVRequestTask::leaveQueue()
{
    auto &queue = downloadQueue(m_type);
    if (queue.value(m_bagId).get() == this)
        queue.remove(m_bagId);
    startNext(queue);
}
