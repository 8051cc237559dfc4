// Stands in for the store's in-app purchases. With the sandbox, a purchase is a transaction that it knows.
#pragma once

#include "platform/core/Callback.h"

#include <QList>
#include <QString>

#include <optional>

struct StoreProduct {
    QString identifier;
    QString title;
    QString price;
};

struct StoreTransaction {
    enum class State { Purchasing, Purchased, Failed, Restored, Deferred };

    State state = State::Purchasing;
    QString identifier; // Of a purchased or restored one.
    QString productIdentifier;
};

// A purchased transaction stays in the queue, also across starts, until it is finished.
class StoreQueue : public Owner
{
public:
    using Transactions = QList<StoreTransaction>;

    static bool canMakePayments();
    // The products that the store knows among these; nothing when it cannot be asked.
    static void requestProducts(const QStringList &identifiers,
                                Callback<const std::optional<QList<StoreProduct>> &> done);
    static void addPayment(const StoreProduct &product);
    static void finishTransaction(const StoreTransaction &transaction);

    static void setObserver(Callback<const Transactions &> observer);
    // Tells the observer of the unfinished transactions again, once the caller has returned.
    static void redeliverUnfinished();

private:
    void buy(const QString &productIdentifier);
    void report(const StoreTransaction &transaction) const;

    Callback<const Transactions &> m_observer;
};
