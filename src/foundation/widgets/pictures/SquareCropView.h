// The crop step after a picture is chosen: the picture under a square window, dragged into place and
// zoomed with the wheel, then "选取" hands on the square that shows. It lies over the whole window.
#pragma once

#include "platform/ui/View.h"

#include <QImage>

namespace ui {
class ImageView;
}

class SquareCropView : public ui::View
{
public:
    static SquareCropView *open(const QImage &picture, Callback<const QImage &> cropped,
                                Callback<> cancelled = {});

    explicit SquareCropView(const QImage &picture);

    // The part of the picture, in its pixels, that the square shows now.
    QRect cropRect() const;
    // Moves the picture by a distance in points, as a drag does; it always covers the square.
    void moveBy(QPointF distance);
    // Zooms by a factor about the square's centre, never below the size that fills the square.
    void zoomBy(double factor);
    void choose();

protected:
    void layoutSubviews() override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ui::Rect square() const;
    void clampAndPlace();

    QImage m_picture;
    ui::ImageView *m_image;
    double m_scale = 0; // Points of the screen per pixel of the picture; 0 until laid out.
    QPointF m_offset;   // The picture's top left corner, in points.
    QPointF m_panStart;
    Callback<const QImage &> m_cropped;
    Callback<> m_cancelled;
};
