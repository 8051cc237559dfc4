// One picture from the album or the camera, cut to a square by the user: a cover, an avatar.
#pragma once

#include "platform/core/Callback.h"

#include <QImage>

enum class PictureSource { Album, Camera };

// Opens the album (one picture) or the camera, then the crop step. `picked` gets the square; a cancel
// at any step, or a refused camera, gives nothing. The steps are owned by the app; `picked` keeps its own
// owner.
void pickSquarePicture(PictureSource source, Callback<const QImage &> picked);
