/*
 * Draws a row of icon, title and bind button, and passes a tap on the button to BindBlock. Filling
 * the row enables the button and styles it from the stored flag; a tap disables it until the
 * receiver enables it or the row is filled again. The styling is static, so other code can restyle
 * a button without the cell.
 */
#include "me/settings/AccountSettingCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor bindGreen = ui::rgb(0x3DD571);
constexpr QColor unbindText = ui::rgb(0x323232);
constexpr QColor unbindBorder = ui::rgb(0xBEBEBE);

} // namespace

AccountSettingCell::AccountSettingCell()
    : View(theme::white), m_leftImageView(add<ui::ImageView>({13, 10, 30, 30})),
      m_titleLabel(add<ui::Label>({}, QString(), ui::font(16), theme::darkText)),
      m_bindingButton(add<ui::Button>(ui::Rect{}))
{
    m_bindingButton->setFont(ui::font(14));
    m_bindingButton->setCornerRadius(3);
    m_bindingButton->onTap({this, &AccountSettingCell::bindAction});
}

void AccountSettingCell::setLeftImageView(const QString &imageName, const QString &titleName,
                                          const QString &isBound)
{
    m_leftImageView->setImage(imageName);
    m_titleLabel->setText(titleName);
    setAccessibleName(titleName);
    m_bindingButton->setEnabled(true);
    // Any value but "1", an empty one included, shows as not bound.
    styleBindingButton(*m_bindingButton, isBound == "1");
}

void AccountSettingCell::styleBindingButton(ui::Button &button, bool bound)
{
    button.setSelected(!bound);
    if (bound) {
        button.setTitle("解绑");
        button.setTitleColor(unbindText);
        button.setBackgroundColor(theme::background);
        button.setBorder(ui::hairline, unbindBorder);
    } else {
        button.setTitle("绑定");
        button.setTitleColor(theme::white);
        button.setBackgroundColor(bindGreen);
        // Takes away the hairline that an earlier bound state left on the same button.
        button.setBorder(0, theme::clear);
    }
}

void AccountSettingCell::bindAction()
{
    // Disabled before the call, so that a receiver that enables it at once is not overruled.
    m_bindingButton->setEnabled(false);
    BindBlock(m_bindingButton);
}

void AccountSettingCell::layoutSubviews()
{
    m_titleLabel->setFrame({m_leftImageView->right() + 12, 0, 100, height()});
    // In a row 50 high the button starts at 12.5 and ends 15 short of the right edge.
    m_bindingButton->setFrame({width() - 15 - 63, (height() - 25) / 2, 63, 25});
}
