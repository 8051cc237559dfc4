/*
 * Plays one opening of a screen or view against the sandbox server and returns what went wrong as
 * lines of text. The two public visits wrap their own ways of opening and leaving in a Visited and
 * hand it to the private one, which counts widgets, sets the replies, opens, settles, looks for
 * spinners, closes and counts again. A normal visit learns which paths the name asks for, and the
 * failing modes then spoil those paths, so it has to come first on the same object. Time passes
 * through settle, which moves the shared test clock and runs the event loop.
 */
#include "sweep/RouteSweep.h"

#include "navigation/BaseController.h"
#include "navigation/RootNavigationController.h"
#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/system/HttpClient.h"
#include "platform/system/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cxxabi.h>

namespace {

using Mode = RouteSweep::Mode;

constexpr double step = 0.25;   // Of the test clock, between two looks.
constexpr int settleSteps = 12; // Enough for slides, fades and the HUD's second.
constexpr int replyWait = 10'000;

bool isWholeScreen(route::Shown shown)
{
    return shown == route::Shown::Root || shown == route::Shown::Tab;
}

// Lists and dictionaries keep their shape and only the values inside them change, so
// {"id":"3","tags":[true,2]} becomes {"id":7.5,"tags":[[true],"不是数字"]}. A null becomes a
// dictionary.
QJsonValue wrongType(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return 7.5;
    case QJsonValue::Double:
        return "不是数字";
    case QJsonValue::Bool:
        return QJsonArray{true};
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QJsonObject{{"null", "x"}};
    case QJsonValue::Array: {
        QJsonArray changed;
        for (const QJsonValue item : value.toArray())
            changed.append(wrongType(item));
        return changed;
    }
    case QJsonValue::Object: {
        QJsonObject changed = value.toObject();
        for (auto entry = changed.begin(); entry != changed.end(); ++entry)
            *entry = wrongType(*entry);
        return changed;
    }
    }
    return value;
}

// Plain values are left alone: [5,{"a":1}] becomes {"0":5,"1":[1]}. Positions turn into keys,
// while a dictionary's own keys are lost.
QJsonValue reshaped(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonObject asDictionary;
        const QJsonArray items = value.toArray();
        for (qsizetype index = 0; index < items.size(); ++index)
            asDictionary.insert(QString::number(index), reshaped(items[index]));
        return asDictionary;
    }
    if (value.isObject()) {
        QJsonArray asList;
        for (const QJsonValue item : value.toObject())
            asList.append(reshaped(item));
        return asList;
    }
    return value;
}

// The envelope stays, so that the app takes the reply for a success and reads what it holds.
std::function<QJsonObject(QJsonObject)> keepingEnvelope(QJsonValue (*change)(const QJsonValue &))
{
    // Only the top level is searched for the envelope; a "code" deeper down is changed like the
    // rest. With no change given, the other fields are dropped, so {"code":"1","data":[5]} shrinks
    // to {"code":"1"}.
    return [change](const QJsonObject &reply) {
        QJsonObject changed;
        for (auto entry = reply.begin(); entry != reply.end(); ++entry) {
            const bool isEnvelope = entry.key() == "code" || entry.key() == "msg";
            if (isEnvelope)
                changed.insert(entry.key(), entry.value());
            else if (change)
                changed.insert(entry.key(), change(entry.value()));
        }
        return changed;
    };
}

// Names the most derived class, since typeid looks through the pointer of a polymorphic type, and
// falls back to the mangled name if demangling fails.
QString typeName(const QWidget *widget)
{
    int status = 0;
    const char *mangled = typeid(*widget).name();
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 ? readable.get() : mangled);
}

QMap<QString, int> widgetCensus()
{
    // Widgets given to deleteLater stay alive until this event is handled, and would otherwise be
    // counted as left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMap<QString, int> census;
    for (const QWidget *widget : QApplication::allWidgets())
        ++census[typeName(widget)];
    return census;
}

QString screenName(const QWidget *widget)
{
    const BaseController *screen = screenOf(dynamic_cast<const ui::View *>(widget));
    return screen ? screen->className() : typeName(widget->window());
}

} // namespace

QString RouteSweep::nameOf(Mode mode)
{
    switch (mode) {
    case Mode::Normal:
        return "opened normally";
    case Mode::ServerError:
        return "with HTTP 500";
    case Mode::Refused:
        return "with the backend refusing";
    case Mode::Cut:
        return "with the connection cut";
    case Mode::Empty:
        return "with empty replies";
    case Mode::WrongTypes:
        return "with values of the wrong type";
    case Mode::Reshaped:
        return "with lists and dictionaries swapped";
    case Mode::ClosedEarly:
        return "closed while its requests are under way";
    }
    return {};
}

QList<Mode> RouteSweep::failures()
{
    return {Mode::ServerError, Mode::Refused,  Mode::Cut,        Mode::Empty,
            Mode::WrongTypes,  Mode::Reshaped, Mode::ClosedEarly};
}

// The web engine loads pages and bodies on its own, apart from the app's HTTP client.
static bool webViewsIdle()
{
    const QList<QWidget *> widgets = ui::keyWindow().findChildren<QWidget *>();
    return std::none_of(widgets.begin(), widgets.end(), [](const QWidget *widget) {
        const auto *view = dynamic_cast<const ui::WebView *>(widget);
        return view && view->isBusy();
    });
}

RouteSweep::RouteSweep(sandbox::Server &backend, QStringList spinnerMayStay)
    : m_backend(backend), m_spinnerMayStay(std::move(spinnerMayStay))
{}

QStringList RouteSweep::visit(const QString &className, Mode mode)
{
    // The callbacks capture by reference, which holds because the inner visit runs them before it
    // returns.
    return visit(
        className, mode,
        Visited{
            .open = [&]() -> QWidget * { return open(className); },
            .close = [&](QWidget *opened) { close(className, dynamic_cast<ui::ViewController *>(opened)); },
            .mustOpen = !isWholeScreen(Router::screenOf(className).shown)});
}

QStringList RouteSweep::visit(const QString &name, Mode mode, const Show &show,
                              const std::function<void()> &leave)
{
    const auto open = [&]() -> QWidget * {
        ui::ViewController *host = ui::keyWindow().topViewController();
        return host ? show(*host) : nullptr;
    };
    const auto close = [&](QWidget *) {
        leaveView(leave);
        // What the view was shown from, such as the picture that an avatar viewer grows out of, goes with
        // the screen once the view has had its time to leave.
        settle(false);
        showHost();
    };
    return visit(name, mode, Visited{.open = open, .close = close, .mustOpen = true});
}

void RouteSweep::leaveView(const std::function<void()> &leave)
{
    if (leave)
        return leave();
    dismissPopups();
    // What stays over the screen and goes back as a reader sends it back: a viewer, a menu.
    for (int round = 0; round < 3; ++round) {
        // Widgets are gathered anew each round, since going back may have deleted some. The limit
        // of three rounds keeps a view that refuses to go from looping for ever.
        const QList<QWidget *> widgets = ui::keyWindow().findChildren<QWidget *>();
        const bool covered = std::ranges::any_of(widgets, [](const QWidget *widget) {
            return dynamic_cast<const ui::Dismissible *>(widget) && widget->isVisible();
        });
        if (!covered)
            break;
        ui::keyWindow().goBack();
        settle(false);
    }
}

QStringList RouteSweep::visit(const QString &name, Mode mode, const Visited &visited)
{
    const QStringList paths = m_paths.value(name);
    // The paths come from an earlier Normal visit on this object. Without any, ClosedEarly still
    // runs and simply holds nothing back.
    if (mode != Mode::Normal && mode != Mode::ClosedEarly && paths.isEmpty())
        return {}; // It asks for nothing, so there is nothing to fail.

    QStringList problems;
    // A fresh host, settled before the census, keeps what the last visit showed and the host's own
    // widgets out of the difference.
    showHost();
    if (!settle(true))
        problems << "the screen under it never finished its requests";
    const QMap<QString, int> before = widgetCensus();

    // The log is emptied so that it holds just this visit's requests, and failOn follows restore
    // so that the replies it sets are not reset at once.
    m_backend.restore();
    m_backend.forgetRequests();
    failOn(paths, mode);
    const bool hooked = mode != Mode::ClosedEarly;
    if (hooked && m_beforeOpen)
        m_beforeOpen();
    // Becomes null if the widget is deleted before closing, so that close gets null and not a
    // dangling pointer.
    const QPointer<QWidget> opened = visited.open();
    if (!opened && visited.mustOpen)
        problems << "it did not open";

    if (mode == Mode::ClosedEarly) {
        // Closing waits until at least one request is held, or the screen could be gone before it
        // had asked for anything.
        if (!paths.isEmpty() && !waitForHeldRequests(1))
            problems << "none of its requests " + paths.join(", ") + " arrived";
        visited.close(opened);
        // Replies are not awaited here, because the held requests cannot finish before release.
        // Letting go only after the close makes them arrive when the screen has left.
        settle(false);
        m_backend.release();
    } else {
        if (!settle(true))
            problems << "its requests were still under way after " + QString::number(replyWait / 1000) + " s";
        if (hooked && m_whileOpen) {
            m_whileOpen();
            if (!settle(true))
                problems << "its requests were still under way after what was played on it";
        }
        if (mode == Mode::Normal) {
            QStringList asked;
            // Pictures and media come from the app's caches the second time, so they are not replayed.
            for (const sandbox::Request &request : m_backend.requests())
                if (!request.path.startsWith("/pictures/") && !request.path.startsWith("/media/"))
                    asked << request.path;
            // Each path is stored once, so that a failure is set on it once however often it was
            // asked for.
            asked.removeDuplicates();
            m_paths.insert(name, asked);
        }
        // An idle engine leads to a second look; if it stays busy past the wait, the first list is
        // what gets reported.
        QStringList spinning = spinnersShowing();
        // A body's spinner turns until the engine has laid it out, which may come after the replies.
        if (!spinning.isEmpty() && QTest::qWaitFor(webViewsIdle, replyWait)) {
            settle(false);
            spinning = spinnersShowing();
        }
        if (!spinning.isEmpty() && !m_spinnerMayStay.contains(name))
            problems << "a spinner still turns on " + spinning.join(", ");
        visited.close(opened);
    }
    if (!settle(true))
        problems << "requests were still under way after it closed";
    // Takes this visit's failures off the server, so that they do not reach whatever uses it next.
    m_backend.restore();

    const QMap<QString, int> after = widgetCensus();
    for (auto entry = after.begin(); entry != after.end(); ++entry) {
        // A type unseen before counts from zero. Three labels before and four after give "1 ×
        // ui::Label left behind", while a drop in number is ignored.
        const int left = entry.value() - before.value(entry.key());
        if (left > 0)
            problems << QString("%1 × %2 left behind").arg(left).arg(entry.key());
    }
    return problems;
}

void RouteSweep::showHost()
{
    // Replacing the root serves twice: it gives a visit the same bare start, and it is how whole
    // screens are left.
    ui::keyWindow().setRootViewController(
        std::make_unique<RootNavigationController>(std::make_unique<BaseController>()));
}

ui::ViewController *RouteSweep::open(const QString &className)
{
    Router &router = shared<Router>();
    const QString argument = Router::takesAddress(className) ? m_backend.url("/pages/about") : "1";
    if (Router::screenOf(className).shown != route::Shown::Tab)
        return router.openClass(className, argument);
    // A tab's first screen, in a stack of its own as the tab bar holds it.
    Router::ScreenPointer screen = router.makeClass(className, argument);
    // Taken before the move, which leaves screen empty and gives the controller to the new stack.
    ui::ViewController *made = screen.get();
    ui::keyWindow().setRootViewController(std::make_unique<RootNavigationController>(std::move(screen)));
    return made;
}

// As a user leaves it: answers what it asks, then goes back, dismisses or closes it.
void RouteSweep::close(const QString &className, ui::ViewController *opened)
{
    dismissPopups();
    const route::Shown shown = Router::screenOf(className).shown;
    if (isWholeScreen(shown)) {
        showHost();
        return;
    }
    ui::ViewController *root = ui::keyWindow().rootViewController();
    if (shown == route::Shown::OverRoot && opened)
        opened->removeFromParent();
    // Both ways run whatever the route's kind, so a screen is left whether it was presented or
    // pushed.
    root->dismissPresented();
    if (auto *stack = dynamic_cast<ui::NavigationController *>(root))
        stack->popToRootViewController();
}

void RouteSweep::dismissPopups()
{
    for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>()) {
        if (auto *popup = dynamic_cast<ui::Popup *>(widget); popup && !popup->isDismissed())
            popup->dismiss();
    }
}

void RouteSweep::failOn(const QStringList &paths, Mode mode)
{
    for (const QString &path : paths) {
        switch (mode) {
        case Mode::Normal:
            break;
        case Mode::ServerError:
            m_backend.answer(path, QByteArray(), 500);
            break;
        case Mode::Refused:
            m_backend.answer(path, R"({"code":"0","msg":"暂时无法处理"})");
            break;
        case Mode::Cut:
            m_backend.cut(path, 1);
            break;
        case Mode::Empty:
            m_backend.transform(path, keepingEnvelope(nullptr));
            break;
        case Mode::WrongTypes:
            m_backend.transform(path, keepingEnvelope(&wrongType));
            break;
        case Mode::Reshaped:
            m_backend.transform(path, keepingEnvelope(&reshaped));
            break;
        case Mode::ClosedEarly:
            m_backend.stall(path);
            break;
        }
    }
}

// Moves the test clock by 12 × 0.25 = 3 seconds, handling events after each step. When replies are
// awaited it returns false at the first wait that runs out; otherwise it returns true without
// looking at requests.
bool RouteSweep::settle(bool waitsForReplies)
{
    for (int round = 0; round < settleSteps; ++round) {
        shared<Clock>().advance(step);
        QCoreApplication::processEvents();
        // Pictures are read and decoded off the main thread, after their replies, and pictures to upload
        // are encoded there before their requests.
        const auto idle = [] {
            return shared<HttpClient>().isIdle() && shared<ImageLoader>().isIdle() &&
                   shared<Background>().isIdle();
        };
        if (waitsForReplies && !QTest::qWaitFor(idle, replyWait))
            return false;
    }
    // Lets widgets that were closed with deleteLater go, which processEvents alone may leave
    // alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// Requests may wait for a slide to end before they go out.
bool RouteSweep::waitForHeldRequests(int count)
{
    // Alternates short real waits with clock steps, up to 12 × 200 ms = 2.4 s of real time and 3 s
    // of test time. The count is a minimum.
    for (int round = 0; round < settleSteps; ++round) {
        if (QTest::qWaitFor([&] { return m_backend.stalledCount() >= count; }, 200))
            return true;
        shared<Clock>().advance(step);
    }
    return false;
}

QStringList RouteSweep::spinnersShowing() const
{
    QStringList screens;
    const ui::Window &window = ui::keyWindow();
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const auto *spinner = dynamic_cast<const ui::Spinner *>(widget);
        // isVisibleTo asks whether the spinner would show if the window did, so a hidden ancestor
        // inside the window rules it out while the window's own state does not matter.
        if (spinner && spinner->isAnimating() && spinner->isVisibleTo(&window))
            screens << screenName(spinner);
    }
    return screens;
}
