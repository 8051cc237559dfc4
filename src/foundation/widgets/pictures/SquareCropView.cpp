/*
 * Lets the user place a picture under a square and cuts out what the square shows. Two values
 * describe the placement: m_scale, in points per pixel, and m_offset, the picture's top left
 * corner in the view. Drags, the wheel and the public moveBy and zoomBy change them and end in
 * clampAndPlace, which limits the offset and sets the image's frame. cropRect reverses the same
 * mapping to get back to pixels. A scale of 0 means not laid out yet or a null picture, and the
 * scaling code then steps aside.
 */
#include "foundation/widgets/pictures/SquareCropView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

#include <QWheelEvent>

namespace {

constexpr double barHeight = 60;
constexpr double maximumZoom = 4; // Times the size that just fills the square.

} // namespace

SquareCropView *SquareCropView::open(const QImage &picture, Callback<const QImage &> cropped,
                                     Callback<> cancelled)
{
    ui::Window &window = ui::keyWindow();
    auto *view = window.add<SquareCropView>(window.bounds(), picture);
    view->m_cropped = std::move(cropped);
    view->m_cancelled = std::move(cancelled);
    return view;
}

SquareCropView::SquareCropView(const QImage &picture)
    : View(theme::black), m_picture(picture), m_image(add<ui::ImageView>(ui::Rect{}))
{
    setObjectName("square_crop");
    m_image->setImage(picture);
    m_image->setContentMode(ui::ImageView::ContentMode::Fill);
    m_image->setTouches(Touches::Ignores);
    // The frame of the square, and the dimmed parts around it.
    for (int side = 0; side < 4; ++side)
        add(ui::Rect{}, ui::rgb(0x000000, 0.55))->setObjectName("shade");
    auto *frame = add(ui::Rect{});
    frame->setObjectName("square");
    frame->setBorder(1, theme::white);
    frame->setTouches(Touches::Ignores);
    auto *bar = add(ui::Rect{}, ui::rgb(0x000000, 0.7));
    bar->setObjectName("bar");
    auto *cancel = bar->add<ui::Button>({15, 0, 60, barHeight}, "取消", ui::font(16), theme::white);
    cancel->onTap({this, [this] {
                       removeFromSuperview();
                       m_cancelled();
                   }});
    auto *choose = bar->add<ui::Button>({0, 0, 60, barHeight}, "选取", ui::font(16), theme::white);
    choose->setObjectName("choose");
    choose->onTap({this, &SquareCropView::choose});
    onPan(ui::Axis::Both, {this, [this](const ui::Pan &pan) {
                               // The translation counts from the start of the drag, so it is added
                               // to the offset saved there; adding it to the current offset would
                               // count earlier movement again.
                               if (pan.phase == ui::Pan::Phase::Began)
                                   m_panStart = m_offset;
                               m_offset = m_panStart + pan.translation;
                               clampAndPlace();
                           }});
}

ui::Rect SquareCropView::square() const
{
    const double side = width();
    // Centred in the space above the bar: in a view of 375 by 667 the side is 375 and the top (667
    // - 60 - 375) / 2 = 116.
    return {0, (height() - barHeight - side) / 2, side, side};
}

void SquareCropView::layoutSubviews()
{
    const ui::Rect box = square();
    // Runs once, at the first layout with a picture, so a later layout keeps the user's zoom. The
    // larger ratio makes the shorter side fit: 1500 by 1000 pixels in a square of 375 give
    // max(0.25, 0.375) = 0.375, shown 562.5 wide with its left edge at -93.75.
    if (m_scale == 0 && !m_picture.isNull()) {
        m_scale = std::max(box.width() / m_picture.width(), box.height() / m_picture.height());
        m_offset = {box.center().x() - m_picture.width() * m_scale / 2,
                    box.center().y() - m_picture.height() * m_scale / 2};
    }
    QList<ui::View *> shades;
    for (ui::View *each : subviews()) {
        if (each->objectName() == "shade")
            shades << each;
        else if (each->objectName() == "square")
            each->setFrame(box);
        else if (each->objectName() == "bar") {
            each->setFrame({0, height() - barHeight, width(), barHeight});
            for (ui::View *button : each->subviews())
                if (button->objectName() == "choose")
                    button->setFrame({width() - 75, 0, 60, barHeight});
        }
    }
    // The shades are told apart by the order they were added: above, below, left and right. The
    // square takes the full width, so the last two come out with no width.
    if (shades.size() == 4) {
        shades[0]->setFrame({0, 0, width(), box.top()});
        shades[1]->setFrame({0, box.bottom(), width(), height() - barHeight - box.bottom()});
        shades[2]->setFrame({0, box.top(), box.left(), box.height()});
        shades[3]->setFrame({box.right(), box.top(), width() - box.right(), box.height()});
    }
    clampAndPlace();
}

void SquareCropView::clampAndPlace()
{
    if (m_scale == 0)
        return;
    const ui::Rect box = square();
    const double shownWidth = m_picture.width() * m_scale;
    const double shownHeight = m_picture.height() * m_scale;
    // The left edge may go no further right than the square's left, and the right edge no further
    // left than its right: a picture shown 562.5 wide over a square of 375 has x between -187.5
    // and 0.
    m_offset.setX(std::clamp(m_offset.x(), box.right() - shownWidth, box.left()));
    m_offset.setY(std::clamp(m_offset.y(), box.bottom() - shownHeight, box.top()));
    m_image->setFrame({m_offset, QSizeF(shownWidth, shownHeight)});
}

void SquareCropView::moveBy(QPointF distance)
{
    m_offset += distance;
    clampAndPlace();
}

void SquareCropView::zoomBy(double factor)
{
    if (m_scale == 0)
        return;
    const ui::Rect box = square();
    const double fill = std::max(box.width() / m_picture.width(), box.height() / m_picture.height());
    const double scale = std::clamp(m_scale * factor, fill, fill * maximumZoom);
    const QPointF centre = box.center();
    // Keeps the point under the square's centre in place. From x -93.75 with centre 187.5, a zoom
    // from 0.375 to 0.4125 gives 187.5 - 281.25 * 1.1 = -121.875. The ratio uses the clamped
    // scale, so at a limit the picture does not drift.
    m_offset = centre - (centre - m_offset) * (scale / m_scale);
    m_scale = scale;
    clampAndPlace();
}

void SquareCropView::wheelEvent(QWheelEvent *event)
{
    // The two factors are reciprocal, so a notch up and a notch down restore the scale unless a
    // limit was met.
    zoomBy(event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1);
    event->accept();
}

QRect SquareCropView::cropRect() const
{
    if (m_scale == 0)
        return m_picture.rect();
    const ui::Rect box = square();
    const QRectF pixels((box.left() - m_offset.x()) / m_scale, (box.top() - m_offset.y()) / m_scale,
                        box.width() / m_scale, box.height() / m_scale);
    // toAlignedRect rounds outward to whole pixels: 295.45 to 1204.55 becomes 295 to 1205, 910
    // pixels wide. The intersection cuts off what that rounding may add beyond the picture's edge.
    return pixels.toAlignedRect().intersected(m_picture.rect());
}

void SquareCropView::choose()
{
    const QImage cropped = m_picture.copy(cropRect());
    removeFromSuperview();
    m_cropped(cropped);
}
