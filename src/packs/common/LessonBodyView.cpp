/*
 * Loads a lesson's HTML into a web view and keeps its own height equal to the document's. load()
 * shows the spinner and queues the start; the engine's signals then lead to loadEnded, which
 * reports the height once, and to heightChanged for later changes. Pressing a picture and tapping
 * a link share m_sheetShown, so that no page opens over the save sheet.
 */
#include "packs/common/LessonBodyView.h"

#include "navigation/Router.h"
#include "packs/common/PictureSaving.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/WebView.h"

LessonBodyView::LessonBodyView(double placeholderHeight) : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, placeholderHeight});
    m_web = add<ui::WebView>(bounds(), ui::WebView::Mode::Body);
    m_web->setAccessibleName("领读内容");
    m_spinner = add<ui::Spinner>({W / 2 - 15, 118 - 15, 30, 30});
    m_spinner->setVisible(false);

    m_web->didStartLoad.add({this, [this] { m_loading = true; }});
    m_web->didFinishLoad.add({this, &LessonBodyView::loadEnded});
    m_web->didFailLoad.add({this, &LessonBodyView::loadEnded});
    m_web->didChangeContentHeight.add({this, &LessonBodyView::heightChanged});
    m_web->didTapLink.add({this, &LessonBodyView::openLink});
    m_web->onLongPress({this, &LessonBodyView::pressed});
}

LessonBodyView::~LessonBodyView() = default;

void LessonBodyView::load(const QString &html, int textZoom)
{
    m_html = html;
    m_zoom = textZoom;
    // Set here and not only at the engine's start, so that height changes in between are held back
    // too.
    m_loading = true;
    m_spinner->setVisible(true);
    m_spinner->raise();
    m_spinner->startAnimating();
    // Behind the paint of what is already on screen.
    m_pending.dropCallbacks();
    // Runs in a later turn of the event loop. startLoad reads m_html and m_zoom only then, so a
    // newer text or zoom set meanwhile is the one used.
    QMetaObject::invokeMethod(
        this, [load = Callback<>(&m_pending, [this] { startLoad(); })] { load(); }, Qt::QueuedConnection);
}

void LessonBodyView::startLoad()
{
    m_web->setTextZoom(m_zoom);
    m_web->loadHtml(m_html);
}

void LessonBodyView::setTextZoom(int percent)
{
    m_zoom = percent;
    m_web->setTextZoom(percent);
}

double LessonBodyView::contentHeight() const
{
    return m_web->contentHeight();
}

void LessonBodyView::heightChanged(double height)
{
    if (m_loading)
        return; // Told once the load has ended, so that the host lays out once for it.
    // The view and its web view take the height before the host is told, so a host that lays out
    // at once finds the new size.
    setHeight(height);
    m_web->setFrame(bounds());
    didChangeHeight.notify(height);
}

// Serves success and failure alike, so a failed load also removes the spinner and reports a
// height.
void LessonBodyView::loadEnded()
{
    // Has to be cleared before heightChanged, which returns early while it is set.
    m_loading = false;
    m_spinner->stopAnimating();
    m_spinner->setVisible(false);
    heightChanged(m_web->contentHeight());
}

void LessonBodyView::pressed(QPointF point)
{
    // The address comes back through a callback, so offerPicture checks the sheet's state when it
    // arrives, not at the press.
    m_web->pictureAt(point, {this, &LessonBodyView::offerPicture});
}

void LessonBodyView::offerPicture(const QString &address)
{
    const QUrl url(address);
    if (m_sheetShown || !canSavePictureFrom(url))
        return;
    m_sheetShown = true;
    // Both actions clear the flag; if it stayed set, neither links nor further presses would work.
    ui::showActionSheet({}, {ui::cancelAction("取消", {this, [this] { m_sheetShown = false; }}),
                             {"保存图片", {this, [this, url] {
                                               m_sheetShown = false;
                                               savePictureFrom(url);
                                           }}}});
}

void LessonBodyView::openLink(const QUrl &url)
{
    if (!m_sheetShown)
        openRoute(route::WebPage{.url = url.toString(QUrl::FullyEncoded)}, this);
}
