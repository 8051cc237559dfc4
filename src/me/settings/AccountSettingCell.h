// A row of the account settings that binds or unbinds one social account.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class AccountSettingCell : public ui::View
{
public:
    AccountSettingCell();

    // Shows the button as bound when the stored value is "1".
    void setLeftImageView(const QString &imageName, const QString &titleName, const QString &isBound);
    ui::Button *bindingButton() const { return m_bindingButton; }
    // Its selected state means not bound.
    static void styleBindingButton(ui::Button &button, bool bound);

    // Told with the button, which takes no taps until the work of the tap makes it interactive again.
    Callback<ui::Button *> BindBlock;

protected:
    void layoutSubviews() override;

private:
    void bindAction();

    ui::ImageView *m_leftImageView;
    ui::Label *m_titleLabel;
    ui::Button *m_bindingButton;
};
