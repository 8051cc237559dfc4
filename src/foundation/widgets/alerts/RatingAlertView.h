// Tells the user that a class task has been scored already.
#pragma once

#include "platform/ui/Popup.h"

class RatingAlertView : public ui::Popup
{
public:
    RatingAlertView();

    void goBack() override { dismiss(); }
};
