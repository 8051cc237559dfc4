#include "foundation/widgets/controls/BadgeButton.h"

#include "platform/ui/Label.h"

namespace {

constexpr double badgeHeight = 11;

} // namespace

BadgeButton::BadgeButton(const QString &imageName)
    : Button(imageName), m_badge(add<ui::Label>({}, "", ui::font(10), ui::rgb(0xFF6464), Qt::AlignHCenter))
{
    m_badge->setCornerRadius(badgeHeight / 2);
    m_badge->hide();
}

QString BadgeButton::badgeNum() const
{
    return m_badge->text();
}

void BadgeButton::setBadgeNum(const QString &number)
{
    m_badge->setText(number);
    m_badge->setVisible(!number.isEmpty());
    layoutSubviews();
}

void BadgeButton::layoutSubviews()
{
    Button::layoutSubviews();
    m_badge->setFrame(
        {width() / 2, 10, std::max(m_badge->sizeThatFits().width() + 4, badgeHeight), badgeHeight});
}
