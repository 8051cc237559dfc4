// Makes playbacks on the media engine, whose plugin is loaded on the first one.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Owner.h"
#include "platform/system/MediaPlugin.h"

#include <QHash>

#include <list>

#include <mutex>

// Used on the main thread, but for the sources, which the engine's threads look up.
class MediaEngine
{
public:
    MediaEngine();
    ~MediaEngine();

    // Whether this process has made the plugin's object; not yet while its library is only mapped.
    static bool isPluginLoaded();

    // What audio playbacks are made with; a test writes the samples to a file instead.
    MediaSettings &audioSettings() { return m_audioSettings; }
    // The same for video playbacks, whose `video` is set.
    MediaSettings &videoSettings() { return m_videoSettings; }

    // Nothing, and a warning, when the plugin or the engine cannot start.
    std::unique_ptr<MediaPlayback> createPlayback(const MediaSettings &settings);

    // Opens the file at the address without playing it and tells its length in seconds, on the main thread
    // and without waiting there: before the plugin is in, its library is first mapped on another thread.
    // 0 when the engine cannot start or the file cannot be read within the network timeout.
    void readLength(const QString &address, Callback<double> done);

    // An address under which every playback reads the source, until it is removed. A playback that has
    // opened it keeps reading it.
    QString addSource(std::shared_ptr<MediaSource> source);
    void removeSource(const QString &address);

private:
    struct Registry {
        std::mutex mutex;
        QHash<QString, std::shared_ptr<MediaSource>> sources;
        qint64 lastNumber = 0;
    };

    MediaPlugin *plugin();
    void startReading(const QString &address, const Callback<double> &done);

    // The playbacks that read lengths, each gone once it has told.
    using Readers = std::list<std::unique_ptr<MediaPlayback>>;
    std::shared_ptr<Readers> m_readers = std::make_shared<Readers>();

    MediaSettings m_audioSettings;
    MediaSettings m_videoSettings{.video = true};
    std::shared_ptr<Registry> m_registry = std::make_shared<Registry>();
    Owner m_mapping; // The readings that wait for the plugin to be mapped.
};
