// What the app tells the backend about the computer that it runs on.
#pragma once

#include <QString>

namespace device {

// The "machine" field of the system's name record, such as "x86_64".
QString machine();
// The operating system's version as numbers and dots, such as "12".
QString systemVersion();
// The mobile network's radio technology as the system names it; empty where there is none, as on a
// computer.
QString currentRadioAccessTechnology();

} // namespace device
