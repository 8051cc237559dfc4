#include "platform/ui/View.h"

#include "platform/core/Environment.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewEffect.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

double mix(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

Rect mix(const Rect &from, const Rect &to, double progress)
{
    return {from.topLeft() + (to.topLeft() - from.topLeft()) * progress,
            from.size() + (to.size() - from.size()) * progress};
}

QColor mix(const QColor &from, const QColor &to, double progress)
{
    // A clear colour has no hue of its own to pass through.
    const QColor &start = from.alpha() == 0 ? to : from;
    const QColor &end = to.alpha() == 0 ? from : to;
    const auto channel = [&](int a, int b) { return std::clamp(qRound(mix(a, b, progress)), 0, 255); };
    return {channel(start.red(), end.red()), channel(start.green(), end.green()),
            channel(start.blue(), end.blue()), channel(from.alpha(), to.alpha())};
}

bool isThin(double length)
{
    return length > 0 && length < 1;
}

bool isLine(const Rect &frame)
{
    return frame.width() < 1 || frame.height() < 1;
}

// Widgets have whole coordinates. Sizes round up, so that nothing is cut and neighbours leave no gap.
QRect widgetRect(const Rect &frame)
{
    const auto whole = [](double value, double low) {
        return std::isnan(value) ? 0 : int(std::clamp<double>(value, low, QWIDGETSIZE_MAX));
    };
    const auto start = [&](double at, double length) {
        return whole(std::floor(at + (isThin(length) ? 0 : 0.5)), -QWIDGETSIZE_MAX);
    };
    return {start(frame.x(), frame.width()), start(frame.y(), frame.height()),
            whole(std::ceil(frame.width() - 0.01), 0), whole(std::ceil(frame.height() - 0.01), 0)};
}

// The part of its one point that a hairline covers: whole device pixels, at least one.
std::pair<double, double> thinSpan(double at, double length, double ratio)
{
    const double covered = std::max(1.0, std::round(length * ratio)) / ratio;
    return {std::min(std::floor((at - std::floor(at)) * ratio) / ratio, 1 - covered), covered};
}

// A rounded background is drawn from corners rasterized once, within these.
constexpr int largestCornerPixels = 64;
constexpr size_t cornersKept = 16;

struct Corners {
    QRgb color;
    int radius;
    double scale;
    QImage image; // A rounded square of twice the radius, whose quarters are the four corners.
};

// The corners of a radius in device pixels, in a colour, drawn as they are at the device's scale; the most
// recently used come first.
const QImage &cornersFor(const QColor &color, int radius, double scale)
{
    static std::vector<Corners> kept;
    const auto found = std::ranges::find_if(kept, [&](const Corners &each) {
        return each.color == color.rgba() && each.radius == radius && each.scale == scale;
    });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().image;
    }
    QImage image(2 * radius, 2 * radius, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The outline is made smooth in points, as it is where it is filled whole.
    painter.scale(scale, scale);
    const double points = radius / scale;
    painter.drawRoundedRect(QRectF(0, 0, 2 * points, 2 * points), points, points);
    painter.end();
    if (kept.size() == cornersKept)
        kept.pop_back();
    kept.insert(kept.begin(), {color.rgba(), radius, scale, std::move(image)});
    return kept.front().image;
}

// A rounded rectangle that lies on whole device pixels, with a whole radius, is its four corners, each
// the same pixels wherever the outline is filled, and plain fills between them: several times faster
// than rasterizing the outline each time. Says whether it drew.
bool drawFromCorners(QPainter &painter, const QRectF &area, double radius, const QColor &color)
{
    const double scale = copyingScale(painter);
    if (scale <= 0)
        return false;
    const QRectF pixels = painter.deviceTransform().mapRect(area);
    const double scaled = radius * scale;
    const auto isWhole = [](double value) { return std::abs(value - std::round(value)) < 1e-6; };
    if (!isWhole(pixels.left()) || !isWhole(pixels.top()) || !isWhole(pixels.width()) ||
        !isWhole(pixels.height()) || !isWhole(scaled) || scaled < 1 || scaled > largestCornerPixels)
        return false;
    const int r = int(std::round(scaled));
    const QRect box(int(std::round(pixels.left())), int(std::round(pixels.top())),
                    int(std::round(pixels.width())), int(std::round(pixels.height())));
    const QImage &corners = cornersFor(color, r, scale);
    painter.save();
    paintInDevicePixels(painter);
    painter.drawImage(box.topLeft(), corners, {0, 0, r, r});
    painter.drawImage(QPoint(box.right() + 1 - r, box.top()), corners, {r, 0, r, r});
    painter.drawImage(QPoint(box.left(), box.bottom() + 1 - r), corners, {0, r, r, r});
    painter.drawImage(QPoint(box.right() + 1 - r, box.bottom() + 1 - r), corners, {r, r, r, r});
    if (box.width() > 2 * r) {
        painter.fillRect(QRect(box.left() + r, box.top(), box.width() - 2 * r, r), color);
        painter.fillRect(QRect(box.left() + r, box.bottom() + 1 - r, box.width() - 2 * r, r), color);
    }
    if (box.height() > 2 * r)
        painter.fillRect(QRect(box.left(), box.top() + r, box.width(), box.height() - 2 * r), color);
    painter.restore();
    return true;
}

} // namespace

View::View(const QColor &background)
{
    m_look.background = m_shown.background = background;
    setGeometry(QRect());
}

View::~View() = default;

void View::adopt(View *view)
{
    const bool hidden = view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (view->parentWidget() != this)
        view->setParent(this);
    view->setGeometry(widgetRect(view->m_shown.frame));
    view->raise();
    view->updateOpacity();
    view->setVisible(!hidden);
}

void View::removeFromSuperview()
{
    if (std::exchange(m_removed, true))
        return;
    retireTree();
    hide();
    deleteLater();
}

void View::removeAllSubviews()
{
    for (View *subview : subviews())
        subview->removeFromSuperview();
}

void View::holdOwner(Owner &member)
{
    std::erase_if(m_heldOwners, [](const auto &held) { return held.first.expired(); });
    m_heldOwners.emplace_back(member.lifetime(), &member);
}

void View::retireTree()
{
    retire();
    for (const auto &[life, member] : m_heldOwners)
        if (!life.expired())
            member->retireNow();
    m_heldOwners.clear();
    for (View *subview : subviews())
        subview->retireTree();
}

View *View::superview() const
{
    return dynamic_cast<View *>(parentWidget());
}

QList<View *> View::subviews() const
{
    QList<View *> views;
    for (QObject *child : children())
        if (auto *view = dynamic_cast<View *>(child); view && !view->m_removed)
            views.append(view);
    return views;
}

ViewController *View::viewController() const
{
    return ancestorOrSelf<ViewController>();
}

Rect View::screenFrame() const
{
    return {parentWidget() && !isWindow() ? parentWidget()->mapTo(window(), origin()) : QPointF(), size()};
}

template <class T>
void View::change(Property property, T Look::*member, const T &value)
{
    m_look.*member = value;
    const auto step = [=, this, turn = ++m_changes[property], from = m_shown.*member](double progress) {
        if (m_changes[property] != turn)
            return;
        Look look = m_shown;
        look.*member = progress == 1 ? value : mix(from, value, progress);
        present(look);
    };
    Animator *animator = parentWidget() ? app()->existing<Animator>() : nullptr;
    if (animator && animator->isRecording())
        animator->record({this, step});
    else
        step(1);
}

void View::present(const Look &look)
{
    const Look former = std::exchange(m_shown, look);
    if (isWindow() && testAttribute(Qt::WA_WState_Created))
        setFixedSize(widgetRect(look.frame).size());
    else if (look.frame != former.frame)
        setGeometry(widgetRect(look.frame));
    if (look.background != former.background)
        update();
    // A bare view with a background draws where it stands, and one without only through its subviews.
    if (!isHidden() &&
        (look.frame != former.frame || (look.background.alpha() == 0) != (former.background.alpha() == 0)))
        updateClippingAbove();
    if ((look.background.alpha() == 255) != (former.background.alpha() == 255) ||
        isLine(look.frame) != isLine(former.frame) || look.frame.size() != former.frame.size())
        updateOwnOpacity();
    if (look.alpha != former.alpha || look.scale != former.scale || look.rotation != former.rotation ||
        look.frame.size() != former.frame.size())
        updateEffect();
}

// A view that clips its subviews draws through an effect only while its corners cut some of them, or
// the subviews of a bare view inside it.
void View::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // A child that is being destroyed no longer tells whether it was a widget. Any widget that is none of
    // the kit's views is taken to reach the corners, shown or not.
    if ((event->added() && event->child()->isWidgetType()) || event->removed()) {
        if (m_decoration && m_decoration->clipsSubviews)
            updateEffect();
        updateClippingAbove();
    }
}

bool View::event(QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        updateClippingAbove();
    return QWidget::event(event);
}

// Its place, its size, whether it shows or what its effect draws changed: the views above it that round
// their corners may have to cut it now, or no longer.
// Past a view that draws anything of its own, what changes inside it is that view's drawing to the views
// above. A view that has no superview yet is told too, so that it is right once it gets one.
void View::updateClippingAbove()
{
    for (QWidget *each = parentWidget(); each; each = each->isWindow() ? nullptr : each->parentWidget()) {
        auto *view = dynamic_cast<View *>(each);
        if (!view)
            return;
        if (view->m_decoration && view->m_decoration->clipsSubviews &&
            ViewEffect::isNeededBy(*view) != (view->graphicsEffect() != nullptr))
            view->updateEffect();
        if (!ViewEffect::isBare(*view))
            return;
    }
}

void View::updateEffect()
{
    const bool needed = ViewEffect::isNeededBy(*this);
    if (auto *effect = static_cast<ViewEffect *>(graphicsEffect()))
        effect->refresh();
    if (needed == (graphicsEffect() != nullptr)) {
        if (needed)
            updateClippingAbove(); // What its effect draws may reach elsewhere now.
        return;
    }
    auto *effect = needed ? new ViewEffect(this) : nullptr;
    setGraphicsEffect(effect);
    if (effect)
        effect->refresh();
    updateOpacity();
    updateClippingAbove();
}

// Its own and its subviews', whose opacity depends on the effects of the views that hold them.
void View::updateOpacity()
{
    updateOwnOpacity();
    for (View *subview : subviews())
        subview->updateOpacity();
}

// Qt paints nothing behind an opaque widget, which would be wrong anywhere under an effect. A view is
// opaque when it has square corners and its background is opaque, or its content covers it while it is not
// stretched.
void View::updateOwnOpacity()
{
    bool opaque = !isLine(m_shown.frame) && m_cornerRadius == 0 &&
                  (m_shown.background.alpha() == 255 || (!isStretched() && hidesBackground()));
    for (const QWidget *each = this; opaque && each; each = each->parentWidget())
        opaque = !each->graphicsEffect();
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

// While its size is animated, what it draws for the frame's size is stretched to the widget's, and may
// leave some of it uncovered.
bool View::isStretched() const
{
    return m_shown.frame.size() != size() && !size().isEmpty();
}

void View::setFrame(const Rect &frame)
{
    if (frame == m_look.frame && frame == m_shown.frame)
        return;
    const bool resized = frame.size() != size();
    change(Frame, &Look::frame, frame);
    if (resized) {
        // An animated frame is shown a frame later, stretched until it has its size.
        updateOwnOpacity();
        placeLines();
        layoutSubviews();
    }
}

void View::setBackgroundColor(const QColor &color)
{
    change(Background, &Look::background, color);
}

void View::setAlpha(double alpha)
{
    change(Alpha, &Look::alpha, alpha);
}

void View::setScale(double scale)
{
    change(Scale, &Look::scale, scale);
}

void View::setRotation(double degrees)
{
    change(Rotation, &Look::rotation, degrees);
}

View::Decoration &View::editDecoration()
{
    if (!m_decoration)
        m_decoration = std::make_unique<Decoration>();
    update();
    return *m_decoration;
}

void View::setAnchorPoint(QPointF anchor)
{
    editDecoration().anchor = anchor;
    updateEffect();
}

void View::setCornerRadius(double radius, bool clipsSubviews)
{
    m_cornerRadius = radius;
    if (clipsSubviews || m_decoration)
        editDecoration().clipsSubviews = clipsSubviews && radius > 0;
    updateEffect();
    updateOpacity();
    update();
}

void View::setBorder(double width, const QColor &color)
{
    Decoration &decoration = editDecoration();
    const bool hadBorder = decoration.borderWidth > 0;
    decoration.borderWidth = width;
    decoration.borderColor = color;
    if (hadBorder != (width > 0))
        updateClippingAbove();
}

void View::setShadow(const QColor &color, QPointF offset, double radius)
{
    Decoration &decoration = editDecoration();
    decoration.shadowColor = color;
    decoration.shadowOffset = offset;
    decoration.shadowRadius = radius;
    updateEffect();
}

void View::insertTopLine(double margin, const QColor &color)
{
    insertLine(Qt::TopEdge, margin, color);
}

void View::insertBottomLine(double margin, const QColor &color)
{
    insertLine(Qt::BottomEdge, margin, color);
}

void View::insertLine(Qt::Edge edge, double margin, const QColor &color)
{
    View *line = add({margin, 0, 0, hairline}, color);
    line->setTouches(Touches::Ignores);
    editDecoration().lines.append({line, edge});
    placeLines();
}

void View::placeLines()
{
    if (!m_decoration)
        return;
    for (const auto &[line, edge] : std::as_const(m_decoration->lines))
        if (line)
            line->setFrame({line->left(), edge == Qt::TopEdge ? 0 : height() - hairline,
                            width() - 2 * line->left(), hairline});
}

QImage View::snapshot()
{
    QImage picture((QSizeF(rect().size()) * pixelRatio()).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio());
    picture.fill(Qt::transparent);
    if (picture.isNull())
        return picture;
    // The view's own effect places it in its parent, and drawn at the root of a picture it leaves out
    // the content; the picture is of the view itself, without its alpha, transform or shadow.
    QGraphicsEffect *effect = graphicsEffect();
    const bool hadEffect = effect && effect->isEnabled();
    if (hadEffect)
        effect->setEnabled(false);
    render(&picture, {}, {}, DrawChildren);
    if (hadEffect)
        effect->setEnabled(true);
    if (m_decoration && m_decoration->clipsSubviews && m_cornerRadius > 0) {
        QPainterPath corners;
        corners.addRect(bounds().adjusted(-1, -1, 1, 1));
        corners.addRoundedRect(bounds(), m_cornerRadius, m_cornerRadius);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(corners, Qt::black);
    }
    return picture;
}

Gestures &View::editGestures()
{
    if (!m_gestures)
        m_gestures = std::make_unique<Gestures>();
    return *m_gestures;
}

void View::onPan(Axis axis, Callback<const Pan &> callback)
{
    editGestures().pan = std::move(callback);
    editGestures().panAxis = axis;
}

bool View::acceptsTapAt(QPointF) const
{
    return true;
}

bool View::acceptsPan(const Pan &) const
{
    return true;
}

void View::setHighlighted(bool) {}

void View::draw(QPainter &) {}

void View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool stretched = isStretched();
    if (stretched || !hidesBackground())
        paintBackground(painter);

    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.save();
    if (stretched)
        painter.scale(m_shown.frame.width() / width(), m_shown.frame.height() / height());
    draw(painter);
    painter.restore();

    if (m_decoration && m_decoration->borderWidth > 0) {
        const double inset = std::max(m_decoration->borderWidth, 1 / devicePixelRatio()) / 2;
        const QRectF outline = QRectF(rect()) - (QMarginsF() + inset);
        const double radius = std::clamp(m_cornerRadius - inset, 0.0, std::abs(outline.height()) / 2);
        painter.setPen(
            QPen(m_decoration->borderColor, 2 * inset, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outline, radius, radius);
    }
}

void View::paintBackground(QPainter &painter) const
{
    if (m_shown.background.alpha() == 0)
        return;
    QRectF area = rect();
    const Rect &frame = m_shown.frame;
    if (isThin(frame.height())) {
        const auto [top, height] = thinSpan(frame.y(), frame.height(), devicePixelRatio());
        area = {0, top, area.width(), height};
    } else if (isThin(frame.width())) {
        const auto [left, width] = thinSpan(frame.x(), frame.width(), devicePixelRatio());
        area = {left, 0, width, area.height()};
    }
    if (m_cornerRadius <= 0) {
        painter.fillRect(area, m_shown.background);
        return;
    }
    const double radius = std::min({m_cornerRadius, area.width() / 2, area.height() / 2});
    if (drawFromCorners(painter, area, radius, m_shown.background))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_shown.background);
    painter.drawRoundedRect(area, radius, radius);
    painter.setBrush(Qt::NoBrush);
}

} // namespace ui
