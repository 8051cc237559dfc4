/*
 * Adds wrapping, vertical scrolling and an optional self-adjusting height to the shared text
 * input. Setters and edits end in contentDidChange(), which first fits the height, then brings the
 * scroll offset back into range and, while editing, shows the caret. The offset enters the picture
 * only through textOrigin(), so drawing, hit testing and the caret follow it together.
 */
#include "platform/ui/TextEditor.h"

#include "platform/ui/TextLayout.h"
#include "platform/ui/text/metrics.h"

#include <QWheelEvent>

#include <climits>

namespace ui {

TextEditor::TextEditor(const QFont &font, const QColor &color) : TextInput(font, color)
{
    setTextInsets({5, 8, 5, 8});
}

QString TextEditor::text() const
{
    return sourceText(0, length());
}

int TextEditor::length() const
{
    return int(content().characters.size());
}

void TextEditor::setText(const QString &text)
{
    setContent({.characters = text});
}

void TextEditor::setText(const StyledText &text)
{
    Content content{.characters = text.text(), .pictures = text.images()};
    // The base colour goes in first, over the whole text; shownContent() applies runs in list
    // order, so the runs' own colours come after it.
    if (text.baseStyle().color)
        content.runs.append({0, text.length(), {.color = text.baseStyle().color}});
    for (const StyledText::Run &run : text.runs())
        if (run.style.color)
            content.runs.append({run.start, run.length, {.color = run.style.color}});
    setContent(std::move(content));
}

void TextEditor::setLineSpacing(double points)
{
    m_lineSpacing = points;
    // textLayout() notices a new width by itself but not a new spacing, so the kept layout has to
    // be dropped.
    invalidateLayout();
    contentDidChange();
}

void TextEditor::setEditable(bool editable)
{
    TextInput::setEditable(editable);
}

void TextEditor::insertText(const QString &text)
{
    replaceSelection(text);
}

void TextEditor::insertImage(const QPixmap &picture, QSizeF size, const QString &source)
{
    const StyledText::InlineImage image{.picture = picture, .size = size, .source = source};
    replaceSelection({}, &image);
}

void TextEditor::deleteBackward()
{
    deleteSelectionOrBefore();
}

int TextEditor::caretPosition() const
{
    return caret();
}

void TextEditor::setCaretPosition(int position)
{
    moveCaret(position);
}

Rect TextEditor::caretRect() const
{
    return caretRectInView();
}

void TextEditor::scrollToCaret()
{
    const QRectF caret = caretRectInView();
    // Adding m_scroll turns view coordinates into content coordinates. In a view 100 high with
    // insets of 8, a caret from 110 to 130 needs its bottom at 138, so the offset becomes 38. The
    // top is tested last and wins when both do not fit.
    const double top = caret.top() + m_scroll - textInsets().top();
    const double bottom = caret.bottom() + m_scroll + textInsets().bottom();
    double offset = m_scroll;
    if (bottom - offset > height())
        offset = bottom - height();
    if (top < offset)
        offset = top;
    scrollTo(offset);
}

double TextEditor::contentHeight() const
{
    const TextLayout &layout = textLayout();
    // The caret after the last character counts too, in case it stands lower than the measured
    // text.
    const double bottom = std::max(layout.size().height(), layout.caretRect(INT_MAX).bottom());
    return textInsets().top() + bottom + textInsets().bottom();
}

void TextEditor::setGrowing(double minHeight, double maxHeight)
{
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds.
    m_growing = {minHeight, std::max(minHeight, maxHeight)};
    grow();
}

double TextEditor::layoutWidth() const
{
    return std::max(1.0, width() - textInsets().left() - textInsets().right());
}

QPointF TextEditor::textOrigin() const
{
    return {textInsets().left(), textInsets().top() - m_scroll};
}

void TextEditor::contentDidChange()
{
    // The height comes first, because scrollTo() takes its range from it; the second call pulls
    // the offset back when the text has become shorter.
    grow();
    scrollTo(m_scroll);
    if (isEditing())
        scrollToCaret();
}

void TextEditor::grow()
{
    if (!m_growing)
        return;
    const double fitting = std::clamp(contentHeight(), m_growing->first, m_growing->second);
    if (std::abs(fitting - height()) > 0.01)
        setHeight(fitting);
}

void TextEditor::scrollTo(double offset)
{
    offset = std::clamp(offset, 0.0, std::max(0.0, contentHeight() - height()));
    if (offset == m_scroll)
        return;
    m_scroll = offset;
    update();
}

void TextEditor::wheelEvent(QWheelEvent *event)
{
    if (contentHeight() <= height())
        return event->ignore();
    const double line = fontSize(font()) * lineHeightFactor + m_lineSpacing;
    // Without a pixel distance, one wheel notch of 120 moves three lines. A positive delta goes
    // towards the start of the text.
    const double delta =
        event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 * 3 * line : event->pixelDelta().y();
    scrollTo(m_scroll - delta);
    event->accept();
}

} // namespace ui
