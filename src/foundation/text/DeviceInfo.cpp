/*
 * Turns a machine identifier into a model name by scanning a constant table, and joins that name
 * with the system's and the app's versions into one line of text.
 */
#include "foundation/text/DeviceInfo.h"

#include "foundation/text/Format.h"
#include "platform/core/Environment.h"
#include "platform/system/Device.h"

namespace {

struct DeviceModel {
    const char *name;
    const char *machines; // Separated by blanks.
};

// An identifier stands in one row only, so the order of the rows does not matter. The first row
// holds what a simulator reports.
constexpr DeviceModel models[] = {
    {"iPhone", "i386 x86_64"},
    {"iPhone 2G", "iPhone1,1"},
    {"iPhone 3G", "iPhone1,2"},
    {"iPhone 3GS", "iPhone2,1"},
    {"iPhone 4", "iPhone3,1 iPhone3,2 iPhone3,3"},
    {"iPhone 4S", "iPhone4,1"},
    {"iPhone 5", "iPhone5,1 iPhone5,2"},
    {"iPhone 5c", "iPhone5,3 iPhone5,4"},
    {"iPhone 5s", "iPhone6,1 iPhone6,2"},
    {"iPhone 6 Plus", "iPhone7,1"},
    {"iPhone 6", "iPhone7,2"},
    {"iPhone 6s Plus", "iPhone8,1"},
    {"iPhone 6s", "iPhone8,2"},
    {"iPod Touch 1G", "iPod1,1"},
    {"iPod Touch 2G", "iPod2,1"},
    {"iPod Touch 3G", "iPod3,1"},
    {"iPod Touch 4G", "iPod4,1"},
    {"iPod Touch 5G", "iPod5,1"},
    {"iPad", "iPad1,1"},
    {"iPad 2", "iPad2,1 iPad2,2 iPad2,3 iPad2,4"},
    {"iPad 3", "iPad3,1 iPad3,2 iPad3,3"},
    {"iPad 4", "iPad3,4 iPad3,5 iPad3,6"},
    {"iPad Air", "iPad4,1 iPad4,2 iPad4,3"},
    {"iPad mini", "iPad2,5 iPad2,6 iPad2,7"},
    {"iPad mini 2G", "iPad4,4 iPad4,5 iPad4,6"},
};

} // namespace

QString deviceName(const QString &machine)
{
    // Splitting the row compares whole identifiers: "iPhone3,2" finds "iPhone 4", while a part
    // such as "iPhone3" finds nothing.
    for (const DeviceModel &model : models)
        if (QString(model.machines).split(' ').contains(machine))
            return model.name;
    return {};
}

QString systemInfoDict()
{
    // A machine that the table lacks leaves the first part empty, so the text then begins with
    // "_".
    return formatText("%@_%@_%@", deviceName(device::machine()), device::systemVersion(),
                      app()->deployment().appVersion);
}
