#include "platform/ui/ImageView.h"

#include "platform/system/ImageLoader.h"
#include "platform/ui/Images.h"
#include "platform/ui/images/drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

namespace ui {
namespace {

// A view that grows by more than this fetches a sharper picture.
constexpr double toleratedGrowth = 1.25;
// A picture drawn again at another size than its own is scaled once and kept up to this size; a larger
// one (a picture zoomed over the screen) is left to the painter.
constexpr qint64 largestKeptCopy = 4 * 1024 * 1024;

// A rounded copy of a picture serves every view that shows that picture so: the rows of a list that show
// the same avatars round each once. The newest are kept, within these.
constexpr size_t roundedCopiesKept = 64;
constexpr qint64 roundedBytesKept = 2 * 1024 * 1024;

struct RoundedCopies {
    std::vector<std::pair<ImageView::Rounding, QImage>> kept; // The most recently used first.
    qint64 bytes = 0;

    QImage find(const ImageView::Rounding &key)
    {
        const auto found = std::ranges::find(kept, key, &std::pair<ImageView::Rounding, QImage>::first);
        if (found == kept.end())
            return {};
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().second;
    }

    void keep(const ImageView::Rounding &key, const QImage &copy)
    {
        if (copy.sizeInBytes() > roundedBytesKept / 8)
            return;
        kept.insert(kept.begin(), {key, copy});
        bytes += copy.sizeInBytes();
        while (kept.size() > roundedCopiesKept || bytes > roundedBytesKept) {
            bytes -= kept.back().second.sizeInBytes();
            kept.pop_back();
        }
    }
};

RoundedCopies &roundedCopies()
{
    static RoundedCopies copies;
    return copies;
}

} // namespace

ImageView::ImageView(const QString &name)
{
    setTouches(Touches::Passes);
    reset(name);
}

void ImageView::setImage(const QString &name)
{
    reset(name);
}

void ImageView::setImage(const QImage &image)
{
    reset({});
    setPicture(image);
}

void ImageView::setImageUrl(const QString &url, const QString &placeholderName, Callback<bool> done)
{
    reset(placeholderName);
    m_isRemote = true;
    m_url = url;
    m_loaded = std::move(done);
    // Otherwise the picture is fetched when the view is first drawn: a row out of sight costs nothing.
    if (m_loaded)
        load();
}

void ImageView::fetchNow()
{
    m_fetchesNow = true;
    if (m_isRemote && !m_url.isEmpty() && !m_requestedSize && !size().isEmpty())
        load();
}

QImage ImageView::image() const
{
    return m_picture.isNull() ? ui::image(m_name).toImage() : m_picture;
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    updateOwnOpacity();
    update();
}

QString ImageView::shownImageName() const
{
    return m_picture.isNull() ? m_name : QString();
}

void ImageView::layoutSubviews()
{
    if (m_url.isEmpty() || size().isEmpty())
        return;
    const auto isOutgrown = [this](QSize loaded) {
        const QSize enough = loaded * toleratedGrowth;
        return !loaded.isEmpty() && enough.expandedTo(devicePixels()) != enough;
    };
    if ((m_requestedSize && isOutgrown(*m_requestedSize)) || (!m_requestedSize && m_fetchesNow))
        load();
}

void ImageView::setStretchCaps(double left, double top)
{
    m_caps = QPointF(left, top);
    update();
}

// A rounded picture is cut once for each picture, size and radius that it shows, rather than clipped to a
// rounded path each time it is drawn.
void ImageView::draw(QPainter &painter)
{
    if (m_isRemote && !m_url.isEmpty() && !m_requestedSize)
        load(Shown::Now);
    const bool stretches = m_caps && m_picture.isNull() && !m_name.isEmpty();
    if (cornerRadius() <= 0 || stretches)
        return drawContent(painter);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : devicePixelRatioF();
    const QRectF area = coveredArea(size());
    const QSize pixels = (area.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    const Rounding key{.picture = m_picture.cacheKey(),
                       .name = m_name,
                       .mode = int(shownMode()),
                       .area = area.size(),
                       .pixels = pixels,
                       .ratio = ratio,
                       .radius = cornerRadius()};
    // Only a picture is shared: a named one may be drawn anew for another look.
    const bool shared = !m_picture.isNull();
    if (!(m_rounding == key) && shared) {
        if (QImage found = roundedCopies().find(key); !found.isNull()) {
            m_rounded = found;
            m_rounding = key;
        }
    }
    if (!(m_rounding == key)) {
        QImage rounded(pixels, QImage::Format_ARGB32_Premultiplied);
        rounded.setDevicePixelRatio(ratio);
        rounded.fill(Qt::transparent);
        QPainter cut(&rounded);
        cut.setRenderHint(QPainter::Antialiasing);
        cut.setRenderHint(QPainter::SmoothPixmapTransform);
        drawContent(cut);
        // What lies outside the rounded corners is cleared.
        const double radius = std::min({cornerRadius(), area.width() / 2, area.height() / 2});
        QPainterPath outside;
        outside.addRect(area.adjusted(-1, -1, 1, 1));
        outside.addRoundedRect(area, radius, radius);
        cut.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        cut.fillPath(outside, Qt::black);
        cut.end();
        m_rounded = rounded;
        m_rounding = key;
        if (shared)
            roundedCopies().keep(key, rounded);
    }
    painter.drawImage(area, m_rounded);
}

void ImageView::drawContent(QPainter &painter)
{
    if (m_caps && m_picture.isNull() && !m_name.isEmpty()) {
        const QPixmap natural = ui::image(m_name);
        const QSizeF points = imageSize(m_name);
        if (natural.isNull() || points.isEmpty())
            return;
        const int left = int(std::clamp(m_caps->x(), 0.0, points.width() - 1));
        const int top = int(std::clamp(m_caps->y(), 0.0, points.height() - 1));
        const QMargins caps(left, top, int(points.width()) - left - 1, int(points.height()) - top - 1);
        qDrawBorderPixmap(&painter, bounds().toRect(), caps, natural);
        return;
    }
    const QRectF area = coveredArea(size());
    const QRectF target = aligned(contentSize(area.size()), area);
    if (m_picture.isNull()) {
        drawNamedImage(painter, m_name, target);
        return;
    }
    // The painter's own smoothing serves for anything but a strong reduction, and for a picture drawn
    // once where it stays: one that moves (in a list that scrolls, on a screen that slides in) or is
    // drawn again at the same size is scaled once rather than at every paint. Sizes are those on the
    // device, which may be a picture made at another pixel ratio than the screen's (a card to share).
    const QRectF drawn = drawnArea(target);
    const QTransform toDevice = painter.deviceTransform();
    const bool straight = toDevice.type() <= QTransform::TxScale;
    const QSize pixels =
        straight ? toDevice.mapRect(drawn).size().toSize() : (drawn.size() * pixelRatio()).toSize();
    const QPoint place = toDevice.map(drawn.topLeft()).toPoint();
    const bool moved = std::exchange(m_place, place).value_or(place) != place;
    const bool again = std::exchange(m_lastPixels, pixels) == pixels &&
                       qint64(pixels.width()) * pixels.height() * 4 <= largestKeptCopy;
    const bool reduces = pixels.width() * 3 < m_picture.width() * 2;
    const bool scaled =
        m_picture.size() != pixels && (reduces || moved || again || m_scaled.size() == pixels);
    if (scaled && m_scaled.size() != pixels)
        m_scaled = m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage &shown = scaled ? m_scaled : m_picture;
    // Drawn pixel for pixel, a picture is copied whole. Smoothed, Qt would send it through its general
    // path, which splits it over the shared threads: waking them cost more than the copy, every frame.
    const bool exact = straight && shown.size() == pixels;
    painter.save();
    if (exact)
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing, false);
    painter.drawImage(drawn, shown);
    painter.restore();
}

QRectF ImageView::drawnArea(const QRectF &target) const
{
    const QSize pixels = (target.size() * pixelRatio()).toSize().expandedTo({1, 1});
    return {snappedToPixels(target.topLeft()), QSizeF(pixels) / pixelRatio()};
}

// An opaque picture that covers the view, rounded like its background or not rounded at all, hides it.
// Pictures from files come without an alpha channel when they have no pixel that lets anything through.
bool ImageView::hidesBackground() const
{
    if (m_picture.isNull() || m_picture.hasAlphaChannel())
        return false;
    const QRectF area = coveredArea(size());
    return area == QRectF(rect()) && drawnArea(aligned(contentSize(area.size()), area)).contains(area);
}

void ImageView::reset(const QString &name)
{
    m_download.dropCallbacks();
    m_isRemote = false;
    m_url.clear();
    m_requestedSize.reset();
    m_fetchesNow = false;
    m_loaded = {};
    m_name = name;
    imageSize(name); // Reports an unknown name even if it is never drawn.
    setPicture({});
}

void ImageView::load(Shown shown)
{
    m_download.dropCallbacks();
    m_requestedSize = size().isEmpty() ? QSize() : devicePixels();
    const QImage ready = ImageLoader::cached(m_url, *m_requestedSize);
    if (!ready.isNull() && shown == Shown::Now) {
        // Drawn in the paint that asked for it.
        m_picture = ready;
        m_scaled = {};
        m_lastPixels = {};
        updateOwnOpacity();
    } else if (!ready.isNull()) {
        setPicture(ready);
    }
    if (ready.isNull() || m_loaded)
        ImageLoader::load(m_url, *m_requestedSize,
                          {&m_download, [this](const QImage &picture) { finishLoading(picture); }});
}

void ImageView::finishLoading(const QImage &picture)
{
    if (!picture.isNull())
        setPicture(picture);
    std::exchange(m_loaded, {})(!picture.isNull());
}

void ImageView::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_scaled = {};
    m_lastPixels = {};
    updateOwnOpacity();
    update();
}

QSize ImageView::devicePixels() const
{
    return (size() * pixelRatio()).toSize();
}

ImageView::ContentMode ImageView::shownMode() const
{
    return m_mode.value_or(m_isRemote ? ContentMode::AspectFill : ContentMode::AspectFit);
}

QSizeF ImageView::contentSize(QSizeF area) const
{
    const QSizeF natural = m_picture.isNull() ? imageSize(m_name) : m_picture.deviceIndependentSize();
    switch (shownMode()) {
    case ContentMode::AspectFit:
        return natural.scaled(area, Qt::KeepAspectRatio);
    case ContentMode::AspectFill:
        // The app's own pictures stretch without distortion, so none of a placeholder is cut off.
        return m_picture.isNull() ? area : natural.scaled(area, Qt::KeepAspectRatioByExpanding);
    case ContentMode::Center:
        return natural;
    case ContentMode::Fill:
        break;
    }
    return area;
}

} // namespace ui
