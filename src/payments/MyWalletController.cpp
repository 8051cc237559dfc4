/*
 * Draws the wallet with its balance, privileges and a grid of top-up products, and sells those
 * products. viewDidLoad builds the fixed parts and starts listening for outcomes before the first
 * load; each reply then rebuilds the grid in show. A tap goes through buy, whose callback only
 * says whether the purchase began, while the result arrives later through told. m_buying joins the
 * two: buy sets it, and a failed start or an outcome clears it.
 */
#include "payments/MyWalletController.h"

#include "foundation/text/Money.h"
#include "foundation/widgets/Messages.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

constexpr double headerHeight = 150;
constexpr double tileHeight = 64;

} // namespace

MyWalletController::MyWalletController()
{
    setTitle("我的钱包");
}

void MyWalletController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initRightNavigationBarWithTitle("购买记录");

    auto *header = add<ui::View>({0, 0, width(), headerHeight}, theme::green);
    header->add<ui::Label>({0, 30, width(), 20}, "账户余额（元）", ui::font(14), theme::white,
                           Qt::AlignCenter);
    // The dashes stand until a balance is known, so that an unread balance is not taken for zero.
    m_balance =
        header->add<ui::Label>({0, 56, width(), 44}, "--", ui::boldFont(36), theme::white, Qt::AlignCenter);
    m_privileges = header->add<ui::Label>({0, 108, width(), 20}, QString(), ui::font(13),
                                          ui::rgb(0xFFFFFF, 0.85), Qt::AlignCenter);

    add<ui::Label>({15, headerHeight + 10, width() - 30, 30}, "充值", ui::font(14), theme::greyText);
    m_products = add<ui::View>({0, headerHeight + 40, width(), tileHeight + 30});
    m_note = add<ui::Label>({15, headerHeight + 40 + tileHeight + 30, width() - 30, 36},
                            "充值金额可用于购买共读计划，不可提现。充值通过应用商店完成。", ui::font(12),
                            theme::lightText);
    m_note->setNumberOfLines(2);

    payments::observeTopUps(this, [this](payments::TopUpOutcome outcome) { told(outcome); });
    load();
}

void MyWalletController::rightItemAction()
{
    push(route::PurchaseRecords{});
}

void MyWalletController::load()
{
    // Both callbacks below end in hiddenActive, so the sign of loading goes away on success and on
    // failure alike.
    showActive();
    payments::loadWallet({this, &MyWalletController::show},
                         {this, [this](const RequestFailure &) { showFailure(); }});
}

void MyWalletController::show(const Value &reply)
{
    hiddenActive();
    const QString money = moneyText(reply["user_data"]["ios_money"]);
    m_balance->setText(money.isEmpty() ? "--" : money);
    // Text that is not a number reads as 0, which leaves the line empty, as a negative count does.
    const int privileges = reply["user_data"]["privileges"].text().toInt();
    m_privileges->setText(privileges > 0 ? QString("可用特权 %1 次").arg(privileges) : QString());

    m_products->removeAllSubviews();
    const List products = reply["data"].list();
    const double gap = 12;
    // Three tiles share the width less two margins of 15 and two gaps: a page 375 wide gives (375
    // - 30 - 24) / 3 = 107 each. The tile at index 4 is then in column 1 of row 1, with its left
    // at 15 + 119 = 134 and its top at 76.
    const double tileWidth = (width() - 30 - 2 * gap) / 3;
    for (int index = 0; index < products.size(); ++index) {
        const Value &product = products[index];
        const QString id = product["iap_product_id"].text();
        const double left = 15 + (index % 3) * (tileWidth + gap);
        const int row = index / 3;
        const double top = row * (tileHeight + gap);
        auto *tile = m_products->add<ui::View>({left, top, tileWidth, tileHeight}, theme::white);
        tile->setCornerRadius(6);
        tile->setBorder(1, theme::green);
        auto *title = tile->add<ui::Button>({0, 8, tileWidth, 28}, product["title"].text(), ui::boldFont(17),
                                            theme::deepGreen);
        // The button only shows the title; it ignores touches so that a tap on the text counts as
        // a tap on the tile.
        title->setTouches(Touches::Ignores);
        tile->add<ui::Label>({0, 36, tileWidth, 18}, "售价 " + yuanText(product["money"]), ui::font(12),
                             theme::lightText, Qt::AlignCenter);
        tile->setAccessibleName(product["title"].text());
        // The id is captured by value, because the loop's variables are gone by the time of a tap.
        tile->onTap({this, [this, id](QPointF) { buy(id); }});
    }
    if (products.isEmpty())
        showProductsMessage("暂时没有可充值的项目");
    // Adding 2 before the division rounds up: 4 products give 6 / 3 = 2 rows, which are 2 * 64 +
    // 12 = 140 high. No products give 0 rows, and the height is then the 30 of the message.
    const int rows = int((products.size() + 2) / 3);
    layoutProducts(rows > 0 ? rows * tileHeight + (rows - 1) * gap : 30);
}

void MyWalletController::showFailure()
{
    hiddenActive();
    m_balance->setText("--");
    m_products->removeAllSubviews();
    showProductsMessage("钱包加载失败，请稍后再试");
    layoutProducts(30);
}

// The tiles' place says why there are none.
void MyWalletController::showProductsMessage(const QString &text)
{
    m_products->add<ui::Label>({15, 0, width() - 30, 30}, text, ui::font(14), theme::lightText);
}

// The note follows the tiles, however many rows they take.
void MyWalletController::layoutProducts(double height)
{
    // The added 30 is the space between the tiles and the note, the same as in viewDidLoad. The
    // height must be set first, as the note is placed from the new bottom.
    m_products->setHeight(height + 30);
    m_note->setOrigin({15, m_products->frame().bottom()});
}

// One top-up at a time: taps while one is under way buy nothing more.
void MyWalletController::buy(const QString &productId)
{
    if (m_buying || productId.isEmpty())
        return;
    m_buying = true;
    hud::showBusy("正在充值", this);
    // A purchase that has started leaves m_buying set and the busy sign up; told takes both back
    // when the outcome is known.
    payments::buyTopUp(productId, {this, [this](bool started) {
                                       if (started)
                                           return;
                                       m_buying = false;
                                       hud::hideBusy(this);
                                       hud::show("暂时无法充值，请稍后再试");
                                   }});
}

void MyWalletController::told(payments::TopUpOutcome outcome)
{
    m_buying = false;
    hud::hideBusy(this);
    switch (outcome) {
    case payments::TopUpOutcome::Credited:
        hud::showSuccess("充值成功");
        // Nothing is added up here: the new balance comes from a fresh reply.
        load();
        break;
    // The store's part is done but the report was not accepted. reportTopUp has kept that report,
    // and the balance shown is left as it is.
    case payments::TopUpOutcome::ReportPending:
        hud::show("已付款，到账确认中，稍后会自动补发");
        break;
    case payments::TopUpOutcome::Failed:
        hud::show("充值未完成");
        break;
    case payments::TopUpOutcome::Unavailable:
        hud::show("商店暂时无法购买这个项目");
        break;
    }
}
