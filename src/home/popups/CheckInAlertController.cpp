/*
 * Builds the check-in card over a dimmed backdrop and shares the result on a social platform. The
 * lower views are each placed from the edge of the one above, so the goal line's height, measured
 * first, moves them all and also sizes the card. A share button goes through share(), which joins
 * the link, the login's avatar and the check-in data into one PageShare and leaves the card open.
 * A tap on the backdrop goes through close(), which acts once.
 */
#include "home/popups/CheckInAlertController.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/alerts/DimmedCard.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/BookPackShareView.h"

namespace {

constexpr double cardWidth = 280;
constexpr QColor rankGreen = ui::rgb(0x17C052);
constexpr QColor counterGreen = ui::rgb(0x3DD571);
constexpr QColor orange = ui::rgb(0xF39800);
constexpr QColor darkGrey = ui::rgb(0x545454); // 0.33
constexpr QColor grey = ui::rgb(0x666666);     // 0.4

ui::StyledText countersText(const Value &data)
{
    const ui::TextStyle number{.font = ui::font(16), .color = counterGreen};
    ui::StyledText text;
    text.append("你已")
        .append("连续", {.font = ui::font(18), .color = orange})
        .append("签到 ")
        .append(data["day_num"].text(), number)
        .append(" 天\n坚持签到 ")
        .append(data["check_count"].text(), number)
        .append(" 次\n已读图书 ")
        .append(data["book_num"].text(), number)
        .append(" 本");
    return text.setLineSpacing(7.5);
}

} // namespace

CheckInAlertController::CheckInAlertController(const route::CheckInAlert &route)
    : m_data(route.data), m_bagId(route.id)
{
    setNavigationBarHidden(true);
    setPresentation(ui::Presentation::Overlay);
    // The screen behind shows through the backdrop.
    setBackgroundColor(theme::clear);
}

// Measures in a box 215 wide although the label is 250 wide, so a name near the limit gets the
// tall line early. One line of 14-point text stays within 26 and gives 25; a second line exceeds
// that and gives 45.
double CheckInAlertController::goalHeight(const QString &bookName)
{
    const QString goal = formatText("完成《%@》共读目标", bookName);
    return ui::textSize(goal, ui::font(14), 215, 45).height() <= 26 ? 25 : 45;
}

// "a.png@100w" becomes "a.png"; an address without "@" comes back unchanged, and one that starts
// with it comes back empty.
QString CheckInAlertController::avatarAddress(const QString &avatar)
{
    const qsizetype at = avatar.indexOf('@');
    return at < 0 ? avatar : avatar.left(at);
}

// A chat message gets the count as its title and the book as its content; the other platforms get
// one sentence as content and no title set. The avatar goes in as given, not cut by
// avatarAddress().
PageShare CheckInAlertController::checkInShare(SocialPlatform platform, const Value &data,
                                               const QString &avatar, const QString &link)
{
    PageShare share{.url = link, .imageUrl = avatar, .type = SharedItem::BookPack};
    if (ui::hasImage("logo"))
        share.placeholderImage = ui::image("logo").toImage();
    if (platform == SocialPlatform::WechatChat) {
        share.title = formatText("我在Tavro共读已坚持签到%@次", data["day_num"]);
        share.content = formatText("本周共读《%@》", data["book_name"]);
    } else {
        share.content =
            formatText("我在Tavro共读已坚持签到%@次，正在阅读《%@》", data["day_num"], data["book_name"]);
    }
    return share;
}

void CheckInAlertController::viewDidLoad()
{
    // The presentation fades the whole screen in, so the backdrop is dark from the start.
    m_backdrop = DimmedCard::addTo(this, ui::rgb(0x000000, 0.8));
    m_backdrop->dimIn(0);
    m_backdrop->onTap({this, [this](QPointF) { close(); }});

    const double goal = goalHeight(m_data["book_name"].text());
    // With a goal line of 25 the buttons end at 457.5 in a card of 475; with 45 they end at 477.5
    // in 495, so 17.5 stays free below.
    const double cardHeight = 450 + goal;
    m_backdrop->setCard({(width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight}, 10);
    ui::View *card = m_backdrop->card();

    auto *closeMark = card->add<ui::ImageView>({cardWidth - 15 - 17.5, 15, 17.5, 17.5}, "researchClose");
    // The cross is only a picture: a tap on it is left to the backdrop's handler, which closes the
    // card.
    closeMark->setTouches(Touches::Ignores);

    card->add<ui::Label>({0, 30, cardWidth, 20}, "你是今天", ui::boldFont(14), darkGrey, Qt::AlignHCenter);

    const QString rank = m_data["rank"].text();
    // Measured at 41 points plus 10 but drawn at 36, which leaves room around the figure. The
    // words on both sides hang on this label's edges, so a longer rank pushes them outwards.
    const double rankWidth = ui::textSize(rank, ui::boldFont(41)).width() + 10;
    auto *rankLabel = card->add<ui::Label>({(cardWidth - rankWidth) / 2, 65, rankWidth, 35}, rank,
                                           ui::boldFont(36), rankGreen, Qt::AlignHCenter);
    const double sideTop = rankLabel->centerY() - 10;
    card->add<ui::Label>({rankLabel->left() - 20, sideTop, 20, 20}, "第", ui::boldFont(17), darkGrey,
                         Qt::AlignHCenter);
    card->add<ui::Label>({rankLabel->right(), sideTop, 20, 20}, "位", ui::boldFont(17), darkGrey,
                         Qt::AlignHCenter);

    const double goalTop = rankLabel->bottom() + 10;
    auto *goalLabel = card->add<ui::Label>({15, goalTop, cardWidth - 30, goal}, QString(), ui::font(14), grey,
                                           Qt::AlignHCenter);
    goalLabel->setNumberOfLines(0);
    goalLabel->setText(
        ui::StyledText(formatText("完成《%@》共读目标", m_data["book_name"])).setLineSpacing(7.5));

    auto *avatar = card->add<ui::ImageView>({(cardWidth - 95) / 2, goalLabel->bottom() + 30, 95, 95});
    avatar->setCornerRadius(47.5, true);
    avatar->setImageUrl(avatarAddress(SaveInfo::getLoginInfo()["avatar"].text()), "common_morentouxiang");
    auto *frame = card->add<ui::ImageView>({0, goalLabel->bottom() + 5, 40, 40}, "book_check_touxiang");
    frame->setCenterX(cardWidth / 2 + 45);

    auto *counters = card->add<ui::Label>({0, avatar->bottom() + 30, cardWidth, 75}, QString(), ui::font(13),
                                          darkGrey, Qt::AlignHCenter);
    counters->setNumberOfLines(0);
    counters->setText(countersText(m_data));

    // The heading needs a little more than its 50 points at this size; the buttons keep their place.
    const double headingWidth = std::max(50.0, ui::textSize("分享到：", ui::font(13)).width());
    card->add<ui::Label>({20, counters->bottom() + 60, headingWidth, 20}, "分享到：", ui::font(13), grey);
    struct Target {
        const char *image;
        const char *name;
        SocialPlatform platform;
    };
    const Target targets[] = {{"book_check_checkwechat", "微信好友", SocialPlatform::WechatChat},
                              {"book_check_checkTime", "朋友圈", SocialPlatform::WechatTimeline},
                              {"book_check_checksina", "新浪微博", SocialPlatform::Weibo}};
    // Counts on the heading's nominal 50 points, not its measured width: the buttons start at 80,
    // 145 and 210, and the last ends at 255 of 280.
    double left = 20 + 50 + 10;
    for (const Target &target : targets) {
        auto *button =
            card->add<ui::Button>({left, counters->bottom() + 47.5, 45, 45}, QString(target.image));
        button->setAccessibleName(target.name);
        // The platform is captured by value because `targets` is gone by the time a button is
        // tapped.
        button->onTap({this, [this, platform = target.platform] { share(platform); }});
        left += 45 + 20;
    }

    // The stamp stands out over the card's right edge, so it lies on the backdrop.
    auto *stamp = m_backdrop->add<ui::ImageView>({0, 0, 118, 93}, "book_check_yinzhang");
    stamp->setTouches(Touches::Passes);
    stamp->setCenterX(card->right() - 30);
    // The frame's bottom is in the card's coordinates, so the card's top is added to reach the
    // backdrop's. At 118 wide and centred 30 inside the edge, the stamp stands 29 past it.
    stamp->setTop(card->top() + frame->bottom());
}

void CheckInAlertController::share(SocialPlatform platform)
{
    const QString link = packLink(SaveInfo::getHost(), m_bagId);
    UMManage::shareToSocialPlatform(
        platform, checkInShare(platform, m_data, SaveInfo::getLoginInfo()["avatar"].text(), link));
    Analytics::event("Book_CheckShare");
}

void CheckInAlertController::close()
{
    // exchange() returns the old value: the first tap passes, and a second one while the card is
    // leaving stops here.
    if (std::exchange(m_closing, true))
        return;
    dismiss(true);
}
