// The description of the device that feedback and error reports carry.
#pragma once

#include <QString>

// The model's name for a machine identifier; empty for one that the table does not hold.
QString deviceName(const QString &machine);
// The device's name, the system's version and the app's version, joined by "_".
QString systemInfoDict();
