// Where the audio views hand a lesson to be downloaded for offline listening, and hear of its end.
#pragma once

#include "platform/core/Listeners.h"

#include <QString>

#include <functional>

struct LessonDownloadAsk {
    QString title; // The file name, the text after the address's last "/".
    QString pbId;
    QString bagId;
    QString url;
};

// Reached as shared<LessonDownloads>(). The download queue installs itself with setQueue() when the
// app starts; until then nothing can be downloaded.
class LessonDownloads
{
public:
    // Queues the lesson's audio, or makes its download of the pack's task that runs already. False when
    // it cannot be taken: then nothing is queued.
    using Queue = std::function<bool(const LessonDownloadAsk &)>;

    void setQueue(Queue queue) { m_queue = std::move(queue); }
    bool ask(const LessonDownloadAsk &lesson) const { return m_queue && m_queue(lesson); }

    // Told with the file name once a lesson's file is complete on disk.
    Listeners<const QString &> didFinish;

private:
    Queue m_queue;
};
