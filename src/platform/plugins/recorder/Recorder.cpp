// The default microphone through the multimedia library, which only this plugin and the camera's link.
#include "platform/system/VoiceRecorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

// Reads captured samples from the source's device whenever it signals them, and passes them to one
// callback from start until stop.
class MultimediaInput : public AudioInput
{
public:
    MultimediaInput(const QAudioDevice &device, const QAudioFormat &format) : m_source(device, format) {}

    bool start(std::function<void(const QByteArray &)> samples) override
    {
        m_samples = std::move(samples);
        m_device = m_source.start();
        // The source can report an error though it returned a device, so both are checked. With
        // m_device null again, a later stop does nothing.
        if (!m_device || m_source.error() != QAudio::NoError) {
            m_source.stop();
            m_device = nullptr;
            return false;
        }
        QObject::connect(m_device, &QIODevice::readyRead, m_device, [this] { handOver(); });
        return true;
    }

    void stop() override
    {
        if (!m_device)
            return;
        // What the device still holds is delivered first, so the end of the recording is not lost.
        // This needs m_device and m_samples, which are cleared below.
        handOver();
        QObject::disconnect(m_device, nullptr, nullptr, nullptr);
        m_source.stop();
        m_device = nullptr;
        m_samples = nullptr;
    }

private:
    void handOver()
    {
        const QByteArray samples = m_device->readAll();
        if (!samples.isEmpty() && m_samples)
            m_samples(samples);
    }

    QAudioSource m_source;
    QIODevice *m_device = nullptr; // Owned by the source.
    std::function<void(const QByteArray &)> m_samples;
};

class Library : public QObject, public RecorderLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRO_RECORDER_IID)
    Q_INTERFACES(RecorderLibrary)

public:
    std::unique_ptr<AudioInput> openDefault(int sampleRate, int channels) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return nullptr;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        // Two bytes a sample: 16000 Hz in mono makes 32000 bytes a second.
        format.setSampleFormat(QAudioFormat::Int16);
        // No nearby format is tried. Null means either no microphone or none that supports exactly
        // this rate and channel count.
        if (!device.isFormatSupported(format))
            return nullptr;
        return std::make_unique<MultimediaInput>(device, format);
    }
};

} // namespace

#include "Recorder.moc"
