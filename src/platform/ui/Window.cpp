#include "platform/ui/Window.h"

#include "platform/core/Environment.h"
#include "platform/system/AppLifecycle.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DragArbiter.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QInputMethod>
#include <QKeyEvent>

#include <cstdio>
#include <utility>

namespace ui {

namespace {

bool takesText(const QWidget *widget)
{
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

// With TAVRO_PAINT_TRACE set, the window tells on standard error when a new top screen has been painted,
// as "painted CLASS", once the pass that painted it is over. The benchmarks wait for that line.
class PaintTrace : public QObject
{
public:
    explicit PaintTrace(Window &window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const ViewController *top = m_window.topViewController();
        const auto *painted = static_cast<const QWidget *>(watched);
        if (!top || top->className() == m_told || (painted != top && !top->isAncestorOf(painted)))
            return false;
        m_told = top->className();
        QMetaObject::invokeMethod(
            this,
            [name = m_told.toUtf8()] {
                std::fprintf(stderr, "painted %s\n", name.constData());
                std::fflush(stderr);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    Window &m_window;
    QString m_told;
};

Window::Window() : View(theme::white), m_screens(add(screenBounds()))
{
    installAccessibility();
    setWindowTitle(QCoreApplication::applicationName());
    setFocusPolicy(Qt::ClickFocus);
    winId(); // Makes the native window, whose events the arbiter filters.
    windowHandle()->installEventFilter(this);
    setFrame(screenBounds());
    m_arbiter = std::make_unique<DragArbiter>(*this);
    connect(qApp, &QApplication::focusChanged, this, &Window::focusMoved);
    shared<AppLifecycle>().raiseRequested.add({this, &Window::makeVisible});
    setFocus();
    if (qEnvironmentVariableIsSet("TAVRO_PAINT_TRACE"))
        m_paintTrace = std::make_unique<PaintTrace>(*this);
}

Window::~Window()
{
    // The screens go first, while this is still a whole window that they can ask.
    retireTree();
    disconnect(qApp, nullptr, this, nullptr);
    m_paintTrace.reset();
    m_arbiter.reset();
    qDeleteAll(subviews());
}

void Window::makeVisible()
{
    showNormal();
    raise();
    activateWindow();
}

ViewController *Window::rootViewController() const
{
    return static_cast<ViewController *>(m_root.data());
}

void Window::setRootViewController(std::unique_ptr<ViewController> root)
{
    endEditing();
    if (ViewController *former = rootViewController())
        former->end();
    m_root = root.get();
    if (!root)
        return;
    root->setFrame(screenBounds());
    ViewController *shown = m_screens->add(std::move(root));
    ViewController::beginAppearance(shown, true);
    ViewController::endAppearance(shown);
}

ViewController *Window::topViewController() const
{
    return m_root ? rootViewController()->lastPresented()->visibleViewController() : nullptr;
}

void Window::setLandscape(bool landscape)
{
    setSize(landscape ? screenBounds().size().transposed() : screenBounds().size());
}

void Window::goBack()
{
    // A pop-up may lie in a screen as well as in the window; later in the tree is nearer the user.
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (auto each = widgets.rbegin(); each != widgets.rend(); ++each) {
        auto *overlay = dynamic_cast<Dismissible *>(*each);
        if (overlay && (*each)->isVisible())
            return overlay->goBack();
    }
    if (ViewController *top = topViewController())
        top->goBack();
}

void Window::endEditing()
{
    setFocus();
}

void Window::afterFirstPaint(Callback<> callback)
{
    if (m_painted)
        return Clock::after(0, std::move(callback));
    m_afterPaint.append(std::move(callback));
    // The window is made visible once start-up has built it; one that still does not show by the next
    // turn of the clock may never be painted.
    Clock::after(0, {this, [this] {
                         if (!isVisible())
                             releaseAfterPaint();
                     }});
}

void Window::releaseAfterPaint()
{
    for (Callback<> &callback : m_afterPaint)
        Clock::after(0, std::move(callback));
    m_afterPaint.clear();
}

void Window::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    notePainted();
}

// A screen that covers the whole window paints no part of the window's own view: the first exposure,
// which paints whatever shows before it returns, counts too.
bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && !m_painted)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (windowHandle()->isExposed())
                    notePainted();
            },
            Qt::QueuedConnection);
    return View::eventFilter(watched, event);
}

void Window::notePainted()
{
    if (std::exchange(m_painted, true))
        return;
    windowHandle()->removeEventFilter(this);
    releaseAfterPaint();
}

void Window::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)
        goBack();
    else
        View::keyPressEvent(event);
}

void Window::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        shared<AppLifecycle>().enterBackground();
    else if (event->type() == QEvent::WindowStateChange)
        shared<AppLifecycle>().enterForeground();
    else if (event->type() == QEvent::ActivationChange && isActiveWindow())
        shared<AppLifecycle>().didBecomeActive.notify();
    View::changeEvent(event);
}

// Qt also calls this when the focused input is hidden, which must not start editing in another one.
bool Window::focusNextPrevChild(bool next)
{
    if (focusWidget() && focusWidget()->isVisible())
        return View::focusNextPrevChild(next);
    endEditing();
    return true;
}

void Window::focusMoved()
{
    // The window's own focus widget stays when the user turns to another program, and so does the editing.
    QWidget *input = takesText(focusWidget()) ? focusWidget() : nullptr;
    if (input == m_input && (input || !m_editing))
        return;
    m_input = input;
    m_editing = input != nullptr;
    if (m_editing)
        keyboardWillShow.notify(QGuiApplication::inputMethod()->keyboardRectangle().height());
    else
        keyboardWillHide.notify();
}

Window &keyWindow()
{
    return shared<Window>();
}

bool isOnScreen(const View &view)
{
    return Owner::Ref(&view) && keyWindow().isAncestorOf(&view);
}

} // namespace ui
