// The app's table of levels, and where an amount of experience stands in it.
#pragma once

#include "platform/core/Value.h"

struct LevelStanding {
    int level = 0;
    int nextLevel = 0;
    qint64 levelExp = 0; // The experience at which each of the two is reached.
    qint64 nextLevelExp = 0;
};

class LevelTable
{
public:
    // Nothing for experience below the first row or at or beyond the last.
    static std::optional<LevelStanding> standing(qint64 experience);

    LevelTable();

private:
    List m_rows;
};
