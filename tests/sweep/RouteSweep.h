// Opens a screen by its route against the sandbox, with good and with bad replies, closes it, and says
// what went wrong: a spinner that stays, a request that never ends, a widget left behind.
#pragma once

#include "navigation/Router.h"
#include "sandbox/Server.h"

#include <QPointer>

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
    // The paths that the class asked for when it was opened normally.
    QStringList pathsOf(const QString &className) const { return m_paths.value(className); }

private:
    void showHost();
    ui::ViewController *open(const QString &className);
    void close(const QString &className, ui::ViewController *opened);
    void failOn(const QStringList &paths, Mode mode);
    // Lets the slides, timers and replies run their course.
    bool settle(bool waitsForReplies);
    bool waitForHeldRequests(int count);
    QStringList spinnersShowing() const;

    sandbox::Server &m_backend;
    QStringList m_spinnerMayStay;
    QHash<QString, QStringList> m_paths;
};
