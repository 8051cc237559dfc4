// What start-up, the push bridge, sharing and the store stand-in ask of the backend.
#include "sandbox/core/Feature.h"

namespace sandbox {
namespace {

QJsonObject configuration(Call &)
{
    return {{"wxpay_on", "1"},
            {"iap_wx_on", "0"},
            {"is_show_nl", "1"},
            {"is_show_cregroup", "1"},
            {"soft_comment_on", "0"},
            {"ad", QJsonObject()},
            {"soft_update", QJsonObject()}};
}

QJsonObject medals(Call &call)
{
    return {{"banben", "1"}, {"data", call.rows("SELECT id AS badge_id, name, img FROM medals ORDER BY id")}};
}

QJsonObject purchaseReport(Call &call)
{
    if (call["third_trans_id"].isEmpty() && call["id"].isEmpty())
        throw Refusal{"缺少交易"};
    call.execute("INSERT INTO purchase_reports (reader, path, transaction_id, trade_id) VALUES (?, ?, ?, ?)",
                 {call.me, call.request.path, call["third_trans_id"], call["id"]});
    return {};
}

QJsonObject saveClient(Call &call)
{
    if (call["cid"].isEmpty())
        throw Refusal{"缺少 cid"};
    call.execute("INSERT OR REPLACE INTO push_clients (cid, reader) VALUES (?, ?)", {call["cid"], call.me});
    return {};
}

QJsonObject deleteClient(Call &call)
{
    call.execute("DELETE FROM push_clients WHERE cid = ?", {call["cid"]});
    return {};
}

QJsonObject shareReport(Call &call)
{
    call.execute("INSERT INTO share_reports (reader, type, item) VALUES (?, ?, ?)",
                 {call.me, call["type"], call["id"]});
    return {};
}

// The store's side: which products it sells, and the transactions that it has charged.
Response storeProducts(Call &call)
{
    QJsonArray found;
    for (const QString &id : call["ids"].split(',', Qt::SkipEmptyParts))
        if (const QJsonObject row = call.row("SELECT id AS identifier, title, price FROM store_products "
                                             "WHERE id = ?",
                                             {id});
            !row.isEmpty())
            found.append(row);
    return Response::json({{"products", found}});
}

Response storePay(Call &call)
{
    if (call.row("SELECT id FROM store_products WHERE id = ?", {call["product"]}).isEmpty())
        return Response::json({{"error", "unknown product"}});
    const QString id = call.insert("INSERT INTO store_transactions (product) VALUES (?)", {call["product"]});
    return Response::json({{"transaction_id", "1000000" + id}});
}

} // namespace

void addServices(Feature &feature)
{
    feature.install(R"(
        CREATE TABLE medals (id INTEGER PRIMARY KEY, name TEXT, img TEXT);
        INSERT INTO medals (name, img) VALUES ('初读', '{host}/pictures/medal-1.png'),
                                              ('常读', '{host}/pictures/medal-2.png');
        CREATE TABLE purchase_reports (id INTEGER PRIMARY KEY, reader TEXT, path TEXT, transaction_id TEXT,
                                       trade_id TEXT);
        CREATE TABLE push_clients (cid TEXT PRIMARY KEY, reader TEXT);
        CREATE TABLE share_reports (id INTEGER PRIMARY KEY, reader TEXT, type TEXT, item TEXT);
        CREATE TABLE store_products (id TEXT PRIMARY KEY, title TEXT, price TEXT);
        INSERT INTO store_products VALUES ('tavro.coins.6', '6 书币', '¥6.00'),
                                          ('tavro.coins.30', '30 书币', '¥30.00');
        CREATE TABLE store_transactions (id INTEGER PRIMARY KEY, product TEXT);
    )");
    feature.api("config", configuration, Feature::Access::Anybody);
    feature.api("badge/data", medals, Feature::Access::Anybody);
    feature.api("trade/iap_callback", purchaseReport);
    feature.api("iap/bak", purchaseReport);
    feature.api("client/save", saveClient, Feature::Access::Anybody);
    feature.api("client/del", deleteClient, Feature::Access::Anybody);
    feature.api("note/share", shareReport, Feature::Access::Anybody);
    feature.page("/store/products", storeProducts);
    feature.page("/store/pay", storePay);
}

} // namespace sandbox
