/*
 * Keeps one string and, beside it, lists of style runs and images that refer to it by position.
 * Text is only ever added at the end, so earlier positions stay valid. An image holds its place
 * with a single character, which sourceText() swaps for the image's source.
 */
#include "platform/ui/StyledText.h"

#include "platform/ui/TextLayout.h"

namespace ui {

StyledText::StyledText(const QString &text, const TextStyle &style) : m_text(text), m_base(style)
{
    // A link belongs to a range, and not to what is appended later.
    setStyle(0, length(), {.link = std::exchange(m_base.link, {})});
}

StyledText &StyledText::append(const QString &text, const TextStyle &style)
{
    const int start = length();
    m_text += text;
    return setStyle(start, int(text.size()), style);
}

StyledText &StyledText::append(const StyledText &other)
{
    const StyledText tail = other; // It may be this one.
    // Taken before the text grows: a run at 0 in the tail moves to 2 when the tail follows "ab".
    const int offset = length();
    // The tail's base style becomes a run here, ahead of the tail's own runs.
    append(tail.m_text, tail.m_base);
    for (const Run &run : tail.m_runs)
        m_runs.append({offset + run.start, run.length, run.style});
    for (const InlineImage &image : tail.m_images)
        m_images.append({offset + image.position, image.picture, image.size, image.source});
    // One spacing serves the whole text; the tail's counts only if none was set.
    if (m_lineSpacing == 0)
        m_lineSpacing = tail.m_lineSpacing;
    return *this;
}

StyledText &StyledText::appendImage(const QPixmap &picture, QSizeF size, const QString &source)
{
    // Recorded before the placeholder is added, so the position is that of the placeholder itself.
    m_images.append({length(), picture, size, source});
    m_text += QChar::ObjectReplacementCharacter;
    return *this;
}

StyledText &StyledText::setStyle(int start, int length, const TextStyle &style)
{
    const int first = std::max(start, 0);
    // Summed in 64 bits, as a very large length would overflow an int. A start of -2 with length 5
    // styles the first three characters.
    const int end = int(std::min<qint64>(qint64(start) + length, m_text.size()));
    if (first < end && style != TextStyle())
        m_runs.append({first, end - first, style});
    return *this;
}

StyledText &StyledText::setLineSpacing(double points)
{
    m_lineSpacing = points;
    return *this;
}

QString StyledText::sourceText() const
{
    if (m_images.isEmpty())
        return m_text;
    QString result;
    int next = 0;
    for (const InlineImage &image : m_images) {
        // Relies on images in ascending order, which appending keeps. With an image at 1 in three
        // characters, this takes the first, then the source, and the last follows after the loop.
        result += QStringView(m_text).mid(next, image.position - next);
        result += image.source;
        next = image.position + 1;
    }
    return result += QStringView(m_text).mid(next);
}

QSizeF StyledText::size(double maxWidth, double maxHeight) const
{
    return TextLayout(*this, font(17), {.width = maxWidth, .height = maxHeight}).size();
}

QSizeF textSize(const QString &text, const QFont &font, double maxWidth, double maxHeight)
{
    return TextLayout(StyledText(text), font, {.width = maxWidth, .height = maxHeight}).size();
}

} // namespace ui
