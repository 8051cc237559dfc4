// The one audio player of the app: plays a lesson from its copy on disk or streams it, and reports the
// position each second to whoever listens.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "media/MediaTime.h"
#include "platform/core/Clock.h"
#include "platform/system/MediaPlugin.h"

#include <QMap>

class AVRequestTask;
class StreamTask;

// A listener of the player; each call is optional. The player forgets a listener when it goes.
class AudioPlayerDelegate
{
public:
    virtual ~AudioPlayerDelegate() = default;

    // Once for each load, with the address of the lesson just loaded.
    virtual void audioReadyToPlayForURL(const QString &url) { (void)url; }
    // As soon as play first moves after a load or a seek, then each second of play, and at every jump
    // of the position.
    virtual void audioPlayerCurrentTime(double seconds) { (void)seconds; }
    // The lesson of that address has played or been moved to its end.
    virtual void audioPlayFinishForURL(const QString &url) { (void)url; }

private:
    friend class AudioPlayer;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

class AudioPlayer : public Owner
{
public:
    AudioPlayer();
    ~AudioPlayer() override;

    static AudioPlayer &shareInstance();

    // Loads the lesson without starting it. `length` is its "m:ss" text, if any. An address that is
    // loaded already, empty, not http(s) or without a file name changes nothing.
    void playAudioWithURLString(const QString &url, const std::optional<QString> &length = {});
    void startPlay();
    void stopPlay();
    bool playStatu() const { return m_isPlaying; }
    // Unloads the lesson without telling anybody.
    void finishPlay();
    // A fraction of the lesson; exactly 1 ends it.
    void sliderToTime(double fraction);

    void addDelegate(AudioPlayerDelegate *delegate);
    void removeDelegate(AudioPlayerDelegate *delegate);

    // Plays a short clip in the same player; the lesson's state stays as it was.
    void playVoiceWithMedia(const QString &url);

    // Empty when no lesson is loaded.
    const QString &urlStr() const { return m_urlStr; }
    const QString &media() const { return m_media; }
    double totalLength() const { return m_totalLength; }
    double currentInval() const { return m_currentInval; }
    // The seconds left of the loaded lesson, which the sleep timer counts down.
    double audioLength() const;
    // Where the loaded lesson is read from: its file, or empty while it streams.
    const QString &filePath() const { return m_filePath; }
    // The stream broke off; the next play fetches again from where it stopped.
    bool isBroken() const { return m_broken; }
    // The lesson's stream, while it streams.
    const std::shared_ptr<StreamTask> &stream() const { return m_stream; }

    QList<std::shared_ptr<BookBagModel>> packs;
    QString bagID;
    QString pbID;
    bool isTryRead = false;
    // Pack id to the running download of its audio and of its video.
    QMap<QString, std::shared_ptr<AVRequestTask>> taskArr;
    QMap<QString, std::shared_ptr<AVRequestTask>> videoTaskArr;

private:
    struct Member {
        AudioPlayerDelegate *delegate;
        std::weak_ptr<char> alive;
    };

    MediaPlayback *playback();
    void load(double start, bool plays = false);
    void takeEngineLength();
    void takeEvent(const MediaEvent &event);
    void tick();
    void reportTime();
    void release();
    // The lesson has ended; the listeners are told its address, and unless one of them has loaded
    // another lesson by then, the player empties.
    void endLesson(bool postsPause);
    void finishVoice();
    void interrupt(int state);
    template <class F>
    void tellMembers(F call);

    std::unique_ptr<MediaPlayback> m_playback;
    QList<Member> m_members;
    QString m_urlStr;
    QString m_media;
    QString m_filePath;
    std::shared_ptr<StreamTask> m_stream;
    QString m_streamAddress;
    Timer m_ticks;
    double m_totalLength = 0;
    double m_currentInval = 0;
    bool m_lengthFromEngine = false;
    bool m_isPlaying = false;
    bool m_isCut = false;
    bool m_playsVoice = false;
    // The stream broke; the next play loads the lesson again where it stopped.
    bool m_broken = false;
    // Counts the loads, so that an ending can tell whether a listener has loaded another lesson.
    quint64 m_loads = 0;
};
