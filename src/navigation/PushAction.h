// Opens the screen that a push message, a web page's call or a banner names.
#pragma once

#include "platform/core/Value.h"

namespace ui {
class View;
}

// Each pushes on the stack of the screen that holds `from`. An unknown type does nothing.

// A push payload or an inbox row: "type", "id", "href" and "ext".
void notificationPushAction(const ui::View *from, const Value &message);
// The data of a page's "webToNative" call.
void webToNativePushAction(const ui::View *from, const Value &call);
// A banner item: "action_type" and its arguments.
void loopPuahAction(const ui::View *from, const Value &banner);
