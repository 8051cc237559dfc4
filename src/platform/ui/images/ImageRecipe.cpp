/*
 * Parses the words of one picture into an ImageRecipe: a size, then layers separated by "+". Each
 * reader turns one word into one value and returns false if it can't, and a single false makes
 * parse() give up the whole recipe, so half-filled layers never leave it. For example, `24 circle
 * green + text OK white size=10` becomes a 24 by 24 canvas with a green circle and white words
 * above it. The word list is consumed from the front, so the order of the calls is the grammar.
 */
#include "platform/ui/images/ImageRecipe.h"

#include "platform/ui/theme.h"

#include <QFile>

namespace ui {
namespace {

using Layer = ImageRecipe::Layer;

constexpr std::pair<const char *, Layer::Kind> kinds[] = {{"icon", Layer::Kind::Icon},
                                                          {"circle", Layer::Kind::Circle},
                                                          {"rect", Layer::Kind::Rect},
                                                          {"text", Layer::Kind::Text},
                                                          {"drawing", Layer::Kind::Drawing}};

constexpr std::pair<const char *, QColor> namedColors[] = {{"white", theme::white},
                                                           {"black", theme::black},
                                                           {"green", theme::green},
                                                           {"deepGreen", theme::deepGreen},
                                                           {"red", theme::red},
                                                           {"darkText", theme::darkText},
                                                           {"greyText", theme::greyText},
                                                           {"lightText", theme::lightText},
                                                           {"background", theme::background},
                                                           {"placeholderText", theme::placeholderText},
                                                           {"line", theme::line}};

// Leaves the result untouched when the table lacks the word; case matters.
template <class T, size_t N>
bool readName(const QString &word, const std::pair<const char *, T> (&table)[N], T &result)
{
    for (const auto &[name, value] : table) {
        if (word == QLatin1String(name)) {
            result = value;
            return true;
        }
    }
    return false;
}

bool read(const QString &word, double &number)
{
    bool ok = false;
    number = word.toDouble(&ok);
    return ok;
}

bool read(const QString &word, QSizeF &size)
{
    // A lone number has the same first and last part, so "24" means 24 by 24, while "24x12" sets
    // the sides apart. Three parts, or a side that is zero or negative, are refused.
    const QStringList sides = word.split(u'x');
    return sides.size() <= 2 && read(sides.first(), size.rwidth()) && read(sides.last(), size.rheight()) &&
           !size.isEmpty();
}

bool read(const QString &word, QPointF &point)
{
    const QStringList parts = word.split(u',');
    return parts.size() == 2 && read(parts[0], point.rx()) && read(parts[1], point.ry());
}

bool read(const QString &word, QColor &color)
{
    if (!word.startsWith(u'#'))
        return readName(word, namedColors, color);
    bool ok = false;
    const unsigned hex = word.mid(1).toUInt(&ok, 16);
    // Nine characters carry the opacity in the last two digits: "#3DD57180" is 0x3DD571 with an
    // alpha of 0x80, or 128 of 255. Seven characters are opaque.
    color = word.size() == 9 ? rgb(hex >> 8, (hex & 0xFF) / 255.0) : rgb(hex);
    return ok && (word.size() == 7 || word.size() == 9);
}

bool readOption(const QString &word, Layer &layer)
{
    const QString key = word.section(u'=', 0, 0);
    const QString value = word.section(u'=', 1);
    // The assignment is also the result, true for a word that was understood.
    if (word == u"bold")
        return layer.bold = true;
    if (word == u"across")
        return layer.across = true;
    if (key == u"size")
        return read(value, layer.size);
    if (key == u"at")
        return read(value, layer.shift);
    if (key == u"turn")
        return read(value, layer.turn);
    if (key == u"radius")
        return read(value, layer.radius);
    if (key == u"border")
        return read(value, layer.border);
    // "line" is also the name of a colour. With a value, as in "line=2", it sets the border's
    // width; alone it falls through to the colour at the end.
    if (key == u"line" && !value.isEmpty())
        return read(value, layer.lineWidth);
    if (key == u"to")
        return read(value, layer.gradientEnd);
    // Whatever is no option has to be a colour, or the layer is refused.
    return read(word, layer.color);
}

bool readSubject(const QString &word, Layer &layer)
{
    if (layer.kind == Layer::Kind::Text) {
        layer.subject = word;
        return true;
    }
    const QString folder =
        layer.kind == Layer::Kind::Icon ? "/usr/share/bootstrap-icons/svg/" : ":/drawings/";
    layer.subject = folder + word + (word.endsWith(u".svg") ? "" : ".svg");
    // Checked while parsing, so a missing file makes the recipe fail instead of leaving a layer
    // blank later.
    return QFile::exists(layer.subject);
}

// Takes the words of one layer, and the "+" after them, off the list.
bool takeLayer(QStringList &words, Layer &layer)
{
    // The list must not be empty here; the loop in parse() sees to that.
    if (!readName(words.takeFirst(), kinds, layer.kind))
        return false;
    // Shapes have no subject, so the word after "circle" or "rect" is already an option. For the
    // others it is taken before the loop looks for "+", which lets a text consist of just that
    // sign.
    const bool isShape = layer.kind == Layer::Kind::Circle || layer.kind == Layer::Kind::Rect;
    if (!isShape && (words.isEmpty() || !readSubject(words.takeFirst(), layer)))
        return false;
    while (!words.isEmpty()) {
        const QString word = words.takeFirst();
        if (word == u"+")
            break;
        if (!readOption(word, layer))
            return false;
    }
    return true;
}

} // namespace

std::optional<ImageRecipe> ImageRecipe::parse(QStringList words)
{
    ImageRecipe recipe;
    // Two words are the least that can make a size and a layer, so a recipe that is returned has
    // at least one layer. The test also keeps takeFirst() off an empty list.
    if (words.size() < 2 || !read(words.takeFirst(), recipe.size))
        return {};
    while (!words.isEmpty())
        if (!takeLayer(words, recipe.layers.emplace_back()))
            return {};
    return recipe;
}

} // namespace ui
