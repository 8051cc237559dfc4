/*
 * Works out the numbers and texts that the growth screens show: level standing, task rewards and
 * progress, styled titles, and the wording of a task's rules page and of shares. The functions
 * keep no state beyond constant lookup tables; a result comes from the arguments and, for levels,
 * from LevelTable. Task types are matched as plain strings in several separate functions, each
 * with its own fallback, so a new type has to be considered in every one of them.
 */
#include "growth/GrowthRules.h"

#include "foundation/records/LevelTable.h"
#include "platform/ui/theme.h"

#include <QHash>

namespace growth {

namespace {

const QColor grey51 = ui::rgb(0x333333);
const QColor grey102 = ui::rgb(0x666666);
const QColor grey153 = ui::rgb(0x999999);

ui::TextStyle styleOf(const QFont &font, const QColor &color)
{
    return {.font = font, .color = color};
}

} // namespace

// Trimming lets " 120 " count as 120, while "12.5", an empty text and a number too large for 64
// bits give 0. A negative amount passes through.
qint64 experienceOf(const Value &experience)
{
    bool isNumber = false;
    const qint64 amount = experience.text().trimmed().toLongLong(&isNumber);
    return isNumber ? amount : 0;
}

// Measures the amount between the two thresholds around it. With thresholds of 100 and 300, an
// amount of 150 misses 150 and has a progress of 50 / 200 = 0.25.
std::optional<LevelProgress> levelProgress(const Value &experience)
{
    const qint64 amount = experienceOf(experience);
    const std::optional<LevelStanding> standing = LevelTable::standing(amount);
    if (!standing)
        return {};
    const auto span = float(standing->nextLevelExp - standing->levelExp);
    const auto gained = float(amount - standing->levelExp);
    // The test on span keeps two equal thresholds from causing a division by zero.
    return LevelProgress{.currentLevel = standing->nextLevel - 1,
                         .nextLevel = standing->nextLevel,
                         .missing = standing->nextLevelExp - amount,
                         .progress = span > 0 ? double(gained / span) : 0};
}

QString levelHint(const LevelProgress &standing)
{
    return QString("再获得%1点经验值即可升级为V%2").arg(standing.missing).arg(standing.nextLevel);
}

// Chooses among three zones by where the progress point falls. On a screen of 375 the bar is 345
// long; a progress of 0.5 puts the point at 172.5, and a label 40 wide then ends at the marker:
// labelX 147.5, markerX 187.5.
ScorePlacement scorePlacement(double progress, double labelWidth, double screenWidth)
{
    const double bar = screenWidth - 30;
    const double point = progress * bar;
    if (point - 20 > labelWidth && point < bar - 15)
        return {.labelX = point + 15 - labelWidth, .markerShown = true, .markerX = point + 15};
    // In the last 15 of the bar the label stops following and ends 20 before the bar's right end,
    // without a marker: a progress of 1 in the same example gives labelX 300.
    if (point - 20 > labelWidth)
        return {.labelX = bar + 15 - 20 - labelWidth};
    // Too close to the left end for the label to fit before the point, so the default position of
    // 35 stands and no marker shows.
    return {};
}

// Only "week_book" and "save_info" are worded as a single reward; any other type, unknown ones
// included, reads as a reward per time.
QString taskRewardText(const Value &task)
{
    const QString type = task["type"].text();
    const QString format = type == "week_book" || type == "save_info" ? "+%1经验值" : "+%1经验值/次";
    return format.arg(task["add_exp"].text());
}

// The order of the cases matters: a count that ends in "%" is shown as it came, whatever the type,
// and is done only at "100%". Otherwise done means that count and target are equal as numbers, and
// the type decides the text: 3 of 4 reads "75%" for "save_info", the bare "3" for "note_add" and
// "continu_check", and "3/4" for the rest.
TaskProgress taskProgress(const Value &task)
{
    const QString type = task["type"].text();
    const QString count = task["cnum"].text();
    const QString target = task["sum"].text();
    if (count.endsWith('%'))
        return {.text = "已完成" + count, .done = count == "100%"};
    const bool done = count.toInt() == target.toInt();
    if (type == "note_add" || type == "continu_check")
        return {.text = count, .done = done};
    if (type == "save_info") {
        // A target of nothing has no share to show; the profile then counts as not begun.
        const float whole = target.toFloat();
        const float share = whole != 0 ? count.toFloat() / whole * 100 : 0;
        return {.text = QString::number(double(share), 'f', 0) + "%", .done = done};
    }
    return {.text = count + "/" + target, .done = done};
}

List listedTasks(const List &tasks)
{
    List listed = tasks;
    for (qsizetype at = 0; at < listed.size(); ++at) {
        const Value &task = listed[at];
        // Count and target are compared as texts here, so "5" and "05" differ, unlike in
        // taskProgress().
        if (task["type"].text() == "save_info" && task["cnum"].text() == task["sum"].text()) {
            listed.removeAt(at);
            // Leaving at once limits the removal to the first match and keeps `task`, a reference
            // into the list, from being used after removeAt().
            break;
        }
    }
    return listed;
}

// Reaching the needed level exactly is enough. A need_level that is not a number reads as 0 and
// locks nothing for a level of 0 or more.
bool rewardLocked(int currentLevel, const Value &needLevel)
{
    return currentLevel < needLevel.text().toInt();
}

QString experienceTitle(const QString &type)
{
    static const QHash<QString, QString> titles{{"share_pack", "分享拆书包"}, {"share_note", "分享随笔"},
                                                {"week_book", "每周一本书"},  {"continu_check", "签到"},
                                                {"note_add", "发布随笔"},     {"comm_note", "评论随笔"},
                                                {"fav_note", "收藏随笔"},     {"save_info", "完善个人信息"}};
    if (const auto found = titles.find(type); found != titles.end())
        return *found;
    // The same test as isCheckType(), for check types that the table does not name; anything else
    // gets an empty title.
    return type.contains("check") ? "签到" : QString();
}

QString monthTitle(const QString &stime)
{
    // split() returns at least one part even for an empty text, so first() and last() are valid.
    const QStringList parts = stime.split('-');
    QString month = parts.last();
    // Zeros are removed only when the month starts with one: "05" becomes "5月", while "10" takes
    // the other branch and keeps its zero.
    if (month.startsWith('0'))
        month = month.remove('0') + "月";
    else if (month.startsWith('1'))
        month += "月";
    return month + " " + parts.first();
}

ui::StyledText styledMonthTitle(const QString &stime)
{
    const QString title = monthTitle(stime);
    ui::StyledText styled(title, styleOf(ui::font(15), grey51));
    // The last four characters are styled as the year: "5月 2017" has 7, so the small grey part
    // starts at 3. The guard keeps the start from going below 0.
    if (title.size() > 3)
        styled.setStyle(int(title.size()) - 4, 4, styleOf(ui::font(12), grey153));
    return styled;
}

// The copy without "/" serves only to detect a slash; the text shown keeps it. Three or more
// characters without a slash give an empty result. In "12/本" the last two characters, "/本", are
// small.
ui::StyledText tileQuantity(const QString &quantity)
{
    QString bare = quantity;
    bare.remove('/');
    if (bare.size() == quantity.size() && quantity.size() >= 3)
        return {};
    ui::StyledText styled(quantity, styleOf(ui::font(35), grey51));
    if (quantity.size() >= 2)
        styled.setStyle(int(quantity.size()) - 2, 2, styleOf(ui::font(11), grey51));
    return styled;
}

// Styles by position: in "12点\n今日经验值" the first line is 3 long, so "12" is bold and the character
// at 2 small, and the second line starts at 9 - 5 = 4. A text without a line break comes back
// unstyled.
ui::StyledText headerLabelText(const QString &text)
{
    const QStringList lines = text.split('\n');
    if (lines.size() < 2)
        return ui::StyledText(text);
    ui::StyledText styled(text);
    const int first = int(lines.first().size());
    // A first line of nothing has no number and no unit; only the second line is styled then.
    if (first > 0) {
        styled.setStyle(0, first - 1, styleOf(ui::boldFont(19), theme::white));
        styled.setStyle(first - 1, 1, styleOf(ui::font(12), theme::white));
    }
    const int lastStart = int(text.size() - lines.last().size());
    styled.setStyle(lastStart, int(lines.last().size()), styleOf(ui::font(12), ui::rgb(0xFFFFFF, 0.8)));
    return styled;
}

// Stays 0 for an offset of 0 or less, then grows evenly: 32 gives 0.5, and from 64 on it is 1.
double barAlpha(double offset)
{
    return offset > 0 ? std::min(offset / 64, 1.0) : 0;
}

bool isCheckType(const QString &type)
{
    return type.contains("check");
}

QString rulerButtonTitle(const QString &type)
{
    if (type == "week_book")
        return "去看领读包";
    if (isCheckType(type))
        return "去签到";
    static const QHash<QString, QString> titles{{"share_pack", "分享领读包"},
                                                {"share_note", "去Tavro圈分享随笔"},
                                                {"comm_note", "去Tavro圈评论随笔"},
                                                {"fav_note", "去Tavro圈收藏随笔"},
                                                {"note_add", "去Tavro圈发随笔"}};
    return titles.value(type, "去做任务");
}

// Types without a line of their own, such as "note_add" and "save_info", fall back to the task's
// name, and the count is then not inserted.
QString rulerProgressLine(const QString &type, const QString &count, const QString &name)
{
    static const QHash<QString, QString> lines{
        {"week_book", "本周已签到 %1 篇文章"}, {"continu_check", "已签到 %1 次"},
        {"share_pack", "已分享 %1 个早晚读"},  {"share_note", "已分享 %1 条随笔"},
        {"comm_note", "已评论 %1 条随笔"},     {"fav_note", "已收藏 %1 条随笔"}};
    const auto found = lines.find(type);
    return found == lines.end() ? name : found->arg(count);
}

ui::StyledText rulerProgressText(const QString &line, const QString &count)
{
    const QString lead = "当前任务：";
    const QString whole = lead + line;
    ui::StyledText styled(whole, styleOf(ui::font(14), grey102));
    // The ranges are counted in the joined text, lead included: with "已签到 3 次" the lead takes 5
    // characters and the count is found at 9.
    styled.setStyle(0, int(lead.size()), styleOf(ui::font(14), grey51));
    // The type's own text need not hold the count at all.
    if (const qsizetype at = count.isEmpty() ? -1 : whole.indexOf(count); at >= 0)
        styled.setStyle(int(at), int(count.size()), styleOf(ui::font(20), grey51));
    return styled;
}

QString rulerEvent(const QString &type)
{
    static const QHash<QString, QString> events{
        {"week_book", "Mine_readWeek"},   {"continu_check", "Mine_checkInGoOn"},
        {"share_pack", "Mine_shareRead"}, {"share_note", "Mine_shareSuibi"},
        {"comm_note", "Mine_ReplySuibi"}, {"fav_note", "Mine_shouCangSuibi"},
        {"note_add", "Mine_submitSuiBi"}};
    return events.value(type);
}

int rulerDestination(const QString &redirect, int current)
{
    if (redirect == "week_cont_shar")
        return 0;
    if (redirect == "com_shar_col")
        return 2;
    if (redirect == "note_add")
        return 3;
    return current;
}

// hasSign matters only together with hasTimes; without times the count is 3 either way.
int rulerSectionCount(bool hasTimes, bool hasSign)
{
    if (!hasTimes)
        return 3;
    return hasSign ? 5 : 4;
}

QString achievementShareText(int platform, const QString &title, const QString &text)
{
    // The two-argument arg() replaces both places in one pass, so a "%2" inside the title is not
    // taken for a placeholder.
    if (platform == 0)
        return QString("%1，%2").arg(title, text) + "来自@Tavro共读。";
    return platform == 2 ? QString() : text;
}

// Splits by platform as achievementShareText() does, but has no title to put in.
QString readingShareText(int platform, const QString &text)
{
    if (platform == 0)
        return QString("分享我的#Tavro共读#阅历，%1").arg(text) + "来自@Tavro共读。";
    return platform == 2 ? QString() : text;
}

} // namespace growth
