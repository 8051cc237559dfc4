// Paints an image recipe.
#pragma once

#include "platform/ui/images/ImageRecipe.h"

namespace ui {

// At any size in device pixels. Where that has other proportions than the recipe, the layers that
// fill the image stretch, and the others keep their shape.
QImage render(const ImageRecipe &recipe, QSize pixels);

} // namespace ui
