// The rules of the growth screens that branch: levels and the bar, task and reward texts, medal dates,
// experience titles, month titles, tile counts and the texts of a task's rules.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/StyledText.h"

#include <optional>

namespace growth {

// Experience as the server sends it: a text that is not a whole number counts as 0.
qint64 experienceOf(const Value &experience);

// Where an amount of experience stands: the first row of the level table whose threshold is strictly
// greater leads to `nextLevel`, and the user is one below it. Nothing at or beyond the last threshold.
struct LevelProgress {
    int currentLevel = 0;
    int nextLevel = 0;
    qint64 missing = 0;  // Experience still needed for the next level.
    double progress = 0; // From the current level's threshold to the next one, 0 to 1.
};
std::optional<LevelProgress> levelProgress(const Value &experience);
// "再获得…点经验值即可升级为V…".
QString levelHint(const LevelProgress &standing);

// Where the experience number rides on the level bar: the bar runs from 15 to W − 15.
struct ScorePlacement {
    double labelX = 35;
    bool markerShown = false;
    double markerX = 0;
};
ScorePlacement scorePlacement(double progress, double labelWidth, double screenWidth = ui::screenWidth);

// A growth task's reward text, and its progress text with whether it is done.
QString taskRewardText(const Value &task);
struct TaskProgress {
    QString text;
    bool done = false;
};
TaskProgress taskProgress(const Value &task);
// A finished profile task is not listed: the first "save_info" whose count equals its target goes.
List listedTasks(const List &tasks);

// A reward is locked while the user's level is below the level that it needs.
bool rewardLocked(int currentLevel, const Value &needLevel);

// The title of a row of today's experience, by the task that earned it.
QString experienceTitle(const QString &type);

// The month title of a strip of books read: "2017-05" gives "5月 2017".
QString monthTitle(const QString &stime);
ui::StyledText styledMonthTitle(const QString &stime);
// A counter tile's "12/本": the number large and the unit small.
ui::StyledText tileQuantity(const QString &quantity);
// The two lines of a header label: "12点\n今日经验值" with the number bold and its unit small.
ui::StyledText headerLabelText(const QString &text);

// The own bar's alpha for a content offset.
double barAlpha(double offset);

// The rules page of one task.
bool isCheckType(const QString &type);
QString rulerButtonTitle(const QString &type);
// "本周已签到 %@ 篇文章" and the like, or the task's own text.
QString rulerProgressLine(const QString &type, const QString &count, const QString &name);
// "当前任务：" and the line, with the first occurrence of the count large when there is one.
ui::StyledText rulerProgressText(const QString &line, const QString &count);
QString rulerEvent(const QString &type);
// Where the go-to button leads: 0 home, 2 the circle's notes, 3 writing; another redirect keeps `current`.
int rulerDestination(const QString &redirect, int current);
int rulerSectionCount(bool hasTimes, bool hasSign);

// What a share says on a platform: 0 Weibo, 2 the WeChat timeline, 1 and 5 the text as it is.
QString achievementShareText(int platform, const QString &title, const QString &text);
QString readingShareText(int platform, const QString &text);

} // namespace growth
