/*
 * Lays a full-window view over the app, starting with the small picture at its place on the
 * screen. open() starts the growing animation and then the loading, whose result replaces the
 * small picture if it succeeds. A tap runs the way back: the picture shrinks to the frame
 * remembered at the start, and the viewer then removes itself from the window.
 */
#include "foundation/widgets/AvatarViewer.h"

#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/system/ImageLoader.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double moveSeconds = 0.35;

} // namespace

void AvatarViewer::open(const ui::ImageView &source, const QString &fullUrl, bool canSave)
{
    auto *viewer = ui::keyWindow().add<AvatarViewer>(ui::screenBounds(), source);
    // Held without saving, the picture stays: a long press is never taken for the tap that closes it.
    viewer->onLongPress({viewer, [viewer, canSave] {
                             if (canSave)
                                 viewer->offerSaving();
                         }});
    viewer->grow();
    viewer->load(fullUrl);
}

// Fields are initialised in the order of their declaration, and m_picture needs both m_sourceFrame
// and m_scroller.
AvatarViewer::AvatarViewer(const ui::ImageView &source)
    : m_sourceFrame(source.screenFrame()), m_scroller(add<ui::ScrollView>(ui::screenBounds())),
      m_picture(m_scroller->content()->add<ui::ImageView>(m_sourceFrame))
{
    setObjectName("avatarViewer");
    m_picture->setImage(source.image());
    m_picture->setContentMode(ui::ImageView::ContentMode::AspectFit);
    onTap({this, &AvatarViewer::goBack});
}

void AvatarViewer::goBack()
{
    // This has to come before the animation, whose completion is also a callback of this viewer
    // and would be dropped with the rest. From here on a second tap does not start the closing
    // again.
    dropCallbacks();
    // The target frame below is in unzoomed coordinates.
    m_scroller->setZoomScale(1);
    ui::animate(moveSeconds,
                [this] {
                    // The picture lies in the scrolled content, so the offset is added to the
                    // place on the screen: a source at 100 with the content scrolled by 300 needs
                    // 400.
                    m_picture->setFrame(m_sourceFrame.translated(m_scroller->contentOffset()));
                    setBackgroundColor(theme::clear);
                },
                {this, &AvatarViewer::removeFromSuperview});
}

void AvatarViewer::grow()
{
    const QSizeF picture = m_picture->image().size();
    // Fits the width and lets a tall picture scroll: 100 by 400 on a width of 375 becomes 1500
    // high. A flatter one gets the full window height and is centred by AspectFit. The lower bound
    // of 1 avoids dividing by zero when there is no picture.
    const QSizeF full(width(),
                      std::max(height(), width() * picture.height() / std::max(picture.width(), 1.0)));
    m_scroller->setContentSize(full);
    ui::animate(moveSeconds, [&] {
        m_picture->setFrame({{0, 0}, full});
        setBackgroundColor(theme::black);
    });
    m_scroller->setZoomView(m_picture, 1, 2);
}

void AvatarViewer::load(const QString &fullUrl)
{
    ui::Hud *ring = ui::Hud::show(this, ui::Hud::Mode::Progress);
    // Both callbacks belong to the ring, so they end with it.
    ImageLoader::load(fullUrl, {},
                      {ring,
                       [this, ring](const QImage &full) {
                           // A failed load leaves the small picture in place, and the ring goes
                           // away in both cases.
                           if (!full.isNull())
                               m_picture->setImage(full);
                           ring->dismiss();
                       }},
                      {ring, &ui::Hud::setProgress});
}

void AvatarViewer::offerSaving()
{
    ui::showActionSheet({}, {{"保存图片", {this, &AvatarViewer::save}}, ui::cancelAction()});
}

void AvatarViewer::save()
{
    // Saves what is on show, which is the small picture until the full one has come. The callback
    // belongs to the app, so the outcome is still reported after the viewer has closed.
    photoAlbum::save(m_picture->image(),
                     {app(), [](bool saved) { hud::show(saved ? "保存成功" : "保存失败"); }});
}
