/*
 * Reads the level list from the app's resources and finds the level for an experience.
 */
#include "shell/popups/Levels.h"

#include "platform/core/Environment.h"
#include "platform/system/PropertyList.h"

#include <QFile>

namespace levels {

namespace {

struct LevelTable {
    LevelTable()
    {
        QFile file(":/lists/Level.plist");
        // If the file cannot be opened, entries stays empty and levelFor() finds no level for any
        // experience.
        if (file.open(QIODevice::ReadOnly))
            entries = propertyList::parse(file.readAll()).value_or(Value()).list();
    }
    List entries;
};

} // namespace

const List &table()
{
    return shared<LevelTable>().entries;
}

std::optional<QString> levelFor(const List &table, qint64 experience)
{
    for (qsizetype index = 0; index < table.size(); ++index) {
        // With "maxExp" 0, 100 and 300, an experience of 100 stops at the third entry and gets the
        // second one's level, since an equal value is not above.
        if (table[index]["maxExp"].integer() > experience) {
            if (index == 0)
                return std::nullopt;
            return table[index - 1]["level"].text();
        }
    }
    return std::nullopt;
}

} // namespace levels
