/*
 * Copies the logged-in user into user defaults and registers that user with the shop SDK from
 * there. logIn() has to fill the entries first, because shopUser() reads them back when it builds
 * the record to register. Construction and logOut() both reset the entries through
 * usePlaceholders().
 */
#include "services/bridges/CacheUserInfo.h"

#include "foundation/records/UserModel.h"
#include "platform/core/Environment.h"
#include "platform/system/UserDefaults.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr char userIdKey[] = "userId";
constexpr char genderKey[] = "gender";
constexpr char nameKey[] = "name";
constexpr char telephoneKey[] = "telephone";
constexpr char avatarKey[] = "avatar";
constexpr char loggedInKey[] = "isLogined";

QString stored(const char *key)
{
    return UserDefaults::get(key).text();
}

} // namespace

// Whatever an earlier run left is replaced by placeholders.
CacheUserInfo::CacheUserInfo()
{
    usePlaceholders();
}

void CacheUserInfo::usePlaceholders()
{
    setUserId("123456");
    setGender("1");
    setName("测试用户");
    setTelephone("");
    setAvatar("");
    // With the flag off, the next logIn() registers again instead of returning early.
    setIsLogined(false);
}

CacheUserInfo &CacheUserInfo::sharedManage()
{
    return shared<CacheUserInfo>();
}

void CacheUserInfo::logIn(Callback<bool> done)
{
    // A user who is already registered gets done(true) and a missing login gets done(false), both
    // before logIn() returns.
    if (isLogined() || !SaveInfo::isLogin())
        return done(isLogined());
    // Gender and telephone are not taken from the model: their entries keep what they hold, "1"
    // and an empty text after a reset.
    const UserModel user = SaveInfo::getLoginModel();
    setUserId(user.user_id);
    setName(user.rawName);
    setAvatar(user.avatar);
    // The flag is stored before done runs, so done can already read isLogined(). A refused
    // registration stores "NO", and the next call tries again.
    ShopSdk::registerUser(shopUser(), {this, [this, done](bool registered) {
                                           setIsLogined(registered);
                                           done(registered);
                                       }});
}

void CacheUserInfo::logOut()
{
    usePlaceholders();
    ShopSdk::logout({});
}

QString CacheUserInfo::userId() const
{
    return stored(userIdKey);
}

void CacheUserInfo::setUserId(const QString &userId)
{
    setProperty(userIdKey, userId);
}

QString CacheUserInfo::gender() const
{
    return stored(genderKey);
}

void CacheUserInfo::setGender(const QString &gender)
{
    setProperty(genderKey, gender);
}

QString CacheUserInfo::name() const
{
    return stored(nameKey);
}

void CacheUserInfo::setName(const QString &name)
{
    setProperty(nameKey, name);
}

QString CacheUserInfo::telephone() const
{
    return stored(telephoneKey);
}

void CacheUserInfo::setTelephone(const QString &telephone)
{
    setProperty(telephoneKey, telephone);
}

QString CacheUserInfo::avatar() const
{
    return stored(avatarKey);
}

void CacheUserInfo::setAvatar(const QString &avatar)
{
    setProperty(avatarKey, avatar);
}

bool CacheUserInfo::isLogined() const
{
    return stored(loggedInKey) == "YES";
}

void CacheUserInfo::setIsLogined(bool isLogined)
{
    setProperty(loggedInKey, isLogined ? "YES" : "NO");
}

ShopUser CacheUserInfo::shopUser() const
{
    return {.userID = userId(),
            .userName = name(),
            .nickName = name(),
            .gender = gender(),
            .avatar = avatar(),
            .telePhone = telephone()};
}

void CacheUserInfo::setProperty(const QString &key, const QString &value)
{
    UserDefaults::set(key, value);
    // Each setter flushes by itself, so one usePlaceholders() synchronizes six times.
    UserDefaults::synchronize();
}
