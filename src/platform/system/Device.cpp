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

} // namespace device

namespace device {

QString currentRadioAccessTechnology()
{
    return {};
}

} // namespace device
