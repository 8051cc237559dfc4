// The stored configuration with its switches, lists and limits.
#include "services/config/ConfigModel.h"

#include "foundation/Notifications.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/UserDefaults.h"

namespace {

constexpr char configurationKey[] = "KConfigData";
constexpr char selectedTabKey[] = "tabSelected";
constexpr char readingBookKey[] = "KBookData";
constexpr char requestTimeKey[] = "ConfigIntervalTime";
constexpr char requestTimeFormat[] = "yyyy-MM-dd HH-mm";

// Only the text "1" turns such a switch on, so a missing, empty or unexpected value such as "2"
// leaves it off.
bool offByDefault(const Value &control)
{
    return control.text() == "1";
}

// The reverse of offByDefault(): only the text "0" turns the switch off, so the feature stays on
// while no configuration is stored.
bool onByDefault(const Value &control)
{
    return control.text() != "0";
}

Dict tab(const char *type, const char *title)
{
    return {{"type", type}, {"title", title}};
}

} // namespace

ConfigModel &ConfigModel::shareInstance()
{
    return shared<ConfigModel>();
}

Value ConfigModel::configuration()
{
    return UserDefaults::get(configurationKey);
}

// Saves without telling listeners. insertNewConfigWithDictionary() adds the notice, while
// updateAlarmWithDictionary() saves through here quietly.
void ConfigModel::saveConfiguration(const Value &configuration)
{
    UserDefaults::set(configurationKey, configuration.dict());
}

Value ConfigModel::control(const QString &key)
{
    return configuration()["appcontrol_data"][key];
}

void ConfigModel::insertNewConfigWithDictionary(const Value &configuration)
{
    saveConfiguration(configuration);
    // Posted after the save, because the getters read the store afresh and listeners would
    // otherwise still get the old values.
    NotificationCenter::post(notice::KRefreshNotify);
}

// The user's reminder set-up is part of the configuration and goes with it. The empty ad also
// drops a picture download that is still running, which could otherwise store its ad afterwards.
void ConfigModel::clear()
{
    insertNewConfigWithDictionary({});
    saveADInfo({});
}

bool ConfigModel::isOpenWechat() const
{
    return offByDefault(control("wxpay_on"));
}

bool ConfigModel::isAgainUseWechat() const
{
    return onByDefault(control("iap_wx_on"));
}

bool ConfigModel::isShowAlarm() const
{
    return onByDefault(control("is_show_nl"));
}

bool ConfigModel::isShowCreateGroupIn() const
{
    return onByDefault(control("is_show_cregroup"));
}

bool ConfigModel::soft_comment_on() const
{
    return offByDefault(control("soft_comment_on"));
}

bool ConfigModel::isOpenIAP() const
{
    return onByDefault(control("apple_iap_on"));
}

bool ConfigModel::isShowLivepay() const
{
    return onByDefault(control("livepay_on"));
}

bool ConfigModel::isShowCreateGroupOut() const
{
    return onByDefault(control("is_show_group"));
}

bool ConfigModel::isOpenAD() const
{
    return offByDefault(control("is_show_startAd"));
}

bool ConfigModel::showTopEntrance() const
{
    return onByDefault(control("is_show_top_plan"));
}

bool ConfigModel::showBottomEntrance() const
{
    return onByDefault(control("is_show_bottom_plan"));
}

List ConfigModel::findArr() const
{
    // Only the first entry is checked: if it has an "icon_url", the whole stored list is passed
    // over for the two built-in channels.
    const Value channels = configuration()["find_config"];
    if (channels.isList() && !channels[0].has("icon_url"))
        return channels.list();
    return {tab("recommend", "推荐"), tab("best_plan", "精品共读")};
}

List ConfigModel::note_config() const
{
    const Value feeds = configuration()["note_config"];
    return feeds.isList() ? feeds.list() : List{tab("rec", "随笔"), tab("hot", "热门")};
}

QString ConfigModel::tr_join_nums() const
{
    return configuration()["tr_join_nums"].text();
}

int ConfigModel::maxinputCharWithType(InputLimit limit) const
{
    const auto stored = [](const char *key, int fallback) {
        const Value value = configuration()["word_limit"][key];
        // Only a missing limit falls back. With {"note_limit": 300} stored, Note gives 300 and
        // Comment 500, while a stored 0 is kept as 0.
        return value.isNull() ? fallback : int(value.integer());
    };
    switch (limit) {
    case InputLimit::Note:
        return stored("note_limit", 500);
    case InputLimit::Comment:
        return stored("comment_limit", 500);
    case InputLimit::NoteTitle:
        return stored("note_title_limit", 500);
    case InputLimit::Task:
        return stored("task_limit", 500);
    case InputLimit::TopicMax:
        return stored("topic_max_limit", 120);
    case InputLimit::TopicMin:
        return stored("topic_min_limit", 30);
    }
    // Reached only by a value outside the enumeration, as the switch handles each enumerator.
    // Having no default label there lets the compiler warn about a new one.
    return 500;
}

QString ConfigModel::maxinputCharErrormsg() const
{
    return configuration()["word_limit"]["err_msg"].text();
}

// Asking changes the answer: with "2" remembered and "3" configured, the first call stores "3" and
// returns 1, the next returns 0. An empty or "0" switch is not remembered, so going from "3" to
// "0" and back to "3" does not open the tab again.
int ConfigModel::selectedIndex()
{
    const QString find = control("is_find").text();
    if (find.isEmpty() || find == "0" || find == UserDefaults::get(selectedTabKey).text())
        return 0;
    UserDefaults::set(selectedTabKey, find);
    return 1;
}

// Stays 1 until a reminder set-up is stored. After that the configured action decides, for example
// 4 for "act_topic", and an unknown or missing action gives 0.
int ConfigModel::type() const
{
    if (!isSetAlarm())
        return 1;
    const QHash<QString, int> types = {{"alert", 2}, {"act_note", 3}, {"act_topic", 4}, {"topic", 5}};
    return types.value(actDictioanry()["action_type"].text(), 0);
}

Value ConfigModel::actDictioanry() const
{
    return configuration()["act"].dict();
}

// Kept under its own key, outside the configuration, so clear() leaves the book in place.
void ConfigModel::insertBookDataWithDictionary(const Value &book)
{
    UserDefaults::set(readingBookKey, book);
}

QString ConfigModel::readingBookId() const
{
    return UserDefaults::get(readingBookKey)["book_id"].text();
}

QString ConfigModel::readingBookTitle() const
{
    return UserDefaults::get(readingBookKey)["book_title"].text();
}

void ConfigModel::insertConfigIntervalTime()
{
    UserDefaults::set(requestTimeKey, Clock::now().toString(requestTimeFormat));
}

bool ConfigModel::requestConfig() const
{
    const QDateTime last = QDateTime::fromString(UserDefaults::get(requestTimeKey).text(), requestTimeFormat);
    const QDateTime now = Clock::now();
    // The division drops the fraction, so three full hours must pass: 10740 seconds give 2 and do
    // not ask, 10800 give 3 and do. A change of date asks at once, even from 23:50 to 00:05. With
    // no time noted the date is invalid and differs from today's, which asks too.
    return last.date() != now.date() || last.secsTo(now) / 3600 > 2;
}
