// A wheel of spokes that turns while something is under way.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/View.h"

namespace ui {

// It fills its frame, 20 × 20 as a rule, and draws nothing until it is started.
class Spinner : public View
{
public:
    explicit Spinner(const QColor &color = theme::lightText);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    QString shownImageName() const override;

protected:
    void draw(QPainter &painter) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void runTimer(bool onScreen);

    QColor m_color;
    bool m_animating = false;
    int m_leadingSpoke = 0;
    Timer m_timer;
};

} // namespace ui
