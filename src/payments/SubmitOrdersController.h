// The checkout: shows what is bought and for how much, and pays by WeChat, by balance or by privilege.
#pragma once

#include "navigation/BaseController.h"
#include "payments/PaymentRequests.h"

namespace ui {
class Button;
class Label;
} // namespace ui

// The price that the opener gives is only shown until the backend's own arrives; the backend prices
// the order and says whether it is paid. One order is in hand at a time: taps while it is under way do
// nothing, and a paid checkout takes no more.
class SubmitOrdersController : public BaseController
{
public:
    explicit SubmitOrdersController(const route::SubmitOrders &route = {});

    // The plan that "usage_data" names for a plan join; empty otherwise.
    QString planId() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    struct MethodRow {
        PayMethod method;
        ui::View *row;
        ui::Label *detail;
        ui::Button *mark;
    };

    void load();
    void showPlan(const Value &reply);
    void showWallet(const Value &reply);
    void buildMethods();
    void choose(PayMethod method);
    void setPrice(const QString &price);

    void submit();
    void takeOrder(const Value &reply);
    void refuse(const Value &reply);
    void afterWeChat(const QString &tradeNo, bool returnedPaid, bool cancelled);
    void paid(const QString &tradeNo);
    void endAttempt(const QString &message);

    route::SubmitOrders m_route;
    QString m_planName;
    QString m_price;
    QList<PayMethod> m_methods;
    PayMethod m_chosen = PayMethod::Balance;
    bool m_hasPrivilege = false;
    QString m_balance;
    enum class Stage { Ready, Paying, Paid } m_stage = Stage::Ready;

    ui::View *m_content = nullptr;
    ui::Label *m_nameLabel = nullptr;
    ui::Label *m_priceLabel = nullptr;
    ui::Label *m_totalLabel = nullptr;
    ui::Button *m_payButton = nullptr;
    QList<MethodRow> m_rows;
};
