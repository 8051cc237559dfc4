// A page of the shop in a web view, shown once the user is registered with the shop.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/ui/Button.h"

namespace ui {
class WebView;
}

class TRProductController : public BaseController
{
public:
    explicit TRProductController(const route::Product &route);

    const QString &loadString() const { return m_loadString; }
    ui::WebView *webView() const { return m_webView; }
    ui::Button *closeBarButtonItem() const { return m_closeBarButtonItem; }

    // With a page history, goes one page back, shows "关闭" beside the back arrow and answers false.
    bool navigationShouldPopOnBackButton();

protected:
    void viewDidLoad() override;

private:
    void refusedAddress(const QUrl &url);
    void pageFinished();

    QString m_loadString;
    ui::WebView *m_webView = nullptr;
    std::unique_ptr<ui::Button> m_closeItem; // Until it is shown.
    ui::Button *m_closeBarButtonItem = nullptr;
};
