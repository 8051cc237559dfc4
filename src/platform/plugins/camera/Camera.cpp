// The device's camera through the multimedia library, which only this plugin links.
#include "platform/system/Camera.h"

#include <QCamera>
#include <QElapsedTimer>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// The scanner reads a few frames a second; converting every one would hold up the main thread.
constexpr qint64 frameSpacingMs = 100;

class MultimediaCamera : public CameraDevice
{
public:
    explicit MultimediaCamera(const QCameraDevice &device) : m_camera(device), m_name(device.description())
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink, [this](const QVideoFrame &frame) {
            // At 25 frames a second, 40 ms apart, the first passes, those at 40 and 80 ms are
            // dropped, and the one at 120 ms passes. The test of `m_frame` drops what still
            // arrives after stop().
            if (!m_frame || (m_spacing.isValid() && m_spacing.elapsed() < frameSpacingMs))
                return;
            // Started before the conversion, so the time that takes counts towards the spacing; a
            // frame that gives no image uses up its turn as well.
            m_spacing.start();
            const QImage image = frame.toImage();
            if (!image.isNull())
                m_frame(image);
        });
    }

    void start(std::function<void(const QImage &)> frame) override
    {
        m_frame = std::move(frame);
        // Without this, the first frame after a quick restart could fall within the spacing of the
        // last run.
        m_spacing.invalidate();
        m_camera.start();
    }

    void stop() override
    {
        m_camera.stop();
        m_frame = nullptr;
    }

    QString name() const override { return m_name; }

private:
    QCamera m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QString m_name;
    std::function<void(const QImage &)> m_frame;
    QElapsedTimer m_spacing;
};

class Library : public QObject, public CameraLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRO_CAMERA_IID)
    Q_INTERFACES(CameraLibrary)

public:
    std::unique_ptr<CameraDevice> openDefault() override
    {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        // A device without a camera has a null default input.
        if (device.isNull())
            return nullptr;
        auto camera = std::make_unique<MultimediaCamera>(device);
        return camera;
    }
};

} // namespace

#include "Camera.moc"
