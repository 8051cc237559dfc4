// The download state of one audio or video file.
#pragma once

#include <QString>

// Which copy of a file is meant; each has a folder of its own. The numbers are stored.
enum class MediaCopy { Played = 0, Audio = 1, Video = 2 };

struct AudioRow {
    QString audioTitle; // The file name.
    qint64 totalLength = 0;
    bool isDown = false; // The file is complete on disk.
    MediaCopy type = MediaCopy::Played;

    bool operator==(const AudioRow &) const = default;
};
