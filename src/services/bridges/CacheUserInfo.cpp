#include "services/bridges/CacheUserInfo.h"

#include "foundation/records/UserModel.h"
#include "platform/core/Environment.h"
#include "platform/system/UserDefaults.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr char loggedInKey[] = "isLogined";
constexpr char userKey[] = "shopUser";

Value stored(const ShopUser &user)
{
    return Dict{{"userID", user.userID}, {"userName", user.userName}, {"nickName", user.nickName},
                {"gender", user.gender}, {"avatar", user.avatar},     {"telePhone", user.telePhone}};
}

} // namespace

// Whatever an earlier run left is replaced by placeholders.
CacheUserInfo::CacheUserInfo()
{
    setShopUser({.userID = "tavro_guest", .userName = "Tavro读者", .nickName = "Tavro读者", .gender = "1"});
    setIsLogined(false);
}

CacheUserInfo &CacheUserInfo::sharedManage()
{
    return shared<CacheUserInfo>();
}

void CacheUserInfo::logIn(Callback<bool> done)
{
    if (isLogined() || !SaveInfo::isLogin())
        return done(isLogined());
    const UserModel user = SaveInfo::getLoginModel();
    setShopUser({.userID = user.user_id,
                 .userName = user.name(),
                 .nickName = user.name(),
                 .gender = user.sex.isEmpty() ? "1" : user.sex,
                 .avatar = user.avatar});
    ShopSdk::registerUser(shopUser(), {this, [this, done](bool registered) {
                                           setIsLogined(registered);
                                           done(registered);
                                       }});
}

void CacheUserInfo::logOut()
{
    setIsLogined(false);
    ShopSdk::logout({});
}

bool CacheUserInfo::isLogined() const
{
    return UserDefaults::get(loggedInKey).flag();
}

void CacheUserInfo::setIsLogined(bool isLogined)
{
    UserDefaults::set(loggedInKey, isLogined);
}

ShopUser CacheUserInfo::shopUser() const
{
    const Value user = UserDefaults::get(userKey);
    return {user["userID"].text(), user["userName"].text(), user["nickName"].text(),
            user["gender"].text(), user["avatar"].text(),   user["telePhone"].text()};
}

void CacheUserInfo::setShopUser(const ShopUser &user)
{
    UserDefaults::set(userKey, stored(user));
}
