/*
 * Fills one row of the experience list from a record and aligns the points to the right edge.
 * setData calls layoutSubviews itself, because the points' frame follows the width of their text.
 */
#include "growth/chart/ExpListCell.h"

#include "foundation/dates/RelativeDates.h"
#include "growth/GrowthRules.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor pointsColor = ui::rgb(0xFF3657);

} // namespace

ExpListCell::ExpListCell() : ui::View(theme::white)
{
    m_title = add<ui::Label>({14, 10, 200, 20}, QString(), ui::font(15), ui::rgb(0x333333));
    m_time = add<ui::Label>({16, 34, 200, 20}, QString(), ui::font(11), ui::rgb(0xB2B2B2));
    m_points = add<ui::Label>(ui::Rect{}, QString(), ui::font(20), pointsColor, Qt::AlignRight);
    m_plus = add<ui::Label>(ui::Rect{}, "+", ui::font(20), pointsColor, Qt::AlignRight);
}

ExpListCell *ExpListCell::setData(const Value &record)
{
    // A null record leaves the texts as they were.
    if (record.isNull())
        return this;
    m_title->setText(growth::experienceTitle(record["type"].text()));
    const QDateTime time = QDateTime::fromString(record["create_time"].text(), "yyyy-MM-dd HH:mm:ss");
    // A time that does not match the format gives an empty label.
    m_time->setText(time.isValid() ? perfectDate(time) : QString());
    m_points->setText(record["exp_val"].text());
    layoutSubviews();
    return this;
}

void ExpListCell::layoutSubviews()
{
    const double pointsWidth = m_points->sizeThatFits().width();
    m_points->setFrame({width() - 14 - pointsWidth, 17, pointsWidth, 30});
    // The plus sign ends where the points begin: at width 375 with points 30 wide, they start at
    // 331 and the sign's label at 311.
    m_plus->setFrame({m_points->left() - 20, 15, 20, 30});
}
