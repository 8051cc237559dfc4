// The in-app web page: a page of the service's site or a link from the server, with the user's id, a
// script bridge for the service's and the shop's pages, and bar buttons that follow the page history.
#pragma once

#include "navigation/BaseController.h"
#include "web/WebPageRules.h"

#include <QImage>

namespace ui {
class Button;
class WebView;
} // namespace ui

class NetsController : public BaseController
{
public:
    explicit NetsController(const route::WebPage &page);
    ~NetsController() override;

    // The address as loaded, with the user's id once that is added.
    QString address() const { return m_urlStr; }
    ui::WebView *webView() const { return m_webView; }
    // For pages that put a bar of their own below the web view.
    void resetWebViewHeight();

    bool hasOwnBackItem() const override { return true; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    using Type = route::WebPage::Type;

    // Loading
    ui::WebView *makeWebView();
    void loadPage();
    void loadShopPage();
    QMap<QByteArray, QByteArray> firstRequestHeaders() const;
    void pageFinished();
    void refusedAddress(const QUrl &url);

    // The bar
    void closeScreen();
    void goBack() override;
    // A step back in the page's own history; a page without one closes.
    void goBackInPage();
    void showCloseButton(bool shown);

    // The bridge
    void documentCreated(const QUrl &origin);
    void received(const QUrl &origin, const Value &message);
    void shareHandler(const Value &data);
    void tryReadHandler(const Value &data);
    void subscribeHandler(const QUrl &origin, const Value &data);
    void lingduhejiHandler(const Value &data);

    // Saving a picture
    void longPressed(QPointF point);
    void pictureFound(const QString &address);
    void savePicture();

    Type m_netType;
    QString m_urlStr;
    bool m_isAddUserID;
    bool m_isBackToRoot;
    QString m_planID;
    QString m_purchasePrice;
    QString m_usageType;
    QString m_usageData;
    QString m_callbackSelector;
    QImage m_pictureImage;
    ui::WebView *m_webView = nullptr;
    ui::View *m_leftItems = nullptr;
    ui::Button *m_closeBtn = nullptr; // The arrow.
    ui::Button *m_backBtn = nullptr;  // "关闭".
    Owner m_pictureDownload;
};
