/*
 * Reads the first record of the morning and evening entries and falls back to a switched-off one
 * from the configuration, so recordAt() hands out a dictionary either way. The other functions
 * judge such records by isOn(), where only the text "1" counts as on.
 */
#include "reminders/settings/ReminderRecords.h"

#include "services/config/ConfigModel.h"

namespace reminders {
namespace {

Value offRecord(int index)
{
    const ConfigModel &config = ConfigModel::shareInstance();
    const bool morning = index == 0;
    const std::optional<QString> content =
        morning ? config.morningNotificationContent() : config.eveningNotificationContent();
    return Dict{{"key", QString::number(index)},
                {"isOn", "0"},
                {"apm", morning ? "am" : "pm"},
                {"sound", "lingling"},
                {"content", content.value_or("开始读书吧")},
                {"week", morning ? config.morningNotificationWeek() : config.eveningNotificationWeek()},
                {"time", ""}};
}

} // namespace

bool isStored(const List &entries, int index)
{
    // The bounds are tested before the indexing, and an entry has to be a list itself.
    return index >= 0 && index < entries.size() && entries[index].isList() && entries[index][0].isDict();
}

Value recordAt(const List &entries, int index)
{
    return isStored(entries, index) ? entries[index][0] : offRecord(index);
}

bool isOn(const Value &record)
{
    return record["isOn"].text() == "1";
}

bool isAnyOn(const List &entries)
{
    return entries.size() >= 2 && (isOn(recordAt(entries, 0)) || isOn(recordAt(entries, 1)));
}

Dict setTimeFields(const Value &morning, const Value &evening)
{
    // Morning on at "07:30" with evening off gives atime "07:30", a null ptime and is_tishi "1".
    return {{"atime", isOn(morning) ? morning["time"].text() : QString()},
            {"ptime", isOn(evening) ? evening["time"].text() : QString()},
            {"is_tishi", isOn(morning) || isOn(evening) ? "1" : "0"}};
}

} // namespace reminders
