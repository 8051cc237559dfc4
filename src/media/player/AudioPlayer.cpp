/*
 * Plays one lesson at a time through a single engine playback, from a file on disk or from a
 * stream registered with the engine as a source. Loading picks the source and leaves it paused;
 * play, seek and stop then act on the engine, whose events come back through takeEvent(). The
 * position is copied from the engine on a one-second timer and on its events, and passed on to the
 * listeners. Short clips borrow the same playback, so m_playsVoice decides whether an event
 * belongs to the clip or to the lesson.
 */
#include "media/player/AudioPlayer.h"

#include "foundation/Notifications.h"
#include "media/player/StreamTask.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Addresses.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/MediaEngine.h"
#include "services/log/CustomLog.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

#include <QFile>

#include <cmath>

namespace {

QString logged(const QString &address)
{
    return QUrl(address).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

} // namespace

AudioPlayer::AudioPlayer()
{
    shared<AppLifecycle>().audioInterruption.add(
        {this, [this](AudioInterruption state) { interrupt(state == AudioInterruption::Began ? 1 : 0); }});
}

AudioPlayer::~AudioPlayer()
{
    retire();
    if (!m_streamAddress.isEmpty())
        shared<MediaEngine>().removeSource(m_streamAddress);
}

AudioPlayer &AudioPlayer::shareInstance()
{
    return shared<AudioPlayer>();
}

// Made at the first need and kept. It stays null when the engine gives no playback, so callers
// must check it; the next call then tries again.
MediaPlayback *AudioPlayer::playback()
{
    if (!m_playback) {
        MediaEngine &engine = shared<MediaEngine>();
        m_playback = engine.createPlayback(engine.audioSettings());
        if (m_playback)
            m_playback->setListener([this](const MediaEvent &event) { takeEvent(event); });
    }
    return m_playback.get();
}

void AudioPlayer::playAudioWithURLString(const QString &url, const std::optional<QString> &length)
{
    if (url.isEmpty() || url == m_urlStr)
        return;
    const QString title = mediaFiles::title(url);
    if (!addresses::isHttp(QUrl(url)) || title.isEmpty()) {
        CustomLog::warning("Not a lesson address: " + logged(url));
        return;
    }
    // A clip must be closed first: while m_playsVoice is set, takeEvent() would take the lesson's
    // events for the clip's.
    if (m_playsVoice)
        finishVoice();
    m_urlStr = url;
    m_currentInval = 0;
    m_broken = false;
    ++m_loads;

    const auto row = DBManager::shareInstance().selectAudioWithTitle(title);
    const MediaCopy copy = row && row->type == MediaCopy::Audio ? MediaCopy::Audio : MediaCopy::Played;
    m_filePath = mediaFiles::path(copy, pbID, title);
    // A row that is not marked down rules the file out even if it exists, since it may be partial.
    // With no row at all, an existing file is enough.
    const bool playsFile = !(row && !row->isDown) && !m_filePath.isEmpty() && QFile::exists(m_filePath);
    if (playsFile) {
        m_stream.reset();
    } else {
        m_filePath.clear();
        m_stream = StreamingCache::shareInstance().stream(QUrl(url), title,
                                                          mediaFiles::path(MediaCopy::Played, pbID, title));
    }
    CustomLog::info(QString("Loading %1 from %2").arg(logged(url), playsFile ? "its copy" : "the network"));

    // No length given counts as 0 seconds, and the engine is not asked. Only a text that
    // lessonSeconds() cannot read hands the length over to takeEngineLength().
    const std::optional<double> seconds = length ? lessonSeconds(*length) : std::optional(0.0);
    m_lengthFromEngine = !seconds;
    m_totalLength = seconds.value_or(0);
    load(0);

    // Copied because a listener may load another lesson during the round; the remaining ones still
    // hear the address this load was for.
    const QString loaded = m_urlStr;
    tellMembers([&](AudioPlayerDelegate &member) { member.audioReadyToPlayForURL(loaded); });
}

void AudioPlayer::load(double start, bool plays)
{
    m_ticks.stop();
    MediaPlayback *engine = playback();
    if (!engine)
        return;
    // The address is emptied along with the removal, so a source is removed once only, whether the
    // next load streams or reads a file.
    if (!m_streamAddress.isEmpty())
        shared<MediaEngine>().removeSource(std::exchange(m_streamAddress, QString()));
    engine->setPaused(true);
    if (m_stream) {
        m_streamAddress = shared<MediaEngine>().addSource(m_stream->reader());
        engine->load({.address = m_streamAddress, .start = start, .seeksFast = true});
    } else {
        engine->load({.address = m_filePath, .start = start});
    }
    if (plays) {
        engine->setPaused(false);
        m_ticks.startRepeating(1, {this, &AudioPlayer::tick});
    }
}

void AudioPlayer::startPlay()
{
    if (m_broken && !m_urlStr.isEmpty()) {
        // The stream broke off: fetch again from where it stopped.
        m_broken = false;
        m_stream = StreamingCache::shareInstance().stream(
            QUrl(m_urlStr), mediaFiles::title(m_urlStr),
            mediaFiles::path(MediaCopy::Played, pbID, mediaFiles::title(m_urlStr)));
        load(m_currentInval);
    }
    if (MediaPlayback *engine = playback())
        engine->setPaused(false);
    m_isPlaying = true;
    if (!m_urlStr.isEmpty())
        m_ticks.startRepeating(1, {this, &AudioPlayer::tick});
}

void AudioPlayer::stopPlay()
{
    if (m_playback)
        m_playback->setPaused(true);
    m_isPlaying = false;
    m_ticks.stop();
}

// Stops the engine but keeps the address, path and stream: endLesson() still needs the address
// while it tells the listeners. finishPlay() clears them too, after which the same address can be
// loaded again.
void AudioPlayer::release()
{
    m_ticks.stop();
    if (m_playback)
        m_playback->stop();
    if (!m_streamAddress.isEmpty())
        shared<MediaEngine>().removeSource(std::exchange(m_streamAddress, QString()));
    m_isPlaying = false;
}

void AudioPlayer::finishPlay()
{
    release();
    m_urlStr.clear();
    m_filePath.clear();
    m_stream.reset();
}

void AudioPlayer::sliderToTime(double fraction)
{
    if (fraction == 1.0) {
        CustomLog::info("Moved to the end of " + logged(m_urlStr));
        return endLesson(true);
    }
    // Rounded down to whole seconds: 0.333 of a 200-second lesson gives 66. When the stream is
    // broken, only this position is kept, and startPlay() loads from it.
    m_currentInval = std::floor(m_totalLength * fraction);
    if (!m_playback || m_broken)
        return;
    // A seek waits behind a read that waits for the network; a new load does not.
    if (m_stream && m_stream->isReaderWaiting())
        return load(m_currentInval, m_isPlaying);
    m_playback->seek(m_currentInval);
}

// At second 66 of 200 this gives 134. The lower bound keeps it at 0 when the position runs past a
// stated length that is too short.
double AudioPlayer::audioLength() const
{
    return m_urlStr.isEmpty() ? 0 : std::max(0.0, m_totalLength - m_currentInval);
}

void AudioPlayer::tick()
{
    takeEngineLength();
    if (m_playback)
        m_currentInval = m_playback->position();
    reportTime();
}

void AudioPlayer::takeEngineLength()
{
    if (m_lengthFromEngine && m_playback && m_playback->duration() > 0)
        m_totalLength = m_playback->duration();
}

void AudioPlayer::reportTime()
{
    const double seconds = m_currentInval;
    tellMembers([&](AudioPlayerDelegate &member) { member.audioPlayerCurrentTime(seconds); });
}

void AudioPlayer::takeEvent(const MediaEvent &event)
{
    using Kind = MediaEvent::Kind;
    switch (event.kind) {
    case Kind::Loaded:
        takeEngineLength();
        return;
    case Kind::Restarted:
        takeEngineLength();
        // While a clip plays, the engine's position is the clip's and must not overwrite the
        // lesson's.
        if (!m_playsVoice && !m_urlStr.isEmpty()) {
            m_currentInval = m_playback->position();
            reportTime();
        }
        return;
    case Kind::Moved:
        // Listeners learn at once that the lesson has begun to play, and the ticks count each second
        // from here.
        if (!m_playsVoice && !m_urlStr.isEmpty() && m_isPlaying) {
            m_currentInval = m_playback->position();
            reportTime();
            m_ticks.startRepeating(1, {this, &AudioPlayer::tick});
        }
        return;
    case Kind::Buffering:
        return;
    case Kind::Ended:
        break;
    }
    // A mere stop is neither the lesson's end nor a break, so nobody is told and m_broken stays as
    // it was.
    if (event.end == MediaEvent::End::Stopped)
        return;
    if (m_playsVoice) {
        finishVoice();
        if (!m_urlStr.isEmpty())
            endLesson(false);
        return;
    }
    // Finished alone does not prove the end, because a failed stream can also run out of data;
    // both must agree.
    if (event.end == MediaEvent::End::Finished && !(m_stream && m_stream->hasFailed()))
        return endLesson(false);
    // A broken stream is not the lesson's end: it stays loaded, and the next play goes on from here.
    CustomLog::warning("Playing " + logged(m_urlStr) + " broke off");
    m_broken = true;
    m_currentInval = m_playback->position();
    m_ticks.stop();
}

void AudioPlayer::endLesson(bool postsPause)
{
    const QString ended = m_urlStr;
    const quint64 loads = m_loads;
    release();
    CustomLog::info("Finished " + logged(ended));
    tellMembers([&](AudioPlayerDelegate &member) { member.audioPlayFinishForURL(ended); });
    // A listener may load the next lesson from within its call, which raises m_loads, say from 4
    // to 5. Clearing now would wipe that new lesson, and the pause notice would be wrong for it.
    // Asking for the ended address again changes nothing, as m_urlStr still holds it during the
    // calls.
    if (m_loads != loads)
        return;
    m_urlStr.clear();
    m_filePath.clear();
    m_stream.reset();
    if (postsPause)
        NotificationCenter::post(notice::KAudioPauseNotifacation);
}

void AudioPlayer::playVoiceWithMedia(const QString &url)
{
    if (!addresses::isHttp(QUrl(url))) {
        CustomLog::warning("Not a clip address: " + logged(url));
        return;
    }
    // Announces the earlier clip before m_media is overwritten, so its finish notice carries its
    // own address.
    if (!m_media.isEmpty())
        finishVoice();
    MediaPlayback *engine = playback();
    if (!engine)
        return;
    // The ticks would otherwise write the clip's position into m_currentInval.
    m_ticks.stop();
    m_media = url;
    m_playsVoice = true;
    engine->setPaused(true);
    engine->load({.address = url});
    engine->setPaused(false);
}

// The clip's state is cleared before the notice goes out, so an observer that starts another clip
// at once does not have it wiped.
void AudioPlayer::finishVoice()
{
    const QString clip = std::exchange(m_media, QString());
    m_playsVoice = false;
    NotificationCenter::post(notice::KAudioMediaFinishNotification, {.userInfo = Dict{{"media", clip}}});
}

void AudioPlayer::interrupt(int state)
{
    if (state == 1) {
        // Noted before posting, because an observer that calls stopPlay() clears m_isPlaying. A
        // lesson that was paused beforehand therefore gets no start notice afterwards.
        m_isCut = m_isPlaying;
        NotificationCenter::post(notice::KAudioPauseNotifacation);
    } else if (state == 0 && m_isCut) {
        NotificationCenter::post(notice::KAudioStartNotifacation);
    }
}

void AudioPlayer::addDelegate(AudioPlayerDelegate *delegate)
{
    // Dropping gone listeners first also matters for the check below: a new listener may lie at
    // the address of a dead one and would pass for already added.
    m_members.removeIf([](const Member &member) { return member.alive.expired(); });
    for (const Member &member : m_members)
        if (member.delegate == delegate)
            return;
    m_members.append({delegate, delegate->m_alive});
}

void AudioPlayer::removeDelegate(AudioPlayerDelegate *delegate)
{
    m_members.removeIf([delegate](const Member &member) { return member.delegate == delegate; });
}

template <class F>
void AudioPlayer::tellMembers(F call)
{
    // Runs over a copy, so listeners may add or remove themselves or others during a call. One
    // removed midway is still called in this round, but one destroyed midway is skipped, as its
    // token no longer locks.
    for (const Member &member : QList(m_members)) {
        const auto alive = member.alive.lock();
        if (alive)
            call(*member.delegate);
    }
}
