// Sample pictures, drawn on request. The same address always gives the same picture.
#pragma once

#include "sandbox/core/Message.h"

namespace sandbox {

// Answers "/pictures/KIND/NUMBER.png" or ".jpg". KIND is avatar, scene, cover, banner, poster, medal,
// icon or ad. The query may give the size, "w" and "h", and the lettering, "title" and "text".
Response picture(const Request &request);

} // namespace sandbox
