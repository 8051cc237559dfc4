#include "foundation/widgets/controls/CopyMenu.h"

#include "platform/system/Clipboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

void CopyMenu::offerOn(ui::Label *label)
{
    label->onLongPress({label, [label](QPointF pressed) {
                            ui::keyWindow().add<CopyMenu>(ui::keyWindow().bounds(), label, pressed);
                        }});
}

CopyMenu::CopyMenu(ui::Label *label, QPointF pressed)
    : m_restoreLabel(label, [label, former = label->backgroundColor()] { label->setBackgroundColor(former); })
{
    constexpr QSizeF bubbleSize(60, 34);
    constexpr double margin = 8;
    label->setBackgroundColor(ui::rgb(0x3DD571, 0.3));
    onTap({this, &CopyMenu::goBack});

    const QPointF point = label->screenFrame().topLeft() + pressed;
    const QPointF corner(
        std::clamp(point.x() - bubbleSize.width() / 2, margin, ui::screenWidth - bubbleSize.width() - margin),
        std::max(point.y() - bubbleSize.height() - margin, margin));
    auto *bubble = add<ui::Button>({corner, bubbleSize}, "复制", ui::font(14), theme::white);
    bubble->setBackgroundColor(ui::rgb(0x000000, 0.85));
    bubble->setCornerRadius(7);
    bubble->onTap({this, [this, text = label->text()] {
                       clipboard::setText(text);
                       goBack();
                   }});
}

void CopyMenu::goBack()
{
    m_restoreLabel();
    removeFromSuperview();
}
