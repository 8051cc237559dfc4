// Opens a screen by its route against the sandbox, with good and with bad replies, closes it, and says
// what went wrong: a spinner that stays, a request that never ends, a widget left behind.
#pragma once

#include "navigation/Router.h"
#include "sandbox/Server.h"

#include <QPointer>

#include <functional>

// The screen learns nothing of the sweep: the paths that it asks for are read from the sandbox's log of
// requests, and each way of failing is then played on those paths.
class RouteSweep
{
public:
    enum class Mode {
        Normal,
        ServerError, // HTTP 500 with an empty body.
        Refused,     // The envelope's code says no, with a message.
        Cut,         // The connection ends after the first byte.
        Empty,       // Success, with nothing but the code and the message.
        WrongTypes,  // Success, every text a number, every number a text, every flag a list.
        Reshaped,    // Success, every list a dictionary and every dictionary a list.
        ClosedEarly, // Closed while its requests are held back, which are let go afterwards.
    };
    static QString nameOf(Mode mode);
    static QList<Mode> failures();

    // Screens that may keep a spinner because their replies are known to stay away.
    explicit RouteSweep(sandbox::Server &backend, QStringList spinnerMayStay = {});

    // The problems found, each a line; empty when all went well.
    QStringList visit(const QString &className, Mode mode);
    // The same for a view that shows over a screen rather than by a route, such as a sheet or a card:
    // `show` lays it over `host` and gives it back. It leaves as a reader makes it leave: a pop-up is
    // dismissed and anything else that goes back is sent back, unless `leave` says how.
    using Show = std::function<QWidget *(ui::ViewController &host)>;
    QStringList visit(const QString &name, Mode mode, const Show &show,
                      const std::function<void()> &leave = {});
    // Ways of failing that lie outside the replies, such as the live room's channel: `beforeOpen` runs
    // just before each opening, once the replies' controls are set; `whileOpen` once the screen has
    // had its replies, before it is looked at and left. Neither runs for a screen closed early.
    void setHooks(std::function<void()> beforeOpen, std::function<void()> whileOpen)
    {
        m_beforeOpen = std::move(beforeOpen);
        m_whileOpen = std::move(whileOpen);
    }
    // The paths that the class asked for when it was opened normally.
    QStringList pathsOf(const QString &className) const { return m_paths.value(className); }

private:
    // Opens what is visited and gives its screen or view back; leaves it again.
    struct Visited {
        std::function<QWidget *()> open;
        std::function<void(QWidget *opened)> close;
        bool mustOpen;
    };
    QStringList visit(const QString &name, Mode mode, const Visited &visited);
    void showHost();
    ui::ViewController *open(const QString &className);
    void close(const QString &className, ui::ViewController *opened);
    void leaveView(const std::function<void()> &leave);
    static void dismissPopups();
    void failOn(const QStringList &paths, Mode mode);
    // Lets the slides, timers and replies run their course.
    bool settle(bool waitsForReplies);
    bool waitForHeldRequests(int count);
    QStringList spinnersShowing() const;

    sandbox::Server &m_backend;
    QStringList m_spinnerMayStay;
    QHash<QString, QStringList> m_paths;
    std::function<void()> m_beforeOpen;
    std::function<void()> m_whileOpen;
};
