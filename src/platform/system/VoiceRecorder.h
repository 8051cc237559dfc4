// Short voice recordings from the default microphone into WAV files, and playing them back.
#pragma once

#include "platform/core/Callback.h"

#include <QFile>
#include <QObject>

#include <functional>
#include <memory>

class MediaPlayback;

// What the recording library offers; the app loads it on the first recording.
class AudioInput
{
public:
    virtual ~AudioInput() = default;
    // Samples come on the main thread as the device gives them: signed 16-bit, little-endian, in the
    // rate and channels that the input was opened with. False when the device would not start.
    virtual bool start(std::function<void(const QByteArray &)> samples) = 0;
    // Hands over what the device still holds, then stops. No samples come after it returns.
    virtual void stop() = 0;
};

class RecorderLibrary
{
public:
    virtual ~RecorderLibrary() = default;
    // Null when the machine has no microphone, or none that takes this format.
    virtual std::unique_ptr<AudioInput> openDefault(int sampleRate, int channels) = 0;
};

#define TAVRO_RECORDER_IID "app.tavro.Recorder/1"
Q_DECLARE_INTERFACE(RecorderLibrary, TAVRO_RECORDER_IID)

struct VoiceRecording {
    QString path;
    int seconds = 0; // Whole seconds, truncated.
};

enum class RecordError {
    None,
    AlreadyRecording,
    EmptyName,
    NoDevice,
    TooShort,
    NotRecording,
    BadName,     // Not one file name: it holds a separator, or is "." or "..".
    CannotWrite, // The folder or the file cannot be written.
};

namespace recorder {

enum class Permission { NotAsked, Granted, Denied };

// A desktop asks for no permission, so this is Granted.
Permission permission();

} // namespace recorder

// One recording at a time, as linear PCM at 8000 Hz, 16 bits, mono. A recording is written to
// "NAME.wav.part" and becomes "NAME.wav" with its header complete only when it stops, so a process
// killed while recording leaves no file that looks whole.
//
// Times: a recording's seconds are those of the app's clock from start to stop, and so is the minimum
// of one second. The file holds what the microphone gave meanwhile; recordedSeconds() tells how much.
class VoiceRecorder : public Owner
{
public:
    static constexpr int sampleRate = 8000;
    static constexpr int channels = 1;
    static constexpr int bytesPerSample = 2;
    static constexpr double shortest = 1;

    // Makes the folder when it is missing.
    explicit VoiceRecorder(QString folder = recordingsFolder());
    // Cancels a recording and stops playing.
    ~VoiceRecorder() override;

    // The fixed folder of recordings under the profile's caches.
    static QString recordingsFolder();
    // Whether this process has loaded the recording library.
    static bool isPluginLoaded();

    QString folder() const { return m_folder; }

    // Records into folder/NAME.wav, loading the recording library on the first call.
    RecordError start(const QString &name);
    // Stops, and reports on the main thread after returning: the recording, or an error. A recording of
    // less than a second is cancelled and its file deleted (TooShort); NotRecording when idle.
    void stop(Callback<const VoiceRecording &> done, Callback<RecordError> failed);
    // Stops without reporting, and deletes the unfinished file.
    void cancel();
    bool isRecording() const { return bool(m_input); }
    // The length of the samples written so far into the current recording.
    double recordedSeconds() const;

    // Plays a local file through the media engine; `ended` runs on the main thread when it ends or fails,
    // but not after stopPlaying() or another play().
    void play(const QString &path, Callback<> ended);
    void stopPlaying();
    bool isPlaying() const { return bool(m_ended); }

    // Removes the whole folder with everything in it. A link in it is removed, never followed.
    static void removeAll(const QString &folder = recordingsFolder());

private:
    void write(const QByteArray &samples);
    // Closes and deletes the unfinished file.
    void discard();

    QString m_folder;
    std::unique_ptr<AudioInput> m_input;
    QFile m_file;
    QString m_path;
    qint64 m_dataBytes = 0;
    bool m_writeFailed = false;
    double m_startedAt = 0;

    std::unique_ptr<MediaPlayback> m_playback;
    Callback<> m_ended;
};
