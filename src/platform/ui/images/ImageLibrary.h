// The image tables, indexed on first use, and the pictures drawn from them.
#pragma once

#include "platform/ui/images/ImageRecipe.h"

#include <QCache>
#include <QHash>
#include <QPixmap>

#include <map>

namespace ui {

class ImageLibrary
{
public:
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

private:
    std::optional<ImageRecipe> parse(QString name) const;

    QHash<QString, QString> m_lines; // What follows each name.
    std::map<QString, std::optional<ImageRecipe>> m_recipes;
    QCache<std::pair<QString, QSize>, QPixmap> m_pixmaps;
    QStringList m_repeated;
    QStringList m_unknown;
};

} // namespace ui
