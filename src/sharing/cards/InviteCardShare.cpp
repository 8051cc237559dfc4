/*
 * Shares a plan's invitation poster. start() creates a job, requests the plan and, if no target
 * was given, opens the share sheet; whichever answer comes second makes proceed() draw the poster
 * and send it. The job is held by the callbacks, not by InviteCardShare, and takes its own copies
 * of what it needs. A poster handed in by the opener is shared as it is, but the plan is still
 * requested, for its name.
 */
#include "sharing/cards/InviteCardShare.h"

#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/system/Barcode.h"
#include "platform/ui/theme.h"
#include "services/session/SaveInfo.h"
#include "sharing/SharingRequests.h"
#include "sharing/cards/ImageShare.h"
#include "sharing/sheets/WeChatShareView.h"

#include <QPainter>

#include <array>

namespace {

// One share under way. It waits for the plan and for the target, in either order.
struct InviteJob {
    QString planId;
    QImage poster;
    Callback<const QImage &> onImage;
    std::optional<Value> plan;
    std::optional<int> platform;
    // Without a plan there is no name or address to use, so proceed() then returns whatever target
    // comes in.
    bool failed = false;

    // Called when the plan arrives and when a target is chosen; the call that finds both does the
    // work. onImage is told only of a poster drawn here, not of one that was handed in.
    void proceed()
    {
        if (failed || !plan || !platform)
            return;
        if (poster.isNull()) {
            poster = drawInvitePoster(*plan, SaveInfo::getLoginInfo()["name"].text());
            onImage(poster);
        }
        shareImage(*platform, poster, (*plan)["plan_name"].text());
        // Uses up the target, so that one choice is shared once. The poster stays, and a further
        // choice would send it without drawing it again.
        platform.reset();
    }
};

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font = bold ? ui::boldFont(10) : ui::font(10);
    // The pixel size replaces the 10 points above, so the text keeps its proportion to the poster
    // whatever the screen's resolution.
    font.setPixelSize(pixels);
    return font;
}

} // namespace

std::optional<int> invitePlatformNumber(const QString &platform)
{
    // Position is the page's number less one: "3" reads index 2 and gives 5, "4" gives 0. "0", "5"
    // and a text that is no number give none.
    static constexpr std::array numbers{1, 2, 5, 0};
    bool isNumber = false;
    const int index = platform.toInt(&isNumber);
    if (!isNumber || index < 1 || index > int(numbers.size()))
        return std::nullopt;
    return numbers.at(std::size_t(index - 1));
}

InviteCardShare::InviteCardShare(const QString &planId, const QImage &inviteImage)
    : m_planId(planId), m_inviteImage(inviteImage)
{}

void InviteCardShare::requestPack()
{
    start(std::nullopt);
}

void InviteCardShare::requestPackWithPlantform(const QString &platform)
{
    // Has to be caught first, because invitePlatformNumber() has no number for "0" and nothing
    // would happen.
    if (platform == "0")
        return requestPack();
    if (const std::optional<int> number = invitePlatformNumber(platform))
        start(number);
}

void InviteCardShare::start(std::optional<int> platform)
{
    // Shared by the callbacks below, which may run in any order; it lives until the last of them
    // is released.
    auto job = std::make_shared<InviteJob>();
    job->planId = m_planId;
    job->poster = m_inviteImage;
    job->onImage = m_onImage;
    job->platform = platform;

    sharingRequests::planInfo(m_planId,
                              {app(),
                               [job](const Value &reply) {
                                   job->plan = reply["data"];
                                   job->proceed();
                               }},
                              {app(), [job](const RequestFailure &failure) {
                                   job->failed = true;
                                   if (failure.isTransport())
                                       hud::showError("网络不给力，请稍后再试");
                               }});
    // Opens while the plan is still loading, so the user need not wait for the reply before
    // choosing.
    if (!platform)
        WeChatShareView::showInView(nullptr, {app(), [job](int number) {
                                                  job->platform = number;
                                                  job->proceed();
                                              }});
}

QImage drawInvitePoster(const Value &plan, const QString &inviter)
{
    constexpr int width = 750;
    constexpr int height = 1334;
    constexpr int margin = 60;
    QImage poster(width, height, QImage::Format_RGB32);
    poster.fill(theme::white);
    QPainter painter(&poster);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient band(0, 0, 0, 620);
    band.setColorAt(0, theme::green);
    band.setColorAt(1, theme::deepGreen);
    painter.fillRect(0, 0, width, 620, band);

    painter.setPen(theme::white);
    painter.setFont(pixelFont(30, true));
    painter.drawText(QRect(margin, 70, width - 2 * margin, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     "Tavro共读");
    painter.setFont(pixelFont(32));
    const QString invites = inviter.isEmpty() ? "邀请你一起加入" : inviter + " 邀请你一起加入";
    painter.drawText(QRect(margin, 250, width - 2 * margin, 50), Qt::AlignLeft | Qt::AlignVCenter, invites);
    painter.setFont(pixelFont(64, true));
    // Ends at 560, inside the coloured band of 620, since the text is white. A longer name is cut
    // off at the rectangle.
    painter.drawText(QRect(margin, 310, width - 2 * margin, 250),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, plan["plan_name"].text());

    painter.setPen(theme::darkText);
    painter.setFont(pixelFont(30));
    painter.drawText(QRect(margin, 670, width - 2 * margin, 200),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, plan["plan_desc"].text());

    // The code is drawn pixel for pixel, so that its modules stay sharp.
    constexpr int side = 280;
    const QImage code = barcode::makeQr(plan["plan_url"].text(), side);
    // Centred: (750 - 280) / 2 puts the left edge at 235.
    const QRect codeFrame((width - side) / 2, 900, side, side);
    if (!code.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(codeFrame.topLeft(), code);
    }
    painter.setPen(theme::lightText);
    painter.setFont(pixelFont(26));
    // QRect::bottom() is the last row inside, 900 + 280 - 1 = 1179, so the caption starts at 1209.
    painter.drawText(QRect(0, codeFrame.bottom() + 30, width, 40), Qt::AlignCenter, "扫一扫二维码，加入共读");
    return poster;
}
