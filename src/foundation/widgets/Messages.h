// Short messages and busy states in a dark panel. Without a host they lie over the whole window.
#pragma once

#include <QString>

namespace ui {
class Hud;
class View;
} // namespace ui

namespace hud {

// These three go by themselves after a second.
void show(const QString &text, ui::View *host = nullptr);
void showSuccess(const QString &text, ui::View *host = nullptr);
void showError(const QString &text, ui::View *host = nullptr);

// A spinner, which keeps taps from its host until hideBusy().
ui::Hud *showBusy(const QString &text = {}, ui::View *host = nullptr);
// Hides the topmost spinner on the host, if there is one.
void hideBusy(ui::View *host = nullptr);

} // namespace hud
