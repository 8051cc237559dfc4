/*
 * Shows one pack as a row: day picture, week, title and date. The constructor places the fixed
 * parts, setBookBagModel() fills them, and layoutSubviews() fits the title between the week and
 * the date.
 */
#include "home/rows/BookCollectionCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace {

constexpr double margin = 14;
constexpr QSizeF daySize{46, 71};
constexpr double labelHeight = 43;
constexpr double gap = 10;
constexpr double weekWidth = 40;
constexpr double dateWidth = 60;

} // namespace

BookCollectionCell::BookCollectionCell() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    m_day = add<ui::Button>({margin, 0, daySize.width(), daySize.height()});
    // The row takes the tap.
    m_day->setTouches(Touches::Ignores);
    const double top = (rowHeight - labelHeight) / 2;
    const double weekLeft = m_day->right() + gap;
    m_week =
        add<ui::Label>({weekLeft, top, weekWidth, labelHeight}, QString(), ui::font(15), theme::darkText);
    // The width stays 0 until layoutSubviews() works it out.
    m_title = add<ui::Label>({weekLeft + weekWidth + gap, top, 0, labelHeight}, QString(), ui::font(14),
                             theme::greyText);
    m_date = add<ui::Label>({W - margin - dateWidth, top, dateWidth, labelHeight}, QString(), ui::font(12),
                            theme::lightText, Qt::AlignRight | Qt::AlignVCenter);
    m_line = add<ui::View>({0, rowHeight - 0.5, W, 0.5}, theme::line);
    setFrame({0, 0, W, rowHeight});
}

// The name joins the time of day and the state: time_type "2" with is_qian "1" gives
// "common_night_light". Another time_type gives an empty name.
QString BookCollectionCell::dayImageName(const BookBagModel &pack)
{
    const QString lit = pack.is_qian == "1" ? "light" : "dark";
    if (pack.time_type == "1")
        return "common_day_" + lit;
    if (pack.time_type == "2")
        return "common_night_" + lit;
    return {};
}

BookCollectionCell *BookCollectionCell::setBookBagModel(const std::shared_ptr<BookBagModel> &pack)
{
    m_pack = pack;
    // A null pack is shown as an empty model, so the row does not keep the texts of the pack
    // before.
    const BookBagModel shown = pack ? *pack : BookBagModel();
    m_day->setImage(dayImageName(shown));
    m_week->setText(shown.week);
    m_title->setText(shown.title);
    m_date->setText(shown.pub_time);
    return this;
}

void BookCollectionCell::layoutSubviews()
{
    // The date moves first because the title ends 10 before it. In a row 375 wide the date starts
    // at 301 and the title, from 120, gets 171.
    m_date->setLeft(width() - margin - dateWidth);
    m_title->setWidth(m_date->left() - gap - m_title->left());
    m_line->setFrame({0, height() - 0.5, width(), 0.5});
}
