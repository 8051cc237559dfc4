/*
 * Lays out a card for one plan and fills it from a dictionary whose "plan" and "book_data" entries
 * feed different labels. The constructor creates the views, layoutSubviews places them and setData
 * decides whether the card shows. The join tap is handed to the owner through ClickRecPlanBlock,
 * while the arrow opens the plan's page from here.
 */
#include "discover/tab/DiscoverRecplanCell.h"

#include "navigation/BaseController.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor lightGrey = ui::rgb(0x999999);
constexpr QColor joinGreen = ui::rgb(0x3DD571);

} // namespace

ui::StyledText DiscoverRecplanCell::readersLine(const QString &joined)
{
    ui::StyledText line;
    line.append(joined, {.font = ui::font(11), .color = ui::rgb(0x17C052)});
    line.append("人在读", {.font = ui::font(11), .color = lightGrey});
    return line;
}

DiscoverRecplanCell::DiscoverRecplanCell() : ui::View(ui::rgb(0xFAFAFA))
{
    m_bgView = add<ui::View>(ui::Rect{}, theme::white);
    m_bgView->setCornerRadius(5);
    m_bgView->setBorder(1, ui::rgb(0xF0F0F0));
    m_bgView->setShadow(ui::rgb(0xE6E6E6, 0.6), {3, 3}, 3);
    // The card stays hidden until setData gets a dictionary with entries, so an unfilled row shows
    // just its background.
    m_bgView->hide();

    m_iconView = m_bgView->add<ui::ImageView>({20, 12, 80, 24});
    m_iconView->setBackgroundColor(theme::background);
    m_arrow = m_bgView->add<ui::Button>(ui::Rect{}, "mine_detail");
    m_arrow->setObjectName("discover_plan_arrow");
    m_arrow->onTap({this, [this] { openPlan(); }});
    m_descLab = m_bgView->add<ui::Label>(ui::Rect{}, QString(), ui::font(11), lightGrey);
    m_line = m_bgView->add<ui::View>(ui::Rect{}, theme::line);
    m_coverView = m_bgView->add<ui::ImageView>({20, 92, 78, 110});
    m_coverView->setBackgroundColor(theme::background);
    m_coverView->setBorder(0.5, ui::rgb(0xDCDCDC));
    m_coverView->setShadow(ui::rgb(0xE6E6E6, 0.7), {5, 5}, 3);
    m_titleLab = m_bgView->add<ui::Label>(ui::Rect{}, QString(), ui::font(18), theme::darkText);
    m_authorLab = m_bgView->add<ui::Label>(ui::Rect{}, QString(), ui::font(13), lightGrey);
    m_readCountLab = m_bgView->add<ui::Label>(ui::Rect{}, QString(), ui::font(11), lightGrey);
    m_introLab = m_bgView->add<ui::Label>(ui::Rect{}, QString(), ui::font(13), theme::greyText);
    m_introLab->setNumberOfLines(0);
    m_joinBtn = m_bgView->add<ui::Button>(ui::Rect{}, QString(), ui::font(16), theme::white);
    m_joinBtn->setBackgroundColor(joinGreen);
    m_joinBtn->setCornerRadius(3);
    m_joinBtn->setObjectName("discover_plan_join");
    m_joinBtn->onTap({this, [this] { join(); }});
}

void DiscoverRecplanCell::layoutSubviews()
{
    // The card is inset by 10 on each side, and the frames below are relative to it. A row 375
    // wide gives w = 355.
    m_bgView->setFrame(bounds().adjusted(10, 10, -10, -10));
    const double w = m_bgView->width();
    // Text starts 25 to the right of the cover, which is 78 wide and begins at 20: 123. With w =
    // 355 that leaves 355 - 20 - 123 = 212 for the text.
    const double textLeft = 20 + 78 + 25;
    const double textWidth = w - 20 - textLeft;
    m_arrow->setFrame({w - 44, 12, 44, 44});
    m_descLab->setFrame({20, 41, w - 40, 15});
    m_line->setFrame({0, 66, w, 1});
    m_titleLab->setFrame({textLeft, 92, textWidth, 20});
    m_authorLab->setFrame({textLeft, 120, textWidth, 15});
    m_readCountLab->setFrame({textLeft, 140, textWidth, 15});
    // The intro ends at 202, level with the cover's bottom edge (92 + 110), whatever the length of
    // its text.
    m_introLab->setFrame({textLeft, 165, textWidth, 202 - 165});
    m_joinBtn->setFrame({20, 227, w - 40, 39});
}

DiscoverRecplanCell *DiscoverRecplanCell::setData(const Value &data)
{
    if (data.isNull())
        return this;
    // Stored before the check for emptiness, so data() also returns an empty dictionary that hid
    // the card.
    m_data = data;
    if (data.dict().isEmpty()) {
        m_bgView->hide();
        return this;
    }
    m_bgView->show();
    m_plan = data["plan"];
    m_book = data["book_data"];
    m_iconView->setImageUrl(m_plan["img"].text());
    m_coverView->setImageUrl(m_book["cover"].text());
    m_descLab->setText(m_plan["plan_theme"].text());
    m_titleLab->setText(m_book["book_title"].text());
    m_introLab->setText(m_book["content"].text());
    m_authorLab->setText(QString("%1 著").arg(m_book["ext"].text()));
    m_joinBtn->setTitle(m_plan["button"].text());
    m_readCountLab->setText(readersLine(m_plan["show_join_num"].text()));
    return this;
}

void DiscoverRecplanCell::join()
{
    // The owner's handler runs before the event is logged.
    ClickRecPlanBlock();
    Analytics::event("Discover_Recommend_join");
}

void DiscoverRecplanCell::openPlan()
{
    const QString href = m_plan["href"].text();
    // The page opens only if the cell sits in a screen and the address is an http one; otherwise
    // the tap just logs its event.
    if (BaseController *screen = screenOf(this); screen && addresses::isHttp(QUrl(href)))
        screen->push(route::WebPage{.url = href, .addUserID = true});
    Analytics::event("Discover_Recommend_dingyue");
}
