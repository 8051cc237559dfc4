// What the app asks as it starts.
#pragma once

#include <QJsonObject>

namespace sandbox {

// The start-up ad that the configuration carries.
QJsonObject startAd();

} // namespace sandbox
