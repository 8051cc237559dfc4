// A stack of screens, each under its own bar, that slide in from the right and are swiped back.
#pragma once

#include "platform/ui/ViewController.h"

namespace ui {

class NavigationController : public ViewController
{
public:
    explicit NavigationController(std::unique_ptr<ViewController> root);

    // Pushing or popping during a slide finishes that slide first.
    virtual void pushViewController(std::unique_ptr<ViewController> screen, bool animated = true);
    void popViewController(bool animated = true);
    void popToViewController(ViewController *screen, bool animated = true);
    void popToRootViewController(bool animated = true);
    // Takes a screen out of the stack, wherever it is, without a slide. The last one stays.
    void removeViewController(ViewController *screen);

    QList<ViewController *> viewControllers() const; // The root first.
    ViewController *rootViewController() const;
    ViewController *topViewController() const;
    bool isTransitioning() const { return m_slide.has_value(); }

    // Puts a tab bar under the root screen, where pushed screens cover it.
    void showBottomBar(View *bar);

    ViewController *visibleViewController() override;
    bool acceptsPan(const Pan &pan) const override;

protected:
    // Before a screen comes to the top, once it has loaded.
    virtual void willShowViewController(ViewController *screen);

    void viewDidLoad() final;
    void layoutSubviews() override;
    bool showsChild(const ViewController *child) const override;

private:
    friend class ViewController;

    struct Page {
        View *view = nullptr; // The screen with its bar.
        ViewController *screen = nullptr;
    };
    struct Slide {
        Page upper;
        Page lower;
        bool upperStays = false;
    };

    void addPage(std::unique_ptr<ViewController> screen);
    void layoutPage(const Page &page);
    void layoutPages();
    void closePage(const Page &page);
    bool beginSlide(const Slide &slide);
    void showSlide(double covered);
    void runSlide(bool animated);
    void finishSlide();
    void settle();
    void showTopOnly();
    void swipe(const Pan &pan);

    QList<Page> m_pages;
    std::optional<Slide> m_slide;
    Owner m_slideRun;
    double m_covered = 0;
    bool m_swiping = false;
    bool m_hasBottomBar = false;
};

} // namespace ui
