/*
 * Buys products through InAppPurchaseManager against the sandbox's store and checks what is
 * announced. Each test starts the queue observer and calls pay(); where the product exists, it
 * then taps a choice on the sheet. The announcements are gathered by listen(), and a successful
 * payment stays in UserDefaults as unfinished until a listener has heard of it.
 */
#include "foundation/Notifications.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "services/bridges/InAppPurchaseManager.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

#include <QApplication>

namespace {

using Status = InAppPurchaseManager::PurchaseStatus;

class PurchaseTest : public SandboxTest
{
protected:
    // Taps the choice of the sandbox's sheet once it shows.
    void choose(const QString &choice)
    {
        ui::Button *found = nullptr;
        ASSERT_TRUE(eventually([&] {
            for (QWidget *widget : QApplication::allWidgets())
                if (auto *button = dynamic_cast<ui::Button *>(widget); button && button->title() == choice)
                    found = button;
            return found != nullptr;
        })) << "the sheet did not offer "
            << choice.toStdString();
        // The sheet slides in before it takes a tap, and leaves before the next one shows.
        advance(1);
        tapOn(found);
        advance(1);
        // Widgets that wait for deletion still appear in allWidgets(), so they are cleared here;
        // otherwise the next search could find a button of the closed sheet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    struct Heard {
        Status status;
        QString transaction;
    };

    void listen(QList<Heard> &heard)
    {
        // The observer is given no arguments, so it reads status and number from the manager as
        // they stand at that moment. It writes to heard by reference, so the list must live as
        // long as announcements can come.
        InAppPurchaseManager &manager = InAppPurchaseManager::sharedInstance();
        manager.observePurchases({this, [&heard, &manager] {
                                      heard.append({manager.purchaseStatus(), manager.transactionID()});
                                  }});
    }

    static int unfinishedCount() { return UserDefaults::get("StoreUnfinishedTransactions").size(); }
};

TEST_F(PurchaseTest, APaymentNobodyHearsOfWaitsUnfinishedUntilSomebodyListens)
{
    InAppPurchaseManager::sharedInstance().startObservingQueue();
    InAppPurchaseManager::sharedInstance().pay("tavro.coins.6");
    choose(standins::succeedChoice);
    ASSERT_TRUE(eventually([] { return unfinishedCount() == 1; }));

    // The restart ends the run in which nobody listened; the stored transaction must outlast it
    // and be announced to the first listener of the new run.
    restart();
    InAppPurchaseManager::sharedInstance().startObservingQueue();
    QList<Heard> heard;
    listen(heard);
    ASSERT_TRUE(eventually([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0].status, Status::Purchased);
    // The number is the row's id behind the prefix 1000000, so row 1 gives 10000001.
    EXPECT_EQ(heard[0].transaction,
              query("SELECT '1000000' || id AS id FROM store_transactions")[0]["id"].text());
    EXPECT_EQ(unfinishedCount(), 0);
}

TEST_F(PurchaseTest, EachOutcomeOfTheSheetIsAnnounced)
{
    InAppPurchaseManager &manager = InAppPurchaseManager::sharedInstance();
    manager.startObservingQueue();
    QList<Heard> heard;
    listen(heard);

    manager.pay("tavro.coins.30");
    choose(standins::cancelChoice);
    ASSERT_TRUE(eventually([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0].status, Status::Failed);
    // A cancelled payment has no number, and it does not keep the same product from being bought
    // next.
    EXPECT_EQ(heard[0].transaction, "");

    manager.pay("tavro.coins.30");
    choose(standins::succeedChoice);
    ASSERT_TRUE(eventually([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1].status, Status::Purchased);
    EXPECT_FALSE(heard[1].transaction.isEmpty());
    EXPECT_EQ(unfinishedCount(), 0);
}

TEST_F(PurchaseTest, AProductThatTheStoreLacksIsReported)
{
    InAppPurchaseManager &manager = InAppPurchaseManager::sharedInstance();
    manager.startObservingQueue();
    int told = 0;
    NotificationCenter::observe(notice::IAPRequestNotification, {this, [&] { ++told; }});
    // No choice is tapped here: the request fails before there is a payment, so the store keeps no
    // transaction.
    manager.pay("no.such.product");
    ASSERT_TRUE(eventually([&] { return told == 1; }));
    EXPECT_EQ(manager.requestStatus(), InAppPurchaseManager::RequestStatus::NoSuchProduct);
    EXPECT_TRUE(query("SELECT * FROM store_transactions").isEmpty());
}

} // namespace
