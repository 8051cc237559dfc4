/*
 * Shows banners as pages of a scroll view and turns them with a repeating timer. The loop is an
 * illusion: copies of the outer banners stand at both ends, and once a movement stops on a copy
 * the strip jumps to the real page. Showing, hiding, dragging and changes of the app's state all
 * go through updateTimer(), which alone decides whether the timer runs. With fewer than two
 * banners there is a single fixed page, and m_strip stays null.
 */
#include "foundation/widgets/ADScrollView.h"

#include "platform/core/Environment.h"
#include "platform/system/AppLifecycle.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/ScrollView.h"

ADScrollView::ADScrollView(Dots dots, double sideMargin) : m_dotsPlace(dots), m_sideMargin(sideMargin)
{
    AppLifecycle &lifecycle = shared<AppLifecycle>();
    lifecycle.didEnterBackground.add({this, &ADScrollView::updateTimer});
    lifecycle.willEnterForeground.add({this, &ADScrollView::updateTimer});
}

void ADScrollView::setImgArr(const List &banners)
{
    // The same banners keep the strip, its position and its timer. The test for subviews lets a
    // first call with an empty list through, which would otherwise equal the initial m_banners and
    // build no page.
    if (banners == m_banners && !subviews().isEmpty())
        return;
    // The slide must end before the views go, because its callbacks move m_strip.
    stopMoving();
    removeAllSubviews();
    m_strip = nullptr;
    // A drag on the old strip ends with it; a flag left true would keep updateTimer() from
    // starting the timer.
    m_dragging = false;
    m_banners = banners;
    if (banners.size() < 2) {
        addPage(this, 0, 0);
        return;
    }
    buildLoop();
    buildDots();
    updateTimer();
}

int ADScrollView::currentBanner() const
{
    if (!m_strip)
        return 0;
    const int count = int(m_banners.size());
    // Three banners fill the slots as 2, 0, 1, 2, 0. Slot 4 gives (4 - 1 + 3) % 3 = 0, and slot 0
    // gives 2; adding the count keeps the remainder from going negative.
    return (qRound(m_strip->contentOffset().x() / width()) - 1 + count) % count;
}

void ADScrollView::layoutSubviews()
{
    setFrame({m_sideMargin, top(), ui::screenWidth - 2 * m_sideMargin, height()});
}

void ADScrollView::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    updateTimer();
}

void ADScrollView::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    updateTimer();
}

void ADScrollView::addPage(View *host, int slot, int banner)
{
    auto *page = host->add<ui::ImageView>({slot * width(), 0, width(), height()});
    page->setObjectName("banner");
    page->setBackgroundColor(theme::background);
    page->setImageUrl(m_banners.value(banner)["img"].text(), "banner_placeholderImg_iP6");
    page->fetchNow();
    // The page passes on its banner's position, not its slot, so a copy reports the same as the
    // original.
    page->onTap({this, [this, banner] { m_tapped(m_banners.value(banner), banner); }});
}

// A copy of the last banner stands before the first, and one of the first after the last.
void ADScrollView::buildLoop()
{
    const int count = int(m_banners.size());
    m_strip = add<ui::ScrollView>(bounds());
    m_strip->setBounces(false);
    m_strip->setPagingEnabled(true);
    m_strip->setShowsScrollIndicator(false);
    m_strip->setContentSize({width() * (count + 2), height()});
    for (int slot = 0; slot < count + 2; ++slot)
        addPage(m_strip->content(), slot, (slot - 1 + count) % count);
    // Slot 0 is a copy, so the strip starts on slot 1. The handlers are attached afterwards and do
    // not see this move.
    m_strip->setContentOffset({width(), 0});

    m_strip->willBeginDragging.add({this, &ADScrollView::beginDrag});
    m_strip->didEndDragging.add({this, &ADScrollView::endDrag});
    m_strip->didEndScrolling.add({this, &ADScrollView::leaveCopy});
}

void ADScrollView::buildDots()
{
    auto *dots = add<ui::PageDots>({0, height() - 25, width(), 20}, theme::background, theme::green);
    dots->setNumberOfPages(int(m_banners.size()));
    dots->setDotShadow(ui::rgb(0x333333, 0.2), {0.5, 0.75}, 3);
    if (m_dotsPlace == Dots::Right) {
        // The width is fitted before the right edge is placed, so that the dots themselves end 14
        // from the strip's edge.
        dots->setWidth(dots->sizeThatFits().width());
        dots->setRight(width() - 14);
    }
    // Needs the strip, hence buildLoop() runs first. The handler belongs to the dots and goes when
    // they do.
    m_strip->didScroll.add({dots, [this, dots] { dots->setCurrentPage(currentBanner()); }});
}

bool ADScrollView::isShowing() const
{
    return isVisible() && !shared<AppLifecycle>().isInBackground();
}

void ADScrollView::updateTimer()
{
    if (!m_strip || m_dragging)
        return m_timer.stop();
    if (isShowing()) {
        // A timer already running is left alone, so repeated calls do not put off the next turn.
        if (!m_timer.isActive())
            m_timer.startRepeating(5, {this, &ADScrollView::advance});
        return;
    }
    // A slide under way ends at once, on the nearer banner.
    stopMoving();
    leaveCopy();
}

void ADScrollView::beginDrag()
{
    m_dragging = true;
    stopMoving();
}

// Five seconds from the end of the drag to the next turn.
void ADScrollView::endDrag()
{
    m_dragging = false;
    updateTimer();
}

void ADScrollView::stopMoving()
{
    m_timer.stop();
    // Both the steps and the end of the slide hang on m_slide. Dropping them leaves the strip
    // where it is, possibly between two pages.
    m_slide.dropCallbacks();
}

void ADScrollView::advance()
{
    // The start is worked out from the banner, not from the current offset, so each turn ends
    // exactly on a page. With three banners 375 wide, the last one slides from 1125 to 1500, the
    // copy of the first, and leaveCopy() then sets 375.
    const double start = width() * (currentBanner() + 1);
    ui::tween(0.5,
              {&m_slide,
               [this, start](double progress) {
                   m_strip->setContentOffset({start + width() * progress, 0});
               }},
              {&m_slide, [this] { leaveCopy(); }});
}

// From a copy to the banner that it shows, which looks the same.
void ADScrollView::leaveCopy()
{
    // On a real page this only aligns the strip. The current banner stays the same either way, so
    // the dots do not change.
    m_strip->setContentOffset({width() * (currentBanner() + 1), 0});
}
