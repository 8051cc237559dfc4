/*
 * Lays out one fixed-height row: icon and title keep their places from the left, while
 * layoutSubviews puts badge and arrow at the right edge for the current width. The badge's text
 * and visibility both follow from the count given to setNotifyCount.
 */
#include "reminders/messages/NofiticationCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

NofiticationCell::NofiticationCell()
    : ui::View(theme::white), m_icon(add<ui::ImageView>({15, (height - 34) / 2, 34, 34})),
      m_title(add<ui::Label>({64, 0, 200, height}, QString(), ui::font(15), ui::rgb(0x333333),
                             Qt::AlignLeft | Qt::AlignVCenter)),
      m_badge(add<ui::Label>({}, QString(), ui::font(12), theme::white, Qt::AlignCenter)),
      m_arrow(add<ui::ImageView>({}, "detailArrow_11_18")), m_line(add({}, theme::line))
{
    m_badge->setBackgroundColor(ui::rgb(0xEA2E34));
    m_badge->setCornerRadius(9);
    m_badge->setHidden(true);
}

QString NofiticationCell::badgeText(int count)
{
    if (count <= 0)
        return {};
    // 99 still reads "99" and 100 becomes "...", which keeps the text short enough for the 18 wide
    // badge.
    return count < 100 ? QString::number(count) : "...";
}

void NofiticationCell::setTitle(const QString &title, const QString &imageName)
{
    m_title->setText(title);
    m_icon->setImage(imageName);
}

void NofiticationCell::setNotifyCount(int count)
{
    m_badge->setText(badgeText(count));
    m_badge->setHidden(count <= 0);
}

void NofiticationCell::setBottomLineHidden(bool hidden)
{
    m_line->setHidden(hidden);
}

void NofiticationCell::layoutSubviews()
{
    // At a width of 375 the arrow starts at 354 and the badge covers 327 to 345, leaving 9 between
    // them.
    m_arrow->setFrame({width() - 15 - 6, (height - 10) / 2, 6, 10});
    m_badge->setFrame({width() - 30 - 18, (height - 18) / 2, 18, 18});
    m_line->setFrame({m_title->left(), height - 0.5, width() - m_title->left(), 0.5});
}
