/*
 * Shows an order with its ways to pay and carries one payment attempt through to its end. load()
 * fetches the plan and the wallet independently, and either reply may come first; they fill in the
 * price and the list of methods. submit() creates the order, and takeOrder() either finds it
 * already paid or goes on to WeChat and then to the backend's confirmation. m_stage guards all of
 * this: an attempt moves from Ready to Paying, then ends in paid() or returns to Ready through
 * endAttempt().
 */
#include "payments/SubmitOrdersController.h"

#include "foundation/Notifications.h"
#include "foundation/text/Money.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/config/ConfigModel.h"

namespace {

// The key under which paid() keeps the details of a plan that was just bought.
constexpr char payPlanKey[] = "payPlanDict";
constexpr double rowHeight = 54;
constexpr double barHeight = 50;
constexpr QColor priceColor = ui::rgb(0xFF6A3D);

// Plain pointers are enough here, because lookOf() fills them with string literals, which last as
// long as the program.
struct MethodLook {
    const char *image;
    const char *title;
};

MethodLook lookOf(PayMethod method)
{
    // There is no default case, so a compiler can warn when a new PayMethod is not handled. The
    // return after the switch covers a value outside the enum.
    switch (method) {
    case PayMethod::WeChat:
        return {"pay_wechat", "微信支付"};
    case PayMethod::Balance:
        return {"pay_balance", "余额支付"};
    case PayMethod::Privilege:
        return {"pay_privilege", "特权支付"};
    }
    return {};
}

} // namespace

SubmitOrdersController::SubmitOrdersController(const route::SubmitOrders &route) : m_route(route)
{
    setTitle("确认订单");
    m_planName = route.planName;
    m_price = route.planPrice;
}

// Only a plan join carries a plan. For it, usage data of {"id": "12"} gives "12"; data that does
// not parse falls back to a default Value instead of failing. load() and confirmOrder() both take
// the plan from here.
QString SubmitOrdersController::planId() const
{
    if (m_route.usageType != "plan_join")
        return {};
    return Value::fromJson(m_route.usageData.toUtf8()).value_or(Value())["id"].text();
}

void SubmitOrdersController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // Ends where the pay bar begins, so the method rows and the bar do not share space.
    m_content = add<ui::View>(bounds().adjusted(0, 0, 0, -barHeight));

    auto *card = m_content->add<ui::View>({0, 0, width(), 100}, theme::white);
    card->add<ui::Label>({15, 12, 200, 18}, "订单信息", ui::font(13), theme::lightText);
    m_nameLabel = card->add<ui::Label>({15, 38, width() - 140, 24}, m_planName, ui::boldFont(17));
    m_priceLabel = card->add<ui::Label>({width() - 125, 38, 110, 24}, yuanText(m_price), ui::boldFont(17),
                                        priceColor, Qt::AlignRight);
    card->add<ui::Label>({15, 68, 200, 18}, m_route.usageType == "plan_join" ? "共读计划" : "商品",
                         ui::font(13), theme::lightText);

    m_content->add<ui::Label>({15, 110, 200, 30}, "选择支付方式", ui::font(13), theme::lightText);

    auto *bar = add<ui::View>({0, height() - barHeight, width(), barHeight}, theme::white);
    bar->insertTopLine(0, theme::line);
    m_totalLabel = bar->add<ui::Label>({15, 0, width() - 160, barHeight}, "实付：" + yuanText(m_price),
                                       ui::font(16), theme::darkText);
    m_payButton =
        bar->add<ui::Button>({width() - 130, 0, 130, barHeight}, "确认支付", ui::font(17), theme::white);
    m_payButton->setBackgroundColor(theme::green);
    // The button is disabled during an attempt and after payment, and its title has to stay
    // readable on the coloured background then too.
    m_payButton->setTitleColor(theme::white, ui::Button::Disabled);
    m_payButton->onTap({this, &SubmitOrdersController::submit});

    // The wallet has not answered yet, so privilege is not offered at first; showWallet() works
    // the list out again. first() needs payMethods() to return at least one method.
    m_methods = payments::payMethods(false, ConfigModel::shareInstance().isOpenWechat());
    m_chosen = m_methods.first();
    buildMethods();
    load();
}

void SubmitOrdersController::viewWillAppear()
{
    hiddenShadowImage(true);
}

// Undoes what viewWillAppear() set, so that the hidden shadow does not carry over to the next
// screen.
void SubmitOrdersController::viewWillDisappear()
{
    hiddenShadowImage(false);
}

void SubmitOrdersController::load()
{
    // Without a usage type there is nothing to order, so the button is turned off and neither
    // request is sent.
    if (m_route.usageType.isEmpty()) {
        m_payButton->setEnabled(false);
        m_payButton->setBackgroundColor(theme::placeholderText);
        showNullViewWithText("没有可以结算的订单");
        return;
    }
    // Goods other than a plan have no plan to look up; for them the opener's name and price stay
    // on screen.
    if (const QString id = planId(); !id.isEmpty()) {
        showActive();
        payments::loadPlan(id, {this, &SubmitOrdersController::showPlan},
                           {this, [this](const RequestFailure &) {
                                hiddenActive();
                                m_payButton->setEnabled(false);
                                m_payButton->setBackgroundColor(theme::placeholderText);
                                showNullViewWithText("订单信息加载失败，请返回重试");
                            }});
    }
    payments::loadWallet({this, &SubmitOrdersController::showWallet});
}

void SubmitOrdersController::showPlan(const Value &reply)
{
    hiddenActive();
    const Value plan = reply["data"];
    // An empty name in the reply does not wipe out the name that the opener gave.
    if (m_planName.isEmpty() || !plan["plan_name"].text().isEmpty())
        m_planName = plan["plan_name"].text();
    m_nameLabel->setText(m_planName);
    // The backend's price is what the order will cost.
    if (const QString price = plan["plan_price"].text(); !price.isEmpty())
        setPrice(price);
    // A plan that the user has already joined counts as paid, so submit() refuses it by its stage
    // as well as through the disabled button.
    if (plan["is_join"].text() == "1") {
        m_stage = Stage::Paid;
        m_payButton->setEnabled(false);
        m_payButton->setBackgroundColor(theme::placeholderText);
        m_payButton->setTitle("已加入");
    }
}

void SubmitOrdersController::showWallet(const Value &reply)
{
    m_balance = reply["user_data"]["ios_money"].text();
    // A privilege pays for joining a plan and nothing else. "2" privileges offer it for
    // "plan_join" but not for other goods; text that is not a number converts to 0 and offers
    // nothing.
    m_hasPrivilege = reply["user_data"]["privileges"].text().toInt() > 0 && m_route.usageType == "plan_join";
    m_methods = payments::payMethods(m_hasPrivilege, ConfigModel::shareInstance().isOpenWechat());
    // The user may have picked a method before the wallet answered. That choice is kept as long as
    // it is still on offer.
    if (!m_methods.contains(m_chosen))
        m_chosen = m_methods.first();
    buildMethods();
}

void SubmitOrdersController::buildMethods()
{
    // The old rows leave the screen before the list is cleared, since m_rows holds the pointers
    // needed to remove them. Clearing it keeps choose() from touching their marks.
    for (const MethodRow &row : std::as_const(m_rows))
        row.row->removeFromSuperview();
    m_rows.clear();
    // The heading above ends at 110 + 30 = 140. With rows 54 high, the second starts at 194 and
    // the third at 248.
    double top = 140;
    for (PayMethod method : std::as_const(m_methods)) {
        const MethodLook look = lookOf(method);
        auto *row = m_content->add<ui::View>({0, top, width(), rowHeight}, theme::white);
        // The last row's line closes the group from edge to edge.
        row->insertBottomLine(method == m_methods.constLast() ? 0 : 15, theme::line);
        row->add<ui::ImageView>({15, (rowHeight - 24) / 2, 24, 24}, look.image);
        row->add<ui::Label>({50, 0, 80, rowHeight}, look.title, ui::font(16));
        QString detail;
        if (method == PayMethod::Balance)
            detail = moneyText(m_balance).isEmpty() ? QString() : "可用余额 " + yuanText(m_balance);
        else if (method == PayMethod::Privilege)
            detail = "免费加入一次计划";
        auto *detailLabel =
            row->add<ui::Label>({130, 0, width() - 180, rowHeight}, detail, ui::font(13), theme::lightText);
        auto *mark = row->add<ui::Button>({width() - 40, (rowHeight - 24) / 2, 24, 24}, "pay_choose_normal");
        mark->setImage("pay_choose_selected", ui::Button::Selected);
        mark->setAccessibleName(look.title);
        // The mark and the row around it both take taps and lead to the same choice. The method is
        // captured by value, as the loop variable does not outlive the loop.
        mark->onTap({this, [this, method] { choose(method); }});
        row->onTap({this, [this, method](QPointF) { choose(method); }});
        m_rows.append({method, row, detailLabel, mark});
        top += rowHeight;
    }
    choose(m_chosen);
}

void SubmitOrdersController::choose(PayMethod method)
{
    // A tap must not change the method during an attempt, because afterWeChat() and paid() read
    // m_chosen again to name the pay type.
    if (m_stage == Stage::Paying)
        return;
    m_chosen = method;
    for (const MethodRow &row : std::as_const(m_rows))
        row.mark->setSelected(row.method == method);
    // A privilege costs no money, so the total shows 0 for it while m_price keeps the real price
    // for the other methods.
    m_totalLabel->setText("实付：" + yuanText(method == PayMethod::Privilege ? QString("0") : m_price));
}

void SubmitOrdersController::setPrice(const QString &price)
{
    m_price = price;
    m_priceLabel->setText(yuanText(price));
    // Choosing the same method again rewrites the total at the bottom with the new price.
    choose(m_chosen);
}

// Taps while an order is under way, or after it was paid, make no second order.
void SubmitOrdersController::submit()
{
    if (m_stage != Stage::Ready)
        return;
    m_stage = Stage::Paying;
    m_payButton->setEnabled(false);
    hud::showBusy("正在下单", this);
    // A refusal by the backend arrives as a reply too, so isSuccess() separates it from an order;
    // the failure callback is for requests that got no usable reply.
    payments::createOrder(
        m_route.usageType, m_route.usageData, payments::payTypeOf(m_chosen),
        {this, [this](const Value &reply) { isSuccess(reply) ? takeOrder(reply) : refuse(reply); }},
        {this, [this](const RequestFailure &) { endAttempt("网络不给力，请稍后再试"); }});
}

void SubmitOrdersController::takeOrder(const Value &reply)
{
    const Value order = reply["data"];
    const QString tradeNo = order["trade_no"].text();
    // The trade number is checked first, since both the confirmation and the stored plan record
    // need it.
    if (tradeNo.isEmpty())
        return endAttempt("下单失败，请稍后再试");
    // Status "2" means that the order was settled as it was created, so there is no pay page to
    // open.
    if (order["status"].text() == "2")
        return paid(tradeNo);
    // An order still unpaid here can go on only through WeChat, and only with the dictionary that
    // its pay page needs.
    if (m_chosen != PayMethod::WeChat || !order["pay"].isDict())
        return endAttempt("下单失败，请稍后再试");
    // The busy sign goes away but m_stage stays Paying, so the checkout takes no second order
    // while WeChat is open.
    hud::hideBusy(this);
    payments::launchWeChatPay(order["pay"], {this, [this, tradeNo](bool returnedPaid, bool cancelled) {
                                                 afterWeChat(tradeNo, returnedPaid, cancelled);
                                             }});
}

void SubmitOrdersController::refuse(const Value &reply)
{
    // Code "2" is read as too little money only when paying by balance; with another method it
    // falls through to the backend's message.
    if (m_chosen == PayMethod::Balance && reply["code"].text() == "2") {
        // The empty message frees the button without a toast, as the alert below does the telling.
        endAttempt({});
        ui::showAlert("余额不足", "钱包余额不足以支付这笔订单，充值后再来吧",
                      {ui::cancelAction(), {"去充值", {this, [this] { push(route::MyWallet{}); }}}});
        return;
    }
    const QString message = reply["msg"].text();
    endAttempt(message.isEmpty() ? "下单失败，请稍后再试" : message);
}

// WeChat's word that it paid is not enough: only the backend's counts.
void SubmitOrdersController::afterWeChat(const QString &tradeNo, bool returnedPaid, bool cancelled)
{
    // Cancelling is checked first, so that a user who backed out is not told that the payment
    // failed.
    if (cancelled)
        return endAttempt("支付已取消");
    if (!returnedPaid)
        return endAttempt("支付失败");
    hud::showBusy("正在确认支付结果", this);
    payments::confirmOrder(tradeNo, planId(), payments::payTypeOf(m_chosen),
                           {this, [this, tradeNo](bool confirmed) {
                                if (confirmed)
                                    return paid(tradeNo);
                                endAttempt("没有确认到支付结果，请稍后在购买记录中查看");
                            }});
}

void SubmitOrdersController::paid(const QString &tradeNo)
{
    hud::hideBusy(this);
    m_stage = Stage::Paid;
    m_payButton->setTitle("已支付");
    m_payButton->setBackgroundColor(theme::placeholderText);
    // Copied to a local, and nothing after the call touches a member, so the rest still works if
    // the callback closes this screen.
    const Callback<> onPaid = m_route.onPaid;
    if (m_route.usageType == "plan_join") {
        // Written before onPaid() and the notification, so that whatever they set off can already
        // read the plan.
        UserDefaults::set(payPlanKey, Dict{{"plan_id", planId()},
                                           {"plan_name", m_planName},
                                           {"pay_type", payments::payTypeOf(m_chosen)},
                                           {"trade_no", tradeNo}});
        UserDefaults::synchronize();
    }
    onPaid();
    // The tab bar takes the stack back to its first screen and shows the order.
    NotificationCenter::post(notice::paySuccess);
}

void SubmitOrdersController::endAttempt(const QString &message)
{
    // Every attempt that ends unpaid comes through here, whether the request failed, the order was
    // refused or WeChat did not pay. Stage and button are reset together; with only one of them
    // reset, the user could not try again.
    hud::hideBusy(this);
    m_stage = Stage::Ready;
    m_payButton->setEnabled(true);
    if (!message.isEmpty())
        hud::show(message);
}
