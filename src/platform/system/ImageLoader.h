// Pictures from http(s) addresses, through a memory and a disk cache, decoded off the main thread.
#pragma once

#include "platform/core/Callback.h"

#include <QCache>
#include <QImage>

#include <map>

// A `size` is in device pixels. The picture keeps its proportions and is scaled down, never up,
// until it just covers that size; an empty size gives the picture as it is.
class ImageLoader : public Owner
{
public:
    ImageLoader();
    ~ImageLoader() override;

    // The picture if it is in memory at that size, else a null one.
    static QImage cached(const QString &address, QSize size = {});
    // `done` gets a null picture on failure and never runs before this call has returned.
    // `progress` runs from 0 to 1 while the picture downloads.
    static void load(const QString &address, QSize size, Callback<const QImage &> done,
                     Callback<double> progress = {});

    // The bytes that the disk cache takes.
    static void diskSize(Callback<const qint64 &> done);
    // Empties both caches.
    static void clear(Callback<> done = {});

    bool isIdle() const { return m_jobs.empty() && m_deliveries == 0; }

private:
    struct Job;

    void deliverLater(const QImage &picture, Callback<const QImage &> done);
    void readFromDisk(Job &job);
    void queueDownload(Job &job);
    void startDownloads();
    void download(Job &job);
    void decodeNext(Job &job);
    void takePicture(Job &job, QSize size, const QImage &picture);
    void fail(Job &job);

    QCache<QString, QImage> m_memory;
    // By address: everybody who wants one picture shares its job.
    std::map<QString, std::unique_ptr<Job>> m_jobs;
    QList<Job *> m_downloadQueue;
    int m_downloads = 0;
    int m_deliveries = 0;
};
