// The user as the shop knows them, and whether they are registered with it in this run.
#pragma once

#include "platform/standins/ShopSdk.h"

// Each property is the user-defaults entry of its name. The first use in a run resets them all.
class CacheUserInfo : public Owner
{
public:
    CacheUserInfo();

    static CacheUserInfo &sharedManage();

    // Registers the logged-in user with the shop unless that is done, and tells whether they are registered.
    void logIn(Callback<bool> done);
    // Logs the shop's web user out.
    void logOut();

    bool isLogined() const;
    void setIsLogined(bool isLogined);

    ShopUser shopUser() const;
    void setShopUser(const ShopUser &user);
};
