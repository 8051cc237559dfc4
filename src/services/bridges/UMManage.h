// The bridge to the outside services for sharing, social login, analytics and WeChat Pay.
#pragma once

#include "platform/standins/SocialManager.h"

// Only shares of notes and book packs are reported to the backend.
enum class SharedItem { Note = 0, BookPack = 1, Other = 3 };

struct PageShare {
    QString url;
    QString title;
    QString content;
    QString imageUrl;
    QImage placeholderImage; // The thumbnail when there is no `imageUrl`.
    SharedItem type = SharedItem::Other;
};

// The message that a share sends to the platform, its texts cut to what the platform takes.
SocialMessage shareMessage(SocialPlatform platform, const PageShare &page);
// The id that a share of a note or book pack reports, taken from its page address; empty for others.
QString sharedItemId(const QString &url, SharedItem type);

class UMManage
{
public:
    // Starts and registers the outside services; once, at launch.
    static void strat();

    // Cuts the texts to what the platform takes. A failure shows a message.
    static void shareToSocialPlatform(SocialPlatform platform, const PageShare &page);
    static void shareResourceWithUrl(const QString &url, SharedItem type);

    // `done` gets the user and the extra fields "sex" and, from Weibo, "description". After a failure or
    // a cancel it does not run: a message shows, and `ended` is told instead.
    static void thirdLoginForPlatform(SocialPlatform platform,
                                      Callback<const SocialUser &, const Dict &> done, Callback<> ended = {});

    // Start-up hands every opened URL to this. True when the social service handled it.
    static bool handleOpenURL(const QUrl &url);
    // `pay` holds "appid", "partnerid", "prepayid", "noncestr", "timestamp", "package" and "sign".
    // `done` says only how the user left WeChat; whether the order is paid is for the backend to say.
    static void launchWechatPay(const Dict &pay, Callback<OutsideResult> done = {});
};
