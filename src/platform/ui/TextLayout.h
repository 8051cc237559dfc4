// A styled text broken into lines, ready to be measured, drawn and hit; a view keeps it between paints.
#pragma once

#include "platform/ui/StyledText.h"

#include <memory>
#include <vector>

class QPainter;

namespace ui {

// What does not fit the limits is left out, with "…" in its place, and costs nothing.
// Points are relative to the top left corner of the text's box.
class TextLayout
{
public:
    // 0 means none. The first line shows whatever its height.
    struct Limits {
        double width = 0;
        double height = 0;
        int lines = 0;

        bool operator==(const Limits &) const = default;
    };

    // `font` serves where the text names none. Lines are aligned within the width limit.
    TextLayout(const StyledText &text, const QFont &font, const Limits &limits,
               Qt::Alignment alignment = Qt::AlignLeft);
    ~TextLayout();
    // The same, shared with the views that showed the same short text alike lately: the names in a list, a
    // greeting said again. Shaping the text is what a layout costs, and the pictures it was drawn from come
    // with it while any of those views holds it. Only on the main thread, whose fonts it holds; elsewhere
    // each is made anew.
    static std::shared_ptr<const TextLayout> shared(const StyledText &text, const QFont &font,
                                                    const Limits &limits,
                                                    Qt::Alignment alignment = Qt::AlignLeft);

    const Limits &limits() const { return m_limits; }
    // Whether a layout of the same text with these would come out as this one: the same font and
    // alignment, and limits that give the same lines. A layout that its limits did not cut short is that
    // of any limits of the same width under which it still fits, and, made without a width limit and
    // aligned left, of any wider than it is.
    bool laysOutAs(const QFont &font, const Limits &limits, Qt::Alignment alignment) const;
    QSizeF size() const { return m_size; }
    int lineCount() const;
    bool isTruncated() const { return bool(m_ending); }

    // `color` serves where the text names none. A text drawn again in the same colour, at the same scale
    // and fraction of a pixel, but at another place on the device (in a list that scrolls, on a screen
    // that slides in) is drawn from then on from a picture of it: blending each glyph's pixels costs many
    // times what copying a picture does. A text that stays in one place, also where views share it, takes no
    // memory for one.
    void draw(QPainter &painter, QPointF origin, const QColor &color) const;
    // What the pictures of all texts hold, in bytes.
    static qint64 picturesHeld();
    // How many characters all layouts so far have handed to Qt to shape: the work that laying text out
    // costs, which follows what a layout shows rather than what its text holds.
    static qint64 charactersShaped();

    // What a range covers, one rectangle for each line.
    QList<QRectF> rectsOf(int start, int length) const;
    // The run with a link that lies at a point, or null.
    const StyledText::Run *linkAt(QPointF point) const;
    // Where a caret at a position stands: no wider than a line, as high as the line that holds it.
    // A position where a line wraps belongs to the next line.
    QRectF caretRect(int position) const;
    // The position nearest to a point, on the line at its height or the nearest one.
    int positionAt(QPointF point) const;

private:
    class Piece;
    struct Line;
    class Picture;

    bool breakLines(int length);
    bool addLines(Piece &piece, bool keepsLast, double &top);
    void endWithEllipsis();
    void dropPictures() const;
    void placeLines(Qt::Alignment alignment);
    void drawImages(QPainter &painter, const Line &line) const;
    void drawGlyphs(QPainter &painter, QPointF origin, const QColor &color) const;
    bool drawPicture(QPainter &painter, QPointF origin, const QColor &color) const;
    QRectF inkArea() const;

    StyledText m_text;
    QFont m_font;
    Limits m_limits;
    Qt::Alignment m_alignment;
    double m_magnification;
    std::vector<std::unique_ptr<Piece>> m_body;
    std::unique_ptr<Piece> m_ending; // The last line, where the text is cut short.
    std::vector<Line> m_lines;
    QSizeF m_size{0, 0};
    // The last ways in which it was drawn, the latest first, each with its picture once it has moved.
    mutable std::vector<std::unique_ptr<Picture>> m_pictures;
};

} // namespace ui
