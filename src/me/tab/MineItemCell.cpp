/*
 * Builds one table row whose owner fills the icon, title and detail through the accessors, while
 * layoutSubviews places them from the row's current size.
 */
#include "me/tab/MineItemCell.h"

#include "platform/ui/ArrowView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor titleColor = ui::rgb(0x333333);
constexpr QColor balanceColor = ui::rgb(0x44CC84);

} // namespace

MineItemCell::MineItemCell()
    : View(theme::white), m_leftButton(add<ui::Button>(ui::Rect{})),
      m_itemLabel(add<ui::Label>({}, QString(), ui::font(15), titleColor)),
      m_rightLab(add<ui::Label>({}, QString(), ui::boldFont(15), balanceColor, Qt::AlignRight)),
      m_arrow(add<ui::ArrowView>({}, "mine_detail")), m_line(add({}, theme::line))
{
    // The button serves as an icon holder; it takes no touches itself, so it does not claim a tap
    // meant for the row.
    m_leftButton->setTouches(Touches::Ignores);
}

void MineItemCell::showLine(bool hidden)
{
    m_line->setVisible(!hidden);
}

void MineItemCell::layoutSubviews()
{
    m_leftButton->setFrame({4, 0, 43, height()});
    m_itemLabel->setFrame({47, 0, 120, height()});
    m_arrow->setFrame({width() - 22, 0, 22, height()});
    // On a width of 375 the detail spans 255 to 335, between the title's end at 167 and the arrow
    // at 353.
    m_rightLab->setFrame({width() - 40 - 80, 0, 80, height()});
    m_line->setFrame({14, height() - ui::hairline, width() - 14, ui::hairline});
}
