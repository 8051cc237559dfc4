// The empty screen that a route shows while no folder has added one for it.
#pragma once

#include "navigation/BaseController.h"

class PlaceholderController : public BaseController
{
public:
    explicit PlaceholderController(const route::Screen &screen);

    QString className() const override { return m_screen.className; }
    // One over the root leaves as a tap on it does.
    void goBack() override;

protected:
    void viewDidLoad() override;

private:
    route::Screen m_screen;
};
