#include "tools/Driver.h"

#include "navigation/PushAction.h"
#include "navigation/Router.h"
#include "platform/core/Environment.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/HttpClient.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"
#include "services/bridges/PushClientId.h"
#include "services/bridges/PushServer.h"
#include "services/session/SaveInfo.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QTest>

namespace {

// The sandbox's first reader, and the code that the sandbox sends to every number.
constexpr char firstReaderPhone[] = "13800000001";
constexpr char sandboxCode[] = "123456";
constexpr int guideSwipes = 4;

// A command that cannot be carried out; run() turns it into its problem.
struct Failure {
    QString problem;
};

[[noreturn]] void fail(const QString &problem)
{
    throw Failure{problem};
}

constexpr int pollMs = 20;
constexpr int holdMs = 1000;
constexpr int swipeSteps = 12;
constexpr int swipeStepMs = 16;
// A drag by a number of points, slow enough and held long enough that it ends without a fling.
constexpr int dragStep = 20;
constexpr int dragStepMs = 30;
constexpr int dragHoldMs = 400;
constexpr double dragMargin = 20;

// The tree holds the web engine's own nodes too, whose classes are built without type information; the
// sanitizer's check of dynamic types would take each of them for a broken object, so the few functions
// that ask the nodes themselves go without that check.
#define FOREIGN_NODES __attribute__((no_sanitize("vptr")))

FOREIGN_NODES QWidget *widgetOf(QAccessibleInterface *node)
{
    return node ? qobject_cast<QWidget *>(node->object()) : nullptr;
}

FOREIGN_NODES QString textOf(QAccessibleInterface *node, QAccessible::Text kind)
{
    return node->text(kind);
}

FOREIGN_NODES bool isEditable(QAccessibleInterface *node)
{
    return node->role() == QAccessible::EditableText;
}

// Each node below `node`, parents before their children and back to front among siblings, so that
// a later one lies over an earlier one.
FOREIGN_NODES void visit(QAccessibleInterface *node, const std::function<void(QAccessibleInterface *)> &each)
{
    if (!node || !node->isValid())
        return;
    each(node);
    for (int index = 0; index < node->childCount(); ++index)
        visit(node->child(index), each);
}

// What shows of a widget, its subviews included: Qt's visible region leaves out what its opaque
// children cover, such as a cell's picture, which a tap there still reaches.
QRegion shownRegion(const QWidget *widget)
{
    QRegion shown = widget->visibleRegion();
    for (const QObject *child : widget->children()) {
        const auto *each = qobject_cast<const QWidget *>(child);
        if (each && !each->isWindow() && each->isVisible())
            shown |= shownRegion(each).translated(each->pos()) & widget->rect();
    }
    return shown;
}

bool isOnScreen(const QWidget *widget, const QWidget *window)
{
    return widget && widget->isVisibleTo(window) && !shownRegion(widget).isEmpty();
}

bool contains(const QWidget *outer, const QWidget *inner)
{
    return inner && (inner == outer || outer->isAncestorOf(inner));
}

double secondsIn(const QString &text)
{
    bool isNumber = false;
    const double seconds = text.toDouble(&isNumber);
    if (!isNumber || seconds < 0 || !std::isfinite(seconds))
        fail("\"" + text + "\" is not a number of seconds");
    return seconds;
}

// The texts inside the web pages on screen, each with its centre in the window, once drawn.
struct PageText {
    QString text;
    QPoint center;
};

QList<PageText> pageTexts(QWidget *window)
{
    QList<PageText> found;
    if (!ui::WebView::isEngineLoaded())
        return found;
    // The kit's views have no meta-objects of their own, so they are told apart by their types, all
    // before any waiting, which may end some of them.
    QList<QPointer<ui::WebView>> pages;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (auto *page = dynamic_cast<ui::WebView *>(widget))
            pages << page;
    for (const QPointer<ui::WebView> &page : pages) {
        // Its engine's view covers it, so it has no region of its own left to paint.
        if (!page || !page->isVisibleTo(window))
            continue;
        const Owner call;
        std::optional<QList<ui::WebView::Text>> texts;
        page->readTexts({&call, [&](const QList<ui::WebView::Text> &read) { texts = read; }});
        if (!QTest::qWaitFor([&] { return texts.has_value(); }, 3000) || !page)
            continue;
        for (const ui::WebView::Text &each : *texts) {
            const QPoint inPage = each.frame.center().toPoint();
            const QPoint center = page->mapTo(window, inPage);
            if (!each.text.isEmpty() && page->rect().contains(inPage) && window->rect().contains(center))
                found.append({each.text, center});
        }
    }
    return found;
}

} // namespace

Driver::Driver(ui::Window &window) : m_window(window) {}

bool Driver::run(const QString &line, QStringList &output, QString &problem)
{
    const QString trimmed = line.trimmed();
    const qsizetype space = trimmed.indexOf(' ');
    const QString command = trimmed.left(space);
    const QString argument = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
    try {
        dispatch(command, argument, output);
        return true;
    } catch (const Failure &failure) {
        problem = failure.problem;
        return false;
    }
}

void Driver::dispatch(const QString &command, const QString &argument, QStringList &output)
{
    const auto needs = [&](const char *what) {
        if (argument.isEmpty())
            fail(command + " needs " + what);
    };
    const auto takesNothing = [&] {
        if (!argument.isEmpty())
            fail(command + " takes nothing after it");
    };
    if (command == "login") {
        login(argument.isEmpty() ? QString(firstReaderPhone) : argument);
    } else if (command == "tap" || command == "press") {
        needs("a text or #NAME");
        tap(argument, command == "press");
    } else if (command == "type") {
        needs("a text");
        type(argument);
    } else if (command == "swipe") {
        swipe(argument);
    } else if (command == "back") {
        takesNothing();
        back();
    } else if (command == "wait") {
        needs("a text");
        wait(argument);
    } else if (command == "sleep") {
        sleep(argument);
    } else if (command == "settle") {
        takesNothing();
        if (!rest())
            fail(QString("settle: a list still moved after %1 s").arg(m_patience));
    } else if (command == "patience") {
        setPatience(secondsIn(argument));
    } else if (command == "texts") {
        takesNothing();
        output << texts();
    } else if (command == "shot") {
        needs("a file");
        shot(argument);
    } else if (command == "where") {
        needs("a text or #NAME");
        const Target target = find(argument);
        output << QString("%1 %2").arg(target.center.x()).arg(target.center.y());
    } else if (command == "screens") {
        takesNothing();
        output << Router::classNames();
    } else if (command == "open") {
        needs("a class");
        open(argument);
    } else if (command == "calls") {
        takesNothing();
        for (const Value &call : OutsideCalls::all())
            output << QString::fromUtf8(call.toJson());
    } else if (command == "phone") {
        needs("an event");
        phone(argument);
    } else if (command == "sandbox") {
        needs("a control");
        control(argument);
    } else {
        fail(command.isEmpty() ? "no command" : "unknown command " + command);
    }
}

// Passes the guide if it shows, opens the phone login and signs in with that number and the sandbox's
// code, then waits for the app to leave the login for its tabs.
void Driver::login(const QString &phone)
{
    const auto showing = [&](const char *className) {
        const ui::ViewController *top = m_window.topViewController();
        return top && top->className() == className;
    };
    settle();
    for (int swipes = 0; showing("GuidenController") && swipes < guideSwipes; ++swipes)
        swipe("left");
    if (!showing("LoginController"))
        fail("login: neither the guide nor the login screen shows");
    tap("手机登录", false);
    type(phone);
    tap("下一步", false);
    tap("确定", false);
    type(sandboxCode);
    tap("完成", false);
    const bool loggedIn = QTest::qWaitFor(
        [&] {
            const ui::ViewController *root = m_window.rootViewController();
            return SaveInfo::isLogin() && root && root->className() == "RootTabBarController";
        },
        int(m_patience * 1000));
    if (!loggedIn)
        fail(SaveInfo::isLogin() ? "login: logged in, but the tabs did not show"
                                 : "login: the sandbox did not accept " + phone);
    settle();
}

void Driver::tap(const QString &wanted, bool holds)
{
    const Target target = find(wanted);
    QWindow *window = m_window.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, target.center);
    if (holds)
        QTest::qWait(holdMs);
    QTest::mouseRelease(window, Qt::LeftButton, {}, target.center);
    settle();
}

void Driver::type(const QString &text)
{
    QWidget *field = QApplication::focusWidget();
    if (!field || !field->testAttribute(Qt::WA_InputMethodEnabled) || field->window() != &m_window)
        fail("type: no text field has the focus; tap one first");
    // Letters and digits come as keys; other text, such as Chinese, as an input method hands it over.
    for (qsizetype at = 0; at < text.size();) {
        const QChar character = text[at];
        // "\n" is the return key, which a search field takes as its search; "\b" the key that deletes
        // the character before the cursor.
        if (text.mid(at, 2) == "\\n" || text.mid(at, 2) == "\\b") {
            const bool isReturn = text[at + 1] == 'n';
            QTest::sendKeyEvent(QTest::Click, m_window.windowHandle(),
                                isReturn ? Qt::Key_Return : Qt::Key_Backspace, isReturn ? "\r" : "\b",
                                Qt::NoModifier);
            at += 2;
            continue;
        }
        if (character.unicode() < 0x80) {
            const auto key =
                character.isLetterOrNumber() ? Qt::Key(character.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, m_window.windowHandle(), key, QString(character),
                                Qt::NoModifier);
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && text[end].unicode() >= 0x80)
            ++end;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(at, end - at));
        QCoreApplication::sendEvent(field, &commit);
        at = end;
    }
    settle();
}

void Driver::swipe(const QString &argument)
{
    const QStringList words = argument.split(' ', Qt::SkipEmptyParts);
    const QString direction = words.value(0);
    const QHash<QString, QPointF> ways{
        {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}};
    if (!ways.contains(direction) || words.size() > 2)
        fail("swipe needs left, right, up or down, and may have a number of points");
    const QPointF way = ways[direction];
    const QSizeF size = m_window.size();
    const QPointF middle(size.width() / 2, size.height() / 2);
    QWindow *window = m_window.windowHandle();
    if (words.size() == 1) {
        // A flick of 70 % of the width or 60 % of the height, through the middle.
        const QPointF move(way.x() * size.width() * 0.35, way.y() * size.height() * 0.3);
        const QPointF start = middle - move;
        QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
        for (int step = 1; step <= swipeSteps; ++step)
            QTest::mouseMove(window, (start + 2 * move * step / swipeSteps).toPoint(), swipeStepMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, (start + 2 * move).toPoint());
        settle();
        return;
    }
    // A slow drag by that many points that holds still before it lets go, so that nothing flings: what
    // is under the finger moves by exactly as much, unless it reaches its end.
    bool isNumber = false;
    const int points = words[1].toInt(&isNumber);
    const double across = way.x() != 0 ? size.width() : size.height();
    if (!isNumber || points <= 0 || points > across - 2 * dragMargin)
        fail(QString("swipe %1 takes from 1 to %2 points").arg(direction).arg(int(across - 2 * dragMargin)));
    // It starts as far back as the drag needs, and no nearer the edge than the margin.
    const QPointF start(way.x() > 0   ? dragMargin
                        : way.x() < 0 ? size.width() - dragMargin
                                      : middle.x(),
                        way.y() > 0   ? dragMargin + 64
                        : way.y() < 0 ? size.height() - dragMargin - 49
                                      : middle.y());
    QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
    for (int done = 0; done < points;) {
        done = std::min(points, done + dragStep);
        QTest::mouseMove(window, (start + way * done).toPoint(), dragStepMs);
    }
    QTest::qWait(dragHoldMs);
    QTest::mouseRelease(window, Qt::LeftButton, {}, (start + way * points).toPoint());
    settle();
}

void Driver::back()
{
    QTest::keyClick(m_window.windowHandle(), Qt::Key_Escape);
    settle();
}

void Driver::wait(const QString &text)
{
    const bool shows = QTest::qWaitFor(
        [&] {
            return std::ranges::any_of(texts(), [&](const QString &each) { return each.contains(text); });
        },
        int(m_patience * 1000));
    if (!shows)
        fail(QString("wait: no text with \"%1\" showed within %2 s").arg(text).arg(m_patience));
}

void Driver::sleep(const QString &seconds)
{
    QTest::qWait(int(secondsIn(seconds) * 1000));
}

void Driver::shot(const QString &path)
{
    settle();
    if (!m_window.grab().save(path, "PNG"))
        fail("shot: cannot write the picture to " + path);
}

void Driver::open(const QString &argument)
{
    const qsizetype space = argument.indexOf(' ');
    const QString className = argument.left(space);
    const QString mainArgument = space < 0 ? QString() : argument.mid(space + 1).trimmed();
    if (!Router::classNames().contains(className))
        fail("open: no screen is called " + className + " (see screens)");
    // A screen over the tabs, such as the start-up ad, may hold it back for a while.
    const bool opened = QTest::qWaitFor([&] { return shared<Router>().openClass(className, mainArgument); },
                                        int(m_patience * 1000));
    if (!opened)
        fail("open: " + className + " cannot be shown from the screen that shows now");
    settle();
}

// "throttle PATTERN BYTES" sends what the sandbox serves on those paths at no more than so many bytes a
// second; "cut PATTERN" closes the connection once a byte of the answer has gone; "refuse PATTERN TEXT"
// answers code "0" with that message; "restore [PATTERN]" takes the controls back.
void Driver::control(const QString &argument)
{
    if (!m_sandbox)
        fail("sandbox controls need the driver's own sandbox, not a deployment");
    const QStringList words = argument.split(' ', Qt::SkipEmptyParts);
    if (words.value(0) == "throttle" && words.size() == 3) {
        bool isNumber = false;
        const qint64 rate = words[2].toLongLong(&isNumber);
        if (!isNumber || rate <= 0)
            fail("sandbox throttle needs a number of bytes a second above 0");
        m_sandbox->throttle(words[1], rate);
    } else if (words.value(0) == "cut" && words.size() == 2) {
        m_sandbox->cut(words[1]);
    } else if (words.value(0) == "refuse" && words.size() >= 3) {
        m_sandbox->answer(words[1],
                          sandbox::Response::json({{"code", "0"}, {"msg", words.mid(2).join(' ')}}));
    } else if (words.value(0) == "restore" && words.size() <= 2) {
        m_sandbox->restore(words.value(1));
    } else {
        fail("sandbox needs \"throttle PATTERN BYTES\", \"cut PATTERN\", \"refuse PATTERN TEXT\" or "
             "\"restore [PATTERN]\"");
    }
}

void Driver::phone(const QString &event)
{
    const qsizetype space = event.indexOf(' ');
    const QString kind = event.left(space);
    const QString detail = space < 0 ? QString() : event.mid(space + 1).trimmed();
    AppLifecycle &lifecycle = shared<AppLifecycle>();
    const auto choose = [&]<class T>(const QHash<QString, T> &choices) {
        if (!choices.contains(detail))
            fail(QString("phone %1 needs one of: %2").arg(kind, QStringList(choices.keys()).join(", ")));
        return choices[detail];
    };

    if (kind == "network") {
        bool isNumber = false;
        const int level = detail.toInt(&isNumber);
        if (!isNumber || level < 0 || level > 4)
            fail("phone network needs 0 (none), 1 (Wi-Fi), 2, 3 or 4 (the mobile networks)");
        Reachability::simulate(NetworkStatus(level));
    } else if (kind == "background" && detail.isEmpty()) {
        m_window.showMinimized();
        lifecycle.enterBackground();
    } else if (kind == "foreground" && detail.isEmpty()) {
        m_window.showNormal();
        lifecycle.enterForeground();
    } else if (kind == "remote") {
        lifecycle.remoteCommand.notify(
            choose(QHash<QString, RemoteCommand>{{"play", RemoteCommand::Play},
                                                 {"pause", RemoteCommand::Pause},
                                                 {"next", RemoteCommand::Next},
                                                 {"previous", RemoteCommand::Previous}}));
    } else if (kind == "interrupt") {
        lifecycle.audioInterruption.notify(choose(QHash<QString, AudioInterruption>{
            {"begin", AudioInterruption::Began}, {"end", AudioInterruption::Ended}}));
    } else if (kind == "headphones") {
        lifecycle.headphones.notify(choose(
            QHash<QString, Headphones>{{"in", Headphones::PluggedIn}, {"out", Headphones::Unplugged}}));
    } else if (kind == "push") {
        const auto payload = Value::fromJson(detail.toUtf8());
        if (!payload || !payload->isDict())
            fail("phone push needs a JSON object");
        push(*payload);
        // Then the user opens the message: its payload goes to the screen that it names.
        notificationPushAction(m_window.topViewController(), *payload);
    } else if (kind == "shortcut") {
        if (detail.isEmpty())
            fail("phone shortcut needs a type");
        LaunchRequest{.shortcut = detail}.announce();
    } else if (kind == "url") {
        const QUrl url(detail, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty())
            fail("phone url needs an address with a scheme");
        LaunchRequest{.url = url}.announce();
    } else {
        fail("unknown phone event " + event);
    }
    settle();
}

// The sandbox's push service sends the payload to this installation, and it arrives over the app's open
// connection, as any push does: into the inbox, to the listeners, and reported back to the service.
void Driver::push(const Value &payload)
{
    const QString service = app()->deployment().setting("push_service_url");
    if (!app()->deployment().sandbox || service.isEmpty())
        fail("phone push needs the sandbox's push service");
    // The shell starts the push bridge once somebody is logged in; before that the driver starts it.
    shared<PushServer>();
    const auto waitFor = [this](const std::function<bool()> &condition) {
        return QTest::qWaitFor(condition, int(m_patience * 1000));
    };
    if (!waitFor([] { return !pushClientId().isEmpty(); }))
        fail(QString("phone push: the push service gave no client id within %1 s").arg(m_patience));

    const QString before = UserDefaults::get("remote_push_info")["taskId"].text();
    HttpRequest request = HttpRequest::postForm(QUrl(service + "/send"), {});
    request.contentType = "application/json";
    request.body = Value(Dict{{"cid", pushClientId()}, {"payload", payload}}).toJson();
    std::optional<bool> sent;
    HttpClient::send(request, {&m_window, [&sent](const HttpResponse &response) {
                                   sent = response.ok() &&
                                          Value::fromJson(response.body).value_or(Value())["sent"].flag();
                               }});
    if (!waitFor([&] { return sent.has_value(); }) || !*sent)
        fail("phone push: the sandbox's push service did not take the push");
    if (!waitFor([&] { return UserDefaults::get("remote_push_info")["taskId"].text() != before; }))
        fail(QString("phone push: the app took no push within %1 s; an empty or foreign one is dropped")
                 .arg(m_patience));
}

QStringList Driver::texts() const
{
    QStringList shown;
    visit(QAccessible::queryAccessibleInterface(&m_window), [&](QAccessibleInterface *node) {
        if (!isOnScreen(widgetOf(node), &m_window))
            return;
        const QString text = textOf(node, isEditable(node) ? QAccessible::Value : QAccessible::Name);
        if (!text.isEmpty() && widgetOf(node) != &m_window)
            shown << text;
    });
    for (const PageText &each : pageTexts(&m_window))
        shown << each.text;
    return shown;
}

void Driver::settle() const
{
    QCoreApplication::processEvents();
    const ui::Animator *animator = app()->existing<ui::Animator>();
    // An endless one, such as a spinner's, holds the driver up no longer than that.
    [[maybe_unused]] const bool still =
        QTest::qWaitFor([&] { return !animator || !animator->isRunning(); }, 2000);
}

bool Driver::rest() const
{
    // A glide runs on its own timer rather than on the animator, and may last longer than settle() waits.
    const auto still = [this] {
        for (QWidget *widget : m_window.findChildren<QWidget *>())
            if (auto *view = dynamic_cast<ui::ScrollView *>(widget);
                view && view->isVisibleTo(&m_window) && (view->isDragging() || view->isDecelerating()))
                return false;
        return true;
    };
    QCoreApplication::processEvents();
    const bool rests = QTest::qWaitFor(still, int(m_patience * 1000));
    settle();
    return rests;
}

QList<QWidget *> Driver::matches(const QString &wanted) const
{
    const bool byName = wanted.startsWith('#') && wanted.size() > 1;
    const QString name = byName ? wanted.mid(1) : wanted;
    QList<QWidget *> exact;
    QList<QWidget *> partial;
    visit(QAccessible::queryAccessibleInterface(&m_window), [&](QAccessibleInterface *node) {
        QWidget *widget = widgetOf(node);
        if (!widget || widget == &m_window || !widget->isVisibleTo(&m_window))
            return;
        if (byName) {
            if (textOf(node, QAccessible::Description) == name || widget->objectName() == name)
                exact << widget;
            return;
        }
        const QString text = textOf(node, QAccessible::Name);
        if (text == name)
            exact << widget;
        else if (text.contains(name))
            partial << widget;
    });
    return exact.isEmpty() ? partial : exact;
}

std::optional<Driver::Target> Driver::reachable(QWidget *widget) const
{
    if (!isOnScreen(widget, &m_window))
        return std::nullopt;
    const QRect area = shownRegion(widget).boundingRect();
    const QPoint center = widget->mapTo(&m_window, area.center());
    if (!m_window.rect().contains(center) || !contains(widget, m_window.childAt(center)))
        return std::nullopt;
    return Target{widget, center};
}

Driver::Target Driver::find(const QString &wanted)
{
    std::optional<Target> last;
    bool covered = false;
    const QDeadlineTimer deadline(int(m_patience * 1000));
    do {
        QList<QWidget *> found = matches(wanted);
        covered = !found.isEmpty();
        // Else a text inside a web page, which the page itself lays out and scrolls.
        if (found.isEmpty() && !wanted.startsWith('#')) {
            const QList<PageText> texts = pageTexts(&m_window);
            const auto exact =
                std::ranges::find_if(texts, [&](const PageText &each) { return each.text == wanted; });
            const auto partial =
                std::ranges::find_if(texts, [&](const PageText &each) { return each.text.contains(wanted); });
            const auto chosen = exact != texts.end() ? exact : partial;
            if (chosen != texts.end())
                return Target{m_window.childAt(chosen->center), chosen->center};
        }
        // Nearest the user first.
        std::reverse(found.begin(), found.end());
        std::optional<Target> target;
        for (QWidget *widget : found) {
            if ((target = reachable(widget)))
                break;
        }
        // Else the first that a scroll view can bring into view.
        for (qsizetype index = 0; !target && index < found.size(); ++index) {
            auto *view = dynamic_cast<ui::View *>(found[index]);
            // A strip that scrolls sideways inside a list brings it in first, and then the list.
            auto *scroller =
                view && view->superview() ? view->superview()->ancestorOrSelf<ui::ScrollView>() : nullptr;
            if (!scroller)
                continue;
            for (; scroller; scroller = scroller->superview()
                                            ? scroller->superview()->ancestorOrSelf<ui::ScrollView>()
                                            : nullptr) {
                const QPointF origin = view->mapTo(scroller->content(), QPointF());
                scroller->scrollRectToVisible(ui::Rect(origin, view->size()));
            }
            settle();
            target = reachable(view);
        }
        // What still moves is not tapped yet.
        if (target && last && target->widget == last->widget && target->center == last->center)
            return *target;
        last = target;
        QTest::qWait(pollMs);
    } while (!deadline.hasExpired());
    if (covered)
        fail(QString("\"%1\" is there but hidden or covered").arg(wanted));
    fail(QString("nothing shows \"%1\"").arg(wanted));
}
