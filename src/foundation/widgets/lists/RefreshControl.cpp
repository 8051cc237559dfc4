/*
 * Lays out the text and the spinner, and uses the spinner itself as the refreshing state, so
 * showStatus() changes both what is shown and what isRefreshing() answers.
 */
#include "foundation/widgets/lists/RefreshControl.h"

#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"

RefreshControl::RefreshControl(ui::ScrollView *list, Callback<> action)
    : ListAccessory(list), m_action(std::move(action)),
      m_label(add<ui::Label>({}, "", ui::font(13), theme::lightText, Qt::AlignHCenter)),
      m_spinner(add<ui::Spinner>(ui::Rect()))
{}

bool RefreshControl::isRefreshing() const
{
    return m_spinner->isAnimating();
}

void RefreshControl::showStatus(const QString &text, bool refreshing)
{
    m_label->setText(text);
    if (refreshing)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
}

ui::Rect RefreshControl::iconFrame() const
{
    // In a control 320 wide and 44 high, this gives x = 76 and y = 12.
    return {width() / 2 - 84, height() / 2 - 10, 20, 20};
}

void RefreshControl::layoutSubviews()
{
    m_label->setFrame(bounds());
    m_spinner->setFrame(iconFrame());
}
