// Fetches one lesson over HTTP for the player while it plays, and keeps it when it came whole.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/system/HttpClient.h"
#include "platform/system/MediaPlugin.h"

#include <QFile>
#include <QUrl>

class StreamBuffer;

// The bytes arrive in one window, which moves to where the engine reads when that lies far ahead of it or
// before it. The window is written to a file as it comes and only its last bytes stay in memory, so a
// long lesson costs the memory of a short one. Only a reply that held the whole file from its first byte
// is saved, first into a partial file beside the lesson and then, once every byte is written, in its
// place. Used on the main thread; its readers are read on the engine's threads.
class StreamTask : public Owner, public std::enable_shared_from_this<StreamTask>
{
public:
    // How far ahead of the bytes held a read may lie before the window moves there.
    static constexpr qint64 margin = 300 * 1024;
    // How much of the window is held in memory; the rest is read from its file.
    static constexpr qint64 memoryWindow = 2 * 1024 * 1024;

    // An empty path streams without a copy. Runs until it has ended, even when nobody reads any more.
    static std::shared_ptr<StreamTask> start(const QUrl &url, const QString &title, const QString &path);
    ~StreamTask() override;

    // A new reader of these bytes for the engine; cancelling it ends only its own reads.
    std::shared_ptr<MediaSource> reader();

    // The last reply failed or broke off. The engine takes a failed read for the end of the file, so
    // the player asks this before it treats an end as the lesson's.
    bool hasFailed() const;
    // A read waits for bytes that have not come; the engine does not seek until it returns.
    bool isReaderWaiting() const;
    bool hasEnded() const { return m_ended; }
    bool isSaved() const { return m_saved; }

    Listeners<> didEnd;

    StreamTask(const QUrl &url, const QString &title, const QString &path);

private:
    void startAt(qint64 position, bool continues);
    void takeHeaders(const HttpResponse &response);
    void takeData(const QByteArray &chunk);
    void takeEnd(const HttpResponse &response);
    void fail(const QString &why);
    void save();
    void openWindowFile(bool whole);
    void stopSaving();
    void dropPartialFile();
    void end();
    QString loggedUrl() const;

    QUrl m_url;
    QString m_title;
    QString m_path; // Empty when the lesson is not kept.
    std::shared_ptr<StreamBuffer> m_buffer;
    HttpTransfer m_transfer;
    QFile m_partial;
    qint64 m_askedFrom = 0;
    bool m_saving = false;
    bool m_partialNamed = false; // The window's file is still the partial file beside the lesson.
    bool m_continues = false;
    bool m_once = false;
    bool m_saved = false;
    bool m_ended = false;
};

// The streams that still run after the player has let go of them.
class StreamingCache
{
public:
    static StreamingCache &shareInstance();

    // A stream of the lesson; `path` is where its complete copy goes, empty for none.
    std::shared_ptr<StreamTask> stream(const QUrl &url, const QString &title, const QString &path);
    int runningCount() const { return int(m_running.size()); }

private:
    friend class StreamTask;
    std::vector<std::shared_ptr<StreamTask>> m_running;
};
