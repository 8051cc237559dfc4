// What start-up, the push bridge, sharing and the store stand-in ask of the backend.
#include "sandbox/core/Feature.h"
#include "sandbox/core/Signature.h"
#include "sandbox/features/Prompts.h"
#include "sandbox/features/Pushes.h"
#include "sandbox/features/Reminders.h"
#include "sandbox/features/Start.h"

#include <QJsonDocument>

#include <condition_variable>
#include <deque>

namespace sandbox {
namespace {

// The push service's side. It lives outside the database, so that a listener that waits for pushes holds
// up no other request; client ids are unique in the process, so that sandboxes side by side stay apart.
class PushMailbox
{
public:
    // Each call opens a new mailbox, even for an app id that has registered before: the first id
    // is "sandbox-client-1", the next "sandbox-client-2". A push sent before this call is not kept
    // for the new client.
    QString registerClient(const QString &appId)
    {
        const std::lock_guard lock(m_mutex);
        const QString id = QString("sandbox-client-%1").arg(++m_lastId);
        m_clients[id] = {appId, {}};
        return id;
    }

    // To one client, or to each one without `clientId`. False when there is nobody to send to.
    bool send(const QString &clientId, const QJsonObject &push)
    {
        const std::lock_guard lock(m_mutex);
        bool sent = false;
        for (auto &[id, client] : m_clients) {
            // An empty `clientId` lets each client through; otherwise all but the named one are
            // skipped, and an unknown id leaves `sent` false.
            if (!clientId.isEmpty() && id != clientId)
                continue;
            // A fresh copy for each client, so that the app id and the numbers written for one do
            // not carry over to the next.
            QJsonObject line = push;
            if (!line.contains("app_id"))
                line["app_id"] = client.appId;
            // Both ids take the same number, and the counter moves once per client, not once per
            // call: a first push to two clients goes out as task-1/msg-1 and task-2/msg-2.
            line["task_id"] = QString("task-%1").arg(++m_lastTask);
            line["msg_id"] = QString("msg-%1").arg(m_lastTask);
            // Compact JSON holds no raw line break, since those inside strings are escaped, so the
            // "\n" ends exactly one push and a listener can split what it gets by lines.
            client.waiting.push_back(QJsonDocument(line).toJson(QJsonDocument::Compact) + "\n");
            sent = true;
        }
        // The listeners of all clients wait on the one condition variable, so all must be woken;
        // waking a single one might reach a listener whose own queue is still empty.
        m_arrived.notify_all();
        return sent;
    }

    // What waits for the client, or what arrives within a short while.
    QByteArray take(const QString &clientId)
    {
        // This has to be a unique_lock: the wait below gives the mutex up while it sleeps, and
        // without that send() could not put anything in the queue.
        std::unique_lock lock(m_mutex);
        const auto found = m_clients.find(clientId);
        // An unknown id returns at once, before the lookups with [] below could create a client
        // for it. The caller sees the same empty answer as after a wait in which nothing came.
        if (found == m_clients.end())
            return {};
        // Returns immediately when something is queued already. The condition is tested again
        // after each wake-up, so a push to another client does not end the wait early; after 400
        // ms without one the loop below finds an empty queue.
        m_arrived.wait_for(lock, std::chrono::milliseconds(400),
                           [&] { return !m_clients[clientId].waiting.empty(); });
        QByteArray lines;
        // Empties the queue, oldest push first. What is taken is gone: a second listener with the
        // same id does not get it again.
        for (std::deque<QByteArray> &waiting = m_clients[clientId].waiting; !waiting.empty();
             waiting.pop_front())
            lines += waiting.front();
        return lines;
    }

private:
    // `appId` is what send() fills in for a push that names no app itself; `waiting` holds
    // finished lines, each with its line break.
    struct Client {
        QString appId;
        std::deque<QByteArray> waiting;
    };

    // Guards the map, the queues in it and both counters; each public method takes it first.
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    // Entries are added but never removed, so the client that take() has found is still there
    // after its wait has released the mutex.
    std::map<QString, Client> m_clients;
    int m_lastId = 0;
    int m_lastTask = 0;
};

PushMailbox &mailbox()
{
    // One mailbox for the whole process, made at the first call; C++ makes that initialisation
    // happen once even when several threads arrive together.
    static PushMailbox pushes;
    return pushes;
}

Response registerPushClient(const Request &request)
{
    if (request.field("app_id").isEmpty())
        return {.body = "no app id", .status = 400, .contentType = "text/plain"};
    return Response::json({{"client_id", mailbox().registerClient(request.field("app_id"))}});
}

// Holds the request for up to 400 ms and then answers with an empty body if nothing came, so a
// client has to ask again and again to keep receiving.
Response listenForPushes(const Request &request)
{
    return {.body = mailbox().take(request.field("cid")), .contentType = "text/plain"};
}

// {"payload": an object or a text, "cid": one client (else all), "offline", "app_id": as if another app's}.
Response sendPush(const Request &request)
{
    QJsonObject push = QJsonDocument::fromJson(request.body).object();
    // A payload given as an object is turned into its JSON text, so that the client receives a
    // string in either case. That text has line breaks, but send() escapes them when it writes the
    // push as one line.
    if (push["payload"].isObject())
        push["payload"] = QString::fromUtf8(QJsonDocument(push["payload"].toObject()).toJson());
    // take() removes "cid" from the object while reading it. send() gets the same object by
    // reference, so the client id does not appear in the pushed line. Without a "cid" the id is
    // empty and the push goes to each client.
    const bool sent = mailbox().send(push.take("cid").toString(), push);
    return Response::json({{"sent", sent}});
}

// Switches and counts are sent as strings, "1" or "0", not as booleans or numbers.
QJsonObject configuration(Call &call)
{
    const QJsonObject switches{{"wxpay_on", "1"},
                               {"iap_wx_on", "0"},
                               {"is_show_nl", "1"},
                               {"is_show_cregroup", "1"},
                               {"soft_comment_on", ratingPromptOn(call) ? "1" : "0"}};
    QJsonObject reply{{"appcontrol_data", switches},
                      {"ad", startAd()},
                      {"soft_update", QJsonObject()},
                      {"tr_join_nums", "152036"},
                      {"nao_ling", alarmSetUp(call)}};
    // The key is left out altogether when there is no alert, instead of being sent as an empty
    // object.
    if (const QJsonObject alert = serverAlert(call); !alert.isEmpty())
        reply["alert"] = alert;
    return reply;
}

// The same columns go out under two names: `name` also as `badge`, `intro` also as `get_rule`.
// Pictures are found by id, so medal 3 has "/pictures/medal/3.png", and the small one is the same
// path with a size of 80 by 80. The list does not depend on the reader.
QJsonObject medals(Call &call)
{
    return {
        {"banben", "2"},
        {"data", call.rows("SELECT id, id AS badge_id, name, intro, type, name AS badge, intro AS get_rule,"
                           " ask_sum,"
                           " '{host}/pictures/medal/' || id || '.png' AS limg_url,"
                           " '{host}/pictures/medal/' || id || '.png?w=80&h=80' AS simg_url"
                           " FROM medals ORDER BY id")}};
}

QJsonObject purchaseReport(Call &call)
{
    // One of the two ids is enough; the report is refused only when both are empty. Nothing looks
    // for an earlier report, so the same transaction reported twice leaves two rows.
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
    // `cid` is the primary key, so saving it again hands the client over to the reader who saved
    // it last, while one reader may hold several clients.
    call.execute("INSERT OR REPLACE INTO push_clients (cid, reader) VALUES (?, ?)", {call["cid"], call.me});
    return {};
}

// Succeeds as well when the id is not stored, so repeating the call does no harm.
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
    // Unknown ids are dropped without an error, and the answer keeps the order asked for:
    // "tavro.coins.30,,other" yields just the one product.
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
    // The prefix is joined as text, not added: row 12 becomes "100000012".
    return Response::json({{"transaction_id", "1000000" + id}});
}

// WeChat Pay's signature: the fields by name as "name=value&", then "key=" and the merchant's key.
QString paySignature(const Fields &fields, const QJsonObject &deployment)
{
    // The result depends on the order of the fields, so `Fields` must iterate by name. "sign" is
    // skipped because chargeOrder() passes in the whole form, signature included; empty values do
    // not count either. With a=1, b empty and c=3 the text is "a=1&c=3&key=" and the key.
    QString text;
    for (const auto &[name, value] : fields.asKeyValueRange())
        if (name != "sign" && !value.isEmpty())
            text += name + "=" + value + "&";
    return md5(text + "key=" + deployment["wechat_pay_key"].toString()).toUpper();
}

// The backend's prepay call, beside the API: a signed form from a reader.
Response prepay(Call &call)
{
    if (!call.request.isSigned || call.me.isEmpty())
        return Response::json({{"code", "401"}, {"msg", "签名错误"}});
    // The order is stored first because its prepay id is made from the row's id. Until the update
    // below, prepay_id is NULL and chargeOrder() cannot find the order.
    const QString id =
        call.insert("INSERT INTO wechat_orders (reader, fee, pay_type, item) VALUES (?, ?, ?, ?)",
                    {call.me, call["fee"], call["pay_type"], call["id"]});
    // Padded on the left to 20 digits, so order 7 becomes "wx", nineteen zeros and "7", 22
    // characters in all.
    const QString prepayId = "wx" + id.rightJustified(20, '0');
    call.execute("UPDATE wechat_orders SET prepay_id = ? WHERE id = ?", {prepayId, id});
    // These six names and values are what gets signed. The form that reaches chargeOrder() must
    // carry the same ones, in lower case, as any further field with a value changes the signature.
    Fields pay{{"appid", call.deployment["wechat_app_id"].toString()},
               {"noncestr", md5(prepayId).left(16)},
               {"package", "Sign=WXPay"},
               {"partnerid", "1900000001"},
               {"prepayid", prepayId},
               {"timestamp", QString::number(QDateTime::currentSecsSinceEpoch())}};
    // The reply uses other names than the signed form: "sign" carries the package text, and the
    // signature itself is in "paySign". The prepay id is found only inside "packageValue", after
    // "prepay_id=".
    return Response::json({{"code", "1"},
                           {"packageValue", "prepay_id=" + prepayId},
                           {"data", QJsonObject{{"appId", pay["appid"]},
                                                {"nonceStr", pay["noncestr"]},
                                                {"timeStamp", pay["timestamp"]},
                                                {"partnerId", pay["partnerid"]},
                                                {"sign", pay["package"]},
                                                {"paySign", paySignature(pay, call.deployment)}}}});
}

// WeChat's pay page: charges an order that the backend made, when the app signed it rightly.
Response chargeOrder(Call &call)
{
    // Only an unpaid order counts as known, so paying the same order a second time answers false.
    const bool known =
        !call.row("SELECT id FROM wechat_orders WHERE prepay_id = ? AND paid = 0", {call["prepayid"]})
             .isEmpty();
    // Computed over the fields as they arrived, with the same key as in prepay(), so a changed
    // value or an added one makes the two differ.
    const bool genuine = call["sign"] == paySignature(call.request.fields, call.deployment);
    if (!known || !genuine)
        return Response::json({{"paid", false}});
    call.execute("UPDATE wechat_orders SET paid = 1 WHERE prepay_id = ?", {call["prepayid"]});
    return Response::json({{"paid", true}});
}

} // namespace

bool pushToClient(const QString &clientId, const QJsonObject &push)
{
    // The empty id is turned away here because send() would take it to mean every client. An id
    // that is not registered gives false too.
    return !clientId.isEmpty() && mailbox().send(clientId, push);
}

void addServices(Feature &feature)
{
    // The medals get their ids from the order of the rows, 1 to 8, and their pictures are
    // addressed by these ids, so a new medal belongs at the end.
    feature.install(R"(
        -- Type "0" medals are earned by everybody's reading, type "1" ones only at the service's events.
        CREATE TABLE medals (id INTEGER PRIMARY KEY, name TEXT, intro TEXT, type TEXT NOT NULL DEFAULT '0',
                             ask_sum TEXT NOT NULL DEFAULT '1');
        INSERT INTO medals (name, intro, type, ask_sum) VALUES
            ('初读', '读完第一本书，即可获得“初读”勋章', '0', '1'),
            ('常读', '连续打卡七天，即可获得“常读”勋章', '0', '7'),
            ('笔耕', '累计发布三十篇随笔，即可获得“笔耕”勋章', '0', '30'),
            ('书友', '评论书友的随笔一百次，即可获得“书友”勋章', '0', '100'),
            ('百日', '累计共读一百天，即可获得“百日”勋章', '0', '100'),
            ('博览', '读完十本书，即可获得“博览”勋章', '0', '10'),
            ('领读人', '在共读活动中担任领读人，即可获得“领读人”勋章', '1', '1'),
            ('周年', '参加Tavro周年共读，即可获得“周年”勋章', '1', '1');
        CREATE TABLE purchase_reports (id INTEGER PRIMARY KEY, reader TEXT, path TEXT, transaction_id TEXT,
                                       trade_id TEXT);
        CREATE TABLE push_clients (cid TEXT PRIMARY KEY, reader TEXT);
        CREATE TABLE share_reports (id INTEGER PRIMARY KEY, reader TEXT, type TEXT, item TEXT);
        CREATE TABLE store_products (id TEXT PRIMARY KEY, title TEXT, price TEXT);
        INSERT INTO store_products VALUES ('tavro.coins.6', '6 元余额', '¥6.00'),
                                          ('tavro.coins.30', '30 元余额', '¥30.00');
        CREATE TABLE store_transactions (id INTEGER PRIMARY KEY, product TEXT);
        CREATE TABLE wechat_orders (id INTEGER PRIMARY KEY, reader TEXT, fee TEXT, pay_type TEXT, item TEXT,
                                    prepay_id TEXT, paid INTEGER NOT NULL DEFAULT 0);
    )");
    feature.api("config", configuration, Feature::Access::Anybody);
    feature.api("badge/data", medals, Feature::Access::Anybody);
    feature.api("iap/bak", purchaseReport);
    feature.api("client/save", saveClient, Feature::Access::Anybody);
    feature.api("client/del", deleteClient, Feature::Access::Anybody);
    feature.api("note/share", shareReport, Feature::Access::Anybody);
    feature.page("/store/products", storeProducts);
    feature.page("/store/pay", storePay);
    feature.page("/weixin/pay", prepay);
    feature.page("/wechat/pay", chargeOrder);
    // These handlers receive the bare Request instead of a Call, and work on the process-wide
    // mailbox alone.
    feature.file("/push/register", registerPushClient);
    feature.file("/push/listen", listenForPushes);
    feature.file("/push/send", sendPush);
    // Feedback is acknowledged with an empty object and not recorded.
    feature.file("/push/feedback", [](const Request &) { return Response::json({}); });
}

} // namespace sandbox
