/*
 * Sells the sandbox store's products and remembers paid transactions in UserDefaults until they
 * are finished. addPayment() reports Purchasing and asks the user; consent leads to buy(), which
 * pays, stores the transaction and reports it, and other answers are reported as Failed. The
 * observer of the one shared queue receives these reports, while requestProducts() answers through
 * its own callback. Stored transactions are delivered again when an observer is set or
 * redeliverUnfinished() is called.
 */
#include "platform/standins/StoreQueue.h"

#include "platform/core/Environment.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/HttpClient.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/UserDefaults.h"

#include <QTimer>

namespace {

constexpr char service[] = "store";
// The purchased transactions that nobody has finished yet.
constexpr char unfinishedKey[] = "StoreUnfinishedTransactions";

QUrl storeUrl(const QString &path)
{
    // A path that starts with "/" replaces the whole path of the configured address and keeps its
    // host. With a setting whose path is "/check/receipt", "/store/pay" leads to "/store/pay" on
    // the same host.
    return QUrl(app()->deployment().setting("store_receipt_url")).resolved(QUrl(path));
}

// The state shrinks to the flag `restored`, so unfinished() can give back just Purchased or
// Restored. Its keys have to match these, and finishTransaction() searches by "identifier".
Value stored(const StoreTransaction &transaction)
{
    return Dict{{"identifier", transaction.identifier},
                {"productIdentifier", transaction.productIdentifier},
                {"restored", transaction.state == StoreTransaction::State::Restored}};
}

StoreQueue::Transactions unfinished()
{
    StoreQueue::Transactions transactions;
    for (const Value &each : UserDefaults::get(unfinishedKey).list())
        transactions.append(
            {each["restored"].flag() ? StoreTransaction::State::Restored : StoreTransaction::State::Purchased,
             each["identifier"].text(), each["productIdentifier"].text()});
    return transactions;
}

} // namespace

bool StoreQueue::canMakePayments()
{
    return app()->deployment().sandbox;
}

void StoreQueue::requestProducts(const QStringList &identifiers,
                                 Callback<const std::optional<QList<StoreProduct>> &> done)
{
    OutsideCalls::record(service, "requestProducts", {{"identifiers", identifiers.join(',')}});
    if (!canMakePayments()) {
        // No value means that the request failed, which differs from an empty list: a valid answer
        // without products.
        QTimer::singleShot(0, [done] { done(std::nullopt); });
        return;
    }
    const auto take = [done](const HttpResponse &response) {
        const std::optional<Value> reply = response.ok() ? Value::fromJson(response.body) : std::nullopt;
        // An answer whose "products" is no list counts as failed too.
        if (!reply || !(*reply)["products"].isList())
            return done(std::nullopt);
        QList<StoreProduct> products;
        for (const Value &each : (*reply)["products"].list())
            products.append({each["identifier"].text(), each["title"].text(), each["price"].text()});
        done(products);
    };
    HttpClient::send(HttpRequest::get(storeUrl("/store/products"), {{"ids", identifiers.join(',')}}),
                     {app(), take});
}

void StoreQueue::addPayment(const StoreProduct &product)
{
    OutsideCalls::record(service, "addPayment", {{"product", product.identifier}});
    StoreQueue &queue = shared<StoreQueue>();
    // Reported from within this call, before the sheet is shown. The identifier is empty because
    // the store has not issued one yet.
    queue.report({StoreTransaction::State::Purchasing, {}, product.identifier});
    const QString what = QString("购买 %1（%2）").arg(product.title, product.price);
    standins::askSandbox("商店", what, {&queue, [&queue, id = product.identifier](OutsideResult result) {
                                            // The identifier is copied, since `product` is a
                                            // reference that may be gone when the user answers.
                                            if (result == OutsideResult::Succeeded)
                                                return queue.buy(id);
                                            // Failed, Cancelled and Unavailable all end here, so
                                            // the observer cannot tell a refusal from an error.
                                            queue.report({StoreTransaction::State::Failed, {}, id});
                                        }});
}

// The sandbox's store keeps the transaction, so that its receipt can be checked there.
void StoreQueue::buy(const QString &productIdentifier)
{
    const auto take = [this, productIdentifier](const HttpResponse &response) {
        const QString id = Value::fromJson(response.body).value_or(Value())["transaction_id"].text();
        // Without an id the transaction could not be found again to finish it, so even a
        // successful answer then counts as failed.
        if (!response.ok() || id.isEmpty())
            return report({StoreTransaction::State::Failed, {}, productIdentifier});
        const StoreTransaction paid{StoreTransaction::State::Purchased, id, productIdentifier};
        // Stored before it is reported. If the app ends in between, the purchase is delivered
        // again later; and an observer that finishes it at once finds the entry to remove. In the
        // other order the entry would be added after its removal and keep coming back.
        UserDefaults::set(unfinishedKey, UserDefaults::get(unfinishedKey).list() + List{stored(paid)});
        UserDefaults::synchronize();
        report(paid);
    };
    HttpClient::send(HttpRequest::postForm(storeUrl("/store/pay"), {{"product", productIdentifier}}),
                     {this, take});
}

void StoreQueue::finishTransaction(const StoreTransaction &transaction)
{
    OutsideCalls::record(service, "finishTransaction", {{"identifier", transaction.identifier}});
    // Purchasing and Failed reports carry no identifier and were never stored.
    if (transaction.identifier.isEmpty())
        return;
    List kept = UserDefaults::get(unfinishedKey).list();
    // An identifier that is not in the list removes nothing, so finishing twice has the same
    // result as once.
    kept.removeIf([&](const Value &each) { return each["identifier"].text() == transaction.identifier; });
    UserDefaults::set(unfinishedKey, kept.isEmpty() ? Value() : Value(kept));
    UserDefaults::synchronize();
}

void StoreQueue::setObserver(Callback<const Transactions &> observer)
{
    // The observer is in place before the stored transactions are scheduled for it.
    shared<StoreQueue>().m_observer = std::move(observer);
    redeliverUnfinished();
}

void StoreQueue::redeliverUnfinished()
{
    StoreQueue &queue = shared<StoreQueue>();
    // The list is read when the timer fires, so what was finished by then is left out. The waiting
    // transactions come in one call, and an empty list causes none. Until it is finished, a
    // transaction can reach the observer more than once.
    QTimer::singleShot(0, [callback = Callback<>(&queue, [&queue] {
                               if (const Transactions waiting = unfinished(); !waiting.isEmpty())
                                   queue.m_observer(waiting);
                           })] { callback(); });
}

void StoreQueue::report(const StoreTransaction &transaction) const
{
    m_observer(Transactions{transaction});
}
