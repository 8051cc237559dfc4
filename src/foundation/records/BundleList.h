// Reads the property lists that come with the app, in resources/lists.
#pragma once

#include "platform/core/Value.h"

// Null when there is no such list.
Value bundleList(const QString &name);
