// The channel blocks that the home and discover tabs show: every row type and every jump type, with
// pictures that the sandbox draws.
#pragma once

#include <QJsonArray>

namespace sandbox {

// The blocks in the order in which they show; the home tab shows the first. Addresses hold "{host}".
QJsonArray channelBlocks();

} // namespace sandbox
