// A button with a small red count beside its picture.
#pragma once

#include "platform/ui/Button.h"

namespace ui {
class Label;
}

class BadgeButton : public ui::Button
{
public:
    explicit BadgeButton(const QString &imageName = {});

    QString badgeNum() const;
    // An empty text hides the badge; "0" shows.
    void setBadgeNum(const QString &number);
    // A count in a filled circle of that diameter, in place of the plain red text.
    void setFilledBadge(double diameter, const QFont &font, const QColor &fill, const QColor &text);

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_badge;
    double m_badgeHeight;
};
