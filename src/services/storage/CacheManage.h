// Replies kept on disk, so that screens show something at once and downloaded lessons work offline.
#pragma once

#include "platform/core/Value.h"

#include <QStringList>

#include <functional>

struct OfflineItems {
    List finish;
    List down; // Still being downloaded.
};

// Whatever is not cached reads as a null value.
class CacheManage
{
public:
    // Tells the listings which packs are being downloaded. Without it, none are.
    static void setRunningDownloads(std::function<QStringList()> packIds);

    static void synchronousHomeContent(const Value &reply);
    static Value homeContent();
    static void cacheDiscoverResponse(const Value &data, const QString &type);
    // Each channel's data under its type.
    static Value discoverResponse();

    // The whole replies of a pack collection, of a pack in a collection, and of a single pack.
    static void cacheBagListWithDictionary(const Value &reply);
    static void cacheBookbagWithDictionary(const Value &reply);
    static void cacheSelectedPackWithDictionary(const Value &reply);
    static Value getBookDataForPbid(const QString &pbId);
    static Value getBookbagForBagid(const QString &bagId);
    static Value getselectedPackForBagid(const QString &bagId);

    // The "book_data" of each collection, newest first.
    static OfflineItems getAllBooklist();
    static OfflineItems getAllSelectedPack();
    static List getDownBookBag();
    // A collection's reply with only its downloading packs, or only its cached ones.
    static Value getDownBookListForPbid(const QString &pbId);
    static Value getOfflineBookListForPbid(const QString &pbId);

    // Bytes on disk.
    static qint64 getBagListForPbid(const QString &pbId);
    static qint64 getSelectedPackForMeida(const QString &media);

    // These three forget replies and leave the files.
    static void deleteBookForPbid(const QString &pbId);
    static void deleteBagForBagid(const QString &bagId);
    static void deleteSelectedPackForBagId(const QString &bagId);
    // These three delete files, which they find through the cached replies or the address.
    static void deleteBagAudioForBagid(const QString &bagId, const QString &pbId);
    static void deletePackAudioForPbid(const QString &pbId);
    static void deleteSelectedAudioForMedia(const QString &media);
    // The packs' downloaded audio and their replies, the store read and written once for them all.
    static void deleteBagsWithAudioForBagids(const QStringList &bagIds, const QString &pbId);
    static void deleteAll();

    // The logged-in user's check-ins.
    static void saveCheckInfo(const Value &info, const QString &planId, const QString &bagId);
    static Value getCheckInfoWithPlanId(const QString &planId, const QString &bagId);

    static QString homeReadingPath();
    // The logged-in reader's check-in records.
    static QString checkInsPath();
    static QString discoverCachePath();
    // The folder of the pack caches and the check-ins.
    static QString getPath();
    static Value getBaglistData();
    static Value getBookbagData();
    static Value getSelectedPackData();
    static Value getCheckInfo();
};
