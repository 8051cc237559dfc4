/*
 * Shows one line of text that slides sideways under the caret, filters what the user enters and
 * can hide it behind dots. The shared input calls admit() before an edit and displayed() when it
 * builds the layout or answers the input method. After a change contentDidChange() places the
 * clear button first, since its visibility narrows textArea(), and then works out m_scroll, which
 * textOrigin() turns into the text's position.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {
namespace {

constexpr double clearButtonWidth = 30;
constexpr double clearCircle = 16;
constexpr QColor clearColor = rgb(0xB4B4B4);
constexpr char16_t bullet = u'•';
constexpr char16_t zeroWidthSpace = u'\u200B';

} // namespace

// A grey disc with a cross, or a named image; it answers the mouse itself, since it lies in an input that
// does.
class TextField::ClearButton : public View
{
public:
    explicit ClearButton(Callback<> clear) : m_clear(std::move(clear))
    {
        setTouches(Touches::Native);
        setAccessibleName(QStringLiteral("清除"));
        // Both this tap and the mouse release below end in clear(), which returns at once when the
        // text is already empty.
        onTap({this, [this](QPointF) { m_clear(); }});
    }

    void setImage(const QString &name)
    {
        m_image = name;
        update();
    }

protected:
    void draw(QPainter &painter) override
    {
        // The disc ends 6 points from the right: in a button 30 wide it spans 8 to 24.
        const QRectF disc(QPointF(width() - clearCircle - 6, (height() - clearCircle) / 2),
                          QSizeF(clearCircle, clearCircle));
        if (!m_image.isEmpty()) {
            const QPixmap picture = ui::image(m_image);
            // The target is measured in logical points and the source rectangle in the picture's
            // own pixels, so a high-density picture keeps its intended size.
            const QSizeF size = picture.deviceIndependentSize();
            painter.drawPixmap(
                QRectF(QPointF(disc.center().x() - size.width() / 2, disc.center().y() - size.height() / 2),
                       size),
                picture, QRectF(picture.rect()));
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(clearColor);
        painter.drawEllipse(disc);
        const double arm = clearCircle * 0.18;
        painter.setPen(QPen(theme::white, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(disc.center() + QPointF(-arm, -arm), disc.center() + QPointF(arm, arm));
        painter.drawLine(disc.center() + QPointF(-arm, arm), disc.center() + QPointF(arm, -arm));
    }

    // Accepting the press keeps it from passing on to the input, where it would move the caret.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the button cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clear();
        event->accept();
    }

private:
    Callback<> m_clear;
    QString m_image;
};

TextField::TextField(const QString &placeholder, const QFont &font, const QColor &color)
    : TextInput(font, color), m_clearButton(add<ClearButton>(Rect{}, Callback<>{this, &TextField::clear}))
{
    // The button has to exist and be hidden before the placeholder is set, because placing the
    // placeholder asks textArea(), which looks at the button.
    m_clearButton->hide();
    setPlaceholder(placeholder);
}

QString TextField::text() const
{
    return content().characters;
}

void TextField::setText(const QString &text)
{
    // A text set by code skips admit(), so neither the length limit nor the digit filter touches
    // it, and the change callback is not told.
    setContent({.characters = text});
}

void TextField::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    placeholderLabel()->setAlignment(alignment);
    contentDidChange();
}

void TextField::setMaxLength(int length)
{
    // A negative length counts as no limit. The text already there is left alone; admit() applies
    // the limit to later input.
    m_maxLength = std::max(length, 0);
}

void TextField::setDigitsOnly(bool digitsOnly)
{
    m_digitsOnly = digitsOnly;
    setInputMethodHints(digitsOnly ? inputMethodHints() | Qt::ImhDigitsOnly
                                   : inputMethodHints() & ~Qt::ImhDigitsOnly);
}

void TextField::setSecure(bool secure)
{
    // Qt::ImhHiddenText does more than advise the input method: TextInput reads it to refuse
    // copying, cutting and selecting a word by double click.
    constexpr Qt::InputMethodHints hidden =
        Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    m_secure = secure;
    setInputMethodHints(secure ? inputMethodHints() | hidden : inputMethodHints() & ~hidden);
    // The stored characters stay the same but their shown form changes, so the layout must be
    // built anew.
    invalidateLayout();
    contentDidChange();
}

void TextField::setShowsClearButton(bool shows, const QString &image)
{
    m_showsClearButton = shows;
    m_clearButton->setImage(image);
    contentDidChange();
}

QString TextField::shownText() const
{
    // The zero-width fillers only keep positions aligned; without them the result has one dot for
    // each character.
    return m_secure ? displayed(text()).remove(zeroWidthSpace) : text();
}

QString TextField::admit(const QString &incoming, int replaced) const
{
    QString result;
    // A Windows line break is folded first, so that it becomes one space and not two.
    const QString lines = QString(incoming).replace(u"\r\n"_qs, u"\n"_qs);
    for (const QChar c : lines) {
        char16_t unit = c.unicode();
        if (m_digitsOnly) {
            // Full-width digits are taken as their ASCII counterparts.
            if (unit >= u'０' && unit <= u'９')
                unit = unit - u'０' + u'0';
            if (unit < u'0' || unit > u'9')
                continue;
        } else if (unit == u'\n' || unit == u'\r' || unit == u'\t' || unit == QChar::LineSeparator ||
                   unit == QChar::ParagraphSeparator) {
            unit = u' '; // One line: a pasted break becomes a space.
        } else if (c.category() == QChar::Other_Control) {
            continue;
        }
        result += QChar(unit);
    }
    if (m_maxLength > 0) {
        // Counted in UTF-16 units. With a limit of 10, a text of 9 and 2 units selected, 3 units
        // fit.
        const qsizetype room = m_maxLength - (content().characters.size() - replaced);
        if (room <= 0)
            return {};
        // A cut that would split a surrogate pair is made one unit earlier. If nothing is left,
        // replaceSelection() refuses the edit and the selected text stays.
        if (result.size() > room)
            result.truncate(result[room - 1].isHighSurrogate() ? room - 1 : room);
    }
    return result;
}

// One dot for each character, a pair of surrogates included.
QString TextField::displayed(const QString &characters) const
{
    if (!m_secure)
        return characters;
    // The result is as long as the input, since the caret, selection and layout use the same
    // positions for both. A letter followed by an emoji takes three units: dot, dot, filler.
    QString dots(characters.size(), bullet);
    for (qsizetype i = 1; i < characters.size(); ++i)
        if (characters[i].isLowSurrogate() && characters[i - 1].isHighSurrogate())
            dots[i] = zeroWidthSpace;
    return dots;
}

QRectF TextField::textArea() const
{
    QRectF area = TextInput::textArea();
    // Asks about the button relative to the field, so the answer does not depend on the field
    // itself being on screen.
    if (m_clearButton->isVisibleTo(this))
        area.setRight(std::min(area.right(), width() - clearButtonWidth));
    return area;
}

QPointF TextField::textOrigin() const
{
    const QRectF area = textArea();
    const TextLayout &layout = textLayout();
    const double lineHeight = layout.caretRect(0).height();
    double x = area.left() - m_scroll;
    // The alignment matters only while the text fits. A text of 80 in an area of 200 starts 60 in
    // when centred and 120 in when aligned right; a longer text follows m_scroll.
    if (layout.size().width() <= area.width()) {
        const double share = m_alignment & Qt::AlignHCenter ? 0.5 : m_alignment & Qt::AlignRight ? 1 : 0;
        x = area.left() + (area.width() - layout.size().width()) * share;
    }
    return {x, (height() - lineHeight) / 2};
}

void TextField::contentDidChange()
{
    m_clearButton->setFrame({width() - clearButtonWidth, 0, clearButtonWidth, height()});
    m_clearButton->setVisible(m_showsClearButton && isEditing() && !text().isEmpty());
    // The caret stays in view; the text moves no further than its end needs.
    const QRectF area = textArea();
    const double textWidth = textLayout().size().width();
    const double room = textWidth + 2 - area.width();
    if (room <= 0) {
        m_scroll = 0;
    } else {
        // Subtracting the origin gives the caret's place within the text, whatever the present
        // scroll.
        const double caret = caretRectInView().center().x() - textOrigin().x();
        // With an area of 100, a text of 250 and the caret at its end, the bounds are 152 and 248,
        // so a scroll of 0 becomes 152. The next clamp limits it to room, here also 152.
        m_scroll = std::clamp(m_scroll, caret + 2 - area.width(), std::max(caret - 2, 0.0));
        m_scroll = std::clamp(m_scroll, 0.0, room);
    }
    update();
}

void TextField::clear()
{
    if (text().isEmpty())
        return;
    // Selecting everything and replacing it makes this an edit by the user: it can be refused, and
    // the change callback hears of it.
    moveCaret(0);
    moveCaret(int(text().size()), true);
    replaceSelection({});
}

} // namespace ui
