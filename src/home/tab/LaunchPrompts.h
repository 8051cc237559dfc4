// The prompts the home tab may show each time it appears: the new version, the server's alert or the
// rating prompt, one at most, as `launchPrompt` decides.
#pragma once

#include "platform/core/Owner.h"

#include <QPointer>

class BaseController;
class HomeRatingView;

class LaunchPrompts : public Owner
{
public:
    // `tab` opens what the prompts lead to.
    explicit LaunchPrompts(BaseController &tab) : m_tab(tab) {}

    // Shows the prompt that is due, if any.
    void showDue();

private:
    void showNewVersionAlert();
    void presentAlertAction();
    void showRatingGuiden();
    void removeRating();

    BaseController &m_tab;
    QPointer<HomeRatingView> m_rating;
};
