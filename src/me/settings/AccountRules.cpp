/*
 * Supplies the settings pages with the binding rows, a size text and checks on typed input, and
 * ends the session on the device. isBound, cacheSizeText and acceptsHost depend on their arguments
 * alone, while isDeveloperCode also reads the deployment's settings. logOutOfDevice is a sequence
 * whose order matters.
 */
#include "me/settings/AccountRules.h"

#include "foundation/Notifications.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/WebView.h"
#include "services/bridges/CacheUserInfo.h"
#include "services/config/ConfigModel.h"
#include "services/scheduling/NotificationManage.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

namespace account {

const QList<Binding> &bindings()
{
    // Built at the first call and kept until the program ends, so callers may hold references to
    // the rows.
    static const QList<Binding> rows{{"Weibo", "新浪微博", "weibo", SocialPlatform::Weibo, true},
                                     {"QQZone", "QQ", "qq", SocialPlatform::Qq, true},
                                     {"Wechat", "微信", "wx", SocialPlatform::WechatChat, false}};
    return rows;
}

bool isBound(const Value &stored, const QString &key)
{
    return stored[key].text() == "1";
}

QString cacheSizeText(qint64 bytes)
{
    if (bytes <= 0)
        return "0M";
    // The conversion to double comes before the division, which keeps the fraction: 1572864 bytes
    // give "1.50M".
    return QString::asprintf("%.2fM", double(bytes) / 1024 / 1024);
}

bool acceptsHost(const QString &host)
{
    const QUrl url(host, QUrl::StrictMode);
    // A lone "/" passes the path test but fails at endsWith, because callers append paths that
    // begin with a slash, as the about page does with "/share/xieyi".
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty() && (url.path().isEmpty() || url.path() == "/") && !url.hasQuery() &&
           !url.hasFragment() && !host.endsWith('/');
}

bool isDeveloperCode(const QString &code)
{
    const Deployment &deployment = app()->deployment();
    const QString salt = deployment.setting("developer_code_salt");
    const QByteArray digest = deployment.setting("developer_code_sha256").toLatin1().toLower();
    if (salt.isEmpty() || digest.isEmpty() || code.isEmpty())
        return false;
    // toHex gives lower-case digits, which is why the configured digest is lowered before the
    // comparison.
    return QCryptographicHash::hash((salt + code).toUtf8(), QCryptographicHash::Sha256).toHex() == digest;
}

void logOutOfDevice()
{
    // Both caches are named for the reader, so they go while the reader is still known.
    QFile::remove(CacheManage::homeReadingPath());
    QFile::remove(CacheManage::checkInsPath());
    SaveInfo::logOut();
    // After the reader's settings have gone, so that the shop's placeholders stay.
    CacheUserInfo::sharedManage().logOut();
    for (SocialPlatform platform : {SocialPlatform::Qq, SocialPlatform::Weibo, SocialPlatform::WechatChat})
        SocialManager::cancelAuth(platform);
    AudioPlayer &player = AudioPlayer::shareInstance();
    if (player.playStatu())
        player.stopPlay();
    ConfigModel::shareInstance().clear();
    NotificationManage::shareNotificationManage().removeAll();
    player.finishPlay();
    ui::WebView::clearCookies();
    // Posted last, so that listeners find the session already cleared.
    NotificationCenter::post(notice::KLoginSuccess);
}

} // namespace account
