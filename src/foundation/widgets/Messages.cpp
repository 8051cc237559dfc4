#include "foundation/widgets/Messages.h"

#include "platform/ui/Hud.h"

namespace {

void showBriefly(const QString &text, const QString &iconName, ui::View *host)
{
    constexpr double seconds = 1;
    ui::Hud::show(host, ui::Hud::Mode::Text, text, iconName)->dismiss(seconds);
}

} // namespace

namespace hud {

void show(const QString &text, ui::View *host)
{
    if (!text.isEmpty())
        showBriefly(text, {}, host);
}

void showSuccess(const QString &text, ui::View *host)
{
    showBriefly(text, "success.png", host);
}

void showError(const QString &text, ui::View *host)
{
    showBriefly(text, "error.png", host);
}

ui::Hud *showBusy(const QString &text, ui::View *host)
{
    return ui::Hud::show(host, ui::Hud::Mode::Busy, text);
}

void hideBusy(ui::View *host)
{
    ui::Hud::hideFor(host);
}

} // namespace hud
