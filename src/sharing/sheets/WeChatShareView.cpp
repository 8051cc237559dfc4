/*
 * Fills one row of the base sheet with all four targets or the WeChat pair, and passes the
 * caller's callback through unchanged.
 */
#include "sharing/sheets/WeChatShareView.h"

WeChatShareView::WeChatShareView(Callback<int> onShare, Targets targets)
    : ShareSheet("分享到",
                 {{targets == Targets::All ? allShareTargets() : wechatShareTargets(), std::move(onShare)}})
{}

WeChatShareView *WeChatShareView::showInView(ui::View *view, Callback<int> onShare, Targets targets)
{
    return Popup::show(std::make_unique<WeChatShareView>(std::move(onShare), targets), view);
}
