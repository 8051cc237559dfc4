/*
 * Shows a small centred prompt over the current screen with a button for each WeChat target. A tap
 * passes through choose(), which lets the first choice win, dismisses the prompt and then reports
 * the number; closing goes through goBack() and reports nothing. Both share m_chosen, so the
 * prompt is dismissed by one choice only once.
 */
#include "sharing/sheets/ShareAlertController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "sharing/sheets/ShareSheet.h"

ShareAlertController::ShareAlertController(const route::ShareAlert &route) : m_onShare(route.onShare)
{
    setNavigationBarHidden(true);
    setPresentation(ui::Presentation::Overlay);
}

void ShareAlertController::viewDidLoad()
{
    setBackgroundColor(theme::backdrop);
    auto *alert = add({0, 0, 280, 250}, theme::white);
    alert->setCornerRadius(8);
    alert->setCenter(bounds().center());

    auto *close = alert->add<ui::Button>({240, 6, 34, 34}, QString("share_alert_close"));
    close->setAccessibleName("关闭");
    close->onTap({this, [this] { goBack(); }});

    alert->add<ui::Label>({20, 28, 240, 26}, "恭喜你", ui::boldFont(18), theme::darkText, Qt::AlignHCenter);
    auto *text = alert->add<ui::Label>({20, 62, 240, 44}, "好书单不应该被埋没\n要分享给你的微信好友吧！",
                                       ui::font(14), theme::greyText, Qt::AlignHCenter);
    text->setNumberOfLines(0);

    alert->add({20, 126, 240, 0.5}, theme::line);
    double left = 40;
    for (const ShareTarget &target : wechatShareTargets()) {
        auto *button =
            alert->add<ui::Button>({left, 140, 80, 90}, target.title, ui::font(12), theme::greyText);
        button->setImage(target.image);
        button->setImagePlacement(Qt::TopEdge, 8);
        button->onTap({this, [this, number = target.number] { choose(number); }});
        // Buttons 80 wide with 40 between them: two cover 40 to 120 and 160 to 240, which centres
        // the pair in the 280 wide box.
        left += 120;
    }
}

void ShareAlertController::choose(int platform)
{
    // exchange() returns the old value, so a second tap finds true and leaves.
    if (std::exchange(m_chosen, true))
        return;
    // The callback goes with the screen, so it is kept until the prompt has gone.
    const Callback<int> onShare = m_onShare;
    dismiss(true);
    onShare(platform);
}

void ShareAlertController::goBack()
{
    // After a choice the prompt is already on its way out.
    if (!m_chosen)
        dismiss(true);
}
