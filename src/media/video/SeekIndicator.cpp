/*
 * Draws a dark square with an arrow above a time text. It starts hidden; setting a text shows it
 * at full strength and starts a one-second timer, whose end fades the square out and then hides
 * it.
 */
#include "media/video/SeekIndicator.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

SeekIndicator::SeekIndicator() : ui::View(QColor(0, 0, 0, 150))
{
    setCornerRadius(8);
    setTouches(Touches::Ignores);
    m_arrow = add<ui::ImageView>({32, 18, 32, 32}, "video_forward");
    m_time = add<ui::Label>({0, 58, 96, 20}, QString(), ui::font(13), theme::white, Qt::AlignCenter);
    setHidden(true);
}

void SeekIndicator::layoutSubviews()
{
    m_arrow->setFrame({(width() - 32) / 2, 18, 32, 32});
    m_time->setFrame({0, 58, width(), 20});
}

QString SeekIndicator::timeText() const
{
    return m_time->text();
}

void SeekIndicator::setTimeText(const QString &text)
{
    m_time->setText(text);
    // A finished or running fade has lowered the alpha and may have hidden the square, so both are
    // undone here.
    setAlpha(1);
    setHidden(false);
    m_fade.startOnce(1, {this, &SeekIndicator::fadeOut});
}

void SeekIndicator::fadeOut()
{
    // A text that comes while it fades brings it back, and the fade's end then leaves it shown.
    ui::animate(0.3, [this] { setAlpha(0); }, {this, [this] {
                                                   if (alpha() == 0)
                                                       setHidden(true);
                                               }});
}

void SeekIndicator::setDirection(Direction direction)
{
    // The arrow is created with the forward picture, matching the initial m_direction, so an
    // unchanged direction needs no new image.
    if (direction == m_direction)
        return;
    m_direction = direction;
    m_arrow->setImage(direction == Direction::Forward ? "video_forward" : "video_backward");
}
