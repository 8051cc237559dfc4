// Where the video view hands the download of a pack's video, and how it tells a complete copy.
#pragma once

#include "foundation/records/BookBagModel.h"

#include <QUrl>

#include <functional>
#include <memory>

class AVRequestTask;

struct VideoDownloadOrder {
    QString title; // The file name, key of its download row.
    QString pbId;
    QString bagId;
    QUrl url;
};

// One per app. The downloads fill in `start`; until then a download cannot begin.
class VideoDownloads
{
public:
    // Begins the download and gives its task; `finished` hears the file name when it ends.
    std::function<std::shared_ptr<AVRequestTask>(const VideoDownloadOrder &, std::function<void(QString)>)>
        start;
};

// Whether the downloaded copy of the video is whole: its row says so and the file on disk has the
// length recorded with it.
bool isVideoDownloaded(const QString &title, const QString &pbId);

// Where a pack's video plays from: its downloaded copy when that is whole, else its address.
QUrl videoSource(const BookBagModel &pack);
