/*
 * Opens a black pager over the key window, with one scroll view for each picture. Every page
 * starts with its small picture, and the large one is asked for when the page is first shown.
 * Swipes and showPage() both end in pageSettled(), which starts that load, resets the page left
 * behind and updates the counter. The mark in SaveInfo is set by open() and cleared by
 * tapRecAction(), and keeps a second viewer from opening over the first.
 */
#include "circle/pictures/ShowImgViewer.h"

#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"

#include <cmath>

namespace {

constexpr double W = ui::screenWidth;
constexpr double H = ui::screenHeight;

// The height at which a picture fills the width, or the screen's when there is none.
double fittedHeight(QSizeF picture)
{
    // A picture twice as high as wide gets 2 * W. The test for an empty size also keeps a width of
    // zero out of the division.
    return picture.isEmpty() ? H : picture.height() * W / picture.width();
}

} // namespace

ShowImgScrollView::ShowImgScrollView(const QImage &small, const QString &largeUrl)
    : m_image(content()->add<ui::ImageView>({0, 0, W, H})), m_url(largeUrl)
{
    setBackgroundColor(theme::black);
    setShowsScrollIndicator(false);
    m_image->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_image->setImage(small);
    fitImage(small.deviceIndependentSize());
    // Only the large picture can be held to save it.
    m_image->onLongPress({this, [this] {
                              if (m_isLarge)
                                  onLongPress();
                          }});
}

QImage ShowImgScrollView::picture() const
{
    return m_image->image();
}

void ShowImgScrollView::loadLagerImage()
{
    // A failed load clears m_loading without setting m_isLarge, so a later call tries again.
    if (m_isLarge || m_loading || m_url.isEmpty())
        return;
    m_loading = true;
    ui::Hud *ring = ui::Hud::show(m_image, ui::Hud::Mode::Busy);
    // The callback comes later, when the ring may be gone already; the QPointer is null then.
    QPointer<ui::Hud> shown(ring);
    // The small picture stays until the large one has come; a failure leaves it.
    auto *loader = content()->add<ui::ImageView>({0, 0, W, H});
    loader->setHidden(true);
    loader->setImageUrl(m_url, {}, {this, [this, loader, shown](bool loaded) {
                                        m_loading = false;
                                        if (shown)
                                            shown->dismiss();
                                        if (loaded) {
                                            const QImage large = loader->image();
                                            m_image->setImage(large);
                                            m_isLarge = true;
                                            fitImage(large.deviceIndependentSize());
                                            // Zooming is set up here and not in the constructor,
                                            // so a page that still shows the small picture cannot
                                            // be zoomed.
                                            setZoomView(m_image, 1, 3);
                                        }
                                        loader->removeFromSuperview();
                                    }});
}

void ShowImgScrollView::fitImage(QSizeF picture)
{
    const double height = fittedHeight(picture);
    m_image->setFrame({0, 0, W, height});
    restContentsize();
}

void ShowImgScrollView::turn(int quarters)
{
    // The turn adds to the rotation reached so far, and the content is centred again only when the
    // animation has ended.
    ui::animate(0.25, [this, quarters] { m_image->setRotation(m_image->rotation() + 90 * quarters); },
                {this, [this] { restContentsize(); }});
}

void ShowImgScrollView::reset()
{
    if (zoomScale() != 1)
        setZoomScale(1);
    m_image->setRotation(0);
    restContentsize();
}

void ShowImgScrollView::restContentsize()
{
    // The content is never smaller than the screen. A picture 2 * H high makes content of that
    // height, scrolled by H / 2 to show its middle; one of H / 2 stays in content of height H,
    // with H / 4 free above and below.
    const QSizeF size(std::max(m_image->width(), W), std::max(m_image->height(), H));
    setContentSize(size);
    setContentOffset({(size.width() - W) / 2, (size.height() - H) / 2});
    m_image->setCenter({size.width() / 2, size.height() / 2});
}

ShowImgViewer *ShowImgViewer::open(const List &pictures, const QList<QImage> &smalls, int current,
                                   const ui::Rect &fromTile)
{
    // Must return before the mark is set: with no viewer to close, nothing here would clear it
    // again.
    if (pictures.isEmpty() || current < 0 || current >= pictures.size())
        return nullptr;
    SaveInfo::tapImage(true);
    ui::Window &window = ui::keyWindow();
    auto *viewer = window.add<ShowImgViewer>(ui::screenBounds(), pictures, smalls, current);

    // The tapped picture flies from its tile to the full width.
    const QImage small = smalls.value(current);
    auto *flying = window.add<ui::ImageView>(fromTile);
    flying->setContentMode(ui::ImageView::ContentMode::AspectFit);
    flying->setImage(small);
    flying->setAlpha(0);
    viewer->setAlpha(0);
    ShowImgScrollView *page = viewer->page(current);
    // The page stays invisible during the flight, or the picture would be seen twice. At the end
    // the page appears and the flying copy goes.
    page->setAlpha(0);
    const double height = std::max(H, fittedHeight(small.deviceIndependentSize()));
    ui::animate(0.35,
                [=] {
                    flying->setFrame({0, (H - std::min(height, H)) / 2, W, std::min(height, H)});
                    flying->setAlpha(1);
                    viewer->setAlpha(1);
                },
                {viewer, [page, flying] {
                     page->setAlpha(1);
                     flying->removeFromSuperview();
                 }});
    return viewer;
}

ShowImgViewer::ShowImgViewer(const List &pictures, const QList<QImage> &smalls, int current)
    : View(theme::black), m_pager(add<ui::ScrollView>(ui::screenBounds())),
      m_label(add<ui::Label>({(W - 100) / 2, H - 50, 100, 30}, QString(), ui::boldFont(12), theme::white,
                             Qt::AlignCenter)),
      m_left(add<ui::Button>({14, H - 50, 60, 30}, "左转", ui::font(15), theme::white)),
      m_right(add<ui::Button>({W - 74, H - 50, 60, 30}, "右转", ui::font(15), theme::white)),
      m_current(current)
{
    setObjectName("picture_viewer");
    m_pager->setPagingEnabled(true);
    m_pager->setBounces(false);
    m_pager->setShowsScrollIndicator(false);
    m_pager->setContentSize({W * double(pictures.size()), H});
    // All pages are made at once with their small pictures, but only the current one loads its
    // large picture at the end of the constructor.
    for (int i = 0; i < pictures.size(); ++i) {
        auto *page = m_pager->content()->add<ShowImgScrollView>({W * i, 0, W, H}, smalls.value(i),
                                                                pictures[i]["large"].text());
        page->onLongPress = {this, [this] { longPressAction(); }};
        m_pages.append(page);
    }
    m_label->setShadow(theme::black, {1, 1}, 0);
    m_pager->onTap({this, [this] { tapRecAction(); }});
    m_pager->didEndScrolling.add({this, [this] { pageSettled(); }});
    m_left->onTap({this, [this] { turnLeftAction(); }});
    m_right->onTap({this, [this] { turnRightAction(); }});
    m_pager->setContentOffset({W * current, 0});
    updateLabel();
    m_pages[current]->loadLagerImage();
}

void ShowImgViewer::showPage(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    m_pager->setContentOffset({W * index, 0});
    // Called directly, so that a jump by code has the same effects as a swipe that has come to
    // rest.
    pageSettled();
}

void ShowImgViewer::pageSettled()
{
    // An offset of 2 * W gives page 2, counted from 0. The clamp needs at least one page, which
    // open() makes sure of by refusing an empty list.
    const int shown = std::clamp(int(std::floor(m_pager->contentOffset().x() / W)), 0, pageCount() - 1);
    // Also runs when the page has not changed, which gives a failed load another try.
    m_pages[shown]->loadLagerImage();
    if (shown != m_current)
        m_pages[m_current]->reset(); // Leaving a page takes back its zoom and turns.
    m_current = shown;
    updateLabel();
}

void ShowImgViewer::updateLabel()
{
    m_label->setText(QString("%1 / %2").arg(m_current + 1).arg(pageCount()));
}

void ShowImgViewer::turnLeftAction()
{
    m_pages[m_current]->turn(-1);
}

void ShowImgViewer::turnRightAction()
{
    m_pages[m_current]->turn(1);
}

void ShowImgViewer::longPressAction()
{
    // Keeps a second sheet from opening over the first; both choices clear the flag.
    if (m_sheetOpen)
        return;
    m_sheetOpen = true;
    ui::showActionSheet({}, {ui::cancelAction("取消", {this, [this] { m_sheetOpen = false; }}),
                             {"保存图片", {this, [this] {
                                               m_sheetOpen = false;
                                               save();
                                           }}}});
}

void ShowImgViewer::save()
{
    // The callback belongs to the app and not to the viewer, so the result is still told when the
    // viewer has been closed meanwhile.
    photoAlbum::save(m_pages[m_current]->picture(),
                     {app(), [](bool saved) { hud::show(saved ? "保存成功" : "保存失败"); }});
}

void ShowImgViewer::tapRecAction()
{
    // The mark is cleared as the fade begins, so another viewer may open during it. A second tap
    // on this one must not clear the mark again.
    if (m_closing)
        return;
    m_closing = true;
    ui::animate(0.35, [this] { setAlpha(0); }, {this, [this] { removeFromSuperview(); }});
    SaveInfo::tapImage(false);
}
