// The camera as the scanner sees it: a stream of frames from the device's camera, or from a picture file
// where there is none.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Clock.h"

#include <QImage>
#include <QObject>

#include <memory>

// What the camera library offers; the app loads it on first use.
class CameraDevice
{
public:
    virtual ~CameraDevice() = default;
    // Frames come on the main thread, about as fast as the device gives them; late ones are dropped.
    virtual void start(std::function<void(const QImage &)> frame) = 0;
    virtual void stop() = 0;
    virtual QString name() const = 0;
};

class CameraLibrary
{
public:
    virtual ~CameraLibrary() = default;
    // Null when the machine has no camera, or none that can be opened.
    virtual std::unique_ptr<CameraDevice> openDefault() = 0;
};

#define TAVRO_CAMERA_IID "app.tavro.Camera/1"
Q_DECLARE_INTERFACE(CameraLibrary, TAVRO_CAMERA_IID)

namespace camera {

enum class Permission { NotAsked, Granted, Denied, Restricted };

// A desktop asks for no permission, so this is Granted.
Permission permission();

// The user default that names the picture to read when there is no camera; it may be set without one
// too, to scan a picture on purpose.
inline constexpr char pictureSetting[] = "camera_picture";

} // namespace camera

// One open camera. Without a device it shows the chosen picture as its frames, several times a second
// on the app's clock, and none at all while no picture is chosen.
class CameraSource : public Owner
{
public:
    // Loads the camera library unless a picture has been chosen.
    CameraSource();
    ~CameraSource() override;

    bool hasDevice() const { return bool(m_device); }
    QString pictureFile() const;
    // Reads this picture from now on, and keeps the choice for later.
    void choosePicture(const QString &path);

    void start();
    void stop();
    bool isRunning() const { return m_running; }

    // Each frame, on the main thread.
    void onFrame(Callback<const QImage &> frame) { m_frame = std::move(frame); }

private:
    void showPicture();

    std::unique_ptr<CameraDevice> m_device;
    QImage m_picture;
    QString m_pictureFile;
    bool m_running = false;
    Callback<const QImage &> m_frame;
    Timer m_ticks;
};
