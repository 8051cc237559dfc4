// Plays one video on the media engine, with its frames on a surface: the operations and notices that the
// video views need. Times are in milliseconds. Live streams (HLS) play as files do.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/system/MediaPlugin.h"

#include <QPointer>
#include <QUrl>

class VideoSurface;

class VideoPlayer : public Owner
{
public:
    // What prepare() and play() answer.
    enum Result {
        Success = 0,
        IllegalStatus = 400,
        NetworkFailed = 401,
        Unauthorized = 402,
        UnknownError = 501,
        NoInputFile = 502,
        NoSurface = 503,
        CannotOpen = 504,
        UnsupportedCodec = 505,
        OutOfMemory = 506,
        NetworkTimeout = 507,
    };

    struct Settings {
        int timeoutMs = 25000;
        int dropBufferMs = 8000;
        bool muted = false;
        // A live stream has no duration: it is prepared once it is open.
        bool live = false;
    };

    VideoPlayer(VideoSurface *surface, const Settings &settings);
    ~VideoPlayer() override;

    // Opens a file or an http(s) address, paused.
    int prepare(const QUrl &source);
    int play();
    void pause();
    void seek(double milliseconds);
    // Drops the file; prepare() may follow.
    void reset();
    void stop();
    // Ends the engine; nothing works afterwards.
    void destroy();

    bool isPrepared() const { return m_prepared; }
    bool isPlaying() const { return m_playing; }
    double position() const;
    double duration() const;
    double bufferedPosition() const;

    // The frame now shown, at that size in pixels; null before the first.
    QImage currentFrame(QSize pixels) const;
    // Whether the frame shown is that of the prepared file's start: nothing has played or seeked since.
    bool showsStart() const { return m_hasFrame && m_atStart; }

    // A frame of the prepared file's start can be had, told at each one until the file plays or seeks:
    // the engine may show a blank frame before the first decoded picture, which then comes as another.
    Listeners<> startFrame;
    Listeners<> prepared;
    Listeners<> startedCaching;
    Listeners<> endedCaching;
    // errorCode() tells why.
    Listeners<> failed;
    Listeners<> finished;
    // The first picture after a seek() is there.
    Listeners<> seekDone;

    // The Result of the prepared file's failure, Success before one.
    int errorCode() const { return m_errorCode; }

    // The log's text for a result other than success.
    static QString describe(int result);

private:
    void take(const MediaEvent &event);

    QPointer<VideoSurface> m_surface;
    Settings m_settings;
    std::unique_ptr<MediaPlayback> m_playback;
    bool m_loaded = false;
    bool m_prepared = false;
    bool m_playing = false;
    bool m_caching = false;
    bool m_hasFrame = false;
    bool m_atStart = false;
    bool m_seeking = false;
    int m_errorCode = Success;
};
