/*
 * Saves the audio of a whole collection in two stages. gather() first collects the record of each
 * pack, from the cache or from "pack/info", and queueAll() then requests the audio that is not yet
 * complete; finished() and failed() follow the notices of the shared download queue. A run goes
 * from Idle through Gathering and Downloading to Done, and a failure or a cancel takes it back to
 * Idle. The callbacks of a run are tied to m_run, so dropping them silences late replies and
 * notices. Observers hear of progress through setState().
 */
#include "home/collections/DownloadAll.h"

#include "foundation/Notifications.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/widgets/Messages.h"
#include "media/downloads/AVRequestTask.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/NotificationCenter.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

namespace {

// The record of a cached "pack/info" reply that can stand for the pack: a good reply about this very pack.
// `store` is the whole cache of pack replies, which is read once for many packs.
Value cachedRecord(const Value &store, const QString &bagId)
{
    const Value reply = store[bagId];
    // A reply stored without a code passes, one with a code other than "1" does not. A pack that
    // is not in the cache has no id to match and gives null as well.
    const QString code = reply["code"].text();
    if ((!code.isEmpty() && code != "1") || reply["data"]["id"].text() != bagId)
        return {};
    return reply["data"];
}

} // namespace

bool isSavedWhole(const Value &collection, const QString &pbId)
{
    const Value store = CacheManage::getBookbagData();
    for (const QString &id : packIdsOf(collection)) {
        const Value record = cachedRecord(store, id);
        // Without the record it is unknown whether the pack has audio, so the collection does not
        // count as saved.
        if (record.isNull())
            return false;
        const QString title = mediaFiles::title(record["media"].text());
        // A pack without audio has nothing to save and does not stand in the way.
        if (!title.isEmpty() && !isCompleteDownload(title, pbId, MediaCopy::Audio))
            return false;
    }
    return true;
}

DownloadAll::DownloadAll(const QString &pbId, const QString &planId) : m_pbId(pbId), m_planId(planId) {}

DownloadAll::~DownloadAll()
{
    retire();
}

void DownloadAll::start(const Value &collection)
{
    // A finished run may be started again; one that is under way ignores the call.
    if (m_state != State::Idle && m_state != State::Done)
        return;
    // A run that ended in Done still has its observers. Left in place, they would handle each
    // notice a second time beside the new ones.
    m_run.dropCallbacks();
    m_packIds = packIdsOf(collection);
    m_records.clear();
    m_count.clear();
    CacheManage::cacheBagListWithDictionary(collection);
    hud::show("已加入下载队列，只下载音频文件");
    CustomLog::info(QString("Saving collection %1: %2 packs, %3 with an id")
                        .arg(m_pbId)
                        .arg(collection["data"].list().size())
                        .arg(m_packIds.size()));

    // Registered before anything is queued, because a download can fail while queueAll() is still
    // at work.
    NotificationCenter::observe(notice::TaskFinishNotification, {&m_run, [this](const Notification &told) {
                                                                     finished(told.userInfo["bag_id"].text());
                                                                 }});
    NotificationCenter::observe(notice::TaskFailNotification, {&m_run, [this](const Notification &told) {
                                                                   failed(told.userInfo["bag_id"].text());
                                                               }});
    // Has to come before gather(), which returns at once in any other state.
    setState(State::Gathering);
    gather(0);
}

// One record at a time, from the cache where it is there.
void DownloadAll::gather(qsizetype index)
{
    if (m_state != State::Gathering)
        return;
    const Value store = CacheManage::getBookbagData();
    // Takes cached records until one is missing, which is then requested. With A and C cached and
    // B not, A is taken, B is fetched, and the reply calls gather(2), which takes C and goes on to
    // queueAll().
    for (; index < m_packIds.size(); ++index) {
        const Value record = cachedRecord(store, m_packIds[index]);
        if (record.isNull())
            break;
        take(record);
    }
    if (index >= m_packIds.size())
        return queueAll();
    const QString id = m_packIds[index];

    Dict parameters{{"id", id}};
    if (!m_planId.isEmpty())
        parameters["plan_id"] = m_planId;
    // The run keeps itself while the reply is awaited; a cancel silences it.
    const auto self = shared_from_this();
    NetWorkTools::postRequestCode(
        "pack/info", parameters,
        {&m_run,
         [self, id, index](const Value &reply) {
             if (!isSuccess(reply) || reply["data"]["id"].text() != id) {
                 CustomLog::warning(QString("No record of pack %1: code %2").arg(id, reply["code"].text()));
                 return self->fail();
             }
             // Stored before the run goes on: isSavedWhole() and the page's packSaved() look for
             // the record in this cache.
             CacheManage::cacheBookbagWithDictionary(reply);
             self->take(reply["data"]);
             self->gather(index + 1);
         }},
        {&m_run, [self, id](const RequestFailure &failure) {
             CustomLog::warning(QString("No record of pack %1: %2").arg(id, failure.error));
             self->fail();
         }});
}

void DownloadAll::take(const Value &record)
{
    m_records << record;
    CustomLog::info(QString("Record of pack %1, %2 of %3")
                        .arg(record["id"].text())
                        .arg(m_records.size())
                        .arg(m_packIds.size()));
}

void DownloadAll::queueAll()
{
    // Until m_count has its ids, this flag lets failed() recognise a failure of one of the run's
    // packs.
    m_queuing = true;
    for (const Value &record : std::as_const(m_records)) {
        queue(record);
        // A download may fail at once.
        if (m_state != State::Gathering)
            break;
    }
    m_queuing = false;
    if (m_state != State::Gathering)
        return;
    // What counts is the packs in the download queue once all requests are made. Of five packs
    // with two complete and one without audio, two are waited for.
    const auto &tasks = AudioPlayer::shareInstance().taskArr;
    QStringList waiting;
    for (const QString &id : std::as_const(m_packIds))
        if (tasks.contains(id))
            waiting << id;
    m_count.begin(waiting);
    CustomLog::info(QString("Collection %1: %2 downloads under way").arg(m_pbId).arg(m_count.total()));
    setState(m_count.isDone() ? State::Done : State::Downloading);
}

void DownloadAll::queue(const Value &record)
{
    BookBagModel pack = BookBagModel::from(record);
    pack.pb_id = m_pbId;
    const QString title = mediaFiles::title(pack.media);
    if (title.isEmpty())
        return;
    auto &tasks = AudioPlayer::shareInstance().taskArr;
    // A pack whose file is already complete leaves the queue, or queueAll() would count it among
    // the downloads to wait for.
    if (isCompleteDownload(title, m_pbId, MediaCopy::Audio)) {
        if (tasks.contains(pack.bookBag_id))
            cancelDownloads({pack.bookBag_id});
        DBManager::shareInstance().updateAudioTypeForTitle(title, m_pbId);
        return;
    }
    requestDownload(pack, MediaCopy::Audio, nullptr);
}

void DownloadAll::finished(const QString &bagId)
{
    // The notices cover the whole queue, so those for packs this run does not wait for are passed
    // over.
    if (m_state != State::Downloading || !m_count.awaits(bagId))
        return;
    // The pack's video may have been what finished.
    const auto record =
        std::ranges::find_if(m_records, [&](const Value &each) { return each["id"].text() == bagId; });
    if (record == m_records.end() ||
        !isCompleteDownload(mediaFiles::title((*record)["media"].text()), m_pbId, MediaCopy::Audio))
        return;
    // Counted before the observers are told, so that they read the new progress. setState() is
    // called even if the state stays Downloading, because that is what moves the ring.
    m_count.take(bagId);
    packFinished.notify(bagId);
    setState(m_count.isDone() ? State::Done : State::Downloading);
}

void DownloadAll::failed(const QString &bagId)
{
    // A failed audio download has left its queue; the pack's video may have been what failed.
    if (AudioPlayer::shareInstance().taskArr.contains(bagId))
        return;
    // The first case is a failure during queueAll(), before the count has begun; the second is one
    // of the counted downloads.
    if ((m_queuing && m_packIds.contains(bagId)) || m_count.awaits(bagId))
        fail();
}

void DownloadAll::fail()
{
    if (m_state != State::Gathering && m_state != State::Downloading)
        return;
    // Comes first, so that further failures of the same run show no second message. Downloads
    // already queued are left to go on; cancel() is what drops them.
    m_run.dropCallbacks();
    hud::show("获取数据失败");
    setState(State::Idle);
}

void DownloadAll::cancel()
{
    if (m_state != State::Gathering && m_state != State::Downloading)
        return;
    // Dropped before the downloads are cancelled, so that notices about them, and the one posted
    // below, do not come back to this run.
    m_run.dropCallbacks();
    const QStringList queued = m_count.cancelQueued();
    // On the main thread, which every other reader and writer of the cache uses too.
    CacheManage::deleteBagsWithAudioForBagids(queued, m_pbId);
    CustomLog::info(QString("Collection %1: cancelled, %2 downloads dropped").arg(m_pbId).arg(queued.size()));
    m_count.clear();
    setState(State::Idle);
    NotificationCenter::post(notice::TaskFinishNotification);
}

void DownloadAll::setState(State state)
{
    // Stored before the observers are told, since they read the state back from the run.
    m_state = state;
    changed.notify();
}
