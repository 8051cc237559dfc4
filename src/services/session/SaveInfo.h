// The session store: who is logged in, and the few counters and flags that several screens share.
#pragma once

#include "platform/core/Value.h"

struct UserModel;

class SaveInfo
{
public:
    // Stores a login reply if its token is genuine. A refused reply changes nothing.
    static bool saveUserInfoWithResponse(const Value &response);
    static void saveLoginInfo(const Value &record);
    static Value getLoginInfo();
    // Without values when nobody is logged in.
    static UserModel getLoginModel();
    // "0" when nobody is logged in.
    static QString getLoginID();
    static bool isLogin();
    static QString getUserToken();
    // Forgets every setting of the reader, the login record, the tokens and the social bindings among
    // them; only what belongs to the device stays.
    static void logOut();

    // Keeps both counters in step after the logged-in user has followed or unfollowed `user`.
    static void focusOnSuccess(UserModel &user);
    static void removeFocusOnSuccess(UserModel &user);

    static void saveThirdBoundInfo(const Value &bindings);
    static Value getThirdBoundInfo();
    static void saveSinaToken(const Value &token);
    static Value getSinaToken();
    static void savePhoneNumber(const QString &number);
    static QString getPhoneNumber();

    // Whether the user has joined a plan; true while that is unknown.
    static bool is_join();
    static void saveIsJoin(const QString &joined);

    // The counters of books read and of check-in days; empty while unknown.
    static QString bookCount();
    static QString checkInDays();
    static void synchronizeBooksWithString(const QString &count);
    static void synchronizeCheckInWithString(const QString &days);
    static void checkUp();

    // Whether a full-screen picture pager is open.
    static void tapImage(bool isOpen);
    static bool imageIsShow();

    static void saveRecNotes(const List &notes);
    static List getRecNotes();

    // The payload of the last opened push message or reminder.
    static void saveRemoteNotificationInfo(const Value &payload);
    static Value getRemoteNotificationInfo();

    // The text zoom of lesson bodies, 100 to 180 percent.
    static void savePackZoom(int percent);
    static int getPackZoom();

    // The API host; the deployment's unless a developer has chosen another.
    static void saveHost(const QString &host);
    static QString getHost();
};
