// The base of the app's screens: opens routes, fills the navigation bar, and shows busy and empty states.
#pragma once

#include "navigation/Router.h"
#include "services/network/Reply.h"

namespace ui {
class Button;
class Label;
} // namespace ui

// A pushed screen gets the standard back button from its stack. Page views are counted by class name,
// from the lists in resources/analytics.
class BaseController : public ui::ViewController
{
public:
    // Opening and leaving

    // Shows the route's screen in the way that it is normally shown.
    template <class Route>
    ui::ViewController *open(const Route &route)
    {
        return openRoute(route, this);
    }

    template <class Route>
    ui::ViewController *push(const Route &route)
    {
        return shared<Router>().open(route, this, route::Shown::Pushed);
    }

    // A screen that is normally pushed is presented in a stack of its own.
    template <class Route>
    ui::ViewController *present(const Route &route)
    {
        constexpr bool isPushed = Route::screen.shown == route::Shown::Pushed;
        return shared<Router>().open(route, this,
                                     isPushed ? route::Shown::PresentedInStack : Route::screen.shown);
    }

    // Takes the top screen off this one's stack.
    void pop();

    // What other code asks in place of a screen's class

    // True where the stack must leave the left bar item alone; a few editors are known by their title.
    virtual bool hasOwnBackItem() const;
    // True for a page about one user, on which the author of a note leads nowhere.
    virtual bool isUserPage() const { return false; }
    // True where a note opened from this screen is told its author, so that its page does not lead back
    // to the profile it came from; the reader's own space shows no author and tells none.
    virtual bool opensNotesWithAuthor() const { return isUserPage(); }

    // Bar items. The left ones call leftItemAction(), the right ones rightItemAction().

    ui::Button *initLeftNavigationBarWithTitle(const QString &title);
    ui::Button *initLeftNavigationBarWithImage(const QString &imageName);
    ui::Button *initBackButtonItem();
    ui::Button *initRightNavigationBarWithTitle(const QString &title);
    ui::Button *initRightNavigationBarWithImage(const QString &imageName);
    // An editor's send button, which takes no taps until one of the next two enables it.
    ui::Button *createRightBarWithTitle(const QString &title);
    void setRightItemEnabled(bool enabled);
    // The same, in green while it is enabled.
    void setRightItemUserInteractionEnabled(bool enabled);
    // Two titles in the middle of the bar, which call sendBackTitleAction().
    void initTitleView(const QString &leftTitle, const QString &rightTitle, bool selectsRight = false);
    // Acts as a tap on that title.
    void selectTitle(bool left);
    void hiddenShadowImage(bool hidden);

    // The transparent top bar of a screen that hides its navigation bar; made on first use.

    ui::View *customNavigationBar();
    // The title is invisible until setCustomNavigationBarColor() fades it in. The first one stays.
    void setCustomNavigationBarTitle(const QString &title);
    void setCustomNavigationBarColor(const QColor &color, double titleAlpha);

    // Busy and empty states. Each replaces an earlier one of its kind, but the first text stays.

    void showActive();
    void hiddenActive();
    void showNullViewWithImage(const QString &imageName);
    void hiddenNullView();
    void showNullViewWithText(const QString &text);
    void hiddenNullText();
    // The page's own record did not come: says so in place of the blank page.
    void showLoadFailure(const RequestFailure &failure);

    // The top left part of the screen, opaque.
    QImage screenViewWithSize(QSizeF size);

protected:
    // Dismisses the screen.
    virtual void leftItemAction();
    virtual void rightItemAction() {}
    virtual void sendBackTitleAction(bool isLeft);

private:
    ui::Button *setLeftButton(std::unique_ptr<ui::Button> button);
    ui::Button *setRightButton(std::unique_ptr<ui::Button> button);
    void styleRightItem(bool enabled, const QColor &color);

    ui::View *m_ownBar = nullptr;
    ui::Label *m_ownTitle = nullptr;
    QPointer<ui::View> m_spinner;
    QPointer<ui::View> m_nullImage;
    QPointer<ui::View> m_nullText;
};

// The app's screen that holds a view; null outside one.
BaseController *screenOf(const ui::View *view);
