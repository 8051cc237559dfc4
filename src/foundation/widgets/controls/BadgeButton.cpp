#include "foundation/widgets/controls/BadgeButton.h"

#include "platform/ui/Images.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

constexpr double plainBadgeHeight = 11;

} // namespace

BadgeButton::BadgeButton(const QString &imageName)
    : Button(imageName), m_badge(add<ui::Label>({}, "", ui::font(10), ui::rgb(0xFF6464), Qt::AlignHCenter)),
      m_badgeHeight(plainBadgeHeight)
{
    m_badge->setCornerRadius(m_badgeHeight / 2);
    m_badge->hide();
}

QString BadgeButton::badgeNum() const
{
    return m_badge->text();
}

void BadgeButton::setFilledBadge(double diameter, const QFont &font, const QColor &fill, const QColor &text)
{
    m_badgeHeight = diameter;
    m_badge->setFont(font);
    m_badge->setTextColor(text);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setBackgroundColor(fill);
    m_badge->setCornerRadius(diameter / 2);
    layoutSubviews();
}

void BadgeButton::setBadgeNum(const QString &number)
{
    m_badge->setText(number);
    m_badge->setVisible(!number.isEmpty());
    layoutSubviews();
}

// The count stands at the upper right corner of the centred picture, clear of it, and inside the
// button, which clips what leaves it.
void BadgeButton::layoutSubviews()
{
    Button::layoutSubviews();
    const QString image = shownImageName();
    const QSizeF picture = image.isEmpty() ? QSizeF() : ui::imageSize(image);
    const double badgeWidth = std::max(m_badge->sizeThatFits().width() + 4, m_badgeHeight);
    const double x = std::min((width() + picture.width()) / 2, width() - badgeWidth);
    const double y = std::max((height() - picture.height()) / 2 - m_badgeHeight / 2, 0.0);
    m_badge->setFrame({x, y, badgeWidth, m_badgeHeight});
}
