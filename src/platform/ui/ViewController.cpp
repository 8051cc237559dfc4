/*
 * Takes screens through loading, appearing and disappearing, links them to their parents and to
 * what they present, and moves presented ones on and off the window. A change of appearance has
 * two halves: beginAppearance() sets the state and runs the "will" hook, endAppearance() settles
 * it and runs the "did" hook, and both go on to the children. An animation may run between the
 * halves, so a pending finish is dropped when its screen is dismissed or ended first. Presentation
 * links sit on the outermost screens, and a child reaches them through its parents.
 */
#include "platform/ui/ViewController.h"

#include "platform/core/Environment.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <cxxabi.h>

namespace ui {

namespace {

struct StageObservers : Listeners<ViewController &, ViewController::Stage> {
};

const Timing presentationTiming(0.3, Timing::Curve::EaseOut);

// The two ends of a presentation's movement: an overlay goes between alpha 0 and 1, a full screen
// between top 0 and one screen height down.
void setPresented(ViewController &screen, bool presented)
{
    if (screen.presentation() == Presentation::Overlay)
        screen.setAlpha(presented ? 1 : 0);
    else
        screen.setTop(presented ? 0 : screenHeight);
}

} // namespace

ViewController::ViewController() : View(theme::white) {}

ViewController::~ViewController() = default;

QString ViewController::className() const
{
    // The demangler allocates its result with malloc(), hence free() as the deleter.
    // "ui::ViewController" gives "ViewController".
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), &std::free);
    return QString(name.get()).section("::", -1);
}

void ViewController::setTitle(const QString &title)
{
    m_title = title;
    // navigationBar() makes a bar when there is none, so it is not called just for a title; a bar
    // made later takes m_title.
    if (m_bar)
        navigationBar().setTitle(title);
}

void ViewController::observeStages(Callback<ViewController &, Stage> observer)
{
    shared<StageObservers>().add(std::move(observer));
}

// Life cycle

bool ViewController::isAppeared() const
{
    return m_appearance == Appearance::Appearing || m_appearance == Appearance::Shown;
}

void ViewController::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    if (size().isNull())
        setFrame(screenBounds());
    // Set before the observers and the hook run, so that a call from within them doesn't load the
    // screen twice.
    m_loaded = true;
    shared<StageObservers>().notify(*this, Stage::Load);
    viewDidLoad();
}

void ViewController::beginAppearance(ViewController *screen, bool appears)
{
    // Loading comes first, so viewDidLoad() runs before viewWillAppear().
    if (appears && Owner::Ref(screen))
        screen->loadViewIfNeeded();
    // Loading may have ended the screen again.
    if (screen->isAppeared() == appears || (appears && !Owner::Ref(screen)))
        return;
    screen->m_appearance = appears ? Appearance::Appearing : Appearance::Disappearing;
    shared<StageObservers>().notify(*screen, appears ? Stage::WillAppear : Stage::WillDisappear);
    if (appears)
        screen->viewWillAppear();
    else
        screen->viewWillDisappear();
    // The state is read again for each child, since a hook may have changed it. When the screen
    // disappears, isAppeared() is false and its children go too, whatever showsChild() says.
    for (ViewController *child : screen->childViewControllers())
        beginAppearance(child, screen->isAppeared() && screen->showsChild(child));
}

void ViewController::endAppearance(ViewController *screen)
{
    if (screen->m_appearance == Appearance::Appearing) {
        screen->m_appearance = Appearance::Shown;
        screen->viewDidAppear();
    } else if (screen->m_appearance == Appearance::Disappearing) {
        screen->m_appearance = Appearance::Gone;
        screen->viewDidDisappear();
    }
    // Also reached when this screen was settled already, so a child whose own change is still open
    // gets settled.
    for (ViewController *child : screen->childViewControllers())
        endAppearance(child);
}

void ViewController::matchAppearance(ViewController *child)
{
    beginAppearance(child, isAppeared() && showsChild(child));
    // A child that goes is settled at once. One that appears waits while this screen is still
    // appearing, and is then settled by this screen's own endAppearance().
    if (!child->isAppeared() || m_appearance == Appearance::Shown)
        endAppearance(child);
}

void ViewController::end()
{
    if (m_presented)
        std::exchange(m_presented, nullptr)->end();
    // An entrance still running must not finish later and report this screen as shown.
    m_entrance.dropCallbacks();
    // Does nothing if dismissPresented() has begun the disappearance already; endAppearance() then
    // completes it.
    beginAppearance(this, false);
    endAppearance(this);
    if (m_parent)
        std::exchange(m_parent, nullptr)->m_children.removeAll(this);
    removeFromSuperview();
}

// Navigation stack

NavigationController *ViewController::navigationController() const
{
    for (ViewController *each = m_parent; each; each = each->m_parent)
        if (auto *stack = dynamic_cast<NavigationController *>(each))
            return stack;
    return nullptr;
}

NavigationBar &ViewController::navigationBar()
{
    if (!m_bar) {
        m_unplacedBar = std::make_unique<NavigationBar>();
        m_unplacedBar->setTitle(m_title);
        m_bar = m_unplacedBar.get();
    }
    return static_cast<NavigationBar &>(*m_bar);
}

void ViewController::setNavigationBarHidden(bool hidden)
{
    m_navigationBarHidden = hidden;
    if (NavigationController *stack = navigationController())
        stack->layoutPages();
}

void ViewController::goBack()
{
    const View *item = m_bar && m_bar->isVisible() ? navigationBar().leftItem() : nullptr;
    NavigationController *stack = navigationController();
    // During a transition the request is swallowed; it doesn't fall through to dismiss().
    if (stack && stack->isTransitioning())
        return;
    if (item && item->gestures() && item->gestures()->tap)
        item->gestures()->tap(item->bounds().center());
    else if (stack && stack->viewControllers().size() > 1)
        stack->popViewController();
    else
        dismiss();
}

// Presenting

ViewController *ViewController::outermost()
{
    return m_parent ? m_parent->outermost() : this;
}

ViewController *ViewController::lastPresented()
{
    return m_presented ? m_presented->lastPresented() : this;
}

// This screen and those that show through it.
QList<QPointer<ViewController>> ViewController::uncoveredScreens()
{
    // With overlay B over full screen A, B gives {B, A}: a full screen C presented over B covers
    // both, and dismissing C uncovers both.
    QList<QPointer<ViewController>> screens{this};
    if (m_presenting && m_presentation == Presentation::Overlay)
        screens += m_presenting->uncoveredScreens();
    return screens;
}

ViewController *ViewController::presentedViewController() const
{
    return m_parent ? m_parent->presentedViewController() : m_presented.data();
}

ViewController *ViewController::presentingViewController() const
{
    return m_parent ? m_parent->presentingViewController() : m_presenting.data();
}

void ViewController::presentViewController(std::unique_ptr<ViewController> screen, bool animated)
{
    // Through the window, since this screen may be one that is being dismissed.
    ViewController *root = keyWindow().rootViewController();
    if (!root)
        return;
    keyWindow().endEditing();
    ViewController *presenter = root->lastPresented();
    screen->setFrame(screenBounds());
    // Added beside the presenter, not inside it, since hiding a covered presenter would hide its
    // subviews as well.
    ViewController *shown = presenter->superview()->add(std::move(screen));
    // Linked before any hook runs, so that a screen presented from viewDidLoad() finds this one
    // through lastPresented() and goes on top of it.
    presenter->m_presented = shown;
    shown->m_presenting = presenter;

    const bool covers = shown->m_presentation == Presentation::FullScreen;
    const auto covered = covers ? presenter->uncoveredScreens() : QList<QPointer<ViewController>>();
    // Covered screens are hidden only here, as they still show while the new one slides up.
    const auto finish = [shown, covered] {
        for (ViewController *each : covered) {
            endAppearance(each);
            each->hide();
        }
        endAppearance(shown);
    };
    // Owned by m_entrance, so that dismissPresented() and end() can cancel it without silencing
    // the screen's other callbacks.
    const Callback<> entered{&shown->m_entrance, finish};
    for (ViewController *each : covered)
        beginAppearance(each, false);
    beginAppearance(shown, true);

    // The hooks above may have ended the screen already, in which case nothing is animated.
    if (!animated || !entered)
        return entered();
    setPresented(*shown, false);
    animate(
        presentationTiming, [&] { setPresented(*shown, true); }, entered);
}

void ViewController::dismiss(bool animated, Callback<> done)
{
    if (ViewController *presenter = presentingViewController())
        presenter->dismissPresented(animated, std::move(done));
}

void ViewController::dismissPresented(bool animated)
{
    outermost()->dismissPresented(animated, {});
}

void ViewController::dismissPresented(bool animated, Callback<> done)
{
    // The link is cleared first, so a second call during the animation finds nothing and returns;
    // its `done` is not called.
    ViewController *leaving = std::exchange(m_presented, nullptr);
    if (!leaving)
        return;
    keyWindow().endEditing();
    // Whatever lies over the leaving screen ends at once, without animation.
    if (leaving->m_presented)
        std::exchange(leaving->m_presented, nullptr)->end();
    leaving->m_presenting = nullptr;
    // Otherwise an unfinished entrance could still hide the screens that are uncovered below.
    leaving->m_entrance.dropCallbacks();
    leaving->setTouches(Touches::Ignores);
    beginAppearance(leaving, false);

    const auto uncovered = uncoveredScreens();
    // Under an overlay these never disappeared, so beginAppearance() returns early for them.
    for (ViewController *each : uncovered) {
        each->show();
        beginAppearance(each, true);
    }
    const auto finish = [leaving, uncovered, done = std::move(done)] {
        for (ViewController *each : uncovered)
            if (each)
                endAppearance(each);
        // Runs before end(), which silences the leaving screen and with it a `done` that it owns.
        done();
        leaving->end();
    };
    if (animated)
        animate(presentationTiming, [&] { setPresented(*leaving, false); }, {leaving, finish});
    else
        finish();
}

// Children

void ViewController::attachChild(ViewController *child, View *host)
{
    if (child->size().isNull())
        child->setFrame(host->bounds());
    child->m_parent = this;
    m_children.append(child);
    host->adopt(child);
}

void ViewController::adoptChild(ViewController *child, View *host)
{
    attachChild(child, host ? host : this);
    // The child loads even while this screen isn't showing, after attachChild() has given it a
    // size and a parent.
    child->loadViewIfNeeded();
    matchAppearance(child);
}

void ViewController::removeFromParent()
{
    // A page of a stack leaves through the stack; other children end directly.
    if (auto *stack = dynamic_cast<NavigationController *>(m_parent.data());
        stack && stack->viewControllers().contains(this))
        stack->removeViewController(this);
    else if (m_parent)
        end();
}

QList<ViewController *> ViewController::childViewControllers() const
{
    // A list of its own, so a hook may add or remove children while a caller loops over it.
    // Children that are destroyed or already silenced are left out.
    QList<ViewController *> children;
    for (ViewController *child : m_children)
        if (child && Owner::Ref(child))
            children.append(child);
    return children;
}

bool ViewController::showsChild(const ViewController *) const
{
    return true;
}

ViewController *ViewController::visibleViewController()
{
    return this;
}

} // namespace ui
