/*
 * Shows dots from construction until the picture has come or failed, then the picture or a failure
 * image. The page passes its scroll offset to follow, which moves or stretches the frame and keeps
 * the mask, once there is one, at the same size.
 */
#include "packs/detail/PackTopImage.h"

#include "packs/detail/DetailRules.h"
#include "packs/detail/LoadingDots.h"
#include "platform/ui/Geometry.h"

PackTopImage::PackTopImage()
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, detail::imageHeight});
    setContentMode(ui::ImageView::ContentMode::AspectFill);
    setBackgroundColor(QColor(234, 234, 234));
    setObjectName("top_image");
    m_dots = add<LoadingDots>({(W - LoadingDots::width) / 2, (detail::imageHeight - LoadingDots::height) / 2,
                               LoadingDots::width, LoadingDots::height});
    m_dots->start();
}

void PackTopImage::load(const QString &url, Callback<> shown)
{
    setImageUrl(url, {}, {this, [this, shown](bool loaded) {
                              if (!loaded)
                                  setImage("book_loadFail");
                              stopDots();
                              // The mask also marks that a load has ended: a later completion
                              // finds it and returns, so no second mask is added and shown is not
                              // called again.
                              if (m_cover)
                                  return;
                              m_cover = add<ui::ImageView>(bounds(), "book_topImageMask");
                              shown();
                          }});
}

void PackTopImage::showFailed()
{
    stopDots();
    setImage("book_loadFail");
}

void PackTopImage::follow(double y)
{
    if (y < 0) {
        const ui::Rect frame = detail::stretchedImage(y);
        setFrame(frame);
        if (m_cover)
            m_cover->setFrame({0, 0, frame.width(), frame.height()});
        return;
    }
    // At y = 50 the top sits at -50 with the height unchanged.
    setFrame({0, -y, ui::screenWidth, detail::imageHeight});
    if (m_cover)
        m_cover->setFrame(bounds());
}

void PackTopImage::stopDots()
{
    m_dots->stop();
    m_dots->setHidden(true);
}
