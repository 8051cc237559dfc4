// What a web page asks to share through its bridge: a link, a plan's invitation poster or a picture.
#pragma once

#include "platform/core/Value.h"

namespace ui {
class View;
}

// `request` has "platform" ("0" lets the user choose in the share sheet over `host` or the window, "1"
// WeChat chat, "2" WeChat timeline, "3" QQ zone, "4" Weibo), "shareType" ("1" a link, "2" a plan's
// poster, "3" a picture) and "content". Any other platform or type does nothing.
void shareFromWebPage(const Value &request, ui::View *host = nullptr);
