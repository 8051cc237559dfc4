/*
 * Keeps server replies in property-list files and works out from them which lessons are stored and
 * which are still downloading. The replies of collections, packs and single packs lie in one file
 * each, keyed by id, and a change reads the whole file, alters it and writes it back. The user
 * defaults hold id lists beside these files. The listings join the kept replies with the callback
 * of running downloads and, for single packs, with the rows of DBManager. A pack's audio is found
 * through the address in its kept reply, so files must be deleted before the reply is forgotten.
 */
#include "services/storage/CacheManage.h"

#include "platform/core/Environment.h"
#include "platform/system/PropertyList.h"
#include "platform/system/UserDefaults.h"
#include "services/session/SaveInfo.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Holds the ids in the order in which the collections were first kept; getAllBooklist takes its
// order from here and not from the file.
constexpr char collectionIdsKey[] = "kPackID";
constexpr char singlePackIdsKey[] = "kSelectedID";

struct RunningDownloads {
    // The default returns an empty list because calling an empty std::function would throw, and
    // the listings may run before setRunningDownloads.
    std::function<QStringList()> packIds = [] { return QStringList(); };
};

QStringList runningDownloads()
{
    return shared<RunningDownloads>().packIds();
}

QString collectionsFile()
{
    return CacheManage::getPath() + "/baglist.plist";
}

QString packsFile()
{
    return CacheManage::getPath() + "/bookbag.plist";
}

QString singlePacksFile()
{
    return CacheManage::getPath() + "/selectedlist.plist";
}

// The login id is part of the name, so readers on one device keep separate check-ins. The path is
// worked out anew on each call and follows a change of login. An id that cannot be part of a path
// falls back to "0", the id that getLoginID also gives when nobody is logged in.
QString checkInsFile()
{
    return CacheManage::getPath() + "/checklist_" +
           files::pathComponent(SaveInfo::getLoginID()).value_or("0") + ".plist";
}

// The downloads' files grow with every pack kept, its body among it, far beyond any other record.
qint64 largestOf(const QString &file)
{
    return QStringList{collectionsFile(), packsFile(), singlePacksFile()}.contains(file)
               ? propertyList::largestStore
               : propertyList::largestRecord;
}

Value readEntries(const QString &file)
{
    return propertyList::read(file, largestOf(file));
}

// False when there is no key or nothing to store, or when the file would grow past its bound; the file then
// keeps what it held.
bool storeEntry(const QString &file, const QString &key, const Value &value)
{
    return !key.isEmpty() && !value.isNull() &&
           propertyList::write(file, readEntries(file).with(key, value), files::Access::Usual,
                               largestOf(file));
}

// Writes only if an entry was really removed; unknown keys leave the file untouched.
void removeEntries(const QString &file, const QStringList &keys)
{
    Dict entries = readEntries(file).dict();
    if (entries.removeIf([&](Dict::iterator entry) { return keys.contains(entry.key()); }) > 0)
        propertyList::write(file, entries, files::Access::Usual, largestOf(file));
}

QStringList storedIds(const char *key)
{
    QStringList ids;
    for (const Value &id : UserDefaults::get(key).list())
        ids << id.text();
    return ids;
}

void appendId(const char *key, const QString &id)
{
    UserDefaults::set(key, UserDefaults::get(key).list() << id);
}

// Removes every occurrence, so an id that was appended twice is gone after one call.
void removeId(const char *key, const QString &id)
{
    List ids = UserDefaults::get(key).list();
    if (ids.removeIf([&](const Value &each) { return each.text() == id; }) > 0)
        UserDefaults::set(key, ids);
}

// Narrows the collection's own list and adds nothing: with packs 1, 2 and 3 listed and bagIds 2
// and 9, only pack 2 remains. The reply's other fields stay as they are.
Value withOnlyPacks(const Value &collection, const QStringList &bagIds)
{
    List packs = collection["data"].list();
    packs.removeIf([&](const Value &pack) { return !bagIds.contains(pack["id"].text()); });
    return collection.with("data", packs);
}

void resetRow(const Value &address)
{
    if (const QString title = mediaFiles::title(address.text()); !title.isEmpty())
        DBManager::shareInstance().deleteAudioWithTitle(title);
}

void deleteDownloadedAudio(const QString &pbId, const QString &address)
{
    const QString path = mediaFiles::path(MediaCopy::Audio, pbId, mediaFiles::title(address));
    if (path.isEmpty())
        return;
    // The row is reset before the file goes. If the app ended between the two steps, the row would
    // call the copy incomplete, not claim one that no longer exists.
    resetRow(address);
    QFile::remove(path);
}

QStringList downloadFolders(const QString &pbId)
{
    // deletePackAudioForPbid removes these folders with all they hold, so an id that is refused as
    // a path component must yield no folder at all.
    if (!files::pathComponent(pbId))
        return {};
    return {mediaFiles::folder(MediaCopy::Audio, pbId), mediaFiles::folder(MediaCopy::Video, pbId)};
}

} // namespace

void CacheManage::setRunningDownloads(std::function<QStringList()> packIds)
{
    shared<RunningDownloads>().packIds = std::move(packIds);
}

void CacheManage::synchronousHomeContent(const Value &reply)
{
    // A reply that is not a dictionary is ignored, and the last good home content stays on disk.
    if (reply.isDict())
        propertyList::write(homeReadingPath(), reply);
}

Value CacheManage::homeContent()
{
    return propertyList::read(homeReadingPath());
}

void CacheManage::cacheDiscoverResponse(const Value &data, const QString &type)
{
    storeEntry(discoverCachePath(), type, data);
}

Value CacheManage::discoverResponse()
{
    return propertyList::read(discoverCachePath());
}

void CacheManage::cacheBagListWithDictionary(const Value &reply)
{
    const QString id = reply["book_data"]["id"].text();
    // The id is listed only once its reply is stored, and only once. Caching a collection again
    // renews its reply but leaves its place in the order.
    if (storeEntry(collectionsFile(), id, reply) && !storedIds(collectionIdsKey).contains(id))
        appendId(collectionIdsKey, id);
}

void CacheManage::cacheBookbagWithDictionary(const Value &reply)
{
    // Packs need no id list of their own: the keys of the file serve as one in
    // getOfflineBookListForPbid.
    storeEntry(packsFile(), reply["data"]["id"].text(), reply);
}

void CacheManage::cacheSelectedPackWithDictionary(const Value &reply)
{
    const QString id = reply["data"]["id"].text();
    if (storeEntry(singlePacksFile(), id, reply))
        appendId(singlePackIdsKey, id);
}

Value CacheManage::getBookDataForPbid(const QString &pbId)
{
    return getBaglistData()[pbId];
}

Value CacheManage::getBookbagForBagid(const QString &bagId)
{
    return getBookbagData()[bagId];
}

Value CacheManage::getselectedPackForBagid(const QString &bagId)
{
    return getSelectedPackData()[bagId];
}

OfflineItems CacheManage::getAllBooklist()
{
    QSet<QString> downloading;
    // One running pack is enough to put its whole collection, named by pb_id, among those still
    // downloading.
    for (const Value &pack : getDownBookBag())
        downloading << pack["data"]["pb_id"].text();

    const Value collections = getBaglistData();
    OfflineItems items;
    // Listed ids without a kept reply are skipped. Prepending turns the stored order round: ids 3,
    // 7, 9 come out as 9, 7, 3.
    for (const QString &id : storedIds(collectionIdsKey))
        if (collections.has(id))
            (downloading.contains(id) ? items.down : items.finish).prepend(collections[id]["book_data"]);
    return items;
}

OfflineItems CacheManage::getAllSelectedPack()
{
    const QStringList downloading = runningDownloads();
    const Dict packs = getSelectedPackData().dict();
    // A pack is kept before its download starts. One without its copy, or whose row says that the copy
    // never came whole, as when the app was ended midway, is still to come rather than kept.
    DBManager &database = DBManager::shareInstance();
    const auto cutShort = [&database](const Value &reply) {
        const QString title = mediaFiles::title(reply["data"]["media"].text());
        const QString path = mediaFiles::path(MediaCopy::Audio, mediaFiles::singlePacks, title);
        if (path.isEmpty())
            return false; // An address that names no file of ours says nothing of a copy.
        const std::optional<AudioRow> row = database.selectAudioWithTitle(title);
        // The file alone decides when there is no row. With a row, both must agree: isDown false
        // counts as cut short even if a file exists, and isDown true still does if the file is
        // missing.
        return (row && !row->isDown) || !QFileInfo::exists(path);
    };
    OfflineItems items;
    // The running downloads are tested first, which spares those packs the database query and the
    // look at the disk.
    for (const auto &[id, reply] : packs.asKeyValueRange())
        (downloading.contains(id) || cutShort(reply) ? items.down : items.finish).append(reply);
    return items;
}

List CacheManage::getDownBookBag()
{
    // The result follows the order of the callback. Running ids that have no reply in this file
    // are left out.
    const Value packs = getBookbagData();
    List replies;
    for (const QString &id : runningDownloads())
        if (packs.has(id))
            replies << packs[id];
    return replies;
}

// An unknown collection gives null, while a known one with nothing running gives its reply with an
// empty "data" list.
Value CacheManage::getDownBookListForPbid(const QString &pbId)
{
    const Value collection = getBookDataForPbid(pbId);
    if (collection.isNull())
        return {};
    QStringList bagIds;
    for (const Value &pack : getDownBookBag())
        if (pack["data"]["pb_id"].text() == pbId)
            bagIds << pack["data"]["id"].text();
    return withOnlyPacks(collection, bagIds);
}

Value CacheManage::getOfflineBookListForPbid(const QString &pbId)
{
    // The keys cover the packs of all collections, which does no harm since the collection's own
    // list is what gets filtered. A kept reply is the only test here; whether the audio is on disk
    // is not checked.
    return withOnlyPacks(getBookDataForPbid(pbId), getBookbagData().dict().keys());
}

// Counts the audio and video download folders, not the copies kept from playing. A refused id adds
// up to 0.
qint64 CacheManage::getBagListForPbid(const QString &pbId)
{
    qint64 bytes = 0;
    for (const QString &folder : downloadFolders(pbId))
        bytes += files::folderSize(folder);
    return bytes;
}

qint64 CacheManage::getSelectedPackForMeida(const QString &media)
{
    // QFileInfo reports a size of 0 for a file that does not exist, so a missing copy needs no
    // check.
    return QFileInfo(mediaFiles::path(MediaCopy::Audio, mediaFiles::singlePacks, mediaFiles::title(media)))
        .size();
}

void CacheManage::deleteBookForPbid(const QString &pbId)
{
    removeEntries(collectionsFile(), {pbId});
    removeId(collectionIdsKey, pbId);
}

void CacheManage::deleteBagForBagid(const QString &bagId)
{
    removeEntries(packsFile(), {bagId});
}

void CacheManage::deleteSelectedPackForBagId(const QString &bagId)
{
    removeEntries(singlePacksFile(), {bagId});
    removeId(singlePackIdsKey, bagId);
}

void CacheManage::deleteBagAudioForBagid(const QString &bagId, const QString &pbId)
{
    // The address comes from the kept reply, so call this before deleteBagForBagid.
    deleteDownloadedAudio(pbId, getBookbagForBagid(bagId)["data"]["media"].text());
}

void CacheManage::deleteBagsWithAudioForBagids(const QStringList &bagIds, const QString &pbId)
{
    // Read once, ahead of the loop, and removed only after it, because each address is looked up
    // in these replies.
    const Value packs = getBookbagData();
    for (const QString &id : bagIds)
        deleteDownloadedAudio(pbId, packs[id]["data"]["media"].text());
    removeEntries(packsFile(), bagIds);
}

void CacheManage::deletePackAudioForPbid(const QString &pbId)
{
    // Gathers the book's pack ids from two sources, resets their rows, then drops the replies and
    // the folders. The rows come first because their titles are derived from addresses in the
    // replies. The collection's own record stays until deleteBookForPbid, which should follow this
    // call, since the record's list is one of the two sources.
    const Dict packs = getBookbagData().dict();
    QStringList bagIds;
    for (const Value &listed : getBookDataForPbid(pbId)["data"].list())
        bagIds << listed["id"].text();
    // A pack kept from its own page before the book's record listed it (a lesson of today that the record
    // had not yet come out with) is the book's too: its copy goes with the book's folder, so its row must.
    for (const auto &[id, kept] : packs.asKeyValueRange())
        if (kept["data"]["pb_id"].text() == pbId && !bagIds.contains(id))
            bagIds << id;
    for (const QString &id : bagIds) {
        const Value pack = packs.value(id)["data"];
        resetRow(pack["media"]);
        resetRow(pack["oss_video"]);
    }
    removeEntries(packsFile(), bagIds);
    for (const QString &folder : downloadFolders(pbId))
        QDir(folder).removeRecursively();
}

void CacheManage::deleteSelectedAudioForMedia(const QString &media)
{
    // Single packs belong to no collection; mediaFiles::singlePacks takes the place of the
    // collection's id in the path.
    deleteDownloadedAudio(mediaFiles::singlePacks, media);
}

void CacheManage::deleteAll()
{
    // The folder also holds the check-in files of every reader, which go with it, while the home
    // and discover caches lie outside and stay. It is created again at once so that later writes
    // find it.
    QDir(getPath()).removeRecursively();
    QDir().mkpath(getPath());
    UserDefaults::set(collectionIdsKey, List());
}

void CacheManage::saveCheckInfo(const Value &info, const QString &planId, const QString &bagId)
{
    // Check-ins are nested by plan and then by pack. storeEntry replaces the whole entry of a
    // plan, so the present one is extended first: saving pack 5 in a plan that holds pack 4 leaves
    // both.
    storeEntry(checkInsFile(), planId, getCheckInfo()[planId].with(bagId, info));
}

Value CacheManage::getCheckInfoWithPlanId(const QString &planId, const QString &bagId)
{
    return getCheckInfo()[planId][bagId];
}

QString CacheManage::checkInsPath()
{
    return checkInsFile();
}

QString CacheManage::homeReadingPath()
{
    return files::cachesPath("homeCache.plist");
}

QString CacheManage::discoverCachePath()
{
    return files::cachesPath("discoverCache.plist");
}

QString CacheManage::getPath()
{
    return files::cachesPath("BookBag");
}

Value CacheManage::getBaglistData()
{
    return readEntries(collectionsFile());
}

Value CacheManage::getBookbagData()
{
    return readEntries(packsFile());
}

Value CacheManage::getSelectedPackData()
{
    return readEntries(singlePacksFile());
}

Value CacheManage::getCheckInfo()
{
    return propertyList::read(checkInsFile());
}
