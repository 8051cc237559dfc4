/*
 * Drives one engine playback for a video surface. prepare() loads a source paused, play(), pause()
 * and seek() steer it, and the engine's events come back through take(), which updates the flags
 * and notifies the listeners. The playback is created by the first prepare() and reused until
 * destroy(). m_loaded says whether a source can be played or moved; stopping, failing or reaching
 * the end clears it, and then prepare() has to come first again. Callers use milliseconds, the
 * engine seconds.
 */
#include "media/video/VideoPlayer.h"

#include "media/video/VideoSurface.h"
#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "platform/system/Files.h"
#include "platform/system/MediaEngine.h"

#include <QFileInfo>

namespace {

// A copy that the app keeps in its profile. A file anywhere else, which an address from a server could
// name, is not handed to the engine.
bool isOwnCopy(const QString &path)
{
    // The canonical path has links and ".." resolved, so the comparison is between real places on
    // disk. It is empty for a file that does not exist, which is refused.
    const QString file = QFileInfo(path).canonicalFilePath();
    return !file.isEmpty() &&
           std::ranges::any_of(QStringList{files::documentsPath({}), files::cachesPath({})},
                               [&](const QString &folder) {
                                   const QString root = QFileInfo(folder).canonicalFilePath();
                                   // The added slash keeps a neighbour out: with the root /a/docs,
                                   // the file /a/docs2/x does not match.
                                   return !root.isEmpty() && file.startsWith(root + '/');
                               });
}

} // namespace

VideoPlayer::VideoPlayer(VideoSurface *surface, const Settings &settings)
    : m_surface(surface), m_settings(settings)
{}

VideoPlayer::~VideoPlayer()
{
    destroy();
}

int VideoPlayer::prepare(const QUrl &source)
{
    // The source and surface checks come before any state changes, so a refused source leaves the
    // current playback as it was.
    if (source.isEmpty())
        return NoInputFile;
    if (!m_surface)
        return NoSurface;
    const bool isWeb = addresses::isHttp(source);
    const bool isFile =
        source.isLocalFile() && QFileInfo(source.toLocalFile()).isFile() && isOwnCopy(source.toLocalFile());
    if (!isWeb && !isFile)
        return CannotOpen;
    // Settings and listeners are applied only when a playback is created; a later source reuses
    // them.
    if (!m_playback) {
        MediaSettings settings = shared<MediaEngine>().videoSettings();
        settings.video = true;
        settings.networkTimeout = m_settings.timeoutMs / 1000.0;
        settings.readAhead = m_settings.dropBufferMs / 1000.0;
        settings.muted = m_settings.muted;
        m_playback = shared<MediaEngine>().createPlayback(settings);
        if (!m_playback)
            return UnknownError;
        m_playback->setListener([this](const MediaEvent &event) { take(event); });
        m_playback->setFrameListener([this] {
            if (m_surface)
                m_surface->update();
            // Frames that arrive after a stop or an end still redraw the surface, but do not count
            // as frames of a loaded source.
            if (!m_loaded)
                return;
            m_hasFrame = true;
            // m_atStart holds from prepare() until the first play() or seek(), so startFrame tells
            // only of pictures from the untouched beginning.
            if (m_atStart)
                startFrame.notify();
        });
        m_surface->setFrames([playback = m_playback.get()](QSize pixels) { return playback->frame(pixels); });
    }
    m_prepared = false;
    m_playing = false;
    m_seeking = false;
    m_errorCode = Success;
    m_hasFrame = false;
    m_atStart = true;
    m_loaded = true;
    // Paused before loading, so that the new source waits for play().
    m_playback->setPaused(true);
    m_playback->load({.address = isFile ? source.toLocalFile() : source.toString()});
    return Success;
}

int VideoPlayer::play()
{
    // After the end or a stop this gives IllegalStatus, since the playback still exists but has no
    // loaded source.
    if (!m_playback || !m_loaded)
        return IllegalStatus;
    m_playback->setPaused(false);
    m_playing = true;
    m_atStart = false;
    return Success;
}

void VideoPlayer::pause()
{
    if (m_playback)
        m_playback->setPaused(true);
    m_playing = false;
}

void VideoPlayer::seek(double milliseconds)
{
    if (!m_playback || !m_loaded)
        return;
    // A negative target becomes the start; 2500 ms is passed on as 2.5 s.
    m_playback->seek(std::max(0.0, milliseconds) / 1000);
    m_atStart = false;
    m_seeking = true;
}

void VideoPlayer::reset()
{
    stop();
}

void VideoPlayer::stop()
{
    if (m_playback) {
        m_playback->setPaused(true);
        m_playback->stop();
    }
    m_loaded = m_prepared = m_playing = m_caching = false;
}

void VideoPlayer::destroy()
{
    // The surface's frame function holds a plain pointer to the playback, so it is taken away
    // before the playback is released.
    if (m_surface)
        m_surface->setFrames({});
    m_playback.reset();
    m_loaded = m_prepared = m_playing = m_caching = false;
}

QImage VideoPlayer::currentFrame(QSize pixels) const
{
    // m_hasFrame survives stop() and the end of the video; only the next prepare() clears it.
    return m_playback && m_hasFrame ? m_playback->frame(pixels) : QImage();
}

double VideoPlayer::position() const
{
    return m_playback ? m_playback->position() * 1000 : 0;
}

// The engine may guess a length for the part of a live stream's window that it has read; a live stream
// has none.
double VideoPlayer::duration() const
{
    return m_playback && !m_settings.live ? m_playback->duration() * 1000 : 0;
}

double VideoPlayer::bufferedPosition() const
{
    // Capped by duration(), so a live stream, whose duration is 0, also reports 0 here.
    return m_playback && m_loaded ? std::min(m_playback->buffered() * 1000, duration()) : 0;
}

namespace {

int errorFor(MediaEvent::Failure failure)
{
    switch (failure) {
    case MediaEvent::Failure::CannotOpen:
        return VideoPlayer::CannotOpen;
    case MediaEvent::Failure::UnsupportedFormat:
        return VideoPlayer::UnsupportedCodec;
    case MediaEvent::Failure::OutOfMemory:
        return VideoPlayer::OutOfMemory;
    case MediaEvent::Failure::None:
    case MediaEvent::Failure::Other:
        break;
    }
    return VideoPlayer::UnknownError;
}

} // namespace

void VideoPlayer::take(const MediaEvent &event)
{
    using Kind = MediaEvent::Kind;
    switch (event.kind) {
    case Kind::Loaded:
        // m_prepared limits this to one notification for each prepare(). A live stream passes
        // without a length; other sources need one above 0.
        if (!m_prepared && (m_playback->duration() > 0 || m_settings.live)) {
            m_prepared = true;
            prepared.notify();
        }
        return;
    case Kind::Restarted:
        // Only a restart that follows seek() is reported, and two seeks before one restart give a
        // single seekDone.
        if (m_seeking) {
            m_seeking = false;
            seekDone.notify();
        }
        return;
    case Kind::Moved:
        return;
    case Kind::Buffering:
        // Repeated reports of the same state are dropped, so the start and end of caching
        // alternate.
        if (event.buffering == m_caching)
            return;
        m_caching = event.buffering;
        (m_caching ? startedCaching : endedCaching).notify();
        return;
    case Kind::Ended:
        break;
    }
    if (event.end == MediaEvent::End::Stopped)
        return;
    // The flags are cleared before anyone is notified, so a listener that calls prepare() at once
    // does not have its new state overwritten.
    m_playing = false;
    m_loaded = false;
    m_seeking = false;
    if (event.end == MediaEvent::End::Failed)
        m_errorCode = errorFor(event.failure);
    // Whoever heard that caching started also hears that it ended, before the failure or the
    // finish is told.
    if (m_caching) {
        m_caching = false;
        endedCaching.notify();
    }
    (event.end == MediaEvent::End::Failed ? failed : finished).notify();
}

QString VideoPlayer::describe(int result)
{
    switch (result) {
    case IllegalStatus:
        return "非法的播放流程";
    case NetworkFailed:
        return "网络连接失败";
    case Unauthorized:
        return "未授权";
    case UnknownError:
        return "未知错误";
    case NoInputFile:
        return "无输入文件";
    case NoSurface:
        return "无显示窗口";
    case CannotOpen:
        return "无法打开";
    case UnsupportedCodec:
        return "不支持的视频编码格式";
    case OutOfMemory:
        return "内存不足";
    case NetworkTimeout:
        return "网络超时";
    // A code without a text here, such as Success, comes out as its bare number.
    default:
        return QString::number(result);
    }
}
