#include "foundation/widgets/alerts/RatingAlertView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

RatingAlertView::RatingAlertView() : Popup(Style::Spring)
{
    card()->setBackgroundColor(theme::white);
    card()->setCornerRadius(6);
    card()->setSize({260, 137});
    card()->setCenter(ui::screenBounds().center());
    card()->add<ui::Label>({15, 5, 230, 79}, "已打分！", ui::font(16), theme::darkText, Qt::AlignHCenter);

    auto *button = card()->add<ui::Button>({70, 84, 120, 37}, "好", ui::font(16), theme::white);
    button->setBackgroundColor(theme::deepGreen);
    button->setCornerRadius(3);
    button->onTap({this, [this] { dismiss(); }});
}
