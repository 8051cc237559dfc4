// Plain text with styled runs, inline pictures and tappable ranges, measured without a widget.
#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/theme.h"

#include <QList>
#include <QPixmap>

#include <optional>

namespace ui {

// What is left out is taken from the text's own style, and then from the label's.
struct TextStyle {
    std::optional<QFont> font;
    std::optional<QColor> color;
    std::optional<double> letterSpacing;
    bool underline = false;
    bool strikeOut = false;
    QString link; // A tap on the run gives this to the label's onLinkTap().

    bool operator==(const TextStyle &) const = default;
};

// Positions and lengths count UTF-16 units, a picture as one; ranges are cut to the text.
// A line of a font of size s is 1.2 × s high, whatever the font's own metrics say.
class StyledText
{
public:
    struct Run {
        int start = 0;
        int length = 0;
        TextStyle style;

        bool operator==(const Run &) const = default;
    };
    struct InlineImage {
        int position = 0;
        QPixmap picture;
        QSizeF size;
        QString source; // The text that it stands for.

        // The same picture, not only the same pixels.
        bool operator==(const InlineImage &other) const
        {
            return position == other.position && picture.cacheKey() == other.picture.cacheKey() &&
                   size == other.size && source == other.source;
        }
    };

    StyledText() = default;
    explicit StyledText(const QString &text, const TextStyle &style = {});

    StyledText &append(const QString &text, const TextStyle &style = {});
    StyledText &append(const StyledText &other);
    StyledText &appendImage(const QPixmap &picture, QSizeF size, const QString &source = {});
    // Lays a style over a range; later ones win.
    StyledText &setStyle(int start, int length, const TextStyle &style);
    StyledText &setLineSpacing(double points);

    // With U+FFFC for each picture.
    const QString &text() const { return m_text; }
    // With each picture as the text that it stands for.
    QString sourceText() const;
    int length() const { return int(m_text.size()); }
    bool isEmpty() const { return m_text.isEmpty(); }
    const TextStyle &baseStyle() const { return m_base; }
    const QList<Run> &runs() const { return m_runs; }
    const QList<InlineImage> &images() const { return m_images; }
    double lineSpacing() const { return m_lineSpacing; }

    // The size that it takes within a limit, of which 0 means none in that direction.
    // Only whole lines count, and at least one; an empty text takes none.
    QSizeF size(double maxWidth = 0, double maxHeight = 0) const;

    bool operator==(const StyledText &) const = default;

private:
    QString m_text;
    TextStyle m_base;
    QList<Run> m_runs;
    QList<InlineImage> m_images;
    double m_lineSpacing = 0;
};

// A font's size in points of the screen, with its fraction.
double fontSize(const QFont &font);

QSizeF textSize(const QString &text, const QFont &font, double maxWidth = 0, double maxHeight = 0);

} // namespace ui
