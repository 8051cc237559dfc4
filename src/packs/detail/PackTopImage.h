// The picture at the top of the lesson detail page, with loading dots until it has come and a shading mask
// once it has come or failed. Pulled down past the page's top, it grows from its top edge.
#pragma once

#include "platform/ui/ImageView.h"

class LoadingDots;

class PackTopImage : public ui::ImageView
{
public:
    // As wide as the screen and as high as the detail page's image.
    PackTopImage();

    // Loads the picture; `shown` is told once, when it has come or failed.
    void load(const QString &url, Callback<> shown);
    // Nothing will come: the failure picture, without dots.
    void showFailed();
    // Follows the page's offset: up with the page, or stretched when pulled down.
    void follow(double y);

    LoadingDots *dots() const { return m_dots; }

private:
    void stopDots();

    LoadingDots *m_dots;
    ui::ImageView *m_cover = nullptr;
};
