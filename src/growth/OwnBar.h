// The transparent top bar of a growth page over a picture: white back and share buttons at first, and,
// as the content scrolls up, a bar that fades in with dark buttons and the title.
#pragma once

#include "navigation/BaseController.h"

class OwnBar
{
public:
    // Builds the bar on the screen, which must have added its content first.
    OwnBar(BaseController &screen, const QString &title, Callback<> back, Callback<> share);

    // Follows the content's vertical offset.
    void follow(double offset);

    ui::Button *backButton() const { return m_back; }
    ui::Button *shareButton() const { return m_share; }

private:
    BaseController &m_screen;
    ui::Button *m_back;
    ui::Button *m_share;
};
