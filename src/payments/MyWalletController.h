// The wallet: the balance, the privileges, and top-ups bought in the store.
#pragma once

#include "navigation/BaseController.h"
#include "payments/PaymentRequests.h"

namespace ui {
class Label;
}

class MyWalletController : public BaseController
{
public:
    MyWalletController();

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

private:
    void load();
    void show(const Value &reply);
    void showFailure();
    void showProductsMessage(const QString &text);
    // Takes the height of the tiles or the message alone; the space before the note is added
    // inside.
    void layoutProducts(double height);
    void buy(const QString &productId);
    void told(payments::TopUpOutcome outcome);

    ui::Label *m_balance = nullptr;
    ui::Label *m_privileges = nullptr;
    ui::View *m_products = nullptr;
    ui::Label *m_note = nullptr;
    // True from a tap on a product until the start fails or an outcome arrives; buy ignores taps
    // meanwhile.
    bool m_buying = false;
};
