// The reading reminders that the configuration sets up.
#include "platform/system/LocalNotifications.h"
#include "platform/system/UserDefaults.h"
#include "services/config/ConfigModel.h"
#include "services/scheduling/NotificationManage.h"

#include <QRandomGenerator>

namespace {

// This set-up sits inside the stored configuration, so a whole new configuration replaces it. The
// two week keys below are entries of their own and outlast that.
constexpr char setUpKey[] = "nao_ling";
constexpr char morningWeekKey[] = "KMorningWeek";
constexpr char eveningWeekKey[] = "KEveningWeek";

// Keeps a missing text apart from an empty one: configureAlarm() puts its default words in place
// of the first only.
std::optional<QString> optionalText(const Value &value)
{
    return value.isNull() ? std::nullopt : std::optional(value.text());
}

List storedWeek(const char *key)
{
    const Value week = UserDefaults::get(key);
    // With no list stored, all seven days are on.
    return week.isList() ? week.list() : List(7, 1);
}

// One of `choices` times, five minutes apart.
QString randomTime(int firstHour, int choices)
{
    // The upper bound is exclusive, so `choices` of 24 gives 0 to 115 minutes. The first hour and
    // the span together must stay below midnight, where QTime wraps round.
    const int minutes = 5 * QRandomGenerator::global()->bounded(choices);
    return QTime(firstHour, 0).addSecs(60 * minutes).toString("H:mm");
}

} // namespace

// Must run after the configuration is saved, since the times, texts and switches are read from it.
// Without a set-up the times are drawn anew at each call, so they can move from one launch to the
// next.
void ConfigModel::configureAlarm()
{
    NotificationManage &scheduler = NotificationManage::shareNotificationManage();
    // Both reminders are taken away and made again at every start: the pending ones are written once,
    // when that leaves them different.
    const LocalNotifications::Batch rebuild;
    // A snooze or a pushed message's banner that is still due stays so.
    scheduler.removeWeeklyReminders();
    // Leaving here still has an effect: the weekly reminders are already removed, so switching the
    // feature off takes them away.
    if (!isShowAlarm())
        return;

    // Without a set-up the reminders are on, and with one its own switch decides. An empty time
    // turns off just the reminder it belongs to, so the evening one can run alone.
    const bool isSwitchedOn = !isSetAlarm() || Value(isOpen()).flag();
    const auto schedule = [&](int index, const char *apm, const QString &time, const List &week,
                              const std::optional<QString> &content) {
        scheduler.creatNotificationIndex(index, Dict{{"key", QString::number(index)},
                                                     {"isOn", isSwitchedOn && !time.isEmpty() ? "1" : "0"},
                                                     {"apm", apm},
                                                     {"sound", "lingling"},
                                                     {"content", content.value_or("开始读书吧")},
                                                     {"week", week},
                                                     {"time", time}});
    };
    schedule(0, "am", isSetAlarm() ? morningClick() : getMorningTime(), morningNotificationWeek(),
             morningNotificationContent());
    schedule(1, "pm", isSetAlarm() ? eveningClick() : getEveningTime(), eveningNotificationWeek(),
             eveningNotificationContent());
}

// Replaces the whole set-up, so fields missing from `setUp` are lost. The "is_config" mark makes
// isSetAlarm() true, which ends the random times and also lets ConfigModel::type() look at the
// configured action.
void ConfigModel::updateAlarmWithDictionary(const Value &setUp)
{
    saveConfiguration(configuration().with(setUpKey, setUp.with("is_config", "1")));
}

bool ConfigModel::isSetAlarm() const
{
    return configuration()[setUpKey]["is_config"].text() == "1";
}

QString ConfigModel::isOpen() const
{
    return configuration()[setUpKey]["is_tishi"].text();
}

QString ConfigModel::morningClick() const
{
    return configuration()[setUpKey]["atime"].text();
}

QString ConfigModel::eveningClick() const
{
    return configuration()[setUpKey]["ptime"].text();
}

std::optional<QString> ConfigModel::morningNotificationContent() const
{
    return optionalText(configuration()[setUpKey]["atitle"]);
}

std::optional<QString> ConfigModel::eveningNotificationContent() const
{
    return optionalText(configuration()[setUpKey]["ptitle"]);
}

List ConfigModel::morningNotificationWeek() const
{
    return storedWeek(morningWeekKey);
}

List ConfigModel::eveningNotificationWeek() const
{
    return storedWeek(eveningWeekKey);
}

QString ConfigModel::getMorningTime()
{
    // From 7:00 to 8:55.
    return randomTime(7, 24);
}

QString ConfigModel::getEveningTime()
{
    // From 21:00 to 22:30, as the highest draw is 18 times five minutes.
    return randomTime(21, 19);
}
