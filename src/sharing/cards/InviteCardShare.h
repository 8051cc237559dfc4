// The invitation poster of a plan: asks where to share it, draws it once the plan is known, and shares it.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"

#include <QImage>

// The work goes on when this object has gone: the app owns it until the share has been handed over.
class InviteCardShare
{
public:
    // Without `inviteImage` the poster is drawn from the plan's introduction.
    explicit InviteCardShare(const QString &planId, const QImage &inviteImage = {});

    // Told the poster that was drawn, so that the opener can hand it back next time.
    void setInviteImageBlock(Callback<const QImage &> block) { m_onImage = std::move(block); }

    // Loads the plan and lets the user choose the target in the share sheet over the window.
    void requestPack();
    // "0" is requestPack(); "1" to "4" share to WeChat chat, WeChat timeline, QQ zone and Weibo at
    // once. Anything else does nothing.
    void requestPackWithPlantform(const QString &platform);

private:
    void start(std::optional<int> platform);

    QString m_planId;
    QImage m_inviteImage;
    Callback<const QImage &> m_onImage;
};

// The platform number of the web page's and the plan page's target text; none for "0" and the unknown.
std::optional<int> invitePlatformNumber(const QString &platform);

// The poster, 750 × 1334 pixels: the plan's name and introduction, who invites, and a QR code of the
// plan's address that a phone can scan.
QImage drawInvitePoster(const Value &plan, const QString &inviter);
