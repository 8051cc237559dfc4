#include "platform/ui/Button.h"

#include "platform/ui/Images.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/images/drawing.h"

#include <QEvent>
#include <QPainter>

namespace ui {
namespace {

constexpr double dimmedOpacity = 0.55;

QPointF shiftOf(const QMarginsF &insets)
{
    return QPointF(insets.left() - insets.right(), insets.top() - insets.bottom()) / 2;
}

// As shiftOf(), but content that hugs an edge follows that edge's inset alone.
QPointF shiftOf(const QMarginsF &insets, Qt::Alignment alignment)
{
    QPointF shift = shiftOf(insets);
    if (alignment & (Qt::AlignLeft | Qt::AlignRight))
        shift.setX(alignment & Qt::AlignLeft ? insets.left() : -insets.right());
    if (alignment & (Qt::AlignTop | Qt::AlignBottom))
        shift.setY(alignment & Qt::AlignTop ? insets.top() : -insets.bottom());
    return shift;
}

QSizeF joined(QSizeF a, QSizeF b, double gap, bool stacked)
{
    if (stacked)
        return {std::max(a.width(), b.width()), a.height() + gap + b.height()};
    return {a.width() + gap + b.width(), std::max(a.height(), b.height())};
}

// The sides that the picture and the title take.
std::pair<Qt::Alignment, Qt::Alignment> sidesFor(Qt::Edge imageEdge)
{
    switch (imageEdge) {
    case Qt::RightEdge:
        return {Qt::AlignRight, Qt::AlignLeft};
    case Qt::TopEdge:
        return {Qt::AlignTop, Qt::AlignBottom};
    case Qt::BottomEdge:
        return {Qt::AlignBottom, Qt::AlignTop};
    default:
        return {Qt::AlignLeft, Qt::AlignRight};
    }
}

} // namespace

Button::Button()
{
    m_faces[Normal].titleColor = theme::darkText;
}

Button::Button(const QString &imageName) : Button()
{
    setImage(imageName);
}

Button::Button(const QString &title, const QFont &font, const QColor &titleColor) : m_font(font)
{
    setTitle(title);
    setTitleColor(titleColor);
}

Button::~Button() = default;

template <class T>
T Button::current(std::optional<T> Face::*part) const
{
    const std::pair<State, bool> states[] = {
        {Disabled, !isEnabled()}, {Selected, m_selected}, {Highlighted, m_highlighted}, {Normal, true}};
    for (const auto &[state, applies] : states)
        if (applies && m_faces[state].*part)
            return *(m_faces[state].*part);
    return {};
}

void Button::setTitle(const QString &title, State state)
{
    setTitle(StyledText(title), state);
}

void Button::setTitle(const StyledText &title, State state)
{
    m_faces[state].title = title;
    invalidateTitle();
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_faces[state].titleColor = color;
    update();
}

void Button::setImage(const QString &name, State state)
{
    m_faces[state].image = name;
    imageSize(name); // Reports an unknown name even if its state never comes.
    update();
}

void Button::setBackgroundImage(const QString &name, State state)
{
    m_faces[state].backgroundImage = name;
    imageSize(name);
    update();
}

void Button::setFont(const QFont &font)
{
    m_font = font;
    invalidateTitle();
}

QString Button::title() const
{
    return current(&Face::title).sourceText();
}

void Button::setSelected(bool selected)
{
    if (std::exchange(m_selected, selected) != selected)
        invalidateTitle();
}

void Button::setHighlighted(bool highlighted)
{
    if (std::exchange(m_highlighted, highlighted) != highlighted)
        invalidateTitle();
}

void Button::setDimsWhenHighlighted(bool dims)
{
    m_dims = dims;
}

void Button::setImagePlacement(Qt::Edge edge, double spacing)
{
    m_imageEdge = edge;
    m_spacing = spacing;
    update();
}

void Button::setContentAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Button::setContentInsets(const QMarginsF &insets)
{
    m_contentInsets = insets;
    update();
}

void Button::setImageInsets(const QMarginsF &insets)
{
    m_imageInsets = insets;
    update();
}

void Button::setTitleInsets(const QMarginsF &insets)
{
    m_titleInsets = insets;
    update();
}

QSizeF Button::sizeThatFits() const
{
    const QSizeF title = TextLayout(current(&Face::title), m_font, {}).size();
    const QSizeF needed = joined(imageSize(current(&Face::image)), title, gap(), isStacked())
                              .grownBy(m_contentInsets)
                              .expandedTo(imageSize(current(&Face::backgroundImage)));
    return {std::ceil(needed.width()), std::ceil(needed.height())};
}

QString Button::shownImageName() const
{
    const QString name = current(&Face::image);
    return name.isEmpty() ? current(&Face::backgroundImage) : name;
}

void Button::draw(QPainter &painter)
{
    if (isDimmed())
        painter.setOpacity(painter.opacity() * dimmedOpacity);
    const QString imageName = current(&Face::image);
    if (!shownImageName().isEmpty())
        clipToCorners(painter, coveredArea(size()), cornerRadius());
    drawNamedImage(painter, current(&Face::backgroundImage), coveredArea(size()));

    QSizeF picture = imageSize(imageName);
    if (picture.width() > width() || picture.height() > height())
        picture.scale(size(), Qt::KeepAspectRatio);
    const double room =
        size().shrunkBy(m_contentInsets).width() - (isStacked() ? 0 : picture.width() + gap());
    const TextLayout &title = titleLayout(std::max(room, 1.0));

    const auto [pictureRect, titleRect] = arrange(picture, title.size());
    drawNamedImage(painter, imageName, pictureRect);
    const double indent =
        (title.limits().width - titleRect.width()) / 2; // Its lines are centred in the room.
    title.draw(painter, titleRect.topLeft() - QPointF(indent, 0), current(&Face::titleColor));
}

void Button::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        invalidateTitle();
    View::changeEvent(event);
}

bool Button::isDimmed() const
{
    const Face &pressed = m_faces[Highlighted];
    const bool hasOwnLook = pressed.titleColor || pressed.image || pressed.backgroundImage;
    return m_highlighted && m_dims && (m_selected || !hasOwnLook);
}

bool Button::isStacked() const
{
    return m_imageEdge == Qt::TopEdge || m_imageEdge == Qt::BottomEdge;
}

double Button::gap() const
{
    return current(&Face::image).isEmpty() || current(&Face::title).isEmpty() ? 0 : m_spacing;
}

// A title has as many lines as it has line breaks, and does not wrap.
const TextLayout &Button::titleLayout(double maxWidth) const
{
    if (!m_titleLayout || m_titleLayout->limits().width != maxWidth) {
        const StyledText title = current(&Face::title);
        const TextLayout::Limits limits{.width = maxWidth, .lines = int(title.text().count(u'\n')) + 1};
        m_titleLayout = std::make_unique<TextLayout>(title, m_font, limits, Qt::AlignHCenter);
    }
    return *m_titleLayout;
}

std::pair<QRectF, QRectF> Button::arrange(QSizeF picture, QSizeF title) const
{
    const QRectF content = aligned(joined(picture, title, gap(), isStacked()),
                                   bounds().marginsRemoved(m_contentInsets), m_alignment);
    const auto [pictureSide, titleSide] = sidesFor(m_imageEdge);
    return {aligned(picture, content, pictureSide).translated(shiftOf(m_imageInsets, m_alignment)),
            aligned(title, content, titleSide).translated(shiftOf(m_titleInsets, m_alignment))};
}

void Button::invalidateTitle()
{
    m_titleLayout.reset();
    update();
}

} // namespace ui
