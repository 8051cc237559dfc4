/*
 * Keeps a stack of pages, each a view that holds one screen and its bar, and moves between two of
 * them by a slide. Pushes, pops and swipes run the same course: beginSlide() shows both pages and
 * tells the screens, showSlide() places them, and finishSlide() closes a page that has left the
 * stack and shows only the top one. Screens' hooks run along the way and may change the stack
 * themselves, so m_slide and m_slideRun tell whether the slide at hand is still the current one.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

constexpr double swipeEdge = 50;
constexpr double parallax = 0.3;

} // namespace

NavigationController::NavigationController(std::unique_ptr<ViewController> root)
{
    setFrame(screenBounds());
    addPage(std::move(root));
    onPan(Axis::Horizontal, {this, &NavigationController::swipe});
}

void NavigationController::viewDidLoad()
{
    const Page top = m_pages.last();
    top.screen->loadViewIfNeeded();
    willShowViewController(top.screen);
}

void NavigationController::willShowViewController(ViewController *) {}

// The stack

void NavigationController::pushViewController(std::unique_ptr<ViewController> screen, bool animated)
{
    settle();
    const Page lower = m_pages.last();
    addPage(std::move(screen));
    if (!isViewLoaded())
        showTopOnly();
    else if (beginSlide({.upper = m_pages.last(), .lower = lower, .upperStays = true}))
        runSlide(animated);
}

void NavigationController::popViewController(bool animated)
{
    settle();
    if (m_pages.size() < 2)
        return;
    // The page leaves the stack now but lives on in the slide; finishSlide() closes it once it no
    // longer finds its screen in m_pages.
    const Page upper = m_pages.takeLast();
    if (beginSlide({.upper = upper, .lower = m_pages.last()}))
        runSlide(animated);
}

void NavigationController::popToViewController(ViewController *screen, bool animated)
{
    settle();
    if (screen == topViewController() || !viewControllers().contains(screen))
        return;
    // Closes what lies between the target and the top: with A, B, C, D and target B only C goes
    // here, and D then slides off over B. The check above makes sure that the target lies below
    // the top, so the index stays in range.
    while (m_pages[m_pages.size() - 2].screen != screen)
        closePage(m_pages.takeAt(m_pages.size() - 2));
    popViewController(animated);
}

void NavigationController::popToRootViewController(bool animated)
{
    popToViewController(rootViewController(), animated);
}

void NavigationController::removeViewController(ViewController *screen)
{
    settle();
    if (screen == topViewController())
        popViewController(false);
    else if (const auto index = viewControllers().indexOf(screen); index >= 0)
        closePage(m_pages.takeAt(index));
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> screens;
    for (const Page &page : m_pages)
        screens.append(page.screen);
    return screens;
}

ViewController *NavigationController::rootViewController() const
{
    return m_pages.first().screen;
}

ViewController *NavigationController::topViewController() const
{
    return m_pages.last().screen;
}

ViewController *NavigationController::visibleViewController()
{
    return topViewController()->visibleViewController();
}

bool NavigationController::showsChild(const ViewController *child) const
{
    // Screens of the stack lie in their page's view, so a child directly in this one is an
    // overlay.
    const bool isOverlay = child->superview() == this;
    return isOverlay || child == topViewController();
}

// Pages

void NavigationController::addPage(std::unique_ptr<ViewController> screen)
{
    const Page page{add(bounds(), theme::white), screen.release()};
    m_pages.append(page);
    page.screen->navigationBar();
    attachChild(page.screen, page.view);
    page.view->add(std::move(page.screen->m_unplacedBar));
    // Only once the bar is in the page: a bar without a parent that is shown becomes a window of its
    // own, which takes the activation from the app's window and leaves no text input the keyboard.
    layoutPage(page);
}

void NavigationController::closePage(const Page &page)
{
    page.screen->end();
    page.view->removeFromSuperview();
}

void NavigationController::showBottomBar(View *bar)
{
    m_hasBottomBar = true;
    bar->setFrame({0, height() - tabBarHeight, width(), tabBarHeight});
    m_pages.first().view->adopt(bar);
    layoutPages();
}

void NavigationController::layoutSubviews()
{
    layoutPages();
}

void NavigationController::layoutPages()
{
    for (const Page &page : QList(m_pages))
        layoutPage(page);
}

void NavigationController::layoutPage(const Page &page)
{
    const bool barHidden = page.screen->isNavigationBarHidden();
    const double top = barHidden ? 0 : navigationBarHeight;
    const double bottom = m_hasBottomBar && page.screen == rootViewController() ? tabBarHeight : 0;
    page.view->setSize(size());
    page.screen->navigationBar().setHidden(barHidden);
    page.screen->setFrame({0, top, width(), height() - top - bottom});
}

// Sliding

// False when one of the screens' hooks has changed the stack again, which ends this slide.
bool NavigationController::beginSlide(const Slide &slide)
{
    if (isAppeared())
        keyWindow().endEditing();
    // Set before any hook runs, so that a push or pop from a hook finds this slide and settles it
    // first. That drops the callbacks of m_slideRun, which turns `running` false, and the hooks
    // still due are skipped.
    m_slide = slide;
    const Owner::Ref running(&m_slideRun);
    for (const Page &page : {slide.lower, slide.upper}) {
        page.view->show();
        // Neither page takes touches until showTopOnly() gives them back.
        page.view->setTouches(Touches::Ignores);
    }
    showSlide(slide.upperStays ? 0 : 1);

    ViewController *coming = (slide.upperStays ? slide.upper : slide.lower).screen;
    ViewController *going = (slide.upperStays ? slide.lower : slide.upper).screen;
    coming->loadViewIfNeeded();
    if (running)
        beginAppearance(going, false);
    if (running)
        beginAppearance(coming, isAppeared());
    if (running)
        willShowViewController(coming);
    return bool(running);
}

// At 1 the upper page fully covers the lower one, at 0 it is out at the right. At 0.5 and a width
// of 375 the upper page is at 187.5 and the lower one at -56.25.
void NavigationController::showSlide(double covered)
{
    m_covered = covered;
    m_slide->upper.view->setLeft(width() * (1 - covered));
    m_slide->lower.view->setLeft(-width() * parallax * covered);
}

void NavigationController::runSlide(bool animated)
{
    if (!animated || !isAppeared())
        return finishSlide();
    // Starts from where the pages are, so a released swipe goes on without a jump.
    const auto step = [this, from = m_covered, to = double(m_slide->upperStays)](double progress) {
        showSlide(from + (to - from) * progress);
    };
    tween({0.35, Timing::Curve::EaseOut}, {&m_slideRun, step}, {this, &NavigationController::finishSlide});
}

void NavigationController::finishSlide()
{
    if (!m_slide)
        return;
    // Cleared before the rest, as closing or showing a screen may begin the next slide.
    const Page upper = std::exchange(m_slide, std::nullopt)->upper;
    m_slideRun.dropCallbacks();
    m_swiping = false;
    if (!viewControllers().contains(upper.screen))
        closePage(upper);
    showTopOnly();
}

// A screen may push or pop as it appears, so finishing one slide can begin the next.
void NavigationController::settle()
{
    while (m_slide)
        finishSlide();
}

void NavigationController::showTopOnly()
{
    const QList<Page> pages = m_pages;
    for (const Page &page : pages) {
        page.view->setLeft(0);
        page.view->setTouches(Touches::Takes);
        page.view->setVisible(page.screen == topViewController());
    }
    // A screen told of its appearance may begin a slide, which then sees to the appearances
    // itself.
    for (const Page &page : pages)
        if (!m_slide)
            matchAppearance(page.screen);
}

bool NavigationController::acceptsPan(const Pan &pan) const
{
    return m_pages.size() > 1 && !topViewController()->interactivePopDisabled() && !isTransitioning() &&
           pan.translation.x() > 0 && pan.start.x() < swipeEdge;
}

void NavigationController::swipe(const Pan &pan)
{
    if (pan.phase == Pan::Phase::Began && acceptsPan(pan))
        m_swiping = beginSlide({.upper = m_pages.last(), .lower = m_pages[m_pages.size() - 2]});
    if (!m_swiping)
        return;
    showSlide(std::clamp(1 - pan.translation.x() / width(), 0.0, 1.0));
    if (pan.phase == Pan::Phase::Began || pan.phase == Pan::Phase::Moved)
        return;

    m_swiping = false;
    // The speed counts as well as the distance: at a width of 375, 100 points at a velocity of 500
    // land at 200, past the middle, and pop the screen; at 300 they land at 160 and it slides
    // back.
    const double landing = pan.translation.x() + pan.velocity.x() * 0.2;
    m_slide->upperStays = pan.phase == Pan::Phase::Cancelled || landing < width() / 2;
    // Has to come before runSlide(), whose end closes the upper page only if it is out of the
    // stack.
    if (!m_slide->upperStays)
        m_pages.removeLast();
    runSlide(true);
}

} // namespace ui
