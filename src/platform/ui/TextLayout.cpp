#include "platform/ui/TextLayout.h"

#include "platform/core/Environment.h"
#include "platform/ui/text/metrics.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThread>

#include <atomic>
#include <cmath>
#include <list>
#include <span>
#include <unordered_map>
#include <utility>

namespace ui {
namespace {

constexpr double unlimitedWidth = 1e6;
// A text fits the size that it was measured to have, also after rounding.
constexpr double widthSlack = 0.05;
constexpr double heightSlack = 1;
constexpr int firstPrefixLength = 256;
// A word longer than this is wider than any line. Qt looks for the end of a word at the start of each
// of its lines, which for a word of many lines costs the square of its length, so such a word is broken
// apart from the text around it.
constexpr int longestWord = 200;
constexpr QChar ellipsis(u'…');
// Drawn invisibly where a picture goes: it is as wide as its font's size, and breaks like any ideograph.
constexpr QChar pictureSpace(u'口');

// A text's picture is kept only below this size, and all texts' pictures together below the other:
// beyond them a text is drawn glyph by glyph each time, as it is the first time.
constexpr qint64 largestPicture = qint64(2) << 20;
constexpr qint64 allPictures = qint64(32) << 20;
// The ways of drawing each text that are remembered: its own colour and its shadow's, in two of the views
// that share it.
constexpr size_t waysRemembered = 4;
// Glyphs stand at a fraction of a pixel; a picture serves where the fraction is within this.
constexpr double fractionTolerance = 1.0 / 64;

std::atomic<qint64> heldBytes{0};
std::atomic<qint64> shapedCharacters{0};

// Qt rounds a font to whole pixels, so a text with other sizes is laid out larger and drawn smaller.
double magnificationFor(const StyledText &text, const QFont &font)
{
    const auto isFractional = [](const StyledText::Run &run) {
        return run.style.font && run.style.font->pixelSize() < 0;
    };
    return font.pixelSize() < 0 || std::ranges::any_of(text.runs(), isFractional) ? 4 : 1;
}

std::span<const StyledText::InlineImage> imagesIn(const StyledText &text, int start, int end)
{
    const auto from = [&](int position) {
        return std::ranges::partition_point(std::span(text.images().constData(), text.images().size()),
                                            [=](const auto &image) { return image.position < position; });
    };
    return {from(start), from(end)};
}

// Qt knows one character that ends a line. Every position stays what it was.
QString withLineSeparators(QString text)
{
    return text.replace(u"\r\n"_qs, u"\u200B\n"_qs)
        .replace(u'\r', QChar::LineSeparator)
        .replace(u'\n', QChar::LineSeparator)
        .replace(QChar::ParagraphSeparator, QChar::LineSeparator)
        .replace(u'\t', u' ');
}

// The words of the first `length` units that are longer than `longestWord`: from a break opportunity
// to the next.
QList<std::pair<int, int>> longWordsIn(const QString &text, int length)
{
    QList<std::pair<int, int>> words;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.constData(), length);
    int start = 0;
    for (qsizetype next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
        if (next - start > longestWord)
            words.append({start, int(next)});
        start = int(next);
    }
    return words;
}

} // namespace

// A range of the text as Qt shapes it. Positions are those of the whole text, and lengths are in points.
class TextLayout::Piece
{
public:
    Piece(const TextLayout &whole, int start, int end, QTextOption::WrapMode wrap, const QString &suffix = {})
        : m_scale(whole.m_magnification), m_start(start), m_end(end)
    {
        const StyledText &text = whole.m_text;
        QString characters = withLineSeparators(text.text().mid(start, end - start)) + suffix;
        m_sizes.assign(characters.size() + 1, fontSize(whole.m_font));

        QList<QTextLayout::FormatRange> formats;
        TextStyle base = text.baseStyle();
        base.font.reset();
        if (base != TextStyle())
            formats.append({0, int(characters.size()), formatOf(base)});
        for (const StyledText::Run &run : text.runs())
            addRun(formats, run, int(suffix.size()));
        for (const auto &image : imagesIn(text, start, end)) {
            const int index = image.position - start;
            characters[index] = pictureSpace;
            formats.append({index, 1, spaceFormat(image.size.width() - m_sizes[index])});
        }

        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setWrapMode(wrap);
        option.setTextDirection(Qt::LeftToRight);
        shapedCharacters += characters.size();
        m_layout.setText(characters);
        m_layout.setFont(magnified(whole.m_font));
        m_layout.setTextOption(option);
        m_layout.setFormats(formats);
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
    }

    // An invalid line at the end of the piece.
    QTextLine nextLine(double width)
    {
        QTextLine line = m_layout.createLine();
        if (line.isValid())
            line.setLineWidth(std::min(width + widthSlack, unlimitedWidth) * m_scale);
        return line;
    }

    int startOf(const QTextLine &line) const { return m_start + line.textStart(); }
    // Where the lines taken from it end.
    int endOfKept() const { return m_kept; }
    void keptUntil(int end) { m_kept = end; }
    // A piece that stops before more of the text has no blanks at its end that make room.
    void stopsBeforeMore() { m_endsText = false; }
    int endOf(const QTextLine &line) const { return std::min(startOf(line) + line.textLength(), m_end); }
    double xOf(const QTextLine &line, int position) const
    {
        return line.cursorToX(position - m_start) / m_scale;
    }

    // Blanks count only at the very end, where they are there to make room.
    int positionAt(const QTextLine &line, double x) const
    {
        return std::min(m_start + line.xToCursor(x * m_scale), m_end);
    }

    double widthOf(const QTextLine &line) const
    {
        const bool padded = m_endsText && endOf(line) == m_end && m_layout.text().endsWith(u' ');
        return padded ? xOf(line, m_end) : line.naturalTextWidth() / m_scale;
    }

    double largestFontIn(const QTextLine &line) const
    {
        const auto first = m_sizes.begin() + line.textStart();
        return *std::max_element(first, first + std::max(line.textLength(), 1));
    }

private:
    void addRun(QList<QTextLayout::FormatRange> &formats, const StyledText::Run &run, int suffixLength)
    {
        const int first = std::max(run.start, m_start) - m_start;
        int last = std::min(run.start + run.length, m_end) - m_start;
        if (first >= last)
            return;
        if (last == m_end - m_start)
            last += suffixLength;
        formats.append({first, last - first, formatOf(run.style)});
        if (run.style.font)
            std::fill(m_sizes.begin() + first, m_sizes.begin() + last, fontSize(*run.style.font));
    }

    QFont magnified(QFont font) const
    {
        if (m_scale != 1)
            font.setPixelSize(qRound(fontSize(font) * m_scale));
        return font;
    }

    QTextCharFormat formatOf(const TextStyle &style) const
    {
        QTextCharFormat format;
        if (style.font)
            format.setFont(magnified(*style.font), QTextCharFormat::FontPropertiesSpecifiedOnly);
        if (style.color)
            format.setForeground(*style.color);
        if (style.letterSpacing) {
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(*style.letterSpacing * m_scale);
        }
        if (style.underline)
            format.setFontUnderline(true);
        if (style.strikeOut)
            format.setFontStrikeOut(true);
        return format;
    }

    QTextCharFormat spaceFormat(double extraWidth) const
    {
        return formatOf({.color = theme::clear, .letterSpacing = extraWidth});
    }

    double m_scale;
    int m_start;
    int m_end;
    int m_kept = m_start;
    bool m_endsText = true;
    std::vector<double> m_sizes; // Of the font at each character.
    QTextLayout m_layout;
};

struct TextLayout::Line {
    Line(const StyledText &text, const Piece &piece, const QTextLine &shaped, double top)
        : piece(&piece), shaped(shaped), start(piece.startOf(shaped)), end(piece.endOf(shaped)),
          fontSize(piece.largestFontIn(shaped)),
          box(0, top, piece.widthOf(shaped), fontSize * lineHeightFactor)
    {
        for (const auto &image : imagesIn(text, start, end))
            box.setHeight(std::max(box.height(), image.size.height()));
    }

    double xOf(int position) const { return box.left() + piece->xOf(shaped, position); }
    double baseline() const { return box.center().y() + fontSize * baselineFactor; }

    const Piece *piece;
    QTextLine shaped;
    int start;
    int end;
    double fontSize;
    QRectF box;
};

// One way in which a text was drawn, and once it is drawn that way somewhere else, its picture. Its pixels
// correspond one to one to the device's, its top left corner at a whole pixel.
class TextLayout::Picture
{
public:
    Picture(QRgb color, double scale, QPointF fraction, QPoint place)
        : m_color(color), m_scale(scale), m_fraction(fraction), m_place(place)
    {}
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;
    ~Picture() { heldBytes -= m_image.sizeInBytes(); }

    bool isDrawnAs(QRgb color, double scale, QPointF fraction) const
    {
        return color == m_color && scale == m_scale &&
               std::abs(fraction.x() - m_fraction.x()) < fractionTolerance &&
               std::abs(fraction.y() - m_fraction.y()) < fractionTolerance;
    }

    // Whether it is drawn somewhere else than the last time.
    bool movedTo(QPoint place) { return std::exchange(m_place, place) != place; }
    const QImage &image() const { return m_image; }
    // Takes the picture, whose room was held for it.
    void keep(QImage image) { m_image = std::move(image); }

private:
    QRgb m_color;
    double m_scale;
    QPointF m_fraction;
    QPoint m_place; // Where on the device it was last drawn.
    QImage m_image;
};

TextLayout::TextLayout(const StyledText &text, const QFont &font, const Limits &limits,
                       Qt::Alignment alignment)
    : m_text(text), m_font(text.baseStyle().font.value_or(font)), m_limits(limits),
      m_alignment(alignment & Qt::AlignHorizontal_Mask), m_magnification(magnificationFor(text, m_font))
{
    if (text.isEmpty())
        return;
    // Shaping is what costs, so under a limit it is tried on ever longer beginnings of the text.
    const bool limited = limits.lines > 0 || limits.height > 0;
    int length = limited ? std::min(firstPrefixLength, text.length()) : text.length();
    while (!breakLines(length) && length < text.length())
        length = int(std::min(qint64(length) * 4, qint64(text.length())));
    if (m_lines.back().end < text.length())
        endWithEllipsis();
    placeLines(alignment);
}

TextLayout::~TextLayout() = default;

namespace {

// Texts up to this long are shared, the newest of them kept: a longer one is seldom shown twice.
constexpr int longestShared = 100;
constexpr size_t layoutsShared = 128;

size_t sharingKey(const QString &text, const QFont &font, const TextLayout::Limits &limits,
                  Qt::Alignment alignment)
{
    return qHashMulti(0, text, font, limits.width, limits.height, limits.lines, int(alignment));
}

// The shared layouts, the latest asked for first. Texts that differ only in their styles share a key.
class SharedLayouts
{
public:
    struct Entry {
        size_t key;
        std::shared_ptr<const TextLayout> layout;
        // What the views hold while any of them does (see TextLayout::shared()).
        std::weak_ptr<const TextLayout> handed;
    };

    // The kept one under the key that `isIt` says is the one asked for; it is then the latest.
    template <class Test>
    Entry *find(size_t key, Test isIt)
    {
        const auto [first, last] = m_byKey.equal_range(key);
        const auto found =
            std::find_if(first, last, [&](const auto &each) { return isIt(*each.second->layout); });
        if (found == last)
            return nullptr;
        m_latestFirst.splice(m_latestFirst.begin(), m_latestFirst, found->second);
        return &m_latestFirst.front();
    }

    Entry &keep(size_t key, std::shared_ptr<const TextLayout> layout)
    {
        m_latestFirst.push_front({key, std::move(layout), {}});
        m_byKey.emplace(key, m_latestFirst.begin());
        if (m_latestFirst.size() > layoutsShared) {
            const auto oldest = std::prev(m_latestFirst.end());
            const auto [first, last] = m_byKey.equal_range(oldest->key);
            m_byKey.erase(std::find_if(first, last, [&](const auto &each) { return each.second == oldest; }));
            m_latestFirst.pop_back();
        }
        return m_latestFirst.front();
    }

private:
    std::list<Entry> m_latestFirst;
    std::unordered_multimap<size_t, std::list<Entry>::iterator> m_byKey;
};

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

std::shared_ptr<const TextLayout> TextLayout::shared(const StyledText &text, const QFont &font,
                                                     const Limits &limits, Qt::Alignment alignment)
{
    if (text.length() > longestShared || !onMainThread())
        return std::make_shared<const TextLayout>(text, font, limits, alignment);
    const QFont &own = text.baseStyle().font ? *text.baseStyle().font : font;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    const size_t key = sharingKey(text.text(), own, limits, horizontal);
    SharedLayouts &kept = ::shared<SharedLayouts>();
    SharedLayouts::Entry *entry = kept.find(key, [&](const TextLayout &layout) {
        return layout.m_font == own && layout.m_limits == limits && layout.m_alignment == horizontal &&
               layout.m_text == text;
    });
    if (!entry)
        entry = &kept.keep(key, std::make_shared<const TextLayout>(text, font, limits, alignment));
    if (auto handed = entry->handed.lock())
        return handed;
    // The views share a handle of their own: once the last of them lets go, the pictures that they drew
    // it from go, as those of a layout of their own would, and only its lines stay kept.
    std::shared_ptr<const TextLayout> handle(
        entry->layout.get(), [layout = entry->layout](const TextLayout *) { layout->dropPictures(); });
    entry->handed = handle;
    return handle;
}

bool TextLayout::laysOutAs(const QFont &font, const Limits &limits, Qt::Alignment alignment) const
{
    if (m_text.baseStyle().font.value_or(font) != m_font ||
        (alignment & Qt::AlignHorizontal_Mask) != m_alignment)
        return false;
    if (limits == m_limits)
        return true;
    if (m_ending)
        return false;
    // Lines that were not limited in width break where they would within any width that holds them, and
    // start where they would at the left.
    const bool sameWidth =
        limits.width == m_limits.width ||
        (m_limits.width <= 0 && limits.width >= m_size.width() && m_alignment == Qt::AlignLeft);
    if (!sameWidth)
        return false;
    const bool fitsHeight = limits.height <= 0 || m_size.height() <= limits.height;
    const bool fitsLines = limits.lines <= 0 || lineCount() <= limits.lines;
    return fitsHeight && fitsLines;
}

int TextLayout::lineCount() const
{
    return int(m_lines.size());
}

// Breaks the first `length` units into lines, and says whether they have filled the limits. A long word
// begins a line, as Qt begins it, is broken where its lines are full, and its last line goes on with
// the text after it.
bool TextLayout::breakLines(int length)
{
    m_lines.clear();
    m_body.clear();
    double top = 0;
    int start = 0;
    const auto addPiece = [&](int end, QTextOption::WrapMode wrap, bool keepsLast) {
        m_body.push_back(std::make_unique<Piece>(*this, start, end, wrap));
        if (end < length)
            m_body.back()->stopsBeforeMore();
        return addLines(*m_body.back(), keepsLast, top);
    };
    for (const auto &[wordStart, wordEnd] : longWordsIn(m_text.text(), length)) {
        if (wordStart > start && addPiece(wordStart, QTextOption::WrapAtWordBoundaryOrAnywhere, true))
            return true;
        start = wordStart;
        if (addPiece(wordEnd, QTextOption::WrapAnywhere, false))
            return true;
        start = m_body.back()->endOfKept();
    }
    return addPiece(length, QTextOption::WrapAtWordBoundaryOrAnywhere, true);
}

// Adds the piece's lines, all but its last one unless `keepsLast`, and says whether they have filled
// the limits.
bool TextLayout::addLines(Piece &piece, bool keepsLast, double &top)
{
    const double width = m_limits.width > 0 ? m_limits.width : unlimitedWidth;
    QTextLine shaped = piece.nextLine(width);
    while (shaped.isValid()) {
        QTextLine next = piece.nextLine(width);
        if (!next.isValid() && !keepsLast)
            break;
        const Line line(m_text, piece, shaped, top);
        const bool tooMany = m_limits.lines > 0 && lineCount() == m_limits.lines;
        const bool tooLow = m_limits.height > 0 && line.box.bottom() > m_limits.height + heightSlack;
        if (!m_lines.empty() && (tooMany || tooLow))
            return true;
        m_lines.push_back(line);
        piece.keptUntil(line.end);
        top = line.box.bottom() + m_text.lineSpacing();
        shaped = next;
    }
    return false;
}

// Fills the last line to the character, not to the word, and closes it with "…".
void TextLayout::endWithEllipsis()
{
    const Line last = m_lines.back();
    const QString &characters = m_text.text();
    int end = last.end;
    if (m_limits.width > 0) {
        const int farthest = std::min(m_text.length(), last.end + firstPrefixLength);
        Piece rest(*this, last.start, farthest, QTextOption::WrapAnywhere);
        end = rest.endOf(rest.nextLine(std::max(0.0, m_limits.width - last.fontSize)));
    }
    while (end > last.start && characters[end - 1].isSpace())
        --end;
    m_ending = std::make_unique<Piece>(*this, last.start, end, QTextOption::NoWrap, ellipsis);
    m_lines.back() = Line(m_text, *m_ending, m_ending->nextLine(unlimitedWidth), last.box.top());
}

void TextLayout::placeLines(Qt::Alignment alignment)
{
    double widest = 0;
    for (const Line &line : m_lines)
        widest = std::max(widest, line.box.width());
    const double width = m_limits.width > 0 ? m_limits.width : widest;
    const double share = alignment & Qt::AlignHCenter ? 0.5 : alignment & Qt::AlignRight ? 1 : 0;
    for (Line &line : m_lines)
        line.box.moveLeft(std::max(0.0, width - line.box.width()) * share);
    m_size = {std::min(widest, width), m_lines.back().box.bottom()};
}

void TextLayout::dropPictures() const
{
    m_pictures.clear();
}

qint64 TextLayout::picturesHeld()
{
    return heldBytes;
}

qint64 TextLayout::charactersShaped()
{
    return shapedCharacters;
}

void TextLayout::draw(QPainter &painter, QPointF origin, const QColor &color) const
{
    if (!drawPicture(painter, origin, color))
        drawGlyphs(painter, origin, color);
}

// Where its glyphs may reach: beyond the lines' boxes by a part of their size, for the glyphs that stand
// out of them.
QRectF TextLayout::inkArea() const
{
    QRectF area;
    for (const Line &line : m_lines) {
        const QMarginsF reach(line.fontSize / 4, line.fontSize / 2, line.fontSize / 4, line.fontSize / 2);
        area |= line.box + reach;
    }
    return area;
}

// Draws it from its picture, taken now if it was drawn the same way elsewhere the time before, and says
// whether it did. Only a raster device under a transform that moves and scales alike takes pictures.
bool TextLayout::drawPicture(QPainter &painter, QPointF origin, const QColor &color) const
{
    const double scale = copyingScale(painter);
    if (m_lines.empty() || scale <= 0)
        return false;
    const QTransform device = painter.deviceTransform();
    const QRectF area = inkArea().translated(origin);
    const QPointF corner = device.map(area.topLeft());
    const QPoint whole(int(std::floor(corner.x())), int(std::floor(corner.y())));
    const QPointF fraction = corner - whole;
    const QSize pixels(int(std::ceil(area.width() * scale + fraction.x())),
                       int(std::ceil(area.height() * scale + fraction.y())));
    if (qint64(pixels.width()) * pixels.height() * 4 > largestPicture)
        return false;

    const auto way = std::ranges::find_if(m_pictures, [&](const std::unique_ptr<Picture> &each) {
        return each->isDrawnAs(color.rgba(), scale, fraction);
    });
    if (way == m_pictures.end()) {
        if (m_pictures.size() == waysRemembered)
            m_pictures.pop_back();
        m_pictures.insert(m_pictures.begin(),
                          std::make_unique<Picture>(color.rgba(), scale, fraction, whole));
        return false;
    }
    Picture &picture = **way;
    if (picture.image().isNull() && !picture.movedTo(whole))
        return false;
    if (picture.image().isNull()) {
        // Room is held before the picture is drawn, so that a text finds none at once once all is taken.
        const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
        if (heldBytes.fetch_add(bytes) + bytes > allPictures) {
            heldBytes -= bytes;
            return false;
        }
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.sizeInBytes() != bytes) {
            heldBytes -= bytes;
            return false;
        }
        image.fill(Qt::transparent);
        QPainter onto(&image);
        onto.setRenderHints(painter.renderHints());
        onto.setWorldTransform(QTransform::fromTranslate(-area.left(), -area.top()) *
                               QTransform::fromScale(scale, scale) *
                               QTransform::fromTranslate(fraction.x(), fraction.y()));
        drawGlyphs(onto, origin, color);
        onto.end();
        picture.keep(std::move(image));
    }
    painter.save();
    paintInDevicePixels(painter);
    painter.drawImage(whole, picture.image());
    painter.restore();
    return true;
}

void TextLayout::drawGlyphs(QPainter &painter, QPointF origin, const QColor &color) const
{
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Line &line : m_lines)
        drawImages(painter, line);
    painter.setPen(color);
    painter.scale(1 / m_magnification, 1 / m_magnification);
    for (const Line &line : m_lines) {
        const QPointF baseline = QPointF(line.box.left(), line.baseline()) * m_magnification;
        line.shaped.draw(&painter, baseline - QPointF(0, line.shaped.ascent()));
    }
    painter.restore();
}

void TextLayout::drawImages(QPainter &painter, const Line &line) const
{
    for (const auto &image : imagesIn(m_text, line.start, line.end)) {
        const QPointF corner(line.xOf(image.position), line.box.center().y() - image.size.height() / 2);
        painter.drawPixmap(QRectF(corner, image.size), image.picture, image.picture.rect());
    }
}

QList<QRectF> TextLayout::rectsOf(int start, int length) const
{
    QList<QRectF> rects;
    for (const Line &line : m_lines) {
        const int first = std::max(start, line.start);
        const int last = std::min(start + length, line.end);
        if (first < last)
            rects.append(
                {QPointF(line.xOf(first), line.box.top()), QPointF(line.xOf(last), line.box.bottom())});
    }
    return rects;
}

const StyledText::Run *TextLayout::linkAt(QPointF point) const
{
    const double reach = m_text.lineSpacing() / 2;
    for (auto run = m_text.runs().crbegin(); run != m_text.runs().crend(); ++run) {
        if (run->style.link.isEmpty())
            continue;
        for (const QRectF &rect : rectsOf(run->start, run->length))
            if (rect.adjusted(0, -reach, 0, reach).contains(point))
                return &*run;
    }
    return nullptr;
}

QRectF TextLayout::caretRect(int position) const
{
    position = std::clamp(position, 0, m_text.length());
    if (m_lines.empty())
        return {0, 0, 0, fontSize(m_font) * lineHeightFactor};
    const Line *line = &m_lines.front();
    for (const Line &each : m_lines)
        if (each.start <= position)
            line = &each;
    const bool afterBreak = position > line->start && position == line->end &&
                            m_text.text().at(position - 1) == u'\n' && line == &m_lines.back();
    if (afterBreak) // The empty line after a final line break, which Qt does not make.
        return {0, line->box.bottom() + m_text.lineSpacing(), 0, fontSize(m_font) * lineHeightFactor};
    const int clamped = std::clamp(position, line->start, line->end);
    return {line->xOf(clamped), line->box.top(), 0, line->box.height()};
}

int TextLayout::positionAt(QPointF point) const
{
    if (m_lines.empty())
        return 0;
    const Line *line = &m_lines.front();
    for (const Line &each : m_lines)
        if (each.box.top() - m_text.lineSpacing() / 2 <= point.y())
            line = &each;
    const QString &characters = m_text.text();
    if (line == &m_lines.back() && line->end > line->start && characters.at(line->end - 1) == u'\n' &&
        point.y() > line->box.bottom() + m_text.lineSpacing() / 2)
        return line->end;
    int position = line->piece->positionAt(line->shaped, point.x() - line->box.left());
    // A line that ends in a break puts the caret before it, not at the start of the next line.
    if (position == line->end && position > line->start && line != &m_lines.back() &&
        (characters.at(position - 1) == u'\n' || characters.at(position - 1) == u'\r'))
        --position;
    return position;
}

} // namespace ui
