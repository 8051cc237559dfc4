/*
 * Turns a book pack into a flag, a day, a date and a title, and measures the line again whenever
 * its contents change. The static functions decide from time_type what is shown, setModel puts
 * their answers into the labels, and layoutSubviews gives the labels their frames. Both setters
 * call layoutSubviews themselves, because the widths depend on the texts and on whether the tag is
 * hidden.
 */
#include "circle/detail/ComDetailPackView.h"

#include "foundation/records/BookBagModel.h"
#include "foundation/text/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StyledText.h"

namespace {

constexpr double margin = 15;
constexpr double flagSide = 38;
constexpr double rowTop = 15;

} // namespace

ComDetailPackView::ComDetailPackView()
    : ui::View(theme::white), m_flag(add<ui::ImageView>({margin, rowTop, flagSide, flagSide})),
      m_day(add<ui::Label>({}, QString(), ui::font(15), theme::darkText)),
      m_date(add<ui::Label>({}, QString(), ui::font(12), theme::lightText)),
      m_latest(add<ui::Label>({}, "最新", ui::font(10), theme::green, Qt::AlignCenter)),
      m_title(add<ui::Label>({margin, rowTop + flagSide + 12, ui::screenWidth - 2 * margin, 20}, QString(),
                             ui::font(14), theme::greyText))
{
    m_latest->setBorder(0.5, theme::green);
    m_latest->setCornerRadius(2);
    m_latest->setHidden(true);
    insertBottomLine(0, theme::line);
}

QString ComDetailPackView::flagImage(const BookBagModel &pack)
{
    const QString lit = pack.is_qian == "1" ? "light" : "dark";
    if (pack.time_type == "1")
        return "common_day_" + lit;
    if (pack.time_type == "2")
        return "common_night_" + lit;
    // This kind takes the lit picture whatever is_qian holds.
    if (pack.time_type == "3")
        return "common_other_light";
    return {};
}

QString ComDetailPackView::dayText(const BookBagModel &pack)
{
    if (pack.time_type == "1")
        return formatText("%@早读", pack.week);
    if (pack.time_type == "2")
        return formatText("%@晚读", pack.week);
    return pack.title;
}

bool ComDetailPackView::showsDate(const BookBagModel &pack)
{
    // Measured in the font of the day label, which shows this title. On a screen 375 wide the date
    // stays while the title is at most 285 wide, as 285 + 75 = 360.
    return pack.time_type != "3" ||
           ui::textSize(pack.title, ui::font(15)).width() + 75 <= ui::screenWidth - 15;
}

void ComDetailPackView::setModel(const std::shared_ptr<BookBagModel> &pack)
{
    if (!pack)
        return;
    const QString flag = flagImage(*pack);
    m_flag->setImage(flag);
    m_flag->setHidden(flag.isEmpty());
    m_day->setText(dayText(*pack));
    // An empty text is how layoutSubviews knows that there is no date and drops its width and its
    // gap.
    m_date->setText(showsDate(*pack) ? pack->pub_time : QString());
    m_title->setText(pack->title);
    layoutSubviews();
}

void ComDetailPackView::setIsShowLatest(bool shows)
{
    m_latest->setHidden(!shows);
    layoutSubviews();
}

// One line: the flag, the day 13 points right of it, the date 10 further, the tag 10 further; a long day
// gives way before the date and the tag leave the view.
void ComDetailPackView::layoutSubviews()
{
    const double lineTop = rowTop + (flagSide - 20) / 2;
    const double dayLeft = m_flag->right() + 13;
    const double dateWidth = m_date->text().isEmpty() ? 0 : m_date->sizeThatFits().width();
    const double tagWidth = m_latest->isHidden() ? 0 : 32;
    // What is left for the day; the 42 is the tag's 32 and its gap of 10. In a view 375 wide the
    // day starts at 66, so with a date of 70 and the tag it gets 375 - 15 - 66 - 80 - 42 = 172.
    // The max below keeps the upper bound of the clamp from falling under 0, which std::clamp does
    // not allow.
    const double room =
        width() - margin - dayLeft - (dateWidth > 0 ? dateWidth + 10 : 0) - (tagWidth > 0 ? 42 : 0);
    m_day->setFrame(
        {dayLeft, lineTop, std::clamp(m_day->sizeThatFits().width(), 0.0, std::max(room, 0.0)), 20});
    m_date->setFrame({m_day->right() + 10, lineTop, dateWidth, 20});
    // Without a date the tag moves up to stand right after the day.
    m_latest->setFrame({(dateWidth > 0 ? m_date->right() : m_day->right()) + 10, lineTop + 2, tagWidth, 16});
    m_title->setWidth(width() - 2 * margin);
}
