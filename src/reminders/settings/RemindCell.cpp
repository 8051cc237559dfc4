/*
 * Shows the three texts it is given and takes no decision about the reminder itself; the caller
 * passes empty ones for a reminder that is off.
 */
#include "reminders/settings/RemindCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

RemindCell::RemindCell()
    : ui::View(theme::white),
      m_title(add<ui::Label>({14, 15, 240, 22}, QString(), ui::font(17), theme::darkText)),
      m_count(add<ui::Label>({14, 43, 300, 18}, QString(), ui::font(14), ui::rgb(0x999999))),
      m_time(add<ui::Label>({}, QString(), ui::font(17), theme::darkText, Qt::AlignRight | Qt::AlignVCenter)),
      m_arrow(add<ui::ImageView>({}, "detailArrow_11_18"))
{}

void RemindCell::show(const QString &title, const QString &time, const QString &count)
{
    m_title->setText(title);
    m_time->setText(time);
    m_count->setText(count);
    m_count->setHidden(count.isEmpty());
}

void RemindCell::layoutSubviews()
{
    m_arrow->setFrame({width() - 14 - 6, (height - 10) / 2, 6, 10});
    // Placed from the arrow, whose frame must therefore be set first: at a width of 375 the arrow
    // starts at 355 and the time covers 297 to 347.
    m_time->setFrame({m_arrow->left() - 8 - 50, (height - 22) / 2, 50, 22});
    m_count->setWidth(width() - 28);
}
