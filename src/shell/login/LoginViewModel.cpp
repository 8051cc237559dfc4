/*
 * Takes a social login through a chain of asynchronous steps. start asks the platform for
 * authorisation, answerAuthorisation sends the user's id to "third/login", and answerThirdLogin
 * stores the session. An account that already has a name is finished there; one without a name
 * goes on to completeProfile, which loads the avatar and uploads it with the profile fields.
 * loginSuccess is handed along the chain and runs at its end, while a refusal or a failed request
 * ends in a message.
 */
#include "shell/login/LoginViewModel.h"

#include "foundation/text/TextTools.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "platform/system/ImageLoader.h"
#include "platform/ui/View.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

// Shared by the callbacks of one attempt, so that two attempts running side by side do not mix.
// The screen pointer turns null when the view is destroyed.
struct Attempt {
    QString type;
    SocialPlatform platform = SocialPlatform::Qq;
    QPointer<ui::View> screen;
    Callback<> loginSuccess;
    SocialUser user;
    Dict extra;
};

using AttemptPointer = std::shared_ptr<Attempt>;

// Cancels all three platforms, not just the one that the failed attempt used.
void cancelEveryAuthorisation()
{
    for (const SocialPlatform platform :
         {SocialPlatform::Qq, SocialPlatform::Weibo, SocialPlatform::WechatChat})
        SocialManager::cancelAuth(platform);
}

void answerThirdLogin(const AttemptPointer &attempt, const Value &reply)
{
    if (!isSuccess(reply))
        return hud::show(reply["msg"].text(), attempt->screen);
    // The session must be accepted before the details below are stored; a refused one leaves them
    // untouched.
    if (!SaveInfo::saveUserInfoWithResponse(reply))
        return hud::show("请重新尝试登录");
    const Value user = reply["user_data"];
    SaveInfo::saveLoginInfo(user);
    SaveInfo::saveThirdBoundInfo(reply["bind"]);
    // An empty name marks an account whose profile is still to be filled in from the social
    // account.
    if (!user["name"].text().isEmpty())
        return attempt->loginSuccess();
    LoginViewModel::completeProfile(attempt->user, attempt->extra, user["user_id"].text(), attempt->screen,
                                    attempt->loginSuccess);
}

void answerAuthorisation(const AttemptPointer &attempt, const SocialUser &user, const Dict &extra)
{
    // A missing uid is how a failed authorisation shows itself here; without this test a request
    // would go out with no id to log in by.
    if (user.uid.isEmpty()) {
        cancelEveryAuthorisation();
        return hud::show("登录失败，请重试");
    }
    // Kept because the profile step, which needs both, comes only after the backend's reply.
    attempt->user = user;
    attempt->extra = extra;
    // The token is stored before the backend is asked, so it stays stored even if "third/login"
    // fails.
    if (attempt->platform == SocialPlatform::Weibo)
        SaveInfo::saveSinaToken(
            Dict{{"token", user.accessToken}, {"expirationDate", user.expiration.toString(Qt::ISODate)}});
    NetWorkTools::postRequest(
        "third/login", thirdLoginParameters(attempt->type, user),
        {app(), [attempt](const Value &reply) { answerThirdLogin(attempt, reply); }},
        {app(), [attempt](const RequestFailure &) { hud::show("登录失败", attempt->screen); }});
}

void putIfPresent(Dict &parameters, const QString &key, const QString &value)
{
    // An empty id is left out of the request altogether instead of being sent as an empty text.
    if (!value.isEmpty())
        parameters.insert(key, value);
}

} // namespace

// With the openid "a" and the unionid "b", WeChat gives type "weixin", third_id "a" and union_id
// "b". The other platforms send uid as third_id and no union_id.
Dict thirdLoginParameters(const QString &type, const SocialUser &user)
{
    const bool isWechat = type == TRShareToWechat;
    Dict parameters{{"type", type}};
    putIfPresent(parameters, "third_id", isWechat ? user.openid : user.uid);
    if (isWechat)
        putIfPresent(parameters, "union_id", user.originalResponse["unionid"].text());
    return parameters;
}

Dict newProfileFields(const SocialUser &user, const Dict &extra, const QString &userId)
{
    // The sex is always sent, as an empty text when it is unknown, while location and description
    // are sent only if the platform gave them.
    Dict fields{{"user_id", userId},
                {"name", cutToLength(user.name, socialNameLimit)},
                {"sex", LoginViewModel::convertToSex(extra.value("sex").text())}};
    for (const char *key : {"location", "description"})
        if (extra.contains(key))
            fields.insert(key, extra.value(key));
    return fields;
}

void LoginViewModel::start(const QString &type, SocialPlatform platform, ui::View *screen,
                           Callback<> loginSuccess)
{
    auto attempt = std::make_shared<Attempt>(Attempt{
        .type = type, .platform = platform, .screen = screen, .loginSuccess = std::move(loginSuccess)});
    UMManage::thirdLoginForPlatform(platform, {app(), [attempt](const SocialUser &user, const Dict &extra) {
                                                   answerAuthorisation(attempt, user, extra);
                                               }});
}

void LoginViewModel::completeProfile(const SocialUser &user, const Dict &extra, const QString &userId,
                                     ui::View *screen, Callback<> loginSuccess)
{
    const Dict fields = newProfileFields(user, extra, userId);
    const QPointer<ui::View> host = screen;
    // Captures copies, because with an avatar to load it runs after this method has returned. The
    // screen is held by a QPointer, as it may be destroyed in the meantime.
    const auto save = [fields, host, loginSuccess](const QImage &avatar) {
        saveinfoHandleWithDictionary(fields, avatar, host, loginSuccess);
    };
    // Without a picture the profile is saved all the same.
    if (!addresses::isHttp(QUrl(user.iconurl)))
        return save({});
    ImageLoader::load(user.iconurl, {}, {app(), save});
}

void LoginViewModel::saveinfoHandleWithDictionary(const Dict &fields, const QImage &avatar, ui::View *screen,
                                                  Callback<> loginSuccess)
{
    const QPointer<ui::View> host = screen;
    // A null avatar becomes an empty list, so the fields are sent without an image part.
    const QList<QImage> images = avatar.isNull() ? QList<QImage>() : QList<QImage>{avatar};
    NetWorkTools::uploadImages("userinfo/save", fields, images, "img",
                               {app(),
                                [loginSuccess](const Value &reply) {
                                    // The login stored before stands whatever this one says.
                                    SaveInfo::saveUserInfoWithResponse(reply);
                                    loginSuccess();
                                }},
                               {app(), [host](const RequestFailure &) { hud::show("登录失败", host); }});
}

QString LoginViewModel::convertToSex(const QString &text)
{
    // The incoming and outgoing codes differ, so a text must be converted only once: "0" gives
    // "2", but "2" would give the empty text.
    if (text == "女" || text == "0")
        return "2";
    if (text == "男" || text == "1")
        return "1";
    return {};
}
