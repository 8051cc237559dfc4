// The share sheet that most screens open: it only says which platform the user picked.
#pragma once

#include "sharing/sheets/ShareSheet.h"

class WeChatShareView : public ShareSheet
{
public:
    enum class Targets {
        All,        // WeChat friends 1, moments 2, Weibo 0, QQ zone 5.
        WechatOnly, // WeChat friends 1, moments 2.
    };

    explicit WeChatShareView(Callback<int> onShare, Targets targets = Targets::All);

    // Lays the sheet over the view, or over the window, and slides it up.
    static WeChatShareView *showInView(ui::View *view, Callback<int> onShare, Targets targets = Targets::All);
};
