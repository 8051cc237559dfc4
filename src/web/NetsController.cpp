/*
 * Shows one web page and carries out what the page asks of the app. viewDidLoad builds the bar
 * buttons, then the web view with its hooks, then picks a loader by host: a shop address waits for
 * registration, another one may get the user id and request headers. From there the web view's
 * signals drive the screen: a finished load sets the title and may show "关闭", while a message is
 * checked by origin, read, and passed by name to a handler. The visibility of "关闭" is also the
 * state that decides what the arrow does.
 */
#include "web/NetsController.h"

#include "foundation/Notifications.h"
#include "foundation/records/PlanModel.h"
#include "foundation/widgets/Messages.h"
#include "navigation/PushAction.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/ShopSdk.h"
#include "platform/system/Addresses.h"
#include "platform/system/Device.h"
#include "platform/system/ImageLoader.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "services/bridges/CacheUserInfo.h"
#include "services/bridges/PushClientId.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WebPageShare.h"
#include "web/ShopPages.h"

namespace {

constexpr double arrowWidth = 30;
constexpr double closeWidth = 44;
constexpr double itemHeight = 44;
constexpr double titleShift = 10;

} // namespace

// A presented page drops isBackToRoot, since closing it dismisses it and leaves no stack to
// unwind.
NetsController::NetsController(const route::WebPage &page)
    : m_netType(page.type), m_urlStr(page.url), m_isAddUserID(page.addUserID),
      m_isBackToRoot(page.isBackToRoot && page.type != Type::Presented), m_planID(page.planID)
{
    setTitle(page.title);
}

// Every page ends the shop's web login of this run, whether or not it was a shop page.
NetsController::~NetsController()
{
    // shoppages::answerCheckLogin reads this flag, so it hands out no user until the flag is set
    // again.
    CacheUserInfo::sharedManage().setIsLogined(false);
}

void NetsController::resetWebViewHeight()
{
    // Before viewDidLoad there is no web view and the call does nothing, so a page with its own
    // bar must call this after loading.
    if (m_webView)
        m_webView->setHeight(bounds().height() - 64);
}

void NetsController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    // Both pushed types set the swipe explicitly, off for PushedWithoutSwipe and on for Pushed; a
    // presented page leaves the setting alone.
    if (m_netType != Type::Presented)
        setInteractivePopDisabled(m_netType == Type::PushedWithoutSwipe);

    m_leftItems = navigationBar().setLeftItem(std::make_unique<ui::View>());
    m_leftItems->setSize({arrowWidth, itemHeight});
    m_leftItems->setTouches(ui::View::Touches::Passes);
    m_closeBtn = m_leftItems->add<ui::Button>({0, 0, arrowWidth, itemHeight}, "common_back");
    m_closeBtn->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_closeBtn->setAccessibleName("返回");
    // Its title sits 10 points to the left of its place, next to the arrow. Views clip what they draw,
    // so that shift is in the frame rather than in a negative inset.
    m_backBtn = m_leftItems->add<ui::Button>({arrowWidth - titleShift, 0, closeWidth, itemHeight}, "关闭",
                                             ui::font(14), theme::darkText);
    m_backBtn->setContentInsets({0, 0, titleShift, 0});
    m_backBtn->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_backBtn->onTap({this, [this] { closeScreen(); }});
    m_leftItems->onTap({this, [this] { goBack(); }});
    m_closeBtn->onTap({this, [this] { goBack(); }});
    showCloseButton(false);

    // Both loaders use m_webView, so it has to exist first, with its script and hooks in place
    // before the first document is created.
    makeWebView();
    if (addresses::isShop(QUrl(m_urlStr)))
        loadShopPage();
    else
        loadPage();
}

void NetsController::viewWillAppear()
{
    setNavigationBarHidden(false);
}

// Loading

ui::WebView *NetsController::makeWebView()
{
    m_webView = add<ui::WebView>(bounds());
    m_webView->addDocumentScript(webpage::bridgeScript());
    m_webView->didStartLoad.add({this, [this] { showActive(); }});
    m_webView->didFailLoad.add({this, [this] { hiddenActive(); }});
    m_webView->didFinishLoad.add({this, &NetsController::pageFinished});
    m_webView->didRefuseAddress.add({this, &NetsController::refusedAddress});
    m_webView->didCreateDocument.add({this, &NetsController::documentCreated});
    m_webView->didReceiveMessage.add({this, &NetsController::received});
    m_webView->onLongPress({this, &NetsController::longPressed});
    return m_webView;
}

void NetsController::loadPage()
{
    // Two separate conditions: the id goes into the address if the host is the service's own or
    // the route asks for it, but the headers depend on the host alone. The result replaces
    // m_urlStr, so a second call would append the id twice.
    const bool isOwn = addresses::isOwn(QUrl(m_urlStr));
    if (m_isAddUserID || isOwn)
        m_urlStr = webpage::withUserId(m_urlStr, webpage::currentUserId());
    // Must come before the load, so that the request starts without cookies left from earlier
    // pages. The shop path does not clear them.
    ui::WebView::clearCookies();
    // The user's token and ids are for the service's own sites alone.
    m_webView->load(QUrl(m_urlStr), isOwn ? firstRequestHeaders() : QMap<QByteArray, QByteArray>());
}

void NetsController::loadShopPage()
{
    shoppages::load(m_webView, QUrl(m_urlStr));
}

// X-TR-uid is "0" when nobody is logged in, the same value that withUserId puts into the address.
QMap<QByteArray, QByteArray> NetsController::firstRequestHeaders() const
{
    return {{"client_id", pushClientId().toUtf8()},
            {"X-TR-os", "ios"},
            {"sdk", device::systemVersion().toUtf8()},
            {"X-TR-soft", app()->deployment().appVersion.toUtf8()},
            {"X-TR-uid", webpage::currentUserId().toUtf8()},
            {"X-TR-USER-TOKEN", SaveInfo::getUserToken().toUtf8()}};
}

void NetsController::pageFinished()
{
    m_webView->evaluate(ShopSdk::jsBridgeWhenWebDidLoad());
    // The document's title replaces the one from the route, even when it is empty.
    m_webView->evaluate("document.title", {this, [this](const Value &title) { setTitle(title.text()); }});
    hiddenActive();
    // This is the one place that shows "关闭". A presented page does not get it, so its arrow closes
    // the screen whatever the history holds.
    if (m_netType != Type::Presented && m_webView->canGoBack())
        showCloseButton(true);
}

// A shop page asks for the user by going to the shop's own scheme; only a shop page gets the answer.
void NetsController::refusedAddress(const QUrl &url)
{
    // The result is not needed: the view has already refused the address, so there is nothing left
    // to stop.
    shoppages::answerCheckLogin(m_webView, url);
}

// The bar

void NetsController::closeScreen()
{
    if (m_netType == Type::Presented)
        return dismiss();
    ui::NavigationController *stack = navigationController();
    if (!stack)
        return;
    if (m_isBackToRoot)
        stack->popToRootViewController();
    else
        pop();
}

// What the arrow and Esc do: a step back in the page's own history, or close a page that has none.
void NetsController::goBack()
{
    // "关闭" is visible when the last finished load had history. With pages A, B and C visited, the
    // arrow goes from C to B, the load of B shows "关闭" again, the arrow goes to A, and there the
    // button stays hidden, so the next tap closes the screen.
    if (m_backBtn->isVisible())
        return goBackInPage();
    closeScreen();
}

void NetsController::goBackInPage()
{
    // The button tells of the last finished load, so the history is asked again before stepping
    // back.
    if (!m_webView->canGoBack())
        return closeScreen();
    m_webView->goBack();
    // The next finished load shows "关闭" again while the page still has history.
    showCloseButton(false);
}

void NetsController::showCloseButton(bool shown)
{
    m_backBtn->setVisible(shown);
    // The width is 30 - 10 + 44 = 64 with "关闭" and 30 without. The bar is laid out again
    // afterwards so that it takes up the new width.
    m_leftItems->setWidth(shown ? arrowWidth - titleShift + closeWidth : arrowWidth);
    navigationBar().layoutSubviews();
}

// The bridge

void NetsController::documentCreated(const QUrl &origin)
{
    // The page may not have defined iosOrAndroid yet; the bridge then keeps the call and tries
    // again when a handler is registered or the document has loaded.
    if (webpage::mayUseBridge(origin))
        m_webView->evaluateAt(origin, webpage::pageCall("iosOrAndroid", "ios"));
}

void NetsController::received(const QUrl &origin, const Value &message)
{
    // The origin is checked before anything in the message is read. A malformed call or an unknown
    // handler name is dropped without a reply.
    if (!webpage::mayUseBridge(origin))
        return;
    const auto call = webpage::readCall(message);
    if (!call)
        return;
    if (call->handler == "shareHandler")
        shareHandler(call->data);
    else if (call->handler == "tryReadHandler")
        tryReadHandler(call->data);
    else if (call->handler == "subscribeHandler")
        subscribeHandler(origin, call->data);
    else if (call->handler == "lingduhejiHandler")
        lingduhejiHandler(call->data);
    else if (call->handler == "webToNative")
        webToNativePushAction(this, call->data);
}

// The page's "platform" "0" opens the four-target sheet over the stack; "1" to "4" name the target.
void NetsController::shareHandler(const Value &data)
{
    ui::NavigationController *stack = navigationController();
    shareFromWebPage(data, stack ? static_cast<ui::View *>(stack) : this);
}

void NetsController::tryReadHandler(const Value &data)
{
    // "params" is text like a query: plan_type "1" with "gd_id=12&x=1" opens book collection 12.
    // Without an id, or with another plan_type, nothing opens.
    const QString planType = data["plan_type"].text();
    const QString params = data["params"].text();
    if (planType == "1") {
        const QString id = webpage::idFromParams(params, "gd_id");
        if (!id.isEmpty())
            push(route::BookCollection{.id = id, .isTryRead = true});
    } else if (planType == "2") {
        const QString id = webpage::idFromParams(params, "bag_id");
        if (!id.isEmpty())
            push(route::BookPack{.id = id, .title = "共读", .isTryRead = true});
    }
}

void NetsController::subscribeHandler(const QUrl &origin, const Value &data)
{
    m_purchasePrice = data["plan_price"].text();
    m_usageType = data["usage_type"].text();
    // The order route takes usage_data as JSON text, whereas the free join below reads the id from
    // the original value.
    m_usageData = QString::fromUtf8(data["usage_data"].toJson());
    m_callbackSelector = data["callback"].text();

    // The price is compared as text, so just "0" joins at once; another spelling such as "0.00"
    // goes to the order screen.
    if (m_usageType == "plan_join" && m_purchasePrice == "0") {
        const Value planId = data["usage_data"]["id"];
        m_planID = planId.text();
        // The app owns the callback, not this screen, so the notice is still posted if the page is
        // closed before the reply.
        NetWorkTools::postRequest("plan/freejoin", {{"plan_id", planId}},
                                  {app(), [] { NotificationCenter::post(notice::restartPlan); }});
        return;
    }
    // The page that asked, and only while it shows, hears of the payment.
    const QString callback = m_callbackSelector;
    // The callback name is captured as a copy, because a later subscribe call overwrites
    // m_callbackSelector while this order is open. The page gets back the same data that it sent.
    push(route::SubmitOrders{.usageType = m_usageType,
                             .usageData = m_usageData,
                             .planName = m_usageType == "plan_join" ? title() : QString(),
                             .planPrice = m_purchasePrice,
                             .onPaid = {this, [this, origin, callback, data] {
                                            if (!callback.isEmpty())
                                                m_webView->evaluateAt(origin,
                                                                      webpage::pageCall(callback, data));
                                        }}});
}

void NetsController::lingduhejiHandler(const Value &data)
{
    const QString id = data["plan_id"].text();
    if (id.isEmpty())
        return;
    // The plan holds just the id and name that the page gave; the other fields keep their
    // defaults.
    auto plan = std::make_shared<PlanModel>();
    plan->plan_id = id;
    plan->plan_name = data["plan_name"].text();
    push(route::PlanCollection{.id = id, .name = plan->plan_name, .plan = plan});
}

// Saving a picture

void NetsController::longPressed(QPointF point)
{
    m_webView->pictureAt(point, {this, &NetsController::pictureFound});
}

void NetsController::pictureFound(const QString &address)
{
    // Clearing the picture first keeps "保存图片" from saving the one of an earlier press.
    m_pictureImage = QImage();
    // A newer press replaces the download of an older one.
    m_pictureDownload.dropCallbacks();
    if (addresses::isHttp(QUrl(address)))
        ImageLoader::load(address, {},
                          {&m_pictureDownload, [this](const QImage &picture) { m_pictureImage = picture; }});
    // The sheet opens without waiting for the download, and also when the address is not http and
    // nothing is loaded. savePicture then finds a null image and reports "保存失败".
    ui::showActionSheet({}, {ui::cancelAction(), {"保存图片", {this, &NetsController::savePicture}}});
}

void NetsController::savePicture()
{
    if (m_pictureImage.isNull())
        return hud::show("保存失败", this);
    photoAlbum::save(m_pictureImage,
                     {this, [this](bool saved) { hud::show(saved ? "保存成功" : "保存失败", this); }});
}
