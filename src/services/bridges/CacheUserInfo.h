// The user as the shop knows them, and whether they are registered with it in this run.
#pragma once

#include "platform/standins/ShopSdk.h"

// Keeps nothing in memory: each property is the user-defaults entry of its name, written at once
// and read on every access. The first use in a run writes placeholders over all of them, so the
// shop registration is redone at the first shop page of each run.
class CacheUserInfo : public Owner
{
public:
    CacheUserInfo();

    static CacheUserInfo &sharedManage();

    // Registers the logged-in user with the shop unless that is done, and tells whether they are registered.
    void logIn(Callback<bool> done);
    // Logs the shop's web user out and puts the placeholders back.
    void logOut();

    QString userId() const;
    void setUserId(const QString &userId);
    QString gender() const;
    void setGender(const QString &gender);
    QString name() const;
    void setName(const QString &name);
    QString telephone() const;
    void setTelephone(const QString &telephone);
    QString avatar() const;
    void setAvatar(const QString &avatar);
    // Stored as the text "YES" or "NO"; anything else reads as not logged in.
    bool isLogined() const;
    void setIsLogined(bool isLogined);

    // The shop's record of the cached user.
    ShopUser shopUser() const;

private:
    void usePlaceholders();
    static void setProperty(const QString &key, const QString &value);
};
