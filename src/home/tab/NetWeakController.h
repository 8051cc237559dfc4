// Covers the app when it starts without a network and has nothing to show. Its reload only announces
// that the network is back; whoever laid it over the app removes it and loads.
#pragma once

#include "navigation/BaseController.h"

class NetWeakController : public BaseController
{
public:
    QString className() const override { return "NetWeakController"; }

    // The picture for a screen of that width.
    static QString pictureName(double screenWidth);

    void goSettingAction();
    void loadAction();

protected:
    void viewDidLoad() override;
};
