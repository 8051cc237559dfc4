/*
 * Draws a text by way of a TextLayout that is made when first asked for and kept in m_layout until
 * the text, font, alignment or number of lines changes. A new size drops nothing: textLayout()
 * compares the limits each time it is called and lays the text out again if the kept layout no
 * longer serves. Drawing, finding links and marking the pressed one share that layout and
 * textOrigin(), so they agree on where a run lies.
 */
#include "platform/ui/Label.h"

#include "platform/ui/TextLayout.h"

#include <QPainter>

namespace ui {

Label::Label(const QString &text, const QFont &font, const QColor &color, Qt::Alignment alignment)
    : m_text(text), m_font(font), m_color(color), m_alignment(alignment)
{
    setTouches(Touches::Passes);
}

Label::~Label() = default;

void Label::setText(const QString &text)
{
    // Plain text equal to the text shown keeps its layout. Styled text with the same characters
    // does not count as equal, since its styles must go.
    const bool isPlain = m_text.runs().isEmpty() && m_text.images().isEmpty() && m_text.lineSpacing() == 0 &&
                         m_text.baseStyle() == TextStyle();
    if (!isPlain || text != m_text.text())
        setText(StyledText(text));
}

void Label::setText(const StyledText &text)
{
    m_text = text;
    invalidateLayout();
}

// The layout has to be one of this same text: textLayout() checks its font, limits and alignment,
// but not its characters.
void Label::setText(const StyledText &text, std::shared_ptr<const TextLayout> laidOut)
{
    m_text = text;
    m_layout = std::move(laidOut);
    update();
}

void Label::setFont(const QFont &font)
{
    m_font = font;
    invalidateLayout();
}

void Label::setTextColor(const QColor &color)
{
    // The colour is given only when drawing, so the layout stays.
    m_color = color;
    update();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    invalidateLayout();
}

void Label::setNumberOfLines(int lines)
{
    m_lines = lines;
    invalidateLayout();
}

QSizeF Label::sizeThatFits(double maxWidth) const
{
    return TextLayout(m_text, m_font, {.width = maxWidth, .lines = m_lines}).size();
}

void Label::sizeToFit()
{
    const bool keepsWidth = m_lines != 1 && width() > 0;
    // The layout that measured the text is the one to draw, as long as the new size gives the same lines.
    m_layout = TextLayout::shared(m_text, m_font, {.width = keepsWidth ? width() : 0, .lines = m_lines},
                                  m_alignment);
    const QSizeF needed = m_layout->size();
    // Rounded up so that the text is not cut: 41.2 by 20.3 becomes 42 by 21.
    setSize({keepsWidth ? width() : std::ceil(needed.width()), std::ceil(needed.height())});
}

void Label::onLinkTap(Callback<const QString &> callback)
{
    m_followsLinks = true;
    // setHighlighted() gets no point, so the press is noted here for drawPressedLink().
    onTouchDown({this, [this](QPointF point) { m_pressedAt = point; }});
    onTap({this, [this, callback = std::move(callback)](QPointF point) {
               if (const StyledText::Run *run = linkAt(point))
                   callback(QString(run->style.link)); // A copy: the callback may change the text.
           }});
}

bool Label::acceptsTapAt(QPointF point) const
{
    return m_followsLinks ? linkAt(point) != nullptr : View::acceptsTapAt(point);
}

void Label::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted && m_followsLinks;
    update();
}

void Label::draw(QPainter &painter)
{
    if (m_highlighted)
        drawPressedLink(painter);
    if (m_shadowColor.alpha() > 0)
        textLayout().draw(painter, textOrigin() + m_shadowOffset, m_shadowColor);
    textLayout().draw(painter, textOrigin(), m_color);
}

void Label::setTextShadow(const QColor &color, QPointF offset)
{
    m_shadowColor = color;
    m_shadowOffset = offset;
    update();
}

const TextLayout &Label::textLayout() const
{
    const TextLayout::Limits limits{
        .width = width(), .height = m_lines == 1 ? 0 : height(), .lines = m_lines};
    if (!m_layout || !m_layout->laysOutAs(m_font, limits, m_alignment))
        m_layout = TextLayout::shared(m_text, m_font, limits, m_alignment);
    return *m_layout;
}

QPointF Label::textOrigin() const
{
    const double spare = height() - textLayout().size().height();
    // A text 20 high in a label 44 high starts at 12, or at 0 with AlignTop. In a label 10 high it
    // starts at -5 either way, spilling evenly over both edges.
    return {0, m_alignment & Qt::AlignTop && spare > 0 ? 0 : spare / 2};
}

const StyledText::Run *Label::linkAt(QPointF point) const
{
    return textLayout().linkAt(point - textOrigin());
}

void Label::drawPressedLink(QPainter &painter) const
{
    const StyledText::Run *run = linkAt(m_pressedAt);
    if (!run)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb(0x000000, 0.12));
    for (const QRectF &rect : textLayout().rectsOf(run->start, run->length))
        painter.drawRoundedRect(rect.translated(textOrigin()), 3, 3);
}

void Label::invalidateLayout()
{
    m_layout.reset();
    update();
}

} // namespace ui
