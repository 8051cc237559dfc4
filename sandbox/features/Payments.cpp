// Orders, the wallet and the plans that cost money: the backend alone prices an order and says that it
// is paid. Amounts are kept in fen and sent in yuan, as "19.90".
#include "sandbox/core/Feature.h"
#include "sandbox/core/Signature.h"
#include "sandbox/features/Pages.h"

#include <QDateTime>
#include <QJsonDocument>

namespace sandbox {
namespace {

// An order's "status".
constexpr char awaiting[] = "1";
// Kept as text, like the status column, and compared as text. Orders go from awaiting to paid,
// through markPaid or topUpReport, and nothing here moves them back.
constexpr char paid[] = "2";

// Both acceptInvite, which sets the unlock flag, and lockState, which reports how many are needed,
// read this number, so they cannot drift apart.
constexpr int invitesToUnlock = 3;

// Integer arithmetic keeps the amount exact, and the padding keeps two decimals: 2990 gives
// "29.90" and 5 gives "0.05", not "0.5". The amount must not be negative, since the remainder
// would carry a sign of its own.
QString yuan(qint64 fen)
{
    return QString("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QChar('0'));
}

// An unknown id gives an empty object, which callers test with isEmpty().
QJsonObject planOffer(Call &call, const QString &planId)
{
    return call.row("SELECT * FROM plan_offers WHERE id = ?", {planId});
}

QJsonObject planInfo(Call &call)
{
    const QJsonObject plan = planOffer(call, call["plan_id"]);
    if (plan.isEmpty())
        throw Refusal{"没有这个计划"};
    // Membership is the presence of a plan_members row for this reader, whatever its goal or trade
    // number.
    const bool joined = !call.row("SELECT plan_id FROM plan_members WHERE plan_id = ? AND reader = :me",
                                  {plan["id"].toString()})
                             .isEmpty();
    // The price is read with toString() first, which yields an empty string for a JSON number, so
    // this depends on row() handing integer columns over as strings. For plan 16 the stored 2990
    // becomes "29.90".
    return {{"data", QJsonObject{{"id", plan["id"]},
                                 {"plan_id", plan["id"]},
                                 {"plan_name", plan["name"]},
                                 {"plan_price", yuan(plan["price"].toString().toLongLong())},
                                 {"plan_desc", plan["intro"]},
                                 {"plan_start_time", plan["start_time"]},
                                 {"plan_img", "{host}/pictures/banner/" + plan["id"].toString() + ".jpg"},
                                 {"plan_url", "{host}/share/plan/" + plan["id"].toString()},
                                 {"is_join", joined ? "1" : "0"}}}};
}

// Can be repeated without harm: an existing membership keeps its first trade number and its goal,
// and plan_count is counted afresh from the rows instead of being raised by one.
void joinPlan(Call &call, const QString &planId, const QString &tradeNo)
{
    call.execute("INSERT OR IGNORE INTO plan_members (plan_id, reader, trade_no) VALUES (?, :me, ?)",
                 {planId, tradeNo});
    call.execute("UPDATE readers SET plan_count = (SELECT count(*) FROM plan_members WHERE reader = :me) "
                 "WHERE id = :me");
}

// The trade has to belong to the caller, because joinPlan enrols :me and not the trade's own
// reader; tradeByNumber, which supplies it in both callers, ensures that. The object passed in is
// not changed, so callers read the trade again to see the new status.
void markPaid(Call &call, const QJsonObject &trade)
{
    call.execute("UPDATE trades SET status = ? WHERE trade_no = ?", {paid, trade["trade_no"].toString()});
    if (trade["usage_type"].toString() == "plan_join")
        joinPlan(call, trade["item"].toString(), trade["trade_no"].toString());
}

// What is bought, and what it costs: only the backend's own prices count.
struct Goods {
    // The id of a plan or of a top-up product, depending on the usage type. It is stored in
    // trades.item, from which markPaid later takes the plan to join.
    QString item;
    QString name;
    // The full price; createTrade replaces it with 0 when a privilege pays.
    qint64 fen = 0;
};

// Turns usage_type and usage_data into goods with a price from the tables, and ignores any price
// the app sends. Malformed JSON parses to an empty object, so its id finds nothing and the order
// is refused.
Goods goodsOf(Call &call)
{
    const QJsonObject usage = QJsonDocument::fromJson(call["usage_data"].toUtf8()).object();
    const QString type = call["usage_type"];
    if (type == "plan_join") {
        // Going through a variant accepts the id both as a number and as a string: 16 and "16"
        // each look up plan "16".
        const QJsonObject plan = planOffer(call, usage["id"].toVariant().toString());
        if (plan.isEmpty())
            throw Refusal{"没有这个计划"};
        // Keeps a reader from paying twice for one plan. createTrade calls this before it looks
        // for a waiting order, so a member is refused even if an unpaid order is still there.
        if (!call.row("SELECT plan_id FROM plan_members WHERE plan_id = ? AND reader = :me",
                      {plan["id"].toString()})
                 .isEmpty())
            throw Refusal{"你已加入这个计划"};
        return {plan["id"].toString(), plan["name"].toString(), plan["price"].toString().toLongLong()};
    }
    if (type == "recharge") {
        const QJsonObject product =
            call.row("SELECT * FROM topup_products WHERE id = ?", {usage["product_id"].toString()});
        if (product.isEmpty())
            throw Refusal{"没有这个充值项"};
        return {product["id"].toString(), product["title"].toString(),
                product["money"].toString().toLongLong()};
    }
    throw Refusal{"不支持的订单"};
}

// The nonce and the timestamp derive from the stored trade and not from the moment of the call, so
// an order that is handed back carries the same values as the first time.
QJsonObject wechatPay(Call &call, const QJsonObject &trade)
{
    const QString prepayId = trade["prepay_id"].toString();
    return {{"appid", call.deployment["wechat_app_id"].toString()},
            {"partnerid", "1900000001"},
            {"prepayid", prepayId},
            {"noncestr", md5(prepayId).left(16)},
            {"timestamp", trade["created"].toString()},
            {"package", "Sign=WXPay"}};
}

QJsonObject tradeReply(Call &call, const QJsonObject &trade)
{
    QJsonObject data{{"trade_no", trade["trade_no"]},
                     {"status", trade["status"]},
                     {"money", yuan(trade["money"].toString().toLongLong())}};
    // Only an unpaid WeChat order still needs the fields for the pay page; in other replies "pay"
    // is absent.
    if (trade["pay_type"].toString() == "wechat" && trade["status"].toString() == awaiting)
        data["pay"] = wechatPay(call, trade);
    return {{"data", data}};
}

// Another reader's trade number gives the same empty object as an unknown one.
QJsonObject tradeByNumber(Call &call, const QString &tradeNo)
{
    return call.row("SELECT * FROM trades WHERE trade_no = ? AND reader = :me", {tradeNo});
}

// {usage_type, usage_data, pay_type}. A reader's awaiting order for the same goods and way of paying is
// handed back rather than doubled.
QJsonObject createTrade(Call &call)
{
    const QString payType = call["pay_type"];
    const Goods goods = goodsOf(call);
    const bool isRecharge = call["usage_type"] == "recharge";
    // Top-ups and the store go together both ways: a recharge by balance and a plan by iap are
    // both refused. The list then catches unknown ways of paying, which pass the first test when
    // the order is for a plan.
    if (isRecharge != (payType == "iap") ||
        !QStringList{"balance", "privilege", "wechat", "iap"}.contains(payType))
        throw Refusal{"不支持的支付方式"};

    // Balance and privilege orders are paid within the call that creates them, so what waits here
    // is normally a WeChat or store order. Returning before the wallet is touched means a repeated
    // request costs nothing, and the order keeps the amount it was created with.
    if (const QJsonObject waiting =
            call.row("SELECT * FROM trades WHERE reader = :me AND item = ? AND "
                     "usage_type = :usage_type AND pay_type = :pay_type AND status = ?",
                     {goods.item, awaiting});
        !waiting.isEmpty())
        return tradeReply(call, waiting);

    // Checked before the insert, so a refusal leaves no order behind. A balance equal to the price
    // is enough: the initial 3000 fen cover plan 16 at 2990 and leave 10, but not plan 5 at 3990.
    // Both shortages carry the value "2".
    if (payType == "balance" && call.number("SELECT money FROM wallets WHERE reader = :me") < goods.fen)
        throw Refusal{"余额不足", "2"};
    if (payType == "privilege" && call.number("SELECT privileges FROM wallets WHERE reader = :me") < 1)
        throw Refusal{"没有可用的特权", "2"};

    // Read once, so that the creation time and the day in the trade number agree even around
    // midnight.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString id =
        call.insert("INSERT INTO trades (reader, usage_type, item, goods_name, money, pay_type, "
                    "status, created) VALUES (:me, :usage_type, ?, ?, ?, :pay_type, ?, ?)",
                    {goods.item, goods.name, payType == "privilege" ? 0 : goods.fen, awaiting, now});
    // The local day in eight digits, then the row id padded to eight: id 42 ends in "00000042". A
    // longer id is not cut, so numbers stay distinct. The id exists only after the insert, which
    // is why the number is written by a second statement.
    const QString tradeNo =
        QDateTime::fromSecsSinceEpoch(now).toString("yyyyMMdd") + id.rightJustified(8, '0');
    call.execute("UPDATE trades SET trade_no = ? WHERE id = ?", {tradeNo, id});

    if (payType == "balance")
        call.execute("UPDATE wallets SET money = money - ? WHERE reader = :me", {goods.fen});
    if (payType == "privilege")
        call.execute("UPDATE wallets SET privileges = privileges - 1 WHERE reader = :me");
    if (payType == "wechat") {
        // The WeChat order points back to the trade through its item. Its prepay id is made from
        // its own row id, "wx" and twenty digits, so order 7 gets "wx" followed by nineteen zeros
        // and a 7. The same id goes into both tables, as tradeInfo uses it to find out whether the
        // order was paid.
        const QString order = call.insert("INSERT INTO wechat_orders (reader, fee, pay_type, item) VALUES "
                                          "(:me, ?, 'trade', ?)",
                                          {goods.fen, tradeNo});
        call.execute("UPDATE wechat_orders SET prepay_id = ? WHERE id = ?",
                     {"wx" + order.rightJustified(20, '0'), order});
        call.execute("UPDATE trades SET prepay_id = ? WHERE id = ?",
                     {"wx" + order.rightJustified(20, '0'), id});
    }
    // Read back from the table so that the reply has the trade number and prepay id added since
    // the insert.
    QJsonObject trade = tradeByNumber(call, tradeNo);
    // The wallet has already been charged above, so these orders are settled at once. WeChat and
    // store orders stay awaiting until tradeInfo or topUpReport settles them.
    if (payType == "balance" || payType == "privilege") {
        markPaid(call, trade);
        trade = tradeByNumber(call, tradeNo);
    }
    return tradeReply(call, trade);
}

// An order, once its payment has arrived; WeChat's pay page tells the backend through its own table.
QJsonObject tradeInfo(Call &call)
{
    QJsonObject trade = tradeByNumber(call, call["trade_no"]);
    if (trade.isEmpty())
        throw Refusal{"没有这笔订单"};
    // A WeChat payment takes effect when the app asks about the order: the flag in wechat_orders
    // is copied to the trade and the plan is joined here. On later calls the status is already
    // paid, so the step is skipped.
    if (trade["status"].toString() == awaiting && !trade["prepay_id"].toString().isEmpty() &&
        call.number("SELECT paid FROM wechat_orders WHERE prepay_id = ?", {trade["prepay_id"].toString()}) ==
            1) {
        markPaid(call, trade);
        trade = tradeByNumber(call, call["trade_no"]);
    }
    // The value "3" sets an unpaid order apart from an unknown one, so the app can tell that the
    // order exists.
    if (trade["status"].toString() != paid)
        throw Refusal{"订单尚未支付", "3"};
    // For a recharge the item is a product id, so no plan is found. Values missing from a
    // QJsonObject are undefined, and inserting them leaves the key out, so such a reply has no
    // plan_name or plan_start_time.
    const QJsonObject plan = planOffer(call, trade["item"].toString());
    const QJsonObject planData{{"plan_name", plan["name"]}, {"plan_start_time", plan["start_time"]}};
    // The plan's name and start time are sent twice, at the top level and under data.plan. The
    // group picture is filled only for a plan with a WeChat contact, such as plan 2; for the
    // others it is an empty string.
    return {{"is_plan_divide", plan["divided"].toString() == "1" ? "1" : "0"},
            {"plan_name", plan["name"]},
            {"plan_start_time", plan["start_time"]},
            {"pay_success_desc", plan["success_desc"]},
            {"data", QJsonObject{{"money", yuan(trade["money"].toString().toLongLong())},
                                 {"trade_no", trade["trade_no"]},
                                 {"status", trade["status"]},
                                 {"pay_type", trade["pay_type"]},
                                 {"wechat", plan["wechat"]},
                                 {"wx_img", plan["wechat"].toString().isEmpty()
                                                ? QString()
                                                : "{host}/pictures/icon/" + plan["id"].toString() +
                                                      ".png?w=240&h=240&title=扫码加群"},
                                 {"plan", planData}}}};
}

// A store purchase, credited once, and only when the store has really charged it. Every report is kept.
QJsonObject topUpReport(Call &call)
{
    if (call["third_trans_id"].isEmpty() && call["id"].isEmpty())
        throw Refusal{"缺少交易"};
    // Written before the charge is checked, so reports that earn no credit are recorded as well.
    call.execute("INSERT INTO purchase_reports (reader, path, transaction_id, trade_id) VALUES (?, ?, ?, ?)",
                 {call.me, call.request.path, call["third_trans_id"], call.request.field("trade_no")});
    // The reported id is the store's row id behind a fixed prefix: row 5 is reported as
    // "10000005". The product has to match too, otherwise a charge for the 6 yuan item could be
    // reported as the 30 yuan one.
    const bool charged =
        !call.row("SELECT id FROM store_transactions WHERE '1000000' || id = ? AND product = ?",
                  {call["third_trans_id"], call["iap_product_id"]})
             .isEmpty();
    const qint64 fen = call.number("SELECT money FROM topup_products WHERE id = ?", {call["iap_product_id"]});
    bool credited = false;
    // The order of the conditions matters: the insert runs only for a charged, known product. Its
    // primary key is the transaction id, so a repeated report changes no row, execute does not
    // return 1, and the wallet is left alone.
    if (charged && fen > 0 &&
        call.execute("INSERT OR IGNORE INTO topups (third_trans_id, reader, trade_no, product, money) "
                     "VALUES (:third_trans_id, :me, :trade_no, :iap_product_id, ?)",
                     {fen}) == 1) {
        call.execute("UPDATE wallets SET money = money + ? WHERE reader = :me", {fen});
        // Touches only the caller's own recharge order. If no order matches the trade number, the
        // wallet keeps its credit, whose amount comes from the product and not from the order.
        call.execute("UPDATE trades SET status = ? WHERE trade_no = :trade_no AND reader = :me AND "
                     "usage_type = 'recharge'",
                     {paid});
        credited = true;
    }
    // A repeated or uncharged report is not refused; it gets a normal reply with credited set to
    // false.
    return {{"data", QJsonObject{{"credited", credited}}}};
}

// The balance and privileges, and what the store sells to top it up.
QJsonObject wallet(Call &call)
{
    // Without a wallet row the balance still reads "0.00", because an empty string converts to
    // zero.
    const QJsonObject own = call.row("SELECT money, privileges FROM wallets WHERE reader = :me");
    const QJsonArray products =
        call.rows("SELECT id AS iap_product_id, title, money FROM topup_products ORDER BY money");
    // The products are sorted by the database while their prices are still integers; only then are
    // they rewritten as yuan, 600 becoming "6.00".
    return {{"user_data", QJsonObject{{"ios_money", yuan(own["money"].toString().toLongLong())},
                                      {"privileges", own["privileges"].toString()}}},
            {"data", each(products, [](QJsonObject &row) {
                 row["money"] = yuan(row["money"].toString().toLongLong());
             })}};
}

QJsonObject tradeList(Call &call)
{
    // Newest first. One column can serve two names in the reply: usage_type is sent as both
    // trade_type and goods_type.
    const QJsonArray rows = call.page(R"(
        SELECT reader AS user_id, money, pay_type AS pay_source, created AS create_time, status, trade_no,
               usage_type AS trade_type, item AS goods_id, usage_type AS goods_type, goods_name
        FROM trades WHERE reader = :me ORDER BY id DESC)",
                                      20);
    return {{"data", each(rows, [](QJsonObject &row) {
                 row["money"] = yuan(row["money"].toString().toLongLong());
                 row["goods_tag"] = row["goods_type"].toString() == "recharge" ? "充值" : "共读计划";
             })}};
}

QJsonObject setGoal(Call &call)
{
    // SQLite counts matched rows even when the value stays the same, so saving the same goal twice
    // succeeds, and zero means that the reader is not a member.
    if (call.execute("UPDATE plan_members SET goal = :goal WHERE plan_id = :plan_id AND reader = :me") == 0)
        throw Refusal{"你还没有加入这个计划"};
    return {};
}

// "1" once the reader has brought enough friends; until then how many came.
QJsonObject lockState(Call &call)
{
    const qint64 invited = call.number("SELECT count(*) FROM invites WHERE reader = :me");
    const QJsonObject data{{"invited", QString::number(invited)},
                           {"needed", QString::number(invitesToUnlock)}};
    // The stored flag decides, not the count above, which is only reported. acceptInvite sets the
    // flag when enough friends have come.
    if (call.number("SELECT is_unlock FROM readers WHERE id = :me") != 1)
        return {{"code", "0"}, {"msg", "还未解锁"}, {"data", data}};
    return {{"data", data}};
}

// A friend signs up through the reader's invitation: what the sandbox does in their place.
Response acceptInvite(Call &call)
{
    const QString reader = call["reader"];
    const QJsonObject inviter = call.row("SELECT name FROM readers WHERE id = ?", {reader});
    // Checked before the insert, so no invitation is recorded for a reader who does not exist.
    if (inviter.isEmpty())
        return missingPage("这个邀请不存在");
    call.execute("INSERT INTO invites (reader) VALUES (?)", {reader});
    // Runs after the insert so that the count includes this friend: the third acceptance finds 3
    // >= 3 and sets the flag. It is never cleared here.
    call.execute("UPDATE readers SET is_unlock = 1 WHERE id = ? AND "
                 "(SELECT count(*) FROM invites WHERE reader = ?) >= ?",
                 {reader, reader, invitesToUnlock});
    const QString name = inviter["name"].toString().toHtmlEscaped();
    return Response::html(pageWith("接受邀请", QString(R"HTML(
<header><h1>邀请已接受</h1><p>%1邀请你加入Tavro共读</p></header>
<section><p>你已接受%1的邀请。下载Tavro，每天读一个书包，和书友一起坚持读书。</p>
<a href="/share/app"><button>了解Tavro</button></a></section>)HTML")
                                                   .arg(name)));
}

} // namespace

void addPayments(Feature &feature)
{
    // The readers table must exist and be filled first, since the wallets are made from its rows.
    // Each of those readers starts with 3000 fen, that is 30.00 yuan. The expression id = 1 yields
    // 1 or 0, so only reader 1 gets a privilege. The primary keys of plan_members and topups are
    // what joinPlan and topUpReport rely on to ignore repeats.
    feature.install(R"(
        CREATE TABLE plan_offers (id TEXT PRIMARY KEY, name TEXT, price INTEGER, start_time TEXT,
                                  divided TEXT, wechat TEXT, intro TEXT, success_desc TEXT);
        INSERT INTO plan_offers VALUES
            ('16', '21天共读《小王子》', 2990, '下周一', '0', '',
             '每天十分钟，二十一天读完一本书。', '支付成功！给自己定个小目标吧'),
            ('2', '百日共读营', 9900, '下月一日', '1', 'tavro_class01',
             '一百天，分班共读十本经典，班主任每天带读。', '支付成功，请添加班主任微信入班'),
            ('3', '唐诗百首精读', 4900, '本周六', '0', '',
             '跟着老师读一百首唐诗，每天一首。', '支付成功！给自己定个小目标吧'),
            ('4', '论语慢读', 2990, '下周三', '0', '',
             '一天一章，和书友一起把论语读成家常话。', '支付成功！给自己定个小目标吧'),
            ('5', '红楼梦四十天', 3990, '下月一日', '0', '',
             '四十天读完前八十回，每天带读两回。', '支付成功！给自己定个小目标吧');
        CREATE TABLE plan_members (plan_id TEXT, reader TEXT, trade_no TEXT, goal TEXT NOT NULL DEFAULT '',
                                   PRIMARY KEY (plan_id, reader));
        CREATE TABLE wallets (reader TEXT PRIMARY KEY, money INTEGER NOT NULL DEFAULT 0,
                              privileges INTEGER NOT NULL DEFAULT 0);
        INSERT INTO wallets SELECT id, 3000, id = 1 FROM readers;
        CREATE TABLE trades (id INTEGER PRIMARY KEY, trade_no TEXT UNIQUE, reader TEXT, usage_type TEXT,
                             item TEXT, goods_name TEXT, money INTEGER, pay_type TEXT, status TEXT,
                             prepay_id TEXT, created INTEGER);
        CREATE TABLE topup_products (id TEXT PRIMARY KEY, title TEXT, money INTEGER);
        INSERT INTO topup_products VALUES ('tavro.coins.6', '6 元', 600), ('tavro.coins.30', '30 元', 3000);
        CREATE TABLE topups (third_trans_id TEXT PRIMARY KEY, reader TEXT, trade_no TEXT, product TEXT,
                             money INTEGER);
        CREATE TABLE invites (id INTEGER PRIMARY KEY, reader TEXT);
    )");
    feature.api("plan/info", planInfo);
    feature.api("plan/goal", setGoal);
    feature.api("trade/create", createTrade);
    feature.api("trade/info", tradeInfo);
    feature.api("trade/list", tradeList);
    feature.api("trade/iap_callback", topUpReport);
    feature.api("user/wallet", wallet);
    feature.api("user/islock", lockState);
    // A page and not an API call, since it is opened in a browser and answers with HTML.
    feature.page("/invite/accept", acceptInvite);
}

} // namespace sandbox
