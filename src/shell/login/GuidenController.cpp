/*
 * Shows a paged guide and tells from scroll events alone when the user is done with it.
 * viewDidLoad lays out one picture per page and a row of dots. Scroll events then run
 * scrollViewDidScroll, which moves the dots and, on a pull past the end, stores guidenKey and
 * opens the login once.
 */
#include "shell/login/GuidenController.h"

#include "platform/system/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/ScrollView.h"

// Width is tested before height: page 0 is "guide0_6" on 375 x 667, "guide0_5" on 320 x 568 and
// "guide0" elsewhere.
QString guidePictureName(int page, QSizeF screen)
{
    if (screen.width() == 375)
        return QString("guide%1_6").arg(page);
    if (screen.height() == 568)
        return QString("guide%1_5").arg(page);
    return QString("guide%1").arg(page);
}

GuidenController::GuidenController()
{
    setNavigationBarHidden(true);
}

void GuidenController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    m_scrollView = add<ui::ScrollView>(bounds());
    m_scrollView->setBackgroundColor(theme::white);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsScrollIndicator(false);
    m_scrollView->setContentSize({width() * guidePageCount, height()});
    for (int page = 0; page < guidePageCount; ++page) {
        auto *picture = m_scrollView->content()->add<ui::ImageView>(
            {page * width(), 0, width(), height()}, guidePictureName(page, ui::screenBounds().size()));
        picture->setContentMode(ui::ImageView::ContentMode::AspectFill);
    }
    m_scrollView->didScroll.add({this, [this] { scrollViewDidScroll(); }});

    m_pageCtrl = add<ui::PageDots>({0, 0, 60, 20}, ui::rgb(0xB0EB86), ui::rgb(0x8DC63F));
    m_pageCtrl->setCenter({width() / 2, height() - 70});
    m_pageCtrl->setNumberOfPages(guidePageCount);
    m_pageCtrl->setCurrentPage(0);
}

// Only the user's pull beyond the last page leaves the guide: neither resting on it nor the spring that
// brings a fling to rest there does.
void GuidenController::scrollViewDidScroll()
{
    const float offset = float(m_scrollView->contentOffset().x());
    // The cast drops the fraction, so at 1.9 widths the dots still show page 1.
    m_pageCtrl->setCurrentPage(int(offset / float(width())));
    // The 2 is the last page's index and has to follow guidePageCount.
    if (offset <= 2 * float(width()) || !m_scrollView->isDragging() || m_leaving)
        return;
    // One drag sends many scroll events; without this flag each further one would open the login
    // again.
    m_leaving = true;
    UserDefaults::set(guidenKey, "1");
    UserDefaults::synchronize();
    shared<Router>().open(route::Login{}, this, route::Shown::Presented);
}
