/*
 * Feeds one frame callback from either an opened device or a still picture repeated by a timer.
 * The constructor picks the source, choosePicture() can switch to a picture later, and m_running
 * tells whether frames may flow.
 */
#include "platform/system/Camera.h"

#include "platform/core/Bundle.h"
#include "platform/core/Environment.h"
#include "platform/system/UserDefaults.h"

#include <QImageReader>

namespace {

constexpr double pictureInterval = 0.1;

CameraLibrary *library()
{
    return bundle::plugin<CameraLibrary>("camera");
}

struct CameraPermission {
    camera::Permission value = camera::Permission::Granted;
};

QImage readPicture(const QString &path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // Applies the orientation stored in the file, so that the frame is upright.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

namespace camera {

Permission permission()
{
    return shared<CameraPermission>().value;
}

} // namespace camera

CameraSource::CameraSource()
{
    m_pictureFile = UserDefaults::get(camera::pictureSetting).text();
    // A chosen picture wins over a device, which is then not even looked for.
    if (m_pictureFile.isEmpty()) {
        if (CameraLibrary *found = library())
            m_device = found->openDefault();
    }
    m_picture = readPicture(m_pictureFile);
}

CameraSource::~CameraSource()
{
    stop();
}

QString CameraSource::pictureFile() const
{
    return m_pictureFile;
}

void CameraSource::choosePicture(const QString &path)
{
    const bool wasRunning = m_running;
    stop();
    // Released only after stop(), which still needs it. From here on this source shows pictures
    // only.
    m_device.reset();
    m_pictureFile = path;
    m_picture = readPicture(path);
    UserDefaults::set(camera::pictureSetting, path);
    if (wasRunning)
        start();
}

void CameraSource::start()
{
    if (m_running)
        return;
    m_running = true;
    if (m_device) {
        // A frame may still arrive after stop() or after this object is gone: the reference is
        // tested first, then the flag.
        m_device->start([self = Owner::Ref(this), this](const QImage &frame) {
            if (self && m_running)
                m_frame(frame);
        });
        return;
    }
    m_ticks.startRepeating(pictureInterval, {this, &CameraSource::showPicture});
}

void CameraSource::stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_device)
        m_device->stop();
    m_ticks.stop();
}

void CameraSource::showPicture()
{
    if (!m_picture.isNull())
        m_frame(m_picture);
}
