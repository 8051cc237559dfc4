// The card that invites the user to an optional update, once for each version of the app.
#pragma once

#include "navigation/BaseController.h"

class NewVersionController : public BaseController
{
public:
    NewVersionController();

protected:
    void viewDidLoad() override;

private:
    // Hands the store page to the desktop; the card stays.
    void openStore();
};
