/*
 * Turns a list of words into tappable buttons placed in rows. setWords() makes one button for each
 * word and then calls layoutSubviews(), which measures the words, has layout() compute the frames
 * and fits the view's height to the last row. Words, buttons and frames share one index, which is
 * also what a tap reports.
 */
#include "platform/ui/TagCloud.h"

#include "platform/ui/Button.h"

#include <QFontMetricsF>

namespace ui {

TagCloud::TagCloud(const Style &style) : m_style(style)
{
    setHeight(style.height);
}

// The running position counts each button with a gap after it; a button that starts a row counts
// four points less, as the rows have always been laid out.
QList<Rect> TagCloud::layout(const QList<double> &widths, double width, const Style &style)
{
    QList<Rect> frames;
    double position = 0;
    double top = 0;
    for (double each : widths) {
        const double w = std::min(each, width - 2 * style.gap);
        position += w + style.gap;
        double x = position - w;
        // position is now the button's right edge. At width 300 and gap 14, widths of 100 start at
        // 14 and 128; the third would end at 342, beyond 286, so it opens a row 40 lower, and a
        // fourth would start at 124.
        if (position > width - style.gap) {
            top += style.rowSpacing;
            x = style.gap;
            position = w + style.gap - 4;
        }
        frames.append({x, top, w, style.height});
    }
    return frames;
}

void TagCloud::setWords(const QStringList &words)
{
    if (words == m_words && !m_buttons.isEmpty())
        return;
    m_words = words;
    for (Button *button : m_buttons)
        button->removeFromSuperview();
    m_buttons.clear();
    for (int i = 0; i < words.size(); ++i) {
        auto *button = add<Button>({}, words[i], m_style.font, m_style.color);
        button->setCornerRadius(m_style.height / 2);
        button->setBorder(0.5, m_style.border);
        button->onTap({this, [this, i](QPointF) {
                           if (tapped)
                               tapped(i);
                       }});
        m_buttons.append(button);
    }
    layoutSubviews();
}

void TagCloud::layoutSubviews()
{
    QList<double> widths;
    const QFontMetricsF metrics(m_style.font);
    for (const QString &word : m_words)
        widths.append(metrics.horizontalAdvance(word) + m_style.padding);
    const QList<Rect> frames = layout(widths, width(), m_style);
    for (int i = 0; i < frames.size(); ++i)
        m_buttons[i]->setFrame(frames[i]);
    const double rows = frames.isEmpty() ? m_style.height : frames.last().bottom();
    // A second pass at the same width finds the height right and sets nothing.
    if (std::abs(height() - rows) > 0.01)
        setHeight(rows);
}

} // namespace ui
