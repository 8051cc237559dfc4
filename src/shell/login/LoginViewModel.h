// Carries one social login from the platform's answer through the backend to the stored login.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"
#include "platform/standins/SocialManager.h"

#include <QImage>
#include <QPointer>

namespace ui {
class View;
}

// The type strings that the backend knows the platforms by.
inline constexpr char TRShareToQQ[] = "qq";
inline constexpr char TRShareToWeibo[] = "weibo";
inline constexpr char TRShareToWechat[] = "weixin";

// A social name is cut to this many characters for a new account.
inline constexpr qsizetype socialNameLimit = 10;

// What "third/login" is sent: the platform's id of the user, and WeChat's union id.
Dict thirdLoginParameters(const QString &type, const SocialUser &user);
// The profile that a new account starts with, from its social account.
Dict newProfileFields(const SocialUser &user, const Dict &extra, const QString &userId);

// Nothing but the pending callbacks keeps an attempt alive: each holds the attempt's state, and each is
// owned by the app, so that a login that has been stored is finished even if the screen has gone. Its
// messages go to `screen` while it is there, else over the window.
class LoginViewModel
{
public:
    // Starts the attempt at once; `loginSuccess` runs once the login is stored.
    static void start(const QString &type, SocialPlatform platform, ui::View *screen,
                      Callback<> loginSuccess);

    // Fetches the avatar in the background, without holding anything up, and then completes the profile.
    static void completeProfile(const SocialUser &user, const Dict &extra, const QString &userId,
                                ui::View *screen, Callback<> loginSuccess);

    // Completes a new account's profile, with the avatar as an image part when there is one.
    static void saveinfoHandleWithDictionary(const Dict &fields, const QImage &avatar, ui::View *screen,
                                             Callback<> loginSuccess);

    // "女" and "0" give "2", "男" and "1" give "1", anything else the empty text.
    static QString convertToSex(const QString &text);
};
