/*
 * Puts the shop registration in front of a page load, and answers the page's later request for the
 * user with a script run in that page.
 */
#include "web/ShopPages.h"

#include "platform/standins/ShopSdk.h"
#include "platform/system/Addresses.h"
#include "platform/ui/WebView.h"
#include "services/bridges/CacheUserInfo.h"

namespace shoppages {

void load(ui::WebView *view, const QUrl &address)
{
    CacheUserInfo::sharedManage().logIn({view, [view, address](bool registered) {
                                             if (registered)
                                                 view->load(address);
                                         }});
}

bool answerCheckLogin(ui::WebView *view, const QUrl &refused)
{
    if (ShopSdk::parseScheme(refused) != ShopSdk::checkLogin)
        return false;
    CacheUserInfo &user = CacheUserInfo::sharedManage();
    const QUrl page = view->url();
    if (user.isLogined() && addresses::isShop(page))
        view->evaluateAt(page, ShopSdk::webUserInfoLogin(user.shopUser()));
    // True means that the address was a login request, even if no user was handed over.
    return true;
}

} // namespace shoppages
