/*
 * Lets the user choose how a request to an outside service ends and passes the choice on as an
 * OutsideResult.
 */
#include "platform/standins/SandboxSheet.h"

#include "platform/core/Environment.h"
#include "platform/ui/Alert.h"

#include <QTimer>

namespace standins {

void askSandbox(const QString &service, const QString &what, Callback<OutsideResult> done)
{
    if (!app()->deployment().sandbox) {
        // Answered from the event loop, so that the caller can finish its own work first.
        QTimer::singleShot(0, [done] { done(OutsideResult::Unavailable); });
        return;
    }
    // A button's callback takes no arguments, so each button gets its own, with its result bound
    // in.
    const auto answer = [done](OutsideResult result) { return Callback<>(app(), [=] { done(result); }); };
    ui::showActionSheet("沙盒 · " + service + "\n" + what,
                        {{succeedChoice, answer(OutsideResult::Succeeded)},
                         {failChoice, answer(OutsideResult::Failed), ui::AlertAction::Style::Destructive},
                         ui::cancelAction(cancelChoice, answer(OutsideResult::Cancelled))});
}

} // namespace standins
