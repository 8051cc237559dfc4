// Pictures from http(s) addresses, through a memory and a disk cache, decoded off the main thread.
#pragma once

#include "platform/core/Callback.h"

#include <QImage>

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

    bool isIdle() const;

private:
    class Pipeline;
    std::unique_ptr<Pipeline> m_pipeline;
};
