/*
 * Loads the route's address in a web view and lets its signals drive the title and the activity
 * indicator. Back steps through the page history before it leaves the screen, and the first such
 * step puts the close button in the bar. A refused address goes to shoppages, which tells whether
 * it was a login check.
 */
#include "discover/shop/TRProductController.h"

#include "platform/standins/ShopSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/WebView.h"
#include "services/bridges/CacheUserInfo.h"
#include "web/ShopPages.h"

namespace {

const char *const screenTitle = "Tavro空间";
const char *const loadingTitle = "载入中...";

} // namespace

TRProductController::TRProductController(const route::Product &route) : m_loadString(route.url)
{
    setTitle(screenTitle);
}

void TRProductController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    m_closeItem = std::make_unique<ui::Button>("关闭", ui::font(14), theme::darkText);
    m_closeItem->setSize({44, 44});
    m_closeItem->onTap({this, [this] { pop(); }});
    // The raw pointer still reaches the button after its ownership has passed to the navigation
    // bar.
    m_closeBarButtonItem = m_closeItem.get();

    m_webView = add<ui::WebView>(bounds());
    // The handlers are added before the load starts, so that none of its signals is missed.
    m_webView->didStartLoad.add({this, [this] {
                                     showActive();
                                     setTitle(loadingTitle);
                                 }});
    m_webView->didFinishLoad.add({this, &TRProductController::pageFinished});
    m_webView->didFailLoad.add({this, [this] { hiddenActive(); }});
    m_webView->didRefuseAddress.add({this, &TRProductController::refusedAddress});

    shoppages::load(m_webView, QUrl(m_loadString));
    navigationShouldPopOnBackButton();
}

void TRProductController::pageFinished()
{
    hiddenActive();
    m_webView->evaluate("document.title", {this, [this](const Value &title) { setTitle(title.text()); }});
    m_webView->evaluate(ShopSdk::jsBridgeWhenWebDidLoad());
}

// A page that asks for the user before the registration has succeeded is left: back a page, or the screen.
void TRProductController::refusedAddress(const QUrl &url)
{
    // A refused address loads nothing: the page that shows keeps its title.
    hiddenActive();
    m_webView->evaluate("document.title", {this, [this](const Value &title) { setTitle(title.text()); }});
    // answerCheckLogin stands first so that it runs for a logged-in user too; only a login check
    // by a user who is not logged in goes on to leave the page.
    if (!shoppages::answerCheckLogin(m_webView, url) || CacheUserInfo::sharedManage().isLogined())
        return;
    if (m_webView->canGoBack())
        m_webView->goBack();
    else
        pop();
}

bool TRProductController::navigationShouldPopOnBackButton()
{
    // The web view exists only from viewDidLoad on, so this must not be called earlier.
    if (!m_webView->canGoBack())
        return true;
    m_webView->goBack();
    // Moving the button out leaves m_closeItem null, so later steps back do not set it again.
    if (m_closeItem)
        navigationBar().setLeftItem(std::move(m_closeItem));
    return false;
}
