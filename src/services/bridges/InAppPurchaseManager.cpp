/*
 * Buys products through the store's queue and turns the results into two notifications, one for
 * product requests and one for transactions. pay() asks for the product, takeProducts() queues the
 * payment and updatedTransactions() sorts what the queue reports. Each outcome is stored in a
 * member before its notification is posted, since handlers read it back from this object.
 */
#include "services/bridges/InAppPurchaseManager.h"

#include "foundation/Notifications.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"

InAppPurchaseManager &InAppPurchaseManager::sharedInstance()
{
    return shared<InAppPurchaseManager>();
}

void InAppPurchaseManager::startObservingQueue()
{
    StoreQueue::setObserver({this, &InAppPurchaseManager::updatedTransactions});
}

void InAppPurchaseManager::stopObservingQueue()
{
    StoreQueue::setObserver({});
}

void InAppPurchaseManager::observePurchases(Callback<const Notification &> observer)
{
    // The order matters: announcePaid() skips paid transactions while this list is empty, so
    // redelivery has to come last. The list takes its copy before the callback is moved away.
    m_purchaseObservers.add(observer);
    NotificationCenter::observe(notice::IAPPurchaseNotification, std::move(observer));
    StoreQueue::redeliverUnfinished();
}

void InAppPurchaseManager::pay(const QString &productId)
{
    m_productId = productId;
    StoreQueue::requestProducts({productId}, {this, &InAppPurchaseManager::takeProducts});
}

void InAppPurchaseManager::takeProducts(const std::optional<QList<StoreProduct>> &products)
{
    // No list at all means that the request failed; a list without the wanted id, even an empty
    // one, ends as NoSuchProduct.
    if (!products)
        return announceRequest(RequestStatus::Failed);
    for (const StoreProduct &product : *products)
        if (product.identifier == m_productId)
            return StoreQueue::addPayment(product);
    announceRequest(RequestStatus::NoSuchProduct);
}

void InAppPurchaseManager::updatedTransactions(const StoreQueue::Transactions &transactions)
{
    for (const StoreTransaction &transaction : transactions) {
        switch (transaction.state) {
        case StoreTransaction::State::Purchased:
            announcePaid(transaction, PurchaseStatus::Purchased);
            break;
        case StoreTransaction::State::Restored:
            announcePaid(transaction, PurchaseStatus::Restored);
            break;
        case StoreTransaction::State::Failed:
            // Nothing was paid, so this is finished without waiting for an observer. m_paid keeps
            // the last paid transaction.
            StoreQueue::finishTransaction(transaction);
            announcePurchase(PurchaseStatus::Failed);
            break;
        // Still under way: the queue reports the transaction again once its state changes.
        case StoreTransaction::State::Purchasing:
        case StoreTransaction::State::Deferred:
            break;
        }
    }
}

void InAppPurchaseManager::announceRequest(RequestStatus status)
{
    m_requestStatus = status;
    NotificationCenter::post(notice::IAPRequestNotification);
}

// A paid transaction that nobody hears of would be lost with the app's receipt unchecked, so it stays
// in the queue until an observer has been told.
void InAppPurchaseManager::announcePaid(const StoreTransaction &transaction, PurchaseStatus status)
{
    if (m_purchaseObservers.isEmpty())
        return;
    // Set before the post, because handlers ask for transactionID(). The next paid transaction of
    // the same batch overwrites it.
    m_paid = transaction;
    StoreQueue::finishTransaction(transaction);
    announcePurchase(status);
}

void InAppPurchaseManager::announcePurchase(PurchaseStatus status)
{
    m_purchaseStatus = status;
    NotificationCenter::post(notice::IAPPurchaseNotification);
}
