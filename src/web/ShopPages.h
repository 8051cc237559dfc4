// What every screen that shows the shop's pages does: registers the user with the shop before the first
// page of each run, and answers a page that asks for the user.
#pragma once

#include <QUrl>

namespace ui {
class WebView;
}

namespace shoppages {

// Registers the logged-in user with the shop unless that is done in this run, then loads the address.
// A failed registration leaves the view blank.
void load(ui::WebView *view, const QUrl &address);

// Whether the address that the view refused is the shop asking for the user ("check_login"). The user
// is handed only to a page on a shop host, and only after a successful registration.
bool answerCheckLogin(ui::WebView *view, const QUrl &refused);

} // namespace shoppages
