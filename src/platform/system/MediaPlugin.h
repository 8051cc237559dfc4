// What the media plugin offers the app. Header-only, so that the plugin links nothing of the app.
#pragma once

#include <QImage>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>

// Bytes that the app fetches itself, read by the engine on a thread of its own. Every call may come
// from any thread, and cancel() from a different one than the read that it interrupts.
class MediaSource
{
public:
    virtual ~MediaSource() = default;

    // Blocks until bytes at `position` are there. The count copied, 0 at the end, -1 once the source has
    // failed or been cancelled.
    virtual qint64 read(qint64 position, char *into, qint64 size) = 0;
    // Blocks until the length is known; nothing when it never will be.
    virtual std::optional<qint64> size() = 0;
    // Wakes every read that waits, now and later, with -1.
    virtual void cancel() = 0;
};

// How a playback is made. A video playback paints no window of its own: the app asks it for frames.
struct MediaSettings {
    bool video = false;
    // For files read over the network, in seconds; 0 keeps the engine's own.
    double networkTimeout = 0;
    // How far ahead of the position a video playback reads, in seconds; 0 keeps the engine's own.
    double readAhead = 0;
    // Plays without sound.
    bool muted = false;
    // The outputs tried in turn; "pcm" writes the samples into `pcmFile`, as fast as they decode.
    QString audioOutput = "pulse,alsa,null";
    QString pcmFile;
};

// One file to play: a local path, an http(s) address, or an address of a source (see setSources).
struct MediaLoad {
    QString address;
    double start = 0;
    // Seeks by the bit rate rather than by reading what lies before the target; for incomplete files.
    bool seeksFast = false;
};

struct MediaEvent {
    enum class Kind {
        Loaded,    // The file is open, or its duration has become known.
        Restarted, // The first sound after a load or a seek.
        Moved,     // The position has first moved on since the last Restarted.
        Buffering, // `buffering` tells whether play waits for bytes.
        Ended,     // See `end`. Only the end of the file loaded last is told.
    };
    enum class End { Finished, Stopped, Failed };
    // Why a file failed, as far as the engine tells.
    enum class Failure { None, CannotOpen, UnsupportedFormat, OutOfMemory, Other };

    Kind kind = Kind::Loaded;
    bool buffering = false;
    End end = End::Finished;
    Failure failure = Failure::None;
};

// One engine instance. Used on the main thread only, and never waits there for the engine's threads;
// its listener is called on the main thread too.
class MediaPlayback
{
public:
    using SourceLookup = std::function<std::shared_ptr<MediaSource>(const QString &address)>;

    virtual ~MediaPlayback() = default;

    // Addresses of the scheme `scheme` are read from what `lookup` gives for them; it is called on the
    // engine's threads.
    virtual void setSources(const QString &scheme, SourceLookup lookup) = 0;
    virtual void setListener(std::function<void(const MediaEvent &)> listener) = 0;

    // Replaces whatever was loaded, keeping the paused state.
    virtual void load(const MediaLoad &file) = 0;
    virtual void stop() = 0;
    virtual void setPaused(bool paused) = 0;
    // Exactly to that second.
    virtual void seek(double seconds) = 0;

    // In seconds; 0 while unknown.
    virtual double position() const = 0;
    virtual double duration() const = 0;
    // How far the file has been read ahead, in seconds of it; 0 while unknown.
    virtual double buffered() const { return 0; }

    // Video playbacks only. `listener` is told on the main thread whenever a newer frame can be had.
    virtual void setFrameListener(std::function<void()> listener) { (void)listener; }
    // The current frame drawn into an opaque picture of that size in pixels, scaled to fit with black
    // around it; a null picture before the first frame and for an audio playback.
    virtual QImage frame(QSize size)
    {
        (void)size;
        return {};
    }
};

class MediaPlugin
{
public:
    virtual ~MediaPlugin() = default;
    // Nothing when the engine cannot start.
    virtual std::unique_ptr<MediaPlayback> createPlayback(const MediaSettings &settings) = 0;
};

#define TAVRO_MEDIA_PLUGIN_IID "app.tavro.MediaPlugin/1"
Q_DECLARE_INTERFACE(MediaPlugin, TAVRO_MEDIA_PLUGIN_IID)
