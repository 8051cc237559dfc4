/*
 * Loads the bundled "Level" list once per table object and finds the two neighbouring rows that an
 * amount of experience lies between.
 */
#include "foundation/records/LevelTable.h"

#include "foundation/records/BundleList.h"
#include "platform/core/Environment.h"

LevelTable::LevelTable() : m_rows(bundleList("Level").list()) {}

std::optional<LevelStanding> LevelTable::standing(qint64 experience)
{
    // The search relies on rows in rising order of maxExp.
    const List &rows = shared<LevelTable>().m_rows;
    const auto next = std::ranges::find_if(
        rows, [experience](const Value &row) { return row["maxExp"].integer() > experience; });
    // Also covers an empty table, and keeps std::prev from stepping before the first row.
    if (next == rows.begin() || next == rows.end())
        return {};
    const Value &current = *std::prev(next);
    return LevelStanding{.level = int(current["level"].integer()),
                         .nextLevel = int((*next)["level"].integer()),
                         .levelExp = current["maxExp"].integer(),
                         .nextLevelExp = (*next)["maxExp"].integer()};
}
