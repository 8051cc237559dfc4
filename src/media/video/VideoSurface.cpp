/*
 * Asks the frame source for an image at each paint, sized in device pixels: 100 points at a ratio
 * of 2 ask for 200.
 */
#include "media/video/VideoSurface.h"

#include <QPainter>

VideoSurface::VideoSurface()
{
    setTouches(Touches::Passes);
}

void VideoSurface::setFrames(Frames frames)
{
    m_frames = std::move(frames);
    if (!m_frames)
        m_lastFrame = {};
    update();
}

void VideoSurface::draw(QPainter &painter)
{
    if (!m_frames)
        return;
    const double ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    QImage frame = m_frames(pixels);
    if (frame.isNull())
        return;
    painter.drawImage(bounds(), frame);
    // Stored after the null check, so a missing frame leaves the previous one.
    m_lastFrame = std::move(frame);
}
