// The empty screen that a route shows while no folder has added one for it.
#pragma once

#include "navigation/BaseController.h"

class PlaceholderController : public BaseController
{
public:
    explicit PlaceholderController(const route::Screen &screen);

    QString className() const override { return m_screen.className; }

protected:
    void viewDidLoad() override;

private:
    route::Screen m_screen;
};
