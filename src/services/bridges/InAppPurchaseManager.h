// The app's link to the store's in-app purchases: buys a product and announces each outcome.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/standins/StoreQueue.h"

struct Notification;

// Observers of notice::IAPRequestNotification and notice::IAPPurchaseNotification read the outcome from here
// inside their handlers. A paid transaction stays unfinished until an observer has been told of it.
class InAppPurchaseManager : public Owner
{
public:
    enum class RequestStatus { None = 0, Failed = 1, NoSuchProduct = 2 };
    enum class PurchaseStatus { Purchased = 0, Restored = 1, Failed = 2 };

    static InAppPurchaseManager &sharedInstance();

    // At launch and at termination.
    void startObservingQueue();
    void stopObservingQueue();

    // Observes notice::IAPPurchaseNotification, beginning with the purchases that nobody has heard of yet.
    void observePurchases(Callback<const Notification &> observer);
    void pay(const QString &productId);

    RequestStatus requestStatus() const { return m_requestStatus; }
    PurchaseStatus purchaseStatus() const { return m_purchaseStatus; }
    // Both of the last purchased or restored transaction.
    QString transactionID() const { return m_paid.identifier; }
    QString transactionProductID() const { return m_paid.productIdentifier; }

    // Called by the store.
    void updatedTransactions(const StoreQueue::Transactions &transactions);

private:
    void takeProducts(const std::optional<QList<StoreProduct>> &products);
    void announceRequest(RequestStatus status);
    void announcePaid(const StoreTransaction &transaction, PurchaseStatus status);
    void announcePurchase(PurchaseStatus status);

    QString m_productId;
    RequestStatus m_requestStatus = RequestStatus::None;
    PurchaseStatus m_purchaseStatus = PurchaseStatus::Purchased;
    StoreTransaction m_paid;
    // Whoever observes purchases; while there is nobody, paid transactions wait unfinished.
    Listeners<const Notification &> m_purchaseObservers;
};
