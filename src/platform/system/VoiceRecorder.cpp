/*
 * Records microphone samples into a WAV file and plays such files back. start() opens the device
 * and a temporary file with a placeholder header, write() appends samples as they arrive, and
 * stop() completes the header and renames the file, while cancel() deletes it. m_input marks a
 * recording in progress and m_ended a playback in progress. Results of stop() are delivered
 * through a zero-delay timer, after the call has returned.
 */
#include "platform/system/VoiceRecorder.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/MediaEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr char partSuffix[] = ".part";
// 12 bytes of RIFF and WAVE marks, 24 of format chunk and 8 of data chunk header; wavHeader() must
// append exactly this many.
constexpr int headerBytes = 44;

RecorderLibrary *library()
{
    return bundle::plugin<RecorderLibrary>("recorder");
}

void appendLittle32(QByteArray &into, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    into.append(bytes, 4);
}

void appendLittle16(QByteArray &into, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    into.append(bytes, 2);
}

// The RIFF header of a linear PCM file holding `dataBytes` of samples.
QByteArray wavHeader(qint64 dataBytes)
{
    constexpr int blockAlign = VoiceRecorder::channels * VoiceRecorder::bytesPerSample;
    QByteArray header;
    header.reserve(headerBytes);
    header.append("RIFF");
    // The RIFF size leaves out its own first eight bytes: one second of sound, 16000 bytes, gives
    // 16036.
    appendLittle32(header, quint32(headerBytes - 8 + dataBytes));
    header.append("WAVEfmt ");
    appendLittle32(header, 16); // The size of the format chunk.
    appendLittle16(header, 1);  // Linear PCM.
    appendLittle16(header, VoiceRecorder::channels);
    appendLittle32(header, VoiceRecorder::sampleRate);
    // Bytes per second: 8000 × 2 = 16000.
    appendLittle32(header, VoiceRecorder::sampleRate * blockAlign);
    appendLittle16(header, blockAlign);
    appendLittle16(header, VoiceRecorder::bytesPerSample * 8);
    header.append("data");
    appendLittle32(header, quint32(dataBytes));
    return header;
}

struct RecordPermission {
    recorder::Permission value = recorder::Permission::Granted;
};

} // namespace

namespace recorder {

Permission permission()
{
    return shared<RecordPermission>().value;
}

} // namespace recorder

VoiceRecorder::VoiceRecorder(QString folder) : m_folder(std::move(folder))
{
    QDir().mkpath(m_folder);
}

VoiceRecorder::~VoiceRecorder()
{
    cancel();
    stopPlaying();
}

QString VoiceRecorder::recordingsFolder()
{
    return files::cachesPath("voice-recordings");
}

bool VoiceRecorder::isPluginLoaded()
{
    return bundle::isPluginLoaded("recorder");
}

RecordError VoiceRecorder::start(const QString &name)
{
    if (isRecording())
        return RecordError::AlreadyRecording;
    if (name.isEmpty())
        return RecordError::EmptyName;
    const std::optional<QString> path = files::child(m_folder, name + ".wav");
    // The name is checked by itself as well, because ".." with the suffix would become the
    // ordinary file name "...wav".
    if (!files::pathComponent(name) || !path)
        return RecordError::BadName;

    // The device is opened before the file is created, so a machine without a microphone gets no
    // stray file.
    RecorderLibrary *found = library();
    std::unique_ptr<AudioInput> input = found ? found->openDefault(sampleRate, channels) : nullptr;
    if (!input)
        return RecordError::NoDevice;

    // removeAll() may have deleted the folder since the constructor made it.
    QDir().mkpath(m_folder);
    m_file.setFileName(*path + partSuffix);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        m_file.write(wavHeader(0)) != headerBytes) {
        m_file.close();
        QFile::remove(m_file.fileName());
        return RecordError::CannotWrite;
    }
    m_path = *path;
    m_dataBytes = 0;
    m_writeFailed = false;
    // Samples that arrive before start() returns are kept too, since write() looks at the open
    // file and not at isRecording().
    if (!input->start([self = Owner::Ref(this), this](const QByteArray &samples) {
            if (self)
                write(samples);
        })) {
        discard();
        return RecordError::NoDevice;
    }
    m_input = std::move(input);
    m_startedAt = Clock::uptime();
    return RecordError::None;
}

void VoiceRecorder::write(const QByteArray &samples)
{
    if (!m_file.isOpen() || m_writeFailed)
        return;
    // After one short write the rest is dropped, so the file gets no gap, and stop() answers
    // CannotWrite. Only samples written in full are counted.
    if (m_file.write(samples) != samples.size())
        m_writeFailed = true;
    else
        m_dataBytes += samples.size();
}

double VoiceRecorder::recordedSeconds() const
{
    // 24000 bytes make 1.5 seconds.
    return double(m_dataBytes) / (sampleRate * channels * bytesPerSample);
}

void VoiceRecorder::stop(Callback<const VoiceRecording &> done, Callback<RecordError> failed)
{
    // Bound to app() and not to this recorder, so the answer still comes when the recorder is
    // destroyed right after stop().
    const auto fail = [failed](RecordError error) { Clock::after(0, {app(), [=] { failed(error); }}); };
    if (!isRecording())
        return fail(RecordError::NotRecording);

    // In whole milliseconds, as the clock counts, so that 1.9 − 0.9 is a whole second.
    const double seconds = std::round((Clock::uptime() - m_startedAt) * 1000) / 1000;
    // The device hands its last samples to write() here, so the file must still be open and
    // m_dataBytes is final only afterwards. The time was taken before, so this hand-over does not
    // lengthen it.
    m_input->stop();
    m_input.reset();
    if (seconds < shortest) {
        discard();
        return fail(RecordError::TooShort);
    }

    // A sample is never cut in half, whatever the device handed over last.
    m_dataBytes -= m_dataBytes % (channels * bytesPerSample);
    // The resize cuts off whatever lies beyond the counted bytes: 16001 counted become 16000, in a
    // file of 16044. The real header then overwrites the placeholder, which has the same length.
    const bool written = !m_writeFailed && m_file.resize(headerBytes + m_dataBytes) && m_file.seek(0) &&
                         m_file.write(wavHeader(m_dataBytes)) == headerBytes && m_file.flush();
    m_file.close();
    // Replaces an older recording of the same name at once, never leaving neither.
    if (!written || std::rename(QFile::encodeName(m_file.fileName()), QFile::encodeName(m_path)) != 0) {
        // Deletes only the ".part" file; an older recording at m_path stays.
        discard();
        return fail(RecordError::CannotWrite);
    }
    const VoiceRecording recording{.path = m_path, .seconds = int(seconds)};
    Clock::after(0, {app(), [=] { done(recording); }});
}

void VoiceRecorder::cancel()
{
    if (!isRecording())
        return;
    m_input->stop();
    m_input.reset();
    discard();
}

void VoiceRecorder::discard()
{
    m_file.close();
    QFile::remove(m_file.fileName());
    m_dataBytes = 0;
}

void VoiceRecorder::play(const QString &path, Callback<> ended)
{
    stopPlaying();
    m_ended = std::move(ended);
    // Takes the callback out of m_ended at once, so isPlaying() is already false when play()
    // returns.
    const auto tellEnd = [this] {
        Clock::after(0, {app(), [ended = std::exchange(m_ended, {})] { ended(); }});
    };
    if (!QFileInfo(path).isFile())
        return tellEnd();
    // Made once and reused by later calls; after a failure it stays null, so the next play() tries
    // again.
    if (!m_playback) {
        MediaEngine &engine = shared<MediaEngine>();
        m_playback = engine.createPlayback(engine.audioSettings());
        if (!m_playback)
            return tellEnd();
        m_playback->setListener([self = Owner::Ref(this), this](const MediaEvent &event) {
            // A Stopped event must not use up the callback of the clip that came next. m_ended is
            // emptied before the call, so the callback may itself start another play().
            if (self && event.kind == MediaEvent::Kind::Ended && event.end != MediaEvent::End::Stopped)
                std::exchange(m_ended, {})();
        });
    }
    m_playback->setPaused(false);
    m_playback->load({.address = QFileInfo(path).absoluteFilePath()});
}

void VoiceRecorder::stopPlaying()
{
    // Cleared before the stop, so an event raised by it finds no callback to run.
    m_ended = {};
    if (m_playback)
        m_playback->stop();
}

void VoiceRecorder::removeAll(const QString &folder)
{
    // Links are removed as links: their targets stay, wherever they lie.
    std::error_code error;
    // With the error_code overload a failure does not throw, and a missing folder is no error.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
}
