/*
 * Ties each payment route type to the controller class that shows it, in the router that the
 * caller passes in. A screen then opens another by its route alone, as checkout does when it
 * pushes route::MyWallet.
 */
#include "payments/PaymentsRoutes.h"

#include "navigation/Router.h"
#include "payments/MyWalletController.h"
#include "payments/NewPaySuccessController.h"
#include "payments/PaySuccessController.h"
#include "payments/PrivilegeRuleController.h"
#include "payments/PurchaseRecordsController.h"
#include "payments/SubmitOrdersController.h"

void addPaymentsRoutes(Router &router)
{
    router.add<route::SubmitOrders, SubmitOrdersController>();
    router.add<route::PaySuccess, PaySuccessController>();
    router.add<route::NewPaySuccess, NewPaySuccessController>();
    router.add<route::MyWallet, MyWalletController>();
    router.add<route::PurchaseRecords, PurchaseRecordsController>();
    router.add<route::PrivilegeRule, PrivilegeRuleController>();
}
