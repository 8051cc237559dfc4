/*
 * Puts up to two gates before a step: withMediaGate() settles complete files and a missing
 * network, then withMobileDataConsent() runs the step or asks first. Consent is stored under a
 * separate key for playing and for downloading.
 */
#include "navigation/MobileData.h"

#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Alert.h"

namespace {

QString consentKey(MobileUse use)
{
    return use == MobileUse::Play ? "isTrafficPlaying" : "isTrafficDownload";
}

} // namespace

bool isMobileDataAllowed(MobileUse use)
{
    return UserDefaults::get(consentKey(use)).flag();
}

void setMobileDataAllowed(MobileUse use, bool allowed)
{
    UserDefaults::set(consentKey(use), allowed);
}

void showAlertForType(MobileUse use, Callback<> step)
{
    const QString verb = use == MobileUse::Play ? "播放" : "下载";
    // Captures by value, as the alert is answered later. Consent is stored before the step, so a
    // step that checks it again passes.
    const auto consent = [use, step] {
        setMobileDataAllowed(use, true);
        step();
    };
    ui::showAlert({}, QString("为保护你的流量，需要打开2G/3G/4G%1开关才能%1").arg(verb),
                  {{QString("打开2G/3G/4G%1开关").arg(verb), {app(), consent}}, ui::cancelAction()});
}

void withMobileDataConsent(MobileUse use, Callback<> step)
{
    if (Reachability::isCellular() && !isMobileDataAllowed(use))
        showAlertForType(use, std::move(step));
    else
        step();
}

void withMediaGate(MobileUse use, bool fileIsComplete, Callback<> step)
{
    // Tested before the network, so that a complete file goes on offline.
    if (fileIsComplete)
        return step();
    if (!Reachability::isReachable())
        return hud::show("无网络连接");
    withMobileDataConsent(use, std::move(step));
}
