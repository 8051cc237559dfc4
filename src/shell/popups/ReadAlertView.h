// The pop-up of a morning or evening reading reminder that reaches the running app: a picture, the
// reminder's text and two buttons, over a dimmed window.
#pragma once

#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
} // namespace ui

class ReadAlertView : public ui::View
{
public:
    // Style 0 is the morning's; any other the evening's.
    ReadAlertView(int style, const QString &title, const QString &leftButtonTitle,
                  const QString &rightButtonTitle);

    // Told 0 for the left button and 1 for the right one, before the alert has finished closing.
    void onButton(Callback<int> pressed) { m_pressed = std::move(pressed); }
    // Lays the alert over the window, which owns it from then on; it stays until a button is pressed.
    static ReadAlertView *show(std::unique_ptr<ReadAlertView> alert);

    QString imageName() const { return m_imageName; }
    QString heading() const { return m_heading; }
    ui::View *card() const { return m_card; }

    static ui::StyledText lineSpacingString(const QString &text);

private:
    void build();
    void buttonPressed(int index);

    QString m_title;
    QString m_leftTitle;
    QString m_rightTitle;
    QString m_imageName;
    QString m_heading;
    ui::View *m_card = nullptr;
    Callback<int> m_pressed;
    bool m_closing = false;
};
