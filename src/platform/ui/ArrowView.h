// A row's arrow: one of the app's small pictures, drawn at its own size in the middle of its frame, which
// may be larger to line up with the row or to be easier to tap.
#pragma once

#include "platform/ui/ImageView.h"

namespace ui {

class ArrowView : public ImageView
{
public:
    explicit ArrowView(const QString &name = "common_arrow") : ImageView(name)
    {
        setContentMode(ContentMode::Center);
    }
};

} // namespace ui
