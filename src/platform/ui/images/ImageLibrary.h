// The image tables, indexed on first use, and the pictures drawn from them.
#pragma once

#include "platform/core/Background.h"
#include "platform/ui/images/ImageRecipe.h"

#include <QCache>
#include <QHash>
#include <QPixmap>

#include <map>

namespace ui {

class ImageLibrary
{
public:
    // A name and a size in device pixels.
    using Drawing = std::pair<QString, QSize>;

    ImageLibrary();

    // Adds the lines of one table.
    void addTable(const QString &table);

    bool contains(const QString &name) const { return m_lines.contains(name); }
    QStringList names() const { return m_lines.keys(); }
    QStringList repeatedNames() const { return m_repeated; }
    QStringList unknownNames() const { return m_unknown; }

    // Null for a name that is unknown or badly described, which is then recorded.
    const ImageRecipe *recipe(const QString &name);
    QPixmap pixmap(const QString &name, QSizeF size);

    // Begins to draw these on the background threads, for pixmap() to take when they are asked for.
    // Pictures with words are left to the main thread, which has their fonts.
    void drawAhead(const QList<Drawing> &drawings);
    qsizetype drawingAhead() const { return m_ahead.size(); }
    // What pixmap() draws from now on is noted, until stopNoting() hands it over in order. That also
    // leaves undone what was begun ahead and has not been asked for.
    void startNoting();
    QList<Drawing> stopNoting();

private:
    std::optional<ImageRecipe> parse(QString name) const;

    QHash<QString, QString> m_lines; // What follows each name.
    std::map<QString, std::optional<ImageRecipe>> m_recipes;
    QCache<Drawing, QPixmap> m_pixmaps;
    QHash<Drawing, std::shared_ptr<Ahead<QImage>>> m_ahead;
    std::optional<QList<Drawing>> m_noted;
    QStringList m_repeated;
    QStringList m_unknown;
};

} // namespace ui
