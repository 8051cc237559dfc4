/*
 * Turns a value into a thumb position with thumbCenter() and a position back into a value with
 * valueAt(); the two must stay inverse. Drags and taps share one path, beginTracking(), trackTo()
 * and endTracking(), and m_tracking keeps setValue() from moving the thumb meanwhile. Drawing
 * works from the stored fields, so a change to them needs update().
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Images.h"
#include "platform/ui/images/drawing.h"

#include <QPainter>

namespace ui {
namespace {

constexpr double shadowWidth = 1;
// A drag that begins this near the thumb's centre carries the thumb; any other fetches it.
constexpr double grabReach = 30;

} // namespace

Slider::Slider()
{
    onPan(Axis::Horizontal, {this, &Slider::follow});
    setSeeksOnTap(true);
}

void Slider::setValue(double value)
{
    if (m_tracking)
        return;
    // NaN is caught first, because std::clamp would let it through and it would spoil every
    // position worked out from it.
    m_value = std::isnan(value) ? m_minimum : std::clamp(value, m_minimum, m_maximum);
    update();
}

void Slider::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    // std::clamp needs its bounds in order, so a maximum below the minimum is raised to it; the
    // range is then a single value.
    m_maximum = std::max(minimum, maximum);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
    update();
}

void Slider::setBuffered(double fraction, const QColor &color)
{
    m_buffered = fraction > 0 ? std::min(fraction, 1.0) : 0;
    m_bufferedTrack.color = color;
    update();
}

void Slider::setTrackColors(const QColor &filled, const QColor &empty)
{
    // Replaces the whole track, image name included, so colours set after images take over from
    // them.
    m_filledTrack = {filled};
    m_emptyTrack = {empty};
    update();
}

void Slider::setTrackImages(const QString &filledName, const QString &emptyName)
{
    m_filledTrack.imageName = filledName;
    m_emptyTrack.imageName = emptyName;
    update();
}

void Slider::setThumbImage(const QString &name)
{
    m_thumbImage = name;
    update();
}

QPointF Slider::thumbCenter() const
{
    // An empty range puts the thumb at the start instead of dividing zero by zero.
    const double fraction = m_maximum > m_minimum ? (m_value - m_minimum) / (m_maximum - m_minimum) : 0;
    const double thumb = thumbSize().width();
    return {thumb / 2 + (width() - thumb) * fraction, height() / 2};
}

void Slider::setSeeksOnTap(bool seeks)
{
    const auto seek = [this](QPointF point) {
        // Clears what an earlier drag left, so that the thumb's centre lands on the tap itself.
        m_grabOffset = 0;
        beginTracking();
        trackTo(point.x());
        endTracking();
    };
    onTap(seeks ? Callback<QPointF>(this, seek) : Callback<QPointF>());
}

void Slider::draw(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    // Later tracks cover earlier ones, so the buffered part shows only where it reaches past the
    // thumb.
    drawTrack(painter, m_emptyTrack, width());
    drawTrack(painter, m_bufferedTrack, width() * m_buffered);
    drawTrack(painter, m_filledTrack, thumbCenter().x());
    drawThumb(painter);
}

QSizeF Slider::thumbSize() const
{
    return m_thumbImage.isEmpty() ? QSizeF(1, 1) * (m_thumbDiameter + 2 * shadowWidth)
                                  : imageSize(m_thumbImage);
}

double Slider::valueAt(double x) const
{
    const double thumb = thumbSize().width();
    // With a width of 122 and a thumb of 22, x = 36 gives (36 - 11) / 100 = 0.25. The lower bound
    // of 1 keeps the divisor positive when the slider is no wider than its thumb.
    const double fraction = std::clamp((x - thumb / 2) / std::max(width() - thumb, 1.0), 0.0, 1.0);
    return std::lerp(m_minimum, m_maximum, fraction);
}

void Slider::drawTrack(QPainter &painter, const Track &track, double upToX) const
{
    const QRectF whole(snappedToPixels({shadowWidth, (height() - m_trackHeight) / 2}),
                       QSizeF(width() - 2 * shadowWidth, m_trackHeight));
    painter.save();
    // The track is drawn at full length and cut off here, so an image isn't squeezed as the value
    // falls. Without the restore below, the clip would also confine the next track.
    painter.setClipRect(QRectF(0, 0, upToX, height()), Qt::IntersectClip);
    if (track.imageName.isEmpty()) {
        painter.setBrush(track.color);
        painter.drawRoundedRect(whole, m_trackHeight / 2, m_trackHeight / 2);
    } else {
        drawNamedImage(painter, track.imageName, whole);
    }
    painter.restore();
}

void Slider::drawThumb(QPainter &painter) const
{
    if (!m_thumbImage.isEmpty()) {
        drawNamedImage(painter, m_thumbImage, aligned(thumbSize(), {thumbCenter(), QSizeF(0, 0)}));
        return;
    }
    if (m_thumbDiameter <= 0)
        return;
    const double radius = m_thumbDiameter / 2;
    painter.setBrush(rgb(0x000000, 0.08));
    painter.drawEllipse(thumbCenter() + QPointF(0, shadowWidth), radius + shadowWidth, radius + shadowWidth);
    painter.drawEllipse(thumbCenter(), radius + shadowWidth / 2, radius + shadowWidth / 2);
    painter.setBrush(m_thumbColor);
    painter.drawEllipse(thumbCenter(), radius, radius);
}

void Slider::follow(const Pan &pan)
{
    if (pan.phase == Pan::Phase::Began) {
        const double offset = thumbCenter().x() - pan.start.x();
        // With the centre at 61, a press at 50 keeps an offset of 11 and the thumb doesn't jump; a
        // press at 100 is 39 away, so the thumb comes to the pointer.
        m_grabOffset = std::abs(offset) <= grabReach ? offset : 0;
        beginTracking();
    }
    // A cancelled drag keeps the last value reached, and still ends below.
    if (pan.phase != Pan::Phase::Cancelled)
        trackTo(pan.location.x());
    if (pan.phase == Pan::Phase::Ended || pan.phase == Pan::Phase::Cancelled)
        endTracking();
}

void Slider::beginTracking()
{
    m_tracking = true;
    m_began();
}

void Slider::trackTo(double x)
{
    const double value = valueAt(x + m_grabOffset);
    if (std::exchange(m_value, value) == value)
        return;
    update();
    m_changed(value);
}

void Slider::endTracking()
{
    // Cleared before the callback, so that setValue() works inside it.
    m_tracking = false;
    m_ended(m_value);
}

} // namespace ui
