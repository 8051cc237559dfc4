/*
 * Draws a receipt from the reply that the route carries: the amount, the lines of the order and,
 * if the reply names a WeChat id, a box with that id and its code. Everything is laid out once in
 * viewDidLoad, from the top down, with addLine handing back the top for the next row. The closing
 * button is placed from the page's bottom instead and does not move with the rows.
 */
#include "payments/PaySuccessController.h"

#include "foundation/text/Money.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

PaySuccessController::PaySuccessController(const route::PaySuccess &route) : m_info(route.info)
{
    setNavigationBarHidden(true);
}

void PaySuccessController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    // The route holds the reply with its outer layer, so the order lies under data, and the plan
    // one level deeper.
    const Value data = m_info["data"];
    const Value plan = data["plan"];

    add<ui::ImageView>({(width() - 64) / 2, 70, 64, 64}, "pay_success");
    add<ui::Label>({0, 150, width(), 28}, "支付成功", ui::boldFont(20), theme::darkText, Qt::AlignCenter);
    const Value money = data["money"];
    // A missing amount leaves the line blank instead of being formatted as money.
    add<ui::Label>({0, 184, width(), 30}, money.isEmpty() ? QString() : yuanText(money), ui::boldFont(24),
                   theme::deepGreen, Qt::AlignCenter);

    auto *rule = add<ui::View>({20, 232, width() - 40, 0.5}, theme::line);
    rule->setTouches(Touches::Ignores);
    double top = 246;
    // Each row takes 30, so from 246 three rows bring top to 336, and the box below starts 14
    // lower, at 350.
    top = addLine(top, "计划名称", plan["plan_name"].text());
    top = addLine(top, "开始时间", plan["plan_start_time"].text());
    top = addLine(top, "订单编号", data["trade_no"].text());

    if (const QString wechat = data["wechat"].text(); !wechat.isEmpty()) {
        auto *box = add<ui::View>({20, top + 14, width() - 40, 190}, theme::background);
        box->setCornerRadius(6);
        box->add<ui::Label>({0, 12, box->width(), 20}, "添加班主任微信，进班一起读", ui::font(15),
                            theme::darkText, Qt::AlignCenter);
        box->add<ui::Label>({0, 34, box->width(), 18}, "微信号：" + wechat, ui::font(13), theme::greyText,
                            Qt::AlignCenter);
        auto *code = box->add<ui::ImageView>({(box->width() - 120) / 2, 60, 120, 120});
        // The whole code stays in view in its own proportions; cropped or stretched, it might not
        // scan.
        code->setContentMode(ui::ImageView::ContentMode::AspectFit);
        code->setImageUrl(data["wx_img"].text(), "pay_code_placeholder");
    }

    auto *done =
        add<ui::Button>({(width() - 255) / 2, height() - 84, 255, 44}, "完成", ui::font(17), theme::white);
    done->setBackgroundColor(theme::green);
    done->setCornerRadius(22);
    done->onTap({this, [this] { dismiss(); }});
}

// An empty value is shown as dashes, so a row keeps its place and the rows after it do not shift.
double PaySuccessController::addLine(double top, const QString &name, const QString &value)
{
    add<ui::Label>({20, top, 90, 28}, name, ui::font(14), theme::lightText);
    auto *shown = add<ui::Label>({110, top, width() - 130, 28}, value.isEmpty() ? "--" : value, ui::font(14),
                                 theme::darkText, Qt::AlignRight);
    Q_UNUSED(shown);
    return top + 30;
}
