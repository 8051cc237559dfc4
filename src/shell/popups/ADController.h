// The start-up ad: a full-screen picture over the fresh tab bar for three seconds, with a skip button.
#pragma once

#include "navigation/BaseController.h"
#include "platform/core/Clock.h"

namespace ui {
class Button;
class ImageView;
} // namespace ui

class ADController : public BaseController
{
public:
    explicit ADController(const route::StartAd &route);

    // Whether a tap on the picture leads somewhere: a live room, or a web page at an http(s) address.
    static bool hasTarget(const Value &ad);

protected:
    void viewDidLoad() override;

private:
    void tick();
    void skip();
    void tapped();
    // Fades the ad away and removes it; `announce` lets the app go on with its launch pop-ups.
    void leave(bool announce);

    Value m_ad;
    ui::ImageView *m_imageView = nullptr;
    ui::Button *m_button = nullptr;
    Timer m_timer;
    int m_seconds = 2;
    bool m_leaving = false;
};
