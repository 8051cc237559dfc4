// The records and counters of the launch: ad, alert, new version, medals, review flag and prompts.
#include "platform/core/Environment.h"
#include "platform/system/HttpClient.h"
#include "platform/system/PropertyList.h"
#include "platform/system/UserDefaults.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr char adKey[] = "ADInfo";
constexpr char backgroundTimeKey[] = "againShowAdTimeInterval";
constexpr char alertKey[] = "kAlertData";
constexpr char newVersionKey[] = "newVersion_update";
constexpr char reviewKey[] = "is_pass";
constexpr char firstVisitKey[] = "firstLogin";
constexpr char visitCountKey[] = "LoginCount";

// The key holds the app's version, so the mark of one version does not silence the prompt in the
// next.
QString promptedKey()
{
    return "loginVersion_" + app()->deployment().appVersion;
}

// Counted apart for each login, so accounts on one device do not share the count.
QString wechatCountKey()
{
    return SaveInfo::getLoginID() + "_alertWechatCount";
}

void increment(const QString &key)
{
    UserDefaults::set(key, UserDefaults::get(key).integer() + 1);
}

// `done` gets no bytes when the download fails.
void download(const Value &address, const Callback<const QByteArray &> &done)
{
    HttpClient::send(
        HttpRequest::get(QUrl(address.text())),
        {app(), [done](const HttpResponse &reply) { done(reply.ok() ? reply.body : QByteArray()); }});
}

// Adds the pictures to the medals one by one, two for each; `done` runs only if all of them arrive.
void downloadMedalPictures(Owner *owner, List medals, int picture, const Callback<const List &> &done)
{
    // Two pictures for each medal, the large one first. With three medals, picture 5 is the "simg"
    // of index 2, and picture 6 gives index 3, which equals the size and ends the chain.
    const int index = picture / 2;
    if (index == medals.size())
        return done(medals);

    const QString size = picture % 2 == 0 ? "limg" : "simg";
    download(medals[index][size + "_url"], {owner, [=](const QByteArray &bytes) mutable {
                                                // One failed picture ends the whole chain without
                                                // calling `done`, so saveMedal() writes nothing and
                                                // the medals and version kept before stay in use.
                                                if (bytes.isEmpty())
                                                    return;
                                                medals[index] = medals[index].with(size + "_data", bytes);
                                                downloadMedalPictures(owner, medals, picture + 1, done);
                                            }});
}

Dict adRecord(const Value &ad, const QByteArray &picture)
{
    // An ad without its picture is stored as an empty record, so a failed download also removes
    // the ad kept before.
    if (picture.isEmpty())
        return {};
    Dict record = {{"img", picture}};
    for (const char *key : {"href", "secs", "note_id", "action_type"})
        record.insert(key, ad[key].text());
    return record;
}

} // namespace

void ConfigModel::saveADInfo(const Value &ad)
{
    // Drops the callback of an earlier download first, so that a slow old picture cannot overwrite
    // the newer ad or bring back one that was just emptied.
    m_adDownload.dropCallbacks();
    if (ad.dict().isEmpty())
        return UserDefaults::set(adKey, Dict());
    download(ad["img"], {&m_adDownload, [ad](const QByteArray &picture) {
                             UserDefaults::set(adKey, adRecord(ad, picture));
                         }});
}

Value ConfigModel::getADInfo() const
{
    return UserDefaults::get(adKey);
}

qint64 ConfigModel::getADLaunchInterval() const
{
    // In seconds, and never below ten minutes: a "secs" of 120 gives 600, one of 900 stays 900. A
    // missing ad record ends at 600 as well.
    return std::max<qint64>(getADInfo()["secs"].integer(), 600);
}

void ConfigModel::updateLaunchInterval()
{
    UserDefaults::set(backgroundTimeKey, Clock::now().toSecsSinceEpoch());
}

bool ConfigModel::restartADModule() const
{
    const qint64 leftAt = UserDefaults::get(backgroundTimeKey).integer();
    // Zero means that no move to the background has been noted yet, and without that check the
    // difference would be the whole time since 1970.
    return leftAt != 0 && Clock::now().toSecsSinceEpoch() - leftAt > getADLaunchInterval();
}

void ConfigModel::preloadAlertImageWithResources(const Value &alert)
{
    const Value stored = getAlertDict();
    // An alert with the stored id is left alone, because saving it again would reset its "flag"
    // and show it once more. The has() check lets the first alert in even if its own id is empty.
    if (!stored.has("id") || stored["id"].text() != alert["id"].text())
        saveAlertData(alert);
}

void ConfigModel::saveAlertData(const Value &alert)
{
    updateAlertDict(alert.with("flag", false));
}

void ConfigModel::updateAlertDict(const Value &alert)
{
    UserDefaults::set(alertKey, alert);
}

Value ConfigModel::getAlertDict() const
{
    return UserDefaults::get(alertKey);
}

void ConfigModel::saveVersionUpdate(const Value &update)
{
    UserDefaults::set(newVersionKey, update);
}

Value ConfigModel::soft_update() const
{
    return UserDefaults::get(newVersionKey);
}

QString ConfigModel::medalPath() const
{
    return files::cachesPath("medal.plist");
}

Value ConfigModel::medalDic() const
{
    return propertyList::read(medalPath());
}

List ConfigModel::medals()
{
    // The file is read only while nothing is held in memory. An empty result is not remembered, so
    // each call reads again until there are medals.
    if (m_medals.isEmpty())
        m_medals = medalDic()["medals"].list();
    return m_medals;
}

QString ConfigModel::medalVersion() const
{
    const QString version = medalDic()["banben"].text();
    // "1" stands for having no medals file yet, and is what LaunchModel::loadBadges() then sends.
    return version.isEmpty() ? "1" : version;
}

void ConfigModel::saveMedal(const List &medals, const Value &cache)
{
    if (medals.isEmpty())
        return;
    m_medalDownload.dropCallbacks();
    // The version in `cache` and the complete medals are written together, so the stored version
    // does not run ahead of the pictures. The list in memory is replaced at the same moment, which
    // keeps medals() in step with the file.
    const auto save = [this, cache](const List &complete) {
        propertyList::write(medalPath(), cache.with("medals", complete));
        m_medals = complete;
    };
    downloadMedalPictures(&m_medalDownload, medals, 0, {&m_medalDownload, save});
}

void ConfigModel::updateReviewStatus(bool inReview)
{
    UserDefaults::set(reviewKey, inReview);
}

bool ConfigModel::reviewStatus() const
{
    return UserDefaults::get(reviewKey).flag();
}

void ConfigModel::saveLoginTime()
{
    // Once this version has prompted, visits no longer count. The first visit and the count
    // therefore start afresh with the next version.
    if (UserDefaults::get(promptedKey()).flag())
        return;
    if (!UserDefaults::has(firstVisitKey))
        UserDefaults::set(firstVisitKey, Clock::now());
    increment(visitCountKey);
}

bool ConfigModel::newGuidenisShow()
{
    constexpr int threeDays = 3 * 24 * 3600;
    if (!soft_comment_on() || UserDefaults::get(promptedKey()).flag())
        return false;
    // Both must be exceeded: more than 259200 seconds since the first visit and at least six
    // visits. Four days with five visits is not enough, four days with six is.
    if (UserDefaults::get(firstVisitKey).date().secsTo(Clock::now()) <= threeDays ||
        UserDefaults::get(visitCountKey).integer() <= 5)
        return false;

    // Marked before the prompt is shown, so a second call already gets false. Clearing the first
    // visit and the count makes the next version wait its full time again.
    UserDefaults::set(promptedKey(), true);
    UserDefaults::remove(firstVisitKey);
    UserDefaults::set(visitCountKey, 0);
    return true;
}

void ConfigModel::increasingAlertWechatCount()
{
    increment(wechatCountKey());
}

bool ConfigModel::isAlertWechat() const
{
    // True at counts 1, 4, 7 and so on, thus for one count in three, and false before the first
    // increase.
    return UserDefaults::get(wechatCountKey()).integer() % 3 == 1;
}
