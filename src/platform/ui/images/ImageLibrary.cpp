/*
 * Turns the text tables under ":/images" into pictures, from a line of text to a recipe to a
 * pixmap. The constructor indexes the lines without parsing them; recipe() parses a name at its
 * first request and keeps the result, and pixmap() renders it for one pixel size and caches that.
 * drawAhead() starts the same rendering early, under the same key of name and pixel size, so that
 * pixmap() can pick it up. Tables have to be added before their names are asked for, because a
 * failed lookup is remembered too.
 */
#include "platform/ui/images/ImageLibrary.h"

#include "platform/core/FolderNames.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/images/rendering.h"

#include <QFile>
#include <QProcess>

namespace ui {
namespace {

constexpr qsizetype cachedPixels = 8'000'000;
constexpr int longestAliasChain = 4;

} // namespace

ImageLibrary::ImageLibrary() : m_pixmaps(cachedPixels)
{
    for (const QString &name : fileNamesIn(":/images", u"", u".txt")) {
        QFile file(":/images/" + name);
        if (file.open(QIODevice::ReadOnly))
            addTable(QString::fromUtf8(file.readAll()));
    }
}

void ImageLibrary::addTable(const QString &table)
{
    for (QStringView line : QStringView(table).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const bool quoted = line.startsWith(u'"');
        const qsizetype end = line.indexOf(quoted ? u'"' : u' ', 1);
        // For `"a b" 24 rect` the closing quote is at 4, so first(4) with its opening quote cut
        // off gives `a b`, and ` 24 rect` is kept.
        const QString name = (end < 0 ? line : line.first(end)).mid(quoted).toString();
        // The first description of a name wins; a later one is dropped and its name recorded.
        if (contains(name))
            m_repeated.append(name);
        else
            m_lines.insert(name, line.mid(end + 1).toString());
    }
}

const ImageRecipe *ImageLibrary::recipe(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    // The new entry starts out empty and stays so after a failure, which limits the warning to
    // once per name. Entries of a std::map do not move, so the pointers handed out survive later
    // insertions.
    const auto [entry, isNew] = m_recipes.try_emplace(name);
    if (isNew) {
        entry->second = parse(name);
        if (!entry->second) {
            m_unknown.append(name);
            qWarning("No image table describes \"%s\" properly", qUtf8Printable(name));
        }
    }
    return entry->second ? &*entry->second : nullptr;
}

QPixmap ImageLibrary::pixmap(const QString &name, QSizeF size)
{
    const ImageRecipe *found = recipe(name);
    if (!found || size.isEmpty())
        return {};
    const QSize pixels = (size * pixelRatio()).toSize().expandedTo({1, 1});
    if (const QPixmap *cached = m_pixmaps.object({name, pixels}))
        return *cached;
    const std::shared_ptr<Ahead<QImage>> ahead = m_ahead.take({name, pixels});
    QPixmap drawn = QPixmap::fromImage(ahead ? ahead->take() : render(*found, pixels));
    // A cached picture has returned above, so it is not noted.
    if (m_noted)
        m_noted->append({name, pixels});
    drawn.setDevicePixelRatio(pixelRatio());
    // The cost is the number of pixels: sixteen pictures of 1000 by 500 fill the cache.
    m_pixmaps.insert({name, pixels}, new QPixmap(drawn), qsizetype(pixels.width()) * pixels.height());
    return drawn;
}

void ImageLibrary::drawAhead(const QList<Drawing> &drawings)
{
    const auto hasWords = [](const ImageRecipe::Layer &layer) {
        return layer.kind == ImageRecipe::Layer::Kind::Text;
    };
    for (const Drawing &drawing : drawings) {
        const QString &name = drawing.first;
        const QSize pixels = drawing.second;
        // Asking contains() first keeps a name that is in no table from being recorded as unknown.
        const ImageRecipe *found = contains(name) ? recipe(name) : nullptr;
        if (!found || pixels.isEmpty() || std::ranges::any_of(found->layers, hasWords) ||
            m_pixmaps.contains({name, pixels}) || m_ahead.contains({name, pixels}))
            continue;
        // The task owns a copy of the recipe and touches nothing of the library.
        m_ahead.insert({name, pixels}, std::make_shared<Ahead<QImage>>(
                                           [recipe = *found, pixels] { return render(recipe, pixels); }));
    }
}

void ImageLibrary::startNoting()
{
    m_noted.emplace();
}

QList<ImageLibrary::Drawing> ImageLibrary::stopNoting()
{
    m_ahead.clear();
    return std::exchange(m_noted, std::nullopt).value_or(QList<Drawing>());
}

std::optional<ImageRecipe> ImageLibrary::parse(QString name) const
{
    // Follows lines of the form `name = other`. Four aliases may precede the real description; a
    // longer chain, or a circle, ends with no recipe.
    for (int step = 0; step <= longestAliasChain; ++step) {
        const QStringList words = QProcess::splitCommand(m_lines.value(name));
        if (words.size() != 2 || words.first() != u"=")
            return ImageRecipe::parse(words);
        name = words.last();
    }
    return {};
}

} // namespace ui
