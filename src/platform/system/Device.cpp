#include "platform/system/Device.h"

#include "platform/system/Reachability.h"

#include <QSysInfo>
#include <QVersionNumber>

#include <sys/utsname.h>

namespace device {

QString machine()
{
    utsname system{};
    uname(&system);
    return QString::fromUtf8(system.machine);
}

QString systemVersion()
{
    // A rolling distribution has no version of its own.
    const QVersionNumber product = QVersionNumber::fromString(QSysInfo::productVersion());
    return (product.isNull() ? QVersionNumber::fromString(QSysInfo::kernelVersion()) : product).toString();
}

QString radioTechnology()
{
    switch (Reachability::status()) {
    case NetworkStatus::Cellular2G:
        return "Edge";
    case NetworkStatus::Cellular3G:
        return "WCDMA";
    case NetworkStatus::Cellular4G:
        return "LTE";
    default:
        return {};
    }
}

} // namespace device
