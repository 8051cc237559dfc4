// The app's one window: the phone's screen, with the root controller and whatever lies over it.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ui {

class DragArbiter;
class PaintTrace;

// Subviews added to it lie over every screen: pop-ups, messages, picture viewers.
class Window : public View
{
public:
    Window();
    ~Window() override;

    // Shows it on the desktop. Closing it quits the app.
    void makeVisible();

    ViewController *rootViewController() const;
    // Ends the former root and all that it presents.
    void setRootViewController(std::unique_ptr<ViewController> root);
    // The screen that the user sees, looking through stacks, tabs and presented screens.
    ViewController *topViewController() const;

    // Turns the window for full-screen video. The root keeps its upright frame; overlays use bounds().
    void setLandscape(bool landscape);
    bool isLandscape() const { return width() > height(); }

    // What Esc does: asks the topmost overlay that is Dismissible, else the top screen, to go back.
    void goBack();

    // Text input has begun, with the height of the on-screen keyboard (0 on a desktop), or has ended.
    Listeners<double> keyboardWillShow;
    Listeners<> keyboardWillHide;
    // Takes the focus from whichever text input has it.
    void endEditing();

    // For work that the first picture does not need, such as a write to disk at start-up: runs on the
    // clock's next turn once the window has been painted for the first time (at once if it has been),
    // or when it still does not show by then.
    void afterFirstPaint(Callback<> callback);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void focusMoved();
    void releaseAfterPaint();
    void notePainted();

    View *m_screens;
    QPointer<View> m_root;
    QPointer<QWidget> m_input;
    bool m_editing = false;
    bool m_painted = false;
    QList<Callback<>> m_afterPaint;
    std::unique_ptr<DragArbiter> m_arbiter;
    std::unique_ptr<PaintTrace> m_paintTrace;
};

Window &keyWindow();

// Whether the view is in the key window and has not been removed. A removed view keeps its parents until
// it is deleted, later; what an answer that comes meanwhile would show asks this first.
bool isOnScreen(const View &view);

// A view over the window that answers Esc.
class Dismissible
{
public:
    virtual void goBack() = 0;

protected:
    ~Dismissible() = default;
};

} // namespace ui
