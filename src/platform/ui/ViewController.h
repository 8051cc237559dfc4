// A screen: a view with a life cycle, which can hold child screens and present another over itself.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace ui {

class NavigationBar;
class NavigationController;

enum class Presentation {
    FullScreen, // Slides up and replaces what shows, which is told that it disappears.
    Overlay,    // Fades in over what shows, which stays visible through it.
};

// It has its size by viewDidLoad(), which is where it builds its subviews: under a navigation bar
// 64 points less than the screen, as the root of a tab another 49 less. It is destroyed when it is
// popped, dismissed or removed; it is told that it disappears first.
class ViewController : public View
{
public:
    ViewController();
    ~ViewController() override;

    // The name of the most derived class.
    virtual QString className() const;
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    bool isViewLoaded() const { return m_loaded; }
    // Between viewWillAppear() and viewWillDisappear().
    bool isAppeared() const;
    void loadViewIfNeeded();

    // Navigation stack

    // The stack that holds this screen or its parent; null outside one.
    NavigationController *navigationController() const;
    // This screen's own bar, which its stack shows above it.
    NavigationBar &navigationBar();
    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    // Without the bar the screen takes its place. Call it in the constructor to load at that size.
    void setNavigationBarHidden(bool hidden);
    bool interactivePopDisabled() const { return m_interactivePopDisabled; }
    void setInteractivePopDisabled(bool disabled) { m_interactivePopDisabled = disabled; }

    // Presenting

    Presentation presentation() const { return m_presentation; }
    void setPresentation(Presentation presentation) { m_presentation = presentation; }
    // Shows the screen over the whole window, and over whatever is presented already.
    void presentViewController(std::unique_ptr<ViewController> screen, bool animated = true);
    ViewController *presentedViewController() const;
    ViewController *presentingViewController() const;
    // Ends the presented screen that this one is or is in. `done` may be owned by the screen that goes.
    void dismiss(bool animated = true, Callback<> done = {});
    // Ends whatever is presented over this screen.
    void dismissPresented(bool animated = true);

    // Children

    // Adds a screen, with the frame that it has or else this one's bounds, on top in `host` or in this one.
    template <class T>
    T *addChild(std::unique_ptr<T> child, View *host = nullptr)
    {
        adoptChild(child.get(), host);
        return child.release();
    }
    void removeFromParent();
    ViewController *parentViewController() const { return m_parent; }
    QList<ViewController *> childViewControllers() const;
    // The screen that stands for this one now: itself, or in a container the one that shows.
    virtual ViewController *visibleViewController();

    // What Esc does: taps the bar's left item if there is one, else leaves the stack or the presentation.
    virtual void goBack();

    // Told of every screen before its own hook runs.
    enum class Stage { Load, WillAppear, WillDisappear };
    static void observeStages(Callback<ViewController &, Stage> observer);

protected:
    // None of these needs to call its base.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

    // For containers: makes `child` theirs without showing it, says which children appear with them,
    // and takes a child through its appearing and disappearing.
    void attachChild(ViewController *child, View *host);
    virtual bool showsChild(const ViewController *child) const;
    static void beginAppearance(ViewController *screen, bool appears);
    static void endAppearance(ViewController *screen);
    void matchAppearance(ViewController *child);

private:
    friend class NavigationController;
    friend class Window;

    enum class Appearance { Gone, Appearing, Shown, Disappearing };

    void adoptChild(ViewController *child, View *host);
    ViewController *outermost();
    ViewController *lastPresented();
    QList<QPointer<ViewController>> uncoveredScreens();
    void dismissPresented(bool animated, Callback<> done);
    void end();

    QString m_title;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    std::unique_ptr<NavigationBar> m_unplacedBar; // Until a stack takes it.
    QPointer<View> m_bar;
    Owner m_entrance;
    Presentation m_presentation = Presentation::FullScreen;
    Appearance m_appearance = Appearance::Gone;
    bool m_loaded = false;
    bool m_navigationBarHidden = false;
    bool m_interactivePopDisabled = false;
};

} // namespace ui
