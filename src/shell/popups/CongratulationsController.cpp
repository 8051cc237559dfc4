/*
 * Turns the totals of a route into a card: viewDidLoad() derives the level from the experience,
 * stores it with the login information and then places everything relative to m_card, the card's
 * corner. Headline, badge and share text all use the same m_level, which may be empty. Sharing,
 * the close mark and going back all end in close(), which removes the screen.
 */
#include "shell/popups/CongratulationsController.h"

#include "platform/system/Addresses.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "services/bridges/UMManage.h"
#include "services/session/SaveInfo.h"
#include "shell/popups/Levels.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double cardWidth = 276;
constexpr double cardHeight = 346;
constexpr QColor cardRed = ui::rgb(0xF3512B);
constexpr QColor highlight = ui::rgb(0xFCF400);
constexpr QColor shareYellow = ui::rgb(0xFDF400);
constexpr double rowLeft = 40;
constexpr double rowWidth = 150;

// A white dashed stroke along the middle of the view, under the caption that covers its start.
class DashedLine : public ui::View
{
public:
    // The line is decoration, so it takes no part in touches.
    DashedLine() { setTouches(Touches::Ignores); }

protected:
    void draw(QPainter &painter) override
    {
        QPen pen(theme::white, 1);
        pen.setDashPattern({4, 3});
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, height() / 2), QPointF(width(), height() / 2));
    }
};

// A total without text is shown as "0", so a row never has a unit without a number.
QString valueOr0(const Value &value)
{
    const QString text = value.text();
    return text.isEmpty() ? "0" : text;
}

} // namespace

CongratulationsController::CongratulationsController(const route::Congratulations &route)
    : m_achievements(route.achievements)
{
    setNavigationBarHidden(true);
}

// Two widths are matched exactly, 320 and 414; every other width, larger or smaller, gets 218.
double CongratulationsController::cardTop(double screenWidth)
{
    if (screenWidth == 320)
        return 150;
    if (screenWidth == 414)
        return 256;
    return 218;
}

ui::StyledText CongratulationsController::valueText(const QString &text)
{
    if (text.size() <= 1)
        return ui::StyledText(text);
    // The unit is taken to be exactly two characters: "12/天" has four, so "12" is set large and
    // "/天" small. A text of two characters would have no large part.
    const int numberLength = int(text.size()) - 2;
    ui::StyledText styled;
    styled.append(text.left(numberLength), {.font = ui::boldFont(21), .color = theme::white});
    styled.append(text.right(2), {.font = ui::font(10), .color = theme::white});
    return styled;
}

void CongratulationsController::viewDidLoad()
{
    setBackgroundColor(theme::clear);
    const QString days = valueOr0(m_achievements["sum_date"]);
    const QString books = valueOr0(m_achievements["book_sum"]);
    const QString notes = valueOr0(m_achievements["note_sum"]);
    const QString experience = valueOr0(m_achievements["exp"]);

    // toLongLong() gives 0 for text that is not a whole number, so such an experience is looked up
    // as 0.
    m_level = levels::levelFor(levels::table(), experience.toLongLong());
    if (m_level) {
        // Kept at once, whether or not the reader looks at the card.
        SaveInfo::saveLoginInfo(SaveInfo::getLoginInfo().with("level", *m_level));
    }

    add(bounds(), ui::rgb(0x000000, 0.6));
    // Must be set before the views below and before addRow(), which all take their positions from
    // it.
    m_card = {(width() - cardWidth) / 2, cardTop(width())};
    auto *card = add({m_card, QSizeF(cardWidth, cardHeight)}, cardRed);
    card->setCornerRadius(8);

    // The trophy starts above the card and reaches 80 into it: with the card at 218 it spans 93 to
    // 298. The badge, the headline and the rows hang from its lower edge.
    const double trophyTop = m_card.y() - 125;
    const double trophyBottom = trophyTop + 205;
    auto *trophy = add<ui::ImageView>({m_card.x(), trophyTop, cardWidth, 205}, "level_bg");
    trophy->setTouches(Touches::Ignores);
    auto *badge = add<ui::ImageView>({m_card.x() + (cardWidth - 44) / 2, trophyBottom - 25 - 30, 44, 30},
                                     m_level ? "level_" + *m_level : QString());
    badge->setTouches(Touches::Ignores);

    // Centred on the card's right edge, with its bottom 45 above the card's top.
    auto *close =
        add<ui::Button>({m_card.x() + cardWidth - 22.5, m_card.y() - 45 - 45, 45, 45}, "medal_close");
    close->setAccessibleName("关闭");
    close->onTap({this, &CongratulationsController::close});

    add({m_card.x() + (cardWidth - 197) / 2, trophyBottom + 28, 197, 0.5}, theme::white);
    ui::StyledText headline;
    if (m_level) {
        headline.append("我的Tavro等级已达到", {.color = theme::white});
        headline.append("V" + *m_level, {.color = highlight});
    }
    // The label is centred on the thin line added before it, and its red background hides the
    // middle 165 of the line's 197. That leaves a stroke of 16 on either side of the headline, so
    // the label has to be added after the line.
    auto *headlineLabel = add<ui::Label>({m_card.x() + (cardWidth - 165) / 2, trophyBottom + 2, 165, 52},
                                         QString(), ui::font(13), theme::white, Qt::AlignCenter);
    headlineLabel->setText(headline);
    headlineLabel->setBackgroundColor(cardRed);

    // With the card at 218 the label ends at 352, so the rows are centred on 386, 416 and 446,
    // above the share button at 484.
    const double firstRow = headlineLabel->bottom() + 34;
    addRow(firstRow, "已参加Tavro共读计划", 116, days + "/天");
    addRow(firstRow + 30, "已读书", 45, books + "/本");
    addRow(firstRow + 60, "发布随笔", 58, notes + "/条");

    auto *shareButton =
        add<ui::Button>({m_card.x() + (cardWidth - 167) / 2, m_card.y() + cardHeight - 40 - 40, 167, 40},
                        "分享", ui::boldFont(18), cardRed);
    shareButton->setBackgroundColor(shareYellow);
    shareButton->setCornerRadius(20, true);
    shareButton->onTap({this, &CongratulationsController::share});
}

// Here top is the middle of the row: line, caption and value are all centred on it. The caption
// comes after the dashes and covers their start with the card's red, so captionWidth decides how
// much of the line shows: 116 of 150 leaves 34.
void CongratulationsController::addRow(double top, const QString &caption, double captionWidth,
                                       const QString &value)
{
    const double left = m_card.x() + rowLeft;
    add<DashedLine>({left, top - 0.5, rowWidth, 1});
    auto *captionLabel =
        add<ui::Label>({left, top - 7.5, captionWidth, 15}, caption, ui::font(12), theme::white);
    captionLabel->setBackgroundColor(cardRed);
    const double valueLeft = left + rowWidth + 10;
    auto *valueLabel = add<ui::Label>({valueLeft, top - 16, m_card.x() + cardWidth - valueLeft, 32});
    valueLabel->setText(valueText(value));
}

void CongratulationsController::share()
{
    const QString level = m_level.value_or(QString());
    UMManage::shareToSocialPlatform(
        SocialPlatform::WechatTimeline,
        {.url = QString("%1/share/level?user_id=%2")
                    .arg(SaveInfo::getHost(), addresses::urlPart(SaveInfo::getLoginID())),
         .title = "加入Tavro共读，结伴坚持读书",
         .content = QString("我的Tavro等级已经达到%1级").arg(level),
         .placeholderImage = ui::hasImage("logo") ? ui::image("logo").toImage() : QImage(),
         .type = SharedItem::Other});
    // The card does not wait for the share to turn out.
    close();
}

void CongratulationsController::close()
{
    removeFromParent();
}
