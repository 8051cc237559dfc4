/*
 * Fills and lays out one row of a plan list. The constructor creates the subviews and their fixed
 * styles; apart from the picture, their frames come from the layout pass, which measures the
 * current texts. Type and info type are plain state that setModel reads, so they must be in place
 * before it runs. Rows of type "mine" show a validity text and no badge; other rows show the
 * plan's money type, with the badge on the service's own plan.
 */
#include "home/plans/PlanListCell.h"

#include "foundation/dates/DateTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double pictureLeft = 22;
constexpr double pictureTop = 20;
constexpr double pictureSide = 47;
constexpr double nameWidth = 65;
constexpr double dividerX = 84.5;
// 84.5 + 0.5 + 10 = 95, the left edge shared by title, description and price.
constexpr double titleLeft = dividerX + 0.5 + 10;
constexpr double titleHeight = 59;
constexpr double arrowWidth = 36;
constexpr double joinHeight = 48;
constexpr double badgeOffset = 90;
constexpr double badgeGap = 5;
constexpr double badgeWidth = 25;

const QColor mineGrey = ui::rgb(0x999999);
const QColor otherGrey = ui::rgb(0x666666);

// The plan that the service itself runs: no end date, and the badge in public lists.
bool isServicePlan(const PlanListModel &plan)
{
    return plan.plan_id == "1";
}

} // namespace

PlanListCell::PlanListCell() : ui::View(theme::white)
{
    m_planImg = add<ui::ImageView>({pictureLeft, pictureTop, pictureSide, pictureSide});
    m_planImg->setBackgroundColor(ui::rgb(0xFAFAFA));
    m_planImg->setCornerRadius(pictureSide / 2, true);
    m_planName = add<ui::Label>({}, QString(), ui::font(12), ui::rgb(0x999999), Qt::AlignCenter);
    m_planName->setNumberOfLines(0);
    m_divider = add<ui::View>({}, theme::line);
    m_planTitle = add<ui::Label>({}, QString(), ui::font(15), ui::rgb(0x333333));
    m_tuijian = add<ui::Label>({}, "推荐", ui::font(11), theme::white, Qt::AlignCenter);
    m_tuijian->setBackgroundColor(ui::rgb(0x48CBFB));
    m_tuijian->setCornerRadius(2);
    m_tuijian->setVisible(false);
    m_planIntro = add<ui::Label>({}, QString(), ui::font(13), ui::rgb(0x666666));
    m_planIntro->setNumberOfLines(2);
    m_planPrice = add<ui::Label>({}, QString(), ui::font(12), otherGrey);
    m_planJoinNumber = add<ui::Label>({}, QString(), ui::font(13), ui::rgb(0xFE7277), Qt::AlignRight);
    m_bottomLine = add<ui::View>({}, theme::background);
    m_detail = add<ui::Button>({}, "book_audios_arrow");
    // The arrow is only a sign: it takes no taps of its own, since the list handles a tap on the
    // row.
    m_detail->setEnabled(false);
    m_detail->setTouches(Touches::Ignores);
}

// Recolours the price line at once, but its text and the badge keep the old type until the next
// setModel.
void PlanListCell::setType(const QString &type)
{
    m_type = type;
    m_planPrice->setTextColor(type == "mine" ? mineGrey : otherGrey);
}

QString PlanListCell::priceText(const PlanListModel &plan, const QString &type, const QString &infoType)
{
    if (type != "mine")
        return plan.money_type;
    if (infoType != "join")
        return {};
    // Tested before the end time is looked at, so an end time sent with this plan is not shown.
    if (isServicePlan(plan))
        return "长期";
    const QDateTime end = parseServerTime(plan.end_time);
    // A parsed time is cut to its day; a text that does not parse is shown as the server sent it.
    return "有效期：" + (end.isValid() ? end.toString("yyyy.MM.dd") : plan.end_time);
}

// Lengths of 6 to 10 get 30 points, while both shorter and longer names get 43. The length counts
// UTF-16 units, so an emoji can count as two.
double PlanListCell::nameHeight(const QString &name)
{
    const qsizetype length = name.size();
    return length >= 6 && length <= 10 ? 30 : 43;
}

PlanListCell *PlanListCell::setModel(const PlanListModel &model)
{
    m_model = model;
    m_planImg->setImageUrl(model.user_data.avatar);
    m_planName->setText(model.user_data.name());
    m_planTitle->setText(model.plan_name);
    m_planIntro->setText(model.plan_desc);
    m_planJoinNumber->setText(model.join_nums + "人已加入");
    m_planPrice->setText(priceText(model, m_type, m_infoType));
    // Has to be decided before the layout below, which gives the title less room when the badge is
    // visible.
    m_tuijian->setVisible(m_type != "mine" && isServicePlan(model));
    // Called directly because new texts change the measured widths even when the row keeps its
    // size.
    layoutSubviews();
    return this;
}

void PlanListCell::layoutSubviews()
{
    const double W = width();
    const double H = height();
    const double nameTop = m_planImg->bottom();
    m_planName->setFrame(
        {m_planImg->centerX() - nameWidth / 2, nameTop, nameWidth, nameHeight(m_planName->text())});
    // Leaves 20 points above and 17 below; a row lower than 37 points gets no divider instead of a
    // negative height.
    m_divider->setFrame({dividerX, 20, 0.5, std::max(0.0, H - 37)});
    // The badge stands 90 points into the title's line, or just after a longer name, which gives way to
    // it at the line's end.
    const double titleRoom = std::max(0.0, W - 20 - titleLeft);
    const bool badged = !m_tuijian->isHidden();
    // Within this method the name means the title's width plus the gap, and hides the constant
    // used above for the author's name.
    const double nameWidth = m_planTitle->sizeThatFits().width() + badgeGap;
    // With W = 375 the title has 375 - 20 - 95 = 260 points. A title 50 wide leaves the badge at
    // 90, one 120 wide moves it to 125, and one 300 wide is held at 260 - 25 = 235, which cuts the
    // title to 230.
    const double badgeLeft =
        badged ? std::max(0.0, std::min(std::max(badgeOffset, nameWidth), titleRoom - badgeWidth))
               : badgeOffset;
    m_planTitle->setFrame(
        {titleLeft, 0, badged ? std::max(0.0, badgeLeft - badgeGap) : titleRoom, titleHeight});
    m_tuijian->setFrame({titleLeft + badgeLeft, titleHeight / 2 - 7.5, badgeWidth, 15});
    m_detail->setFrame({W - arrowWidth, 0, arrowWidth, H});
    const double introTop = m_planTitle->bottom() - 22;
    // Needs the arrow's new left edge, so the arrow is placed first.
    m_planIntro->setFrame({titleLeft, introTop, std::max(0.0, m_detail->left() - 10 - titleLeft), 42});
    // The count keeps its text's width, and the price line ends 10 points before it.
    const double joinWidth =
        m_planJoinNumber->text().isEmpty() ? 120 : m_planJoinNumber->sizeThatFits().width();
    // Placed before the price line, whose width is taken from this label's left edge.
    m_planJoinNumber->setFrame({W - 15 - joinWidth, H - joinHeight, joinWidth, joinHeight});
    // The boxes overlap on purpose of the offsets: title 0 to 59, description 37 to 79, price 64
    // to 115.
    const double priceTop = m_planIntro->bottom() - 15;
    m_planPrice->setFrame(
        {titleLeft, priceTop, std::max(0.0, m_planJoinNumber->left() - 10 - titleLeft), 51});
    m_bottomLine->setFrame({10, H - 0.5, std::max(0.0, W - 20), 0.5});
}
