// A picture in a circle, as the live room's avatars are. The picture is rounded once for each picture and
// size that it shows, rather than clipped to a round path each time it is drawn.
#pragma once

#include "platform/ui/ImageView.h"

class RoundImageView : public ui::ImageView
{
public:
    using ui::ImageView::ImageView;

protected:
    void draw(QPainter &painter) override;

private:
    QImage m_round;
    qint64 m_roundOf = 0; // The key of the picture that m_round shows.
};
