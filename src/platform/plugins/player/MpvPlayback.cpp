/*
 * Plays media through libmpv and turns what the engine reports into MediaEvents. The engine's
 * threads never touch the playback's state: their callbacks post to `m_receiver`, and
 * drainEvents(), takeFrame() and the listeners run on its thread, which therefore needs an event
 * loop. Each load has a number; the engine's reply to the latest one names the playlist entry, and
 * until then events about files are dropped. With video, frames are drawn in software into
 * `m_frame`, where frame() fetches them. Addresses of a registered scheme are read through
 * MediaSources on the engine's threads, with mutexes over the shared parts.
 */
#include "platform/plugins/player/MpvPlayback.h"

#include <QMetaObject>
#include <QUrl>

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/stream_cb.h>

#include <clocale>
#include <cstring>
#include <vector>

namespace {

// The engine tells a new position at a pace of its own, up to some 50 ms after sound has begun to play,
// and the listeners are to learn at once that it has: so it is asked for this often until it has moved,
// for as long as the engine's own word may take.
constexpr int moveCheckMs = 5;
// Twelve checks 5 ms apart cover 60 ms, a little more than the engine's own 50.
constexpr int mostMoveChecks = 12;

// Sent along with each observed property and returned in its change event, which is how handle()
// tells them apart.
enum Observed : uint64_t { TimePos = 1, Duration, PausedForCache, CacheTime };

// What a file read over the network may reach, also from within a playlist.
constexpr char webProtocols[] = "protocol_whitelist=[http,https,tls,tcp,crypto]";

// Where a frame is drawn before anybody has asked for a size.
constexpr QSize firstFrameSize(320, 180);

// The replies of the engine to a load carry the number of that load.
constexpr uint64_t loadReplyBase = 1ull << 32;

} // namespace

// What the engine's threads reach: the lookup, and every stream still open, so that a closing
// playback can wake their reads.
// One opened stream, as the engine's cookie. The engine reads in order; the source reads by position.
// The engine may still ask to cancel a stream that it has closed, so a cookie lives as long as the
// playback; closing lets go of its source.
struct MpvPlayback::OpenStream {
    std::mutex mutex; // Over `source`, between closing and cancelling; a read never runs with a close.
    std::shared_ptr<MediaSource> source;
    qint64 position = 0;

    void cancel()
    {
        // The copy keeps the source alive if the stream is closed meanwhile, and lets its cancel()
        // run without the mutex held.
        std::shared_ptr<MediaSource> open;
        {
            const std::scoped_lock lock(mutex);
            open = source;
        }
        if (open)
            open->cancel();
    }

    void close()
    {
        // Declared before the lock, so it is destroyed after it: the source's destructor runs with
        // the mutex free.
        std::shared_ptr<MediaSource> closed;
        const std::scoped_lock lock(mutex);
        closed = std::exchange(source, nullptr);
    }
};

struct MpvPlayback::Sources {
    // Over `lookup` and `streams`. Where both kinds of mutex are held, this one is taken before a
    // stream's own.
    std::mutex mutex;
    SourceLookup lookup;
    std::vector<std::unique_ptr<OpenStream>> streams;

    void cancelAll()
    {
        const std::scoped_lock lock(mutex);
        for (const auto &each : streams)
            each->cancel();
    }
};

std::unique_ptr<MpvPlayback> MpvPlayback::create(const MediaSettings &settings)
{
    // The engine parses numbers in the C locale and refuses to start in any other.
    if (std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
    // Until a playback owns the handle, each way out has to destroy it by hand. Options are set
    // before mpv_initialize(), since several of them count only at the start.
    mpv_handle *handle = mpv_create();
    if (!handle)
        return nullptr;
    const auto option = [handle](const char *name, const QByteArray &value) {
        mpv_set_option_string(handle, name, value.constData());
    };
    for (const char *off :
         {"load-scripts", "ytdl", "osc", "load-stats-overlay", "load-osd-console", "load-auto-profiles",
          "input-default-bindings", "input-vo-keyboard", "terminal", "config", "cache", "audio-display"})
        option(off, "no");
    // Keeps the engine running with no file loaded; it also starts paused, so a loaded file is
    // silent until setPaused(false).
    option("idle", "yes");
    option("pause", "yes");
    option("hr-seek", "yes");
    option("mute", settings.muted ? "yes" : "no");
    option("ao", settings.audioOutput.toUtf8());
    if (!settings.pcmFile.isEmpty()) {
        option("ao-pcm-file", settings.pcmFile.toUtf8());
        option("ao-pcm-waveheader", "no");
    }
    // Zero or less leaves the engine's own timeout in place.
    if (settings.networkTimeout > 0)
        option("network-timeout", QByteArray::number(settings.networkTimeout));
    if (settings.video) {
        option("vo", "libmpv");
        // Overrides the "no" given to `cache` above, which stays for sound alone.
        option("cache", "yes");
        if (settings.readAhead > 0) {
            option("cache-secs", QByteArray::number(settings.readAhead));
            option("demuxer-readahead-secs", QByteArray::number(settings.readAhead));
        }
    } else {
        option("vid", "no");
    }
    if (mpv_initialize(handle) < 0) {
        mpv_terminate_destroy(handle);
        return nullptr;
    }
    auto playback = std::unique_ptr<MpvPlayback>(new MpvPlayback(handle));
    // From here on the playback owns the handle, so its destructor cleans up after this failure.
    if (settings.video && !playback->startRendering())
        return nullptr;
    return playback;
}

bool MpvPlayback::startRendering()
{
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_render, m_handle, parameters) < 0) {
        // A null `m_render` means no picture: frame() and the destructor test for it.
        m_render = nullptr;
        return false;
    }
    mpv_observe_property(m_handle, CacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
    // Called on a thread of the engine, where its API may not be used, so it does no more than
    // post.
    mpv_render_context_set_update_callback(
        m_render,
        [](void *playback) {
            auto *self = static_cast<MpvPlayback *>(playback);
            QMetaObject::invokeMethod(
                self->m_receiver.get(), [self] { self->takeFrame(); }, Qt::QueuedConnection);
        },
        this);
    return true;
}

void MpvPlayback::takeFrame()
{
    // The engine also calls for reasons other than a new frame; only this flag says that there is
    // one to draw.
    if (!(mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME))
        return;
    // Drawn at once, so that the engine never waits for a view that is not painted.
    draw(m_frame.isNull() ? firstFrameSize : m_frame.size());
    // Copied because the listener may replace itself or end the playback; for the same reason
    // nothing of this object is touched after the call.
    if (const auto listener = m_frameListener)
        listener();
}

// Renders the engine's current frame at `size`, which works for a repeated frame too. When
// rendering fails, the last picture stays.
void MpvPlayback::draw(QSize size)
{
    // A new image each time: pictures handed out earlier share their pixels with `m_frame` and
    // must not change.
    QImage image(size, QImage::Format_RGB32);
    int pixels[2] = {size.width(), size.height()};
    size_t stride = size_t(image.bytesPerLine());
    // With 0 the engine does not hold this thread until the frame is due.
    int waits = 0;
    char format[] = "bgr0";
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_SW_SIZE, pixels},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &waits},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(m_render, parameters) < 0)
        return;
    // The engine leaves the fourth byte as it likes; the picture is opaque.
    for (int y = 0; y < image.height(); ++y) {
        // The format's bytes are blue, green, red and one unused; a pixel read as 0x00336699
        // becomes 0xff336699.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xff000000u;
    }
    m_frame = std::move(image);
}

void MpvPlayback::setFrameListener(std::function<void()> listener)
{
    m_frameListener = std::move(listener);
}

QImage MpvPlayback::frame(QSize size)
{
    if (!m_render || m_frame.isNull() || size.isEmpty())
        return {};
    // The size asked for here is also that of the frames to come, as takeFrame() draws at the size
    // of the last one. After a first frame of 320 by 180, a view that asks for 1280 by 720 causes
    // one extra drawing, and later frames arrive in its size.
    if (m_frame.size() != size)
        draw(size);
    return m_frame;
}

MpvPlayback::MpvPlayback(mpv_handle *handle)
    : m_handle(handle), m_receiver(std::make_unique<QObject>()), m_sources(std::make_shared<Sources>())
{
    mpv_observe_property(m_handle, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_handle, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_handle, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    QObject::connect(&m_moveWatch, &QTimer::timeout, m_receiver.get(), [this] { checkMove(); });
    // Wake-ups come on the engine's threads. One may stand for many events, so drainEvents()
    // empties the whole queue.
    mpv_set_wakeup_callback(
        m_handle,
        [](void *playback) {
            auto *self = static_cast<MpvPlayback *>(playback);
            QMetaObject::invokeMethod(
                self->m_receiver.get(), [self] { self->drainEvents(); }, Qt::QueuedConnection);
        },
        this);
}

MpvPlayback::~MpvPlayback()
{
    // No wake-up runs once this returns, and what was posted goes with the receiver.
    mpv_set_wakeup_callback(m_handle, nullptr, nullptr);
    if (m_render)
        mpv_render_context_set_update_callback(m_render, nullptr, nullptr);
    m_receiver.reset();
    // A read that waits for the network would hold up the engine's end.
    m_sources->cancelAll();
    // The render context has to be freed before the engine it belongs to.
    if (m_render)
        mpv_render_context_free(m_render);
    // Waits for the engine to end. `m_sources` is a member and goes only after this body, so the
    // cookies stay valid until the engine has let go of them.
    mpv_terminate_destroy(m_handle);
}

// There is one lookup for all schemes: a later call replaces it for each of them, while streams
// already open keep their source.
void MpvPlayback::setSources(const QString &scheme, SourceLookup lookup)
{
    {
        const std::scoped_lock lock(m_sources->mutex);
        m_sources->lookup = std::move(lookup);
    }
    mpv_stream_cb_add_ro(m_handle, scheme.toUtf8().constData(), m_sources.get(), &MpvPlayback::openStream);
}

int MpvPlayback::openStream(void *sources, char *uri, mpv_stream_cb_info *info)
{
    auto &registry = *static_cast<Sources *>(sources);
    std::shared_ptr<MediaSource> source;
    {
        // The lookup runs with the mutex held, on a thread of the engine, so it may neither call
        // setSources() nor end the playback; both would wait for this same mutex.
        const std::scoped_lock lock(registry.mutex);
        if (registry.lookup)
            source = registry.lookup(QString::fromUtf8(uri));
        if (!source)
            return MPV_ERROR_LOADING_FAILED;
        auto stream = std::make_unique<OpenStream>();
        stream->source = std::move(source);
        // The vector holds pointers, so this address stays the same as it grows.
        info->cookie = stream.get();
        registry.streams.push_back(std::move(stream));
    }
    // 0 is the end of the stream and a negative count an error; neither moves the position. After
    // 4096 bytes from position 0, the next read starts at 4096.
    info->read_fn = [](void *cookie, char *buffer, uint64_t size) -> int64_t {
        auto &stream = *static_cast<OpenStream *>(cookie);
        const qint64 count = stream.source->read(stream.position, buffer, qint64(size));
        if (count > 0)
            stream.position += count;
        return count;
    };
    // Only notes the position; the source first hears of it at the next read.
    info->seek_fn = [](void *cookie, int64_t offset) -> int64_t {
        auto &stream = *static_cast<OpenStream *>(cookie);
        if (offset < 0)
            return int64_t(MPV_ERROR_GENERIC);
        stream.position = offset;
        return offset;
    };
    info->size_fn = [](void *cookie) -> int64_t {
        const auto size = static_cast<OpenStream *>(cookie)->source->size();
        // An unknown size is no failure: the engine takes this answer to mean that the stream does
        // not tell.
        return size ? int64_t(*size) : int64_t(MPV_ERROR_UNSUPPORTED);
    };
    info->close_fn = [](void *cookie) { static_cast<OpenStream *>(cookie)->close(); };
    info->cancel_fn = [](void *cookie) { static_cast<OpenStream *>(cookie)->cancel(); };
    return 0;
}

void MpvPlayback::setListener(std::function<void(const MediaEvent &)> listener)
{
    m_listener = std::move(listener);
}

void MpvPlayback::command(std::initializer_list<QByteArray> words)
{
    std::vector<const char *> arguments;
    for (const QByteArray &word : words)
        arguments.push_back(word.constData());
    // The engine finds the end of the words by this null.
    arguments.push_back(nullptr);
    // The engine copies the words before this returns. Reply number 0 can't be mistaken for that
    // of a load.
    mpv_command_async(m_handle, 0, arguments.data());
}

void MpvPlayback::load(const MediaLoad &file)
{
    // From here until the reply to this load, reports about the previous file are dropped.
    m_currentEntry = -1;
    m_awaitsMove = false;
    m_position = file.start;
    m_duration = 0;
    m_buffered = 0;
    // After two loads in quick succession the reply to the first carries an outdated number and is
    // ignored.
    ++m_lastLoad;
    m_awaitsLoad = true;
    // Options that hold for this file only; a value is quoted with its length as %N%.
    QByteArrayList options;
    if (file.start > 0)
        options << "start=" + QByteArray::number(file.start, 'f', 3);
    QByteArrayList demuxer;
    if (file.seeksFast)
        demuxer << "fflags=+fastseek";
    const QUrl url(file.address);
    if (url.scheme() == "http" || url.scheme() == "https")
        demuxer << webProtocols;
    if (!demuxer.isEmpty()) {
        const QByteArray joined = demuxer.join(',');
        // The length is needed because the value may hold commas, which would otherwise end the
        // option. With `seeksFast` and a local file this gives
        // demuxer-lavf-o=%16%fflags=+fastseek.
        options << "demuxer-lavf-o=%" + QByteArray::number(joined.size()) + "%" + joined;
    }
    const QByteArray address = file.address.toUtf8();
    const QByteArray joined = options.join(',');
    const char *arguments[] = {"loadfile", address.constData(), "replace", joined.constData(), nullptr};
    mpv_command_async(m_handle, loadReplyBase + m_lastLoad, arguments);
}

void MpvPlayback::stop()
{
    m_currentEntry = -1;
    // Makes the reply to a load still under way outdated. With the entry cleared too, the listener
    // hears no Ended for a stop that was asked for here.
    ++m_lastLoad;
    m_awaitsLoad = false;
    m_awaitsMove = false;
    m_position = 0;
    m_duration = 0;
    m_buffered = 0;
    command({"stop"});
}

void MpvPlayback::setPaused(bool paused)
{
    command({"set", "pause", paused ? "yes" : "no"});
}

void MpvPlayback::seek(double seconds)
{
    // Set ahead of the engine, so that the move after the seek is measured from the target.
    m_position = seconds;
    command({"seek", QByteArray::number(seconds, 'f', 3), "absolute+exact"});
}

void MpvPlayback::drainEvents()
{
    // The playback is the lasting owner of `m_sources`, so its expiry shows that a listener has
    // destroyed this object; another lasting owner would break the test.
    const std::weak_ptr<Sources> alive = m_sources;
    while (!alive.expired()) {
        const mpv_event *event = mpv_wait_event(m_handle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        // The listener may end this playback.
        const mpv_event copy = *event;
        handle(copy);
    }
}

// Each branch calls tell() last, because the listener may destroy the playback, and the event's
// data with it.
void MpvPlayback::handle(const mpv_event &event)
{
    using Kind = MediaEvent::Kind;
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY: {
        // Only the latest load counts; an earlier one may never have started.
        if (!m_awaitsLoad || event.reply_userdata != loadReplyBase + m_lastLoad || event.error < 0)
            return;
        const auto *result = static_cast<const mpv_event_command *>(event.data);
        // Stays -1 when the reply names no entry, and then nothing about the file is passed on.
        m_currentEntry = -1;
        if (result->result.format == MPV_FORMAT_NODE_MAP) {
            const mpv_node_list &map = *result->result.u.list;
            for (int i = 0; i < map.num; ++i)
                if (std::strcmp(map.keys[i], "playlist_entry_id") == 0 &&
                    map.values[i].format == MPV_FORMAT_INT64)
                    m_currentEntry = map.values[i].u.int64;
        }
        m_awaitsLoad = false;
        return;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto &change = *static_cast<const mpv_event_property *>(event.data);
        if (m_currentEntry < 0)
            return;
        if (event.reply_userdata == PausedForCache) {
            if (change.format == MPV_FORMAT_FLAG)
                tell({.kind = Kind::Buffering, .buffering = *static_cast<const int *>(change.data) != 0});
            return;
        }
        // A property that is not available comes without a number: duration and buffered time then
        // fall to 0, while the position keeps its last value.
        const double value =
            change.format == MPV_FORMAT_DOUBLE ? *static_cast<const double *>(change.data) : 0;
        if (event.reply_userdata == TimePos && change.format == MPV_FORMAT_DOUBLE) {
            const bool moved = m_awaitsMove && value > m_position;
            m_position = value;
            if (moved) {
                m_awaitsMove = false;
                tell({.kind = Kind::Moved});
            }
        } else if (event.reply_userdata == CacheTime)
            m_buffered = value;
        else if (event.reply_userdata == Duration && value != m_duration) {
            // An estimate that changes from 200 to 203 seconds tells Loaded again, so listeners
            // must accept more than one for a file.
            m_duration = value;
            if (value > 0)
                tell({.kind = MediaEvent::Kind::Loaded});
        }
        return;
    }
    case MPV_EVENT_FILE_LOADED:
        if (m_currentEntry >= 0)
            tell({.kind = Kind::Loaded});
        return;
    case MPV_EVENT_PLAYBACK_RESTART:
        // Comes when playing starts or goes on after a seek; the next position beyond `m_position`
        // counts as the move.
        m_awaitsMove = m_currentEntry >= 0;
        if (m_currentEntry >= 0) {
            m_moveChecks = 0;
            m_moveWatch.start(moveCheckMs);
            tell({.kind = Kind::Restarted});
        }
        return;
    case MPV_EVENT_END_FILE: {
        const auto &end = *static_cast<const mpv_event_end_file *>(event.data);
        // Replacing a file also ends the old one; its entry number no longer matches, so that end
        // is not told.
        if (end.playlist_entry_id != m_currentEntry || m_currentEntry < 0)
            return;
        // Cleared before the listener is told, so that a load() made from within it is not undone
        // here.
        m_currentEntry = -1;
        const auto how = end.reason == MPV_END_FILE_REASON_EOF     ? MediaEvent::End::Finished
                         : end.reason == MPV_END_FILE_REASON_ERROR ? MediaEvent::End::Failed
                                                                   : MediaEvent::End::Stopped;
        // The engine's error counts only when the file ended by one.
        const auto failure = how != MediaEvent::End::Failed          ? MediaEvent::Failure::None
                             : end.error == MPV_ERROR_LOADING_FAILED ? MediaEvent::Failure::CannotOpen
                             : end.error == MPV_ERROR_UNKNOWN_FORMAT || end.error == MPV_ERROR_NOTHING_TO_PLAY
                                 ? MediaEvent::Failure::UnsupportedFormat
                             : end.error == MPV_ERROR_NOMEM ? MediaEvent::Failure::OutOfMemory
                                                            : MediaEvent::Failure::Other;
        tell({.kind = Kind::Ended, .end = how, .failure = failure});
        return;
    }
    default:
        return;
    }
}

void MpvPlayback::checkMove()
{
    double position = 0;
    // The tick after the twelfth check stops the timer but leaves `m_awaitsMove` set. If playback
    // is paused, the move is told later, by the engine's own change of position.
    if (!m_awaitsMove || ++m_moveChecks > mostMoveChecks) {
        m_moveWatch.stop();
        return;
    }
    if (mpv_get_property(m_handle, "time-pos", MPV_FORMAT_DOUBLE, &position) < 0 || position <= m_position)
        return;
    m_position = position;
    m_awaitsMove = false;
    m_moveWatch.stop();
    tell({.kind = MediaEvent::Kind::Moved});
}

void MpvPlayback::tell(const MediaEvent &event)
{
    // The copy keeps the function alive if it replaces itself or ends the playback.
    if (const auto listener = m_listener)
        listener(event);
}
