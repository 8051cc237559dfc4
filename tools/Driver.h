// Drives the running app as a person would: finds what shows through the accessibility tree, sends
// real input events to the window, and waits on the real clock for what is to come.
#pragma once

#include "platform/core/Value.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

class QAccessibleInterface;

namespace sandbox {
class Server;
}

namespace ui {
class Window;
}

class Driver
{
public:
    explicit Driver(ui::Window &window);

    // Runs one command line. False, and one line in `problem`, when it fails. What it prints, one line
    // an entry, goes to `output`.
    bool run(const QString &line, QStringList &output, QString &problem);

    // The sandbox that the app talks to, when the driver started it; its controls are then at hand.
    void setSandbox(sandbox::Server *server) { m_sandbox = server; }
    // How long tap, press and wait look for what they are after; ten seconds at first.
    void setPatience(double seconds) { m_patience = seconds; }

    // The texts on screen, in the order of the accessibility tree.
    QStringList texts() const;
    // Lets the app handle its events until no animation runs, for at most two seconds.
    void settle() const;
    // Lets the app handle its events until nothing moves: no list on screen is dragged or still glides on,
    // for at most the patience, and then as settle(). False when a list still moves.
    bool rest() const;

private:
    struct Target {
        QPointer<QWidget> widget;
        QPoint center; // In the window.
    };

    void dispatch(const QString &command, const QString &argument, QStringList &output);

    void login(const QString &phone);
    void tap(const QString &target, bool holds);
    void type(const QString &text);
    void swipe(const QString &argument);
    void back();
    void wait(const QString &text);
    void sleep(const QString &seconds);
    void shot(const QString &path);
    void open(const QString &argument);
    void phone(const QString &event);
    void push(const Value &payload);
    void control(const QString &argument);

    // What shows that text, or with "#NAME" that image or object name, scrolled into view and still.
    Target find(const QString &wanted);
    std::optional<Target> reachable(QWidget *widget) const;
    QList<QWidget *> matches(const QString &wanted) const;

    ui::Window &m_window;
    double m_patience = 10;
    sandbox::Server *m_sandbox = nullptr;
};
