// The header above a list that refreshes it when the user pulls it down far enough and lets go.
#pragma once

#include "foundation/widgets/lists/RefreshControl.h"

namespace ui {
class ImageView;
}

class RefreshHeader : public RefreshControl
{
public:
    RefreshHeader(ui::ScrollView *list, Callback<> action);

    void beginRefreshing();
    void endRefreshing();
    // Gives the list its room back and goes.
    void detach();

protected:
    double topInContent() const override;
    void layoutSubviews() override;

private:
    void trackPull();
    void setArmed(bool armed);
    void setRoom(double room);

    ui::ImageView *m_arrow;
    bool m_armed = false; // Letting go now would refresh.
    double m_room = 0;    // Its share of the list's top inset.
    Owner m_closing;
};
