// Sends a finished picture to a platform or to the photo album, and tells the user how it went.
#pragma once

#include "platform/standins/SocialManager.h"

#include <optional>

// The share service's platform of a number that a sheet hands back; none for one that it does not know.
std::optional<SocialPlatform> platformOfNumber(int number);

// The picture is the share itself, with the title beside it where the platform shows one.
void shareImage(int platform, const QImage &picture, const QString &title = "Tavro共读");
void saveImageToAlbum(const QImage &picture);
