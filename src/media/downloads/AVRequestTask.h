// Downloads one lesson's audio or one pack's video for offline use, going on from a partial file.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Process.h"
#include "platform/core/Value.h"
#include "platform/system/HttpClient.h"
#include "services/storage/AudioRow.h"

#include <QFile>
#include <QUrl>

#include <memory>
#include <optional>

class AVRequestTask;
struct BookBagModel;

// Told about a download it asked for; each call is optional. A task forgets a listener that has gone.
class AVRequestTaskDelegate
{
public:
    virtual ~AVRequestTaskDelegate() = default;

    // The file is complete: downloaded now, or found complete at once.
    virtual void didFinishTask(AVRequestTask &task) { (void)task; }
    // The download failed and left its queue; what came so far stays for a later attempt.
    virtual void didFailTask(AVRequestTask &task) { (void)task; }

private:
    friend class AVRequestTask;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

// Each type has a queue in the player, pack id to task, in which one task downloads at a time. A task is
// in its queue from setTaskUrl() until it finishes or fails. The file's row says "complete" only once
// every byte of a successful reply is on disk.
class AVRequestTask : public Owner, public std::enable_shared_from_this<AVRequestTask>
{
public:
    // `type` is MediaCopy::Audio or MediaCopy::Video. Makes the file's folder, and an empty file when
    // there is none yet. A title or book id that cannot name a file leaves the path empty: such a task
    // fails as soon as it is given its address.
    static std::shared_ptr<AVRequestTask> create(const QString &title, const QString &pbId, MediaCopy type);
    AVRequestTask(const QString &title, const QString &pbId, MediaCopy type);
    ~AVRequestTask() override;

    // Both before setTaskUrl().
    void setBagId(const QString &bagId) { m_bagId = bagId; }
    void setDelegate(AVRequestTaskDelegate *delegate);
    // A video task that an audio screen takes over becomes an audio one.
    void setType(MediaCopy type) { m_type = type; }

    // Enters the queue of the task's type; finishes at once when the file is complete, and starts when
    // nothing else of the type downloads. Only http(s) addresses are fetched.
    void setTaskUrl(const QUrl &url);
    // Ends the transfer; the task stays in its queue, and the partial file and its row stay.
    void stopDowmLoad();
    void startDownload();

    bool isDownloading() const { return m_transfer.isActive(); }

    const QString &audiotitle() const { return m_title; }
    const QString &bagId() const { return m_bagId; }
    const QString &pbId() const { return m_pbId; }
    MediaCopy type() const { return m_type; }
    const QString &filePath() const { return m_filePath; }
    const QUrl &downUrl() const { return m_url; }
    // The bytes on disk when the task was made, then so far.
    qint64 offset() const { return m_offset; }
    qint64 receiveLength() const { return m_receiveLength; }
    // The size of the whole file, once a reply has told it.
    qint64 totalLength() const { return m_totalLength; }

private:
    void takeHeaders(const HttpResponse &response);
    void takeData(const QByteArray &chunk);
    void takeEnd(const HttpResponse &response);
    void fetchFromStart(const QString &why);
    void download();
    void finish();
    void fail(const QString &why);
    // Leaves the queue and starts the next task of the type.
    void leaveQueue();
    void endTransfer();
    QString loggedUrl() const;
    AVRequestTaskDelegate *delegate() const;

    QString m_title;
    QString m_pbId;
    QString m_bagId;
    MediaCopy m_type;
    QString m_filePath;
    QUrl m_url;
    qint64 m_offset = 0;
    qint64 m_receiveLength = 0;
    qint64 m_totalLength = 0;
    bool m_lengthKnown = false;
    qint64 m_knownTotal = 0;  // The length that the row gave at the start; a reply never lowers it.
    bool m_resumes = false;   // The request asked for the rest after the bytes on disk.
    bool m_refetches = false; // The copy was given up and is being fetched again from its start.
    QFile m_write;
    HttpTransfer m_transfer;
    std::optional<HeapForLargeBlocks> m_heap; // While the transfer runs.
    AVRequestTaskDelegate *m_delegate = nullptr;
    std::weak_ptr<char> m_delegateAlive;
};

// The queue of a type in the player.
QMap<QString, std::shared_ptr<AVRequestTask>> &downloadQueue(MediaCopy type);

// Whether the file of that type lies complete on disk, as its row says and its size confirms. For audio,
// a complete copy that the player kept counts too.
bool isCompleteDownload(const QString &title, const QString &pbId, MediaCopy type);

// Downloads a pack's audio (its "media") or video (its "oss_video") unless its queue already holds a task
// for the pack, which an audio download then takes over. Returns the task, or nothing when the pack has
// no address.
std::shared_ptr<AVRequestTask> requestDownload(const BookBagModel &pack, MediaCopy type,
                                               AVRequestTaskDelegate *delegate);

// Where a download starts; each asks for the pack's book by its own rule.
enum class DownloadPlace {
    PlayerScreen, // Asks nothing for a pack of no book, and sends the plan only when there is one.
    PackBar,      // Asks nothing for a pack of no book; a pack read on trial says so.
    DetailCard,   // Asks nothing for a pack of no book.
    Video,        // Asks for a pack of no book too; a pack read on trial says so.
};

// The "book/pack" fields that a download of the pack from that place sends, or nothing when it asks none.
std::optional<Dict> bookOfDownloadFields(const BookBagModel &pack, DownloadPlace place);

// Asks for the book of a pack that is being downloaded and keeps it for the offline lists, the app owning
// the reply, by the rule of the place that downloads it.
void keepBookOfDownload(const BookBagModel &pack, DownloadPlace place);

// Takes the packs' audio downloads out of their queue and ends them, then lets the next one of the queue
// start. The partial files and their rows stay.
void cancelDownloads(const QStringList &bagIds);

// Hands the listings of downloads the packs whose audio is being downloaded.
void reportRunningDownloads();
