#include "services/session/SaveInfo.h"

#include "foundation/records/UserModel.h"
#include "foundation/text/Digests.h"
#include "foundation/text/TextTools.h"
#include "platform/system/Addresses.h"
#include "platform/system/Camera.h"
#include "platform/system/Secrets.h"
#include "platform/system/UserDefaults.h"

#include <algorithm>

namespace {

constexpr char loginKey[] = "Login";
constexpr char userTokenKey[] = "user_token";
constexpr char bindingsKey[] = "ThirdBound";
constexpr char sinaTokenKey[] = "sinaToken";
constexpr char phoneKey[] = "Phone";
constexpr char joinedKey[] = "is_join";
constexpr char bookCountKey[] = "book_num";
constexpr char checkInDaysKey[] = "day_num";
constexpr char imageShownKey[] = "image_isTap";
constexpr char recommendedNotesKey[] = "rec_note";
constexpr char payloadKey[] = "remote_payload";
constexpr char packZoomKey[] = "packZoom";

// What a logout keeps: the device's own settings, and what must outlive the session. Every other key
// belongs to the reader who leaves, and so does a key added later unless it is named here.
const QStringList keptAtLogout{
    // The first-launch guide seen, the review flag, the rating prompt's count of starts and its first.
    "guiden",
    "is_pass",
    "LoginCount",
    "firstLogin",
    // The store's version check, the API host that a developer chose, mobile data allowed for playing
    // and for downloading, and the picture that stands in for a camera.
    "hasNewVersion",
    addresses::apiHostKey,
    "isTrafficPlaying",
    "isTrafficDownload",
    camera::pictureSetting,
    // When the app last went to the background, the notification centre's own record, and the push
    // service's last delivery, which that service is told about.
    "againShowAdTimeInterval",
    "pendingLocalNotifications",
    "remote_push_info",
    // Purchases not yet settled with the server.
    "StoreUnfinishedTransactions",
    "failPurchasePar",
    "unSuccessPay",
    "topUpOrders",
    // The unsent note, which names its author and is given back to that reader alone.
    "caogao",
};
// Coach marks and prompts seen on this device, named with the app's version.
const QStringList keptAtLogoutByPrefix{"guide_", "loginVersion_", "newVersionAlert_"};

bool isKeptAtLogout(const QString &key)
{
    return keptAtLogout.contains(key) ||
           std::ranges::any_of(keptAtLogoutByPrefix,
                               [&](const QString &prefix) { return key.startsWith(prefix); });
}

void changeFollowCounts(UserModel &user, int change)
{
    const Value login = SaveInfo::getLoginInfo();
    SaveInfo::saveLoginInfo(login.with("follow_count", addToCount(login["follow_count"].text(), change)));
    user.fans_count = addToCount(user.fans_count, change);
}

} // namespace

bool SaveInfo::saveUserInfoWithResponse(const Value &response)
{
    const Value user = response["user_data"];
    const QString token = response["token"].text();
    if (!user.has("user_id") || token != userIdMd5String(user["user_id"].text()))
        return false;

    Secrets::set(userTokenKey, token);
    if (const Value count = user["count"]; count.has("book_count")) {
        UserDefaults::set(bookCountKey, count["book_count"]);
        UserDefaults::set(checkInDaysKey, count["check_count"]);
    }
    // The wallet keeps the balance up to date, not the user record.
    const Value former = getLoginInfo();
    saveLoginInfo(former.has("yuE") ? user.with("yuE", former["yuE"]) : user);
    if (response.has("is_join"))
        UserDefaults::set(joinedKey, response["is_join"]);
    return true;
}

void SaveInfo::saveLoginInfo(const Value &record)
{
    UserDefaults::set(loginKey, record);
}

Value SaveInfo::getLoginInfo()
{
    return UserDefaults::get(loginKey);
}

UserModel SaveInfo::getLoginModel()
{
    return UserModel::from(getLoginInfo());
}

QString SaveInfo::getLoginID()
{
    const Value id = getLoginInfo()["user_id"];
    return id.isNull() ? "0" : id.text();
}

bool SaveInfo::isLogin()
{
    return getLoginInfo()["user_id"].integer() >= 1;
}

QString SaveInfo::getUserToken()
{
    return Secrets::get(userTokenKey);
}

void SaveInfo::logOut()
{
    for (const QString &key : UserDefaults::keys())
        if (!isKeptAtLogout(key))
            UserDefaults::remove(key);
    saveLoginInfo(Dict());
    saveThirdBoundInfo(Dict());
    saveSinaToken(Dict());
    Secrets::set(userTokenKey, {});
    UserDefaults::remove(joinedKey);
}

void SaveInfo::focusOnSuccess(UserModel &user)
{
    changeFollowCounts(user, +1);
}

void SaveInfo::removeFocusOnSuccess(UserModel &user)
{
    changeFollowCounts(user, -1);
}

void SaveInfo::saveThirdBoundInfo(const Value &bindings)
{
    UserDefaults::set(bindingsKey, bindings);
}

Value SaveInfo::getThirdBoundInfo()
{
    return UserDefaults::get(bindingsKey);
}

void SaveInfo::saveSinaToken(const Value &token)
{
    Secrets::set(sinaTokenKey, token.isEmpty() ? QString() : QString::fromUtf8(token.toJson()));
}

Value SaveInfo::getSinaToken()
{
    return Value::fromJson(Secrets::get(sinaTokenKey).toUtf8()).value_or(Value());
}

void SaveInfo::savePhoneNumber(const QString &number)
{
    UserDefaults::set(phoneKey, number);
}

QString SaveInfo::getPhoneNumber()
{
    return UserDefaults::get(phoneKey).text();
}

bool SaveInfo::is_join()
{
    return UserDefaults::get(joinedKey).text() != "0";
}

void SaveInfo::saveIsJoin(const QString &joined)
{
    UserDefaults::set(joinedKey, joined);
}

QString SaveInfo::bookCount()
{
    return UserDefaults::get(bookCountKey).text();
}

QString SaveInfo::checkInDays()
{
    return UserDefaults::get(checkInDaysKey).text();
}

void SaveInfo::synchronizeBooksWithString(const QString &count)
{
    UserDefaults::set(bookCountKey, count);
}

void SaveInfo::synchronizeCheckInWithString(const QString &days)
{
    UserDefaults::set(checkInDaysKey, days);
}

void SaveInfo::checkUp()
{
    synchronizeCheckInWithString(addToCount(checkInDays(), +1));
}

void SaveInfo::tapImage(bool isOpen)
{
    UserDefaults::set(imageShownKey, isOpen);
}

bool SaveInfo::imageIsShow()
{
    return UserDefaults::get(imageShownKey).flag();
}

void SaveInfo::saveRecNotes(const List &notes)
{
    UserDefaults::set(recommendedNotesKey, notes);
}

List SaveInfo::getRecNotes()
{
    return UserDefaults::get(recommendedNotesKey).list();
}

void SaveInfo::saveRemoteNotificationInfo(const Value &payload)
{
    UserDefaults::set(payloadKey, payload.dict());
}

Value SaveInfo::getRemoteNotificationInfo()
{
    return UserDefaults::get(payloadKey);
}

void SaveInfo::savePackZoom(int percent)
{
    UserDefaults::set(packZoomKey, std::clamp(percent, 100, 180));
}

int SaveInfo::getPackZoom()
{
    return int(std::clamp<qint64>(UserDefaults::get(packZoomKey).integer(), 100, 180));
}

void SaveInfo::saveHost(const QString &host)
{
    UserDefaults::set(addresses::apiHostKey, host);
}

QString SaveInfo::getHost()
{
    return addresses::apiHost();
}
