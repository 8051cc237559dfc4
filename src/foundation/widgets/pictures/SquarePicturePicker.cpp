/*
 * Chains the camera or the album to the crop view and passes the resulting square to the caller.
 * No cancel callbacks are given, so a cancelled step simply ends the chain.
 */
#include "foundation/widgets/pictures/SquarePicturePicker.h"

#include "foundation/widgets/pictures/CameraPicker.h"
#include "foundation/widgets/pictures/PhotoPicker.h"
#include "foundation/widgets/pictures/SquareCropView.h"
#include "platform/core/Environment.h"

#include <memory>

void pickSquarePicture(PictureSource source, Callback<const QImage &> picked)
{
    // The callback is held once and shared, because the crop lambda is copied into the picker's
    // callback and outlives this call.
    auto shared = std::make_shared<Callback<const QImage &>>(std::move(picked));
    const auto crop = [shared](const QImage &picture) {
        if (picture.isNull())
            return;
        SquareCropView::open(picture, {app(), [shared](const QImage &square) { (*shared)(square); }});
    };
    if (source == PictureSource::Camera) {
        CameraPicker::open({app(), crop});
        return;
    }
    // Finishing with nothing chosen, or with a picture that could not be read, gives an empty list
    // and no crop step.
    PhotoPicker::open({.maximum = 1}, {app(), [crop](const QList<AlbumPicture> &chosen) {
                                           if (!chosen.isEmpty())
                                               crop(chosen.first().image);
                                       }});
}
