/*
 * Shows one plan on a card whose parts are built once and refilled by `setModel`. The constructor
 * fixes the frames that do not depend on the plan; `setModel` then sets the card's height, the
 * texts and the badge's place. `markFor` reduces the plan's packs to one badge, postmark or
 * nothing, together with the description. The plan is kept in `m_model`, because a tap on the
 * renewal needs its address later.
 */
#include "home/tab/ReadContainerCell.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/text/TextStyles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QFontMetricsF>

namespace {

constexpr double inset = 10;
constexpr double titleHeight = 44;
constexpr double coverLeft = 15;
constexpr double coverTop = titleHeight + 15;
constexpr double coverWidth = 60;
constexpr double coverHeight = 90;
// 15 + 60 + 15 = 90, the left edge of the texts beside the cover.
constexpr double textLeft = coverLeft + coverWidth + 15;
constexpr double descMaxHeight = 99;

const QColor badgeRed = ui::rgb(0xFE7277);
const QColor badgeGrey = ui::rgb(0xB4B4B4);

} // namespace

ReadContainerCell::ReadContainerCell() : ui::View(theme::background)
{
    const double W = ui::screenWidth;
    const double cardWidth = W - 2 * inset;
    // From 90 this width ends 36 points before the card's right edge. `setModel` measures the
    // description with the same 146, so the two have to change together.
    const double textWidth = W - 146;
    m_card = add<ui::View>({inset, 0, cardWidth, rowHeight}, theme::white);
    m_card->setCornerRadius(3, true);

    m_leftImg = m_card->add<ui::ImageView>({0, (titleHeight - 16) / 2, 4, 16}, "book_homeLeftImg");
    m_planTitle = m_card->add<ui::Label>({coverLeft, 0, cardWidth - 2 * coverLeft, titleHeight}, QString(),
                                         ui::font(16), theme::darkText);
    m_card->add<ui::View>({0, titleHeight, cardWidth, 0.5}, theme::line);

    m_bookCover = m_card->add<ui::ImageView>({coverLeft, coverTop, coverWidth, coverHeight});
    m_bookCover->setShadow(ui::rgb(0x000000, 0.1), {0, 1}, 2);
    m_bookName = m_card->add<ui::Label>({textLeft, coverTop - 2, textWidth, 20}, QString(), ui::font(15),
                                        theme::darkText);
    m_stepper = m_card->add<ui::Label>({textLeft, m_bookName->bottom() + 2, 60, 20}, QString(), ui::font(11),
                                       theme::green);
    // Starts without a frame; `setModel` places it once the width of the progress text is known.
    m_newBadge = m_card->add<ui::Label>({}, QString(), ui::font(10), theme::white, Qt::AlignCenter);
    m_newBadge->setCornerRadius(3);
    m_finishNums = m_card->add<ui::Label>({textLeft, m_stepper->bottom() + 2, textWidth, 16}, QString(),
                                          ui::font(13), theme::greyText);
    m_duration = m_card->add<ui::Label>({textLeft, m_finishNums->bottom() + 2, textWidth, 16}, QString(),
                                        ui::font(13), theme::lightText);
    // The height of 0 is a start value that `setModel` replaces with the measured one.
    m_bookBagDesc = m_card->add<ui::Label>({textLeft, m_duration->bottom() + 4, textWidth, 0}, QString(),
                                           ui::font(13), ui::rgb(0x555555));
    m_bookBagDesc->setNumberOfLines(2);
    m_bookBagDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_postmark =
        m_card->add<ui::ImageView>({cardWidth - 59 - 10, coverTop + 2, 59, 46}, "book_postmarkComplete");

    // Today's target covers the cover and the texts beside it; the renewal stays outside.
    m_todayTarget = m_card->add<ui::View>({0, titleHeight + 0.5, cardWidth, rowHeight - titleHeight - 0.5});
    m_todayTarget->setObjectName("todayTarget");
    m_todayTarget->onTap({this, [this](QPointF) { todayTargetBlock(); }});

    // The line and the renewal button begin at the 200-point mark, below an ordinary card, and fit
    // once `setModel` has raised the card to 245.
    m_bottomLine = m_card->add<ui::View>({0, rowHeight, W - 20, 0.5}, theme::line);
    m_renew = m_card->add<ui::Button>({0, rowHeight + 0.5, cardWidth, renewRowHeight - rowHeight - 0.5});
    m_renew->setFont(ui::font(15));
    m_renew->setTitleColor(theme::green);
    m_renew->setImage("planRenew");
    m_renew->setImagePlacement(Qt::LeftEdge, 5);
    m_renew->onTap({this, [this](QPointF) {
                        // No plan is set until the first `setModel`. The address is read at the
                        // tap, so it belongs to the plan shown then.
                        if (m_model)
                            renewBlock(m_model->plan_renew_url);
                    }});
}

ReadContainerCell::Mark ReadContainerCell::markFor(const PlanModel &plan)
{
    // A notice outranks the packs: the plan counts as not started even if `bp_data` holds some.
    if (!plan.pack_notify.isEmpty())
        return {Mark::NotStarted, "未开始", plan.pack_notify};
    // `first()` below needs at least one pack. Without any, the kind stays `None` and neither
    // badge nor postmark shows.
    if (plan.bp_data.isEmpty())
        return {};
    // Only the exact text "0" counts as unchecked; an empty or other value counts as done. The
    // pointers are followed untested, so the list must hold no null pack.
    const auto unchecked =
        std::ranges::count_if(plan.bp_data, [](const auto &pack) { return pack->is_check == "0"; });
    // The description comes from the first pack, whichever packs are still unchecked.
    const QString target = plan.bp_data.first()->target;
    if (unchecked == 0)
        return {Mark::Complete, QString(), target};
    // Three packs with "1", "0" and "0" give the badge "2篇".
    return {Mark::Unchecked, QString("%1篇").arg(unchecked), target};
}

QString ReadContainerCell::convertTime(const QString &time)
{
    const QDateTime parsed = parseServerTime(time);
    return parsed.isValid() ? parsed.toString("yyyy.MM.dd") : time;
}

ui::StyledText ReadContainerCell::convertCurNum(const QString &current, const QString &total)
{
    // Avoids half a fraction such as "/30" when one of the numbers is missing.
    if (current.isEmpty() || total.isEmpty())
        return {};
    // The larger style covers just the characters of `current`: in "12/30" the first two are at 15
    // points and the slash and total at 11.
    return ui::StyledText(current + "/" + total, {.font = ui::font(11)})
        .setStyle(0, int(current.size()), {.font = ui::font(15)});
}

ReadContainerCell *ReadContainerCell::setModel(const std::shared_ptr<PlanModel> &plan)
{
    m_model = plan;
    // The plan is dereferenced at once, so it must not be null.
    const PlanModel &p = *plan;
    const bool renews = p.is_show_renew == "1";
    // Uses the same rule that `heightFor` offers to callers, so a row sized with it matches the
    // card.
    m_card->setHeight(heightFor(p));
    m_leftImg->setImage(p.class_type == "4" ? "book_homeLeftCustomImg" : "book_homeLeftImg");

    m_renew->setVisible(renews);
    m_bottomLine->setVisible(renews);
    m_renew->setTitle(p.plan_renew_name);

    m_stepper->setText(convertCurNum(p.cur_num, p.pack_sum));
    // Fits the width to the text, then sets the height back to 20, because the badge is placed
    // from both the right edge and the vertical centre of this label. This has to happen before
    // the badge gets its frame.
    m_stepper->sizeToFit();
    m_stepper->setHeight(20);
    // Both ends of the term are needed; with only one, the label is emptied.
    const bool hasTerm = !p.current_class_start_time.isEmpty() && !p.current_class_end_time.isEmpty();
    m_duration->setText(hasTerm ? convertTime(p.current_class_start_time) + "-" +
                                      convertTime(p.current_class_end_time)
                                : QString());
    m_bookCover->setImageUrl(p.book_cover, "bookPlaceholder");

    const Mark mark = markFor(p);
    // Postmark and badge are both set on each call, since a card used again may still show the
    // other from its former plan. At most one of them is visible.
    m_postmark->setVisible(mark.kind == Mark::Complete);
    m_newBadge->setVisible(mark.kind == Mark::NotStarted || mark.kind == Mark::Unchecked);
    m_newBadge->setText(mark.badge);
    m_newBadge->setBackgroundColor(mark.kind == Mark::NotStarted ? badgeGrey : badgeRed);
    // The three characters of "未开始" need more room than a short count.
    const double badgeWidth = mark.kind == Mark::NotStarted ? 39 : 28;
    // 8.5 is half the badge's height of 17, which centres it on the progress text, 8 points to the
    // right of it.
    m_newBadge->setFrame({m_stepper->right() + 8, m_stepper->centerY() - 8.5, badgeWidth, 17});

    const ui::StyledText description = setAttributedTextLineSpacing(mark.description, 3);
    m_bookBagDesc->setText(description);
    // The height follows the text but stops at 99 points.
    m_bookBagDesc->setHeight(
        std::min(descMaxHeight, m_bookBagDesc->sizeThatFits(ui::screenWidth - 146).height()));

    m_planTitle->setText(p.plan_name);
    // The area has no text of its own; a screen reader, and a script, know it by the plan's.
    m_todayTarget->setAccessibleName("今日目标：" + p.plan_name);
    // A long title gives up its middle, so that both of its marks stay.
    m_bookName->setText(QFontMetricsF(m_bookName->font())
                            .elidedText("《" + p.book_title + "》", Qt::ElideMiddle, m_bookName->width()));
    // The count is joined on as received, without being read as a number.
    m_finishNums->setText(p.check_count + "人已完成");
    return this;
}
