// The square that shows the target time and its direction while a video is dragged to another moment.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class SeekIndicator : public ui::View
{
public:
    enum class Direction { Backward = 0, Forward = 1 };

    SeekIndicator();

    // Shows the text at once; the square fades out a second after the last one.
    void setTimeText(const QString &text);
    void setDirection(Direction direction);
    Direction direction() const { return m_direction; }
    QString timeText() const;

protected:
    void layoutSubviews() override;

private:
    void fadeOut();

    ui::ImageView *m_arrow;
    ui::Label *m_time;
    Direction m_direction = Direction::Forward;
    Timer m_fade;
};
