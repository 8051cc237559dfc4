#include "media/player/StreamTask.h"

#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "services/log/CustomLog.h"
#include "services/storage/DBManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <unistd.h>

// The window of bytes held, shared with the engine's threads. Whatever changes it wakes every reader.
// Only its last bytes are in memory; all of it is in a file while there is one, and without a file
// the window begins where the memory does.
class StreamBuffer
{
public:
    std::mutex mutex;
    std::condition_variable changed;

    qint64 offset = 0; // The file position of the first byte held.
    qint64 held = 0;
    QByteArray tail; // The last bytes held, at most twice StreamTask::memoryWindow.
    int file = -1;   // Byte i of the file is byte offset + i of the lesson.
    std::optional<qint64> length;
    bool failed = false;
    // The reply began at 0 when asked for a later range, so asking again would not move the window.
    bool ignoresRange = false;
    std::optional<qint64> restartAsked;
    int waiting = 0; // Readers blocked until more bytes come.
    std::function<void(qint64)> askRestart;

    qint64 end() const { return offset + held; }
    qint64 tailStart() const { return end() - tail.size(); }

    void clear(qint64 position)
    {
        offset = position;
        held = 0;
        tail.clear();
    }

    void append(const QByteArray &bytes)
    {
        held += bytes.size();
        tail.append(bytes);
        // Cut by the window's length at a time, so that each byte is moved about once.
        if (tail.size() > 2 * StreamTask::memoryWindow)
            tail.remove(0, tail.size() - StreamTask::memoryWindow);
        if (file < 0)
            forgetFile();
    }

    // The bytes only the file had are no longer held.
    void forgetFile()
    {
        file = -1;
        offset = tailStart();
        held = tail.size();
    }

    // Up to `size` bytes from a position within the window; -1 when the file cannot be read.
    qint64 copy(qint64 position, char *into, qint64 size) const
    {
        if (position >= tailStart()) {
            const qint64 count = std::min(size, end() - position);
            std::memcpy(into, tail.constData() + (position - tailStart()), size_t(count));
            return count;
        }
        const qint64 count = std::min(size, tailStart() - position);
        const ssize_t read = ::pread(file, into, size_t(count), off_t(position - offset));
        return read > 0 ? qint64(read) : -1;
    }

    void wake()
    {
        {
            const std::scoped_lock lock(mutex);
        }
        changed.notify_all();
    }
};

namespace {

class StreamReader : public MediaSource
{
public:
    explicit StreamReader(std::shared_ptr<StreamBuffer> buffer) : m_buffer(std::move(buffer)) {}

    qint64 read(qint64 position, char *into, qint64 size) override
    {
        StreamBuffer &buffer = *m_buffer;
        std::unique_lock lock(buffer.mutex);
        for (;;) {
            if (m_cancelled)
                return -1;
            if (buffer.length && position >= *buffer.length)
                return 0;
            if (position >= buffer.offset && position < buffer.end())
                return buffer.copy(position, into, size);
            if (buffer.failed)
                return -1;
            const bool farAhead = position > buffer.end() + StreamTask::margin && !buffer.ignoresRange;
            if ((farAhead || position < buffer.offset) && buffer.restartAsked != position) {
                buffer.restartAsked = position;
                buffer.askRestart(position);
            }
            ++buffer.waiting;
            buffer.changed.wait(lock);
            --buffer.waiting;
        }
    }

    std::optional<qint64> size() override
    {
        std::unique_lock lock(m_buffer->mutex);
        m_buffer->changed.wait(lock, [this] { return m_cancelled || m_buffer->failed || m_buffer->length; });
        return m_buffer->length;
    }

    void cancel() override
    {
        {
            const std::scoped_lock lock(m_buffer->mutex);
            m_cancelled = true;
        }
        m_buffer->changed.notify_all();
    }

private:
    std::shared_ptr<StreamBuffer> m_buffer;
    bool m_cancelled = false; // Guarded by the buffer's mutex.
};

} // namespace

StreamingCache &StreamingCache::shareInstance()
{
    return shared<StreamingCache>();
}

std::shared_ptr<StreamTask> StreamingCache::stream(const QUrl &url, const QString &title, const QString &path)
{
    return StreamTask::start(url, title, path);
}

std::shared_ptr<StreamTask> StreamTask::start(const QUrl &url, const QString &title, const QString &path)
{
    auto task = std::make_shared<StreamTask>(url, title, path);
    StreamingCache::shareInstance().m_running.push_back(task);
    task->m_buffer->askRestart = [weak = task->weak_from_this()](qint64 position) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, position] {
                // A task whose reply has ended still answers its readers: it fetches again.
                if (const auto task = weak.lock())
                    task->startAt(position, false);
            },
            Qt::QueuedConnection);
    };
    if (!path.isEmpty() && QFile::exists(path)) {
        CustomLog::info("Removing the earlier copy of " + title);
        QFile::remove(path);
        const auto row = DBManager::shareInstance().selectAudioWithTitle(title);
        if (row && row->type == MediaCopy::Played)
            DBManager::shareInstance().deleteAudioWithTitle(title);
    }
    task->startAt(0, false);
    return task;
}

StreamTask::StreamTask(const QUrl &url, const QString &title, const QString &path)
    : m_url(url), m_title(title), m_path(path), m_buffer(std::make_shared<StreamBuffer>())
{}

StreamTask::~StreamTask()
{
    dropPartialFile();
    const std::scoped_lock lock(m_buffer->mutex);
    m_buffer->failed = true;
    m_buffer->askRestart = [](qint64) {};
    m_buffer->changed.notify_all();
}

std::shared_ptr<MediaSource> StreamTask::reader()
{
    return std::make_shared<StreamReader>(m_buffer);
}

bool StreamTask::hasFailed() const
{
    const std::scoped_lock lock(m_buffer->mutex);
    return m_buffer->failed;
}

bool StreamTask::isReaderWaiting() const
{
    const std::scoped_lock lock(m_buffer->mutex);
    return m_buffer->waiting > 0;
}

QString StreamTask::loggedUrl() const
{
    return m_url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

// A fresh start empties the window at `position`; a continuation asks for what follows it.
void StreamTask::startAt(qint64 position, bool continues)
{
    if (std::exchange(m_ended, false))
        StreamingCache::shareInstance().m_running.push_back(shared_from_this());
    m_transfer.cancel();
    // A download that starts again is never kept; going on, it still fills the window's file.
    if (continues)
        stopSaving();
    else
        dropPartialFile();
    m_continues = continues;
    m_askedFrom = position;
    std::optional<qint64> length;
    {
        const std::scoped_lock lock(m_buffer->mutex);
        if (!continues)
            m_buffer->clear(position);
        m_buffer->restartAsked.reset();
        m_buffer->failed = false;
        length = m_buffer->length;
    }
    m_buffer->changed.notify_all();

    HttpRequest request = HttpRequest::get(m_url);
    request.timeout = 20;
    if (position > 0) {
        CustomLog::info(QString("Streaming %1 from byte %2").arg(loggedUrl()).arg(position));
        request.setRange(position, length ? std::optional(*length - 1) : std::nullopt);
    }
    m_transfer = HttpClient::stream(request, {.onHeaders = {this, &StreamTask::takeHeaders},
                                              .onData = {this, &StreamTask::takeData},
                                              .onFinished = {this, &StreamTask::takeEnd}});
}

void StreamTask::takeHeaders(const HttpResponse &response)
{
    const std::optional<qint64> start = response.rangeStart();
    if (!start)
        return fail("the reply does not say which bytes it holds");
    const qint64 begins = *start;
    const std::optional<qint64> total = response.totalSize();
    bool whole = false;
    {
        const std::scoped_lock lock(m_buffer->mutex);
        // Only a range that goes on from the last byte held extends the window; any other reply,
        // a whole file above all, begins where it says.
        if (!(m_continues && response.status == 206 && begins == m_buffer->end())) {
            if (response.status != 206 && m_askedFrom > 0)
                m_buffer->ignoresRange = true;
            m_buffer->clear(begins);
            m_continues = false;
        }
        if (total && *total > 0)
            m_buffer->length = total;
        whole = !m_continues && begins == 0 && m_buffer->length;
    }
    m_buffer->changed.notify_all();
    CustomLog::info(QString("Streaming %1: status %2, %3 bytes")
                        .arg(loggedUrl())
                        .arg(response.status)
                        .arg(total.value_or(-1)));

    if (!m_continues)
        openWindowFile(whole);
}

// The window goes to a partial file beside the lesson, which becomes the lesson's copy when the whole
// file came in this reply; a window from a later start has no name on disk at all.
void StreamTask::openWindowFile(bool whole)
{
    dropPartialFile();
    if (m_path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_path).path());
    m_partial.setFileName(m_path + ".part");
    if (!m_partial.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        CustomLog::warning("Cannot keep a copy of " + m_title + ": " + m_partial.errorString());
        m_partial.setFileName(QString());
        return;
    }
    m_partialNamed = true;
    m_saving = whole;
    if (!whole)
        stopSaving();
    const std::scoped_lock lock(m_buffer->mutex);
    m_buffer->file = m_partial.handle();
}

// What arrives still goes to the window's file, but the file is not kept.
void StreamTask::stopSaving()
{
    m_saving = false;
    if (std::exchange(m_partialNamed, false))
        ::unlink(QFile::encodeName(m_partial.fileName()).constData());
}

void StreamTask::takeData(const QByteArray &chunk)
{
    QByteArray taken = chunk;
    {
        const std::scoped_lock lock(m_buffer->mutex);
        // Bytes past the end of the file are none of it.
        if (m_buffer->length)
            taken.truncate(int(std::max<qint64>(0, *m_buffer->length - m_buffer->end())));
    }
    // Written before it counts as held, so that a reader finds in the file whatever it is told is there.
    if (m_partial.isOpen() && m_partial.write(taken) != taken.size()) {
        CustomLog::warning("Cannot keep a copy of " + m_title + ": " + m_partial.errorString());
        dropPartialFile();
    }
    {
        const std::scoped_lock lock(m_buffer->mutex);
        m_buffer->append(taken);
    }
    m_buffer->changed.notify_all();
}

void StreamTask::takeEnd(const HttpResponse &response)
{
    if (!response.ok()) {
        if (response.error == HttpResponse::Error::TimedOut && !m_once) {
            m_once = true;
            stopSaving();
            CustomLog::info("Streaming " + loggedUrl() + " timed out; trying once more");
            Clock::after(1, {this, [this] {
                                 qint64 from = 0;
                                 {
                                     const std::scoped_lock lock(m_buffer->mutex);
                                     from = m_buffer->end();
                                 }
                                 startAt(from, true);
                             }});
            return;
        }
        return fail(QString("status %1, %2").arg(response.status).arg(response.errorText));
    }
    bool complete = false;
    qint64 offset = 0;
    {
        const std::scoped_lock lock(m_buffer->mutex);
        complete = m_buffer->length && m_buffer->end() == *m_buffer->length;
        offset = m_buffer->offset;
    }
    if (!complete)
        return fail("the reply ended early");
    if (m_saving && offset == 0)
        save();
    // The window's file stays open for the readers, but is no copy.
    stopSaving();
    end();
}

void StreamTask::fail(const QString &why)
{
    CustomLog::warning("Streaming " + loggedUrl() + " failed: " + why);
    stopSaving();
    {
        const std::scoped_lock lock(m_buffer->mutex);
        m_buffer->failed = true;
    }
    m_buffer->changed.notify_all();
    end();
}

void StreamTask::save()
{
    qint64 length = 0;
    {
        const std::scoped_lock lock(m_buffer->mutex);
        length = m_buffer->length.value_or(0);
    }
    // Renamed while it stays open: the readers go on reading the window from it.
    const bool written =
        m_partial.size() == length && m_partial.handle() >= 0 && ::fsync(m_partial.handle()) == 0;
    if (!written || std::rename(QFile::encodeName(m_partial.fileName()).constData(),
                                QFile::encodeName(m_path).constData()) != 0) {
        CustomLog::warning("Cannot keep a copy of " + m_title);
        return;
    }
    m_partialNamed = false;
    m_saving = false;
    m_saved = true;
    // The user's own finished download stays what it is.
    DBManager &database = DBManager::shareInstance();
    const auto row = database.selectAudioWithTitle(m_title);
    if (row && row->type == MediaCopy::Audio && row->isDown)
        return;
    database.insertAudioForSqlite({.audioTitle = m_title, .totalLength = length, .isDown = true});
    CustomLog::info("Kept " + m_title + " for the next play");
}

void StreamTask::dropPartialFile()
{
    m_saving = false;
    {
        const std::scoped_lock lock(m_buffer->mutex);
        if (m_buffer->file >= 0)
            m_buffer->forgetFile();
    }
    if (m_partial.isOpen() || !m_partial.fileName().isEmpty()) {
        m_partial.close();
        if (std::exchange(m_partialNamed, false))
            QFile::remove(m_partial.fileName());
        m_partial.setFileName(QString());
    }
}

void StreamTask::end()
{
    m_ended = true;
    m_transfer = HttpTransfer();
    // Held here while the listeners run, since the list held it too.
    const auto self = shared_from_this();
    std::erase(StreamingCache::shareInstance().m_running, self);
    didEnd.notify();
}
