#include "foundation/widgets/controls/CustomSlider.h"

#include "platform/ui/Spinner.h"

void CustomSlider::showActivitView(bool white)
{
    if (!m_spinner)
        m_spinner = add<ui::Spinner>({0, 0, 12, 12}, white ? theme::white : theme::lightText);
    m_spinner->setCenter(thumbCenter());
    m_spinner->startAnimating();
}

void CustomSlider::hiddenActivitView()
{
    if (m_spinner)
        m_spinner->stopAnimating();
}
