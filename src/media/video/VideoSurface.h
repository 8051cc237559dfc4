// The surface that a video's frames are painted on; controls can lie over it like over any view.
#pragma once

#include "platform/ui/View.h"

#include <functional>

class VideoSurface : public ui::View
{
public:
    using Frames = std::function<QImage(QSize pixels)>;

    VideoSurface();

    // Where the frames come from; nothing clears the surface.
    void setFrames(Frames frames);
    // The frame that was painted last, at the size it was painted; null when none was.
    const QImage &lastFrame() const { return m_lastFrame; }

protected:
    void draw(QPainter &painter) override;

private:
    Frames m_frames;
    QImage m_lastFrame;
};
