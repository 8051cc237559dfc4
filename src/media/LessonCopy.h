// Which complete copy of a lesson lies on the device.
#pragma once

#include "services/storage/AudioRow.h"

#include <optional>

// The kind of the copy that is on disk whole: its row says it is complete and the file has every byte
// of it. Nothing where the row says so but the file is missing or short.
std::optional<MediaCopy> completeCopy(const QString &title, const QString &pbId);
