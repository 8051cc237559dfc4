/*
 * Starts the sandbox server from the command line and keeps it running until the process is told
 * to end. The arguments become the server's options, the server is built from them, and its
 * address is printed as the one line on standard output. The main thread runs no event loop after
 * that; it sleeps in sigwait, and a signal lets it return, so the server is destroyed before the
 * application object.
 */
#include "sandbox/Server.h"
#include "sandbox/core/Feature.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUrl>

#include <csignal>
#include <iostream>

namespace {

struct Command {
    sandbox::Server::Options options;
    bool remindersAway = false;
};

Command commandOf(const QStringList &arguments)
{
    // An address without a port gives -1, which toUShort below refuses, so api_host must name a
    // port unless --port is given.
    const int usualPort = QUrl(sandbox::jsonContent("sandbox.json")["api_host"].toString()).port();
    QCommandLineParser parser;
    parser.setApplicationDescription("Tavro's local backend. It listens on loopback only.");
    parser.addHelpOption();
    parser.addOption({"port", "The port; 0 takes a free one.", "N", QString::number(usualPort)});
    parser.addOption({"data", "Keeps the data and deployment.json here, not just in memory.", "DIR"});
    parser.addOption({"reminders-away",
                      "Sets every reader's reminders to six and seven hours from now, for a journey that a "
                      "script drives on the real clock."});
    // Prints the help or an unknown-option error and exits by itself, so the checks below see only
    // options that were parsed.
    parser.process(arguments);

    bool isPort = false;
    // toUShort also checks the range: 65535 passes, while 65536, -1 and "abc" clear isPort.
    const int port = parser.value("port").toUShort(&isPort);
    if (!isPort)
        throw std::runtime_error("--port needs a number from 0 to 65535");
    if (!parser.positionalArguments().isEmpty())
        throw std::runtime_error("unexpected argument " + parser.positionalArguments().first().toStdString());
    return {.options = {.port = port, .dataFolder = parser.value("data"), .keepsRequests = false},
            .remindersAway = parser.isSet("reminders-away")};
}

void writeDeployment(const sandbox::Server &server, const QString &path)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a reader finds the old
    // content or the whole new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(server.deployment()).toJson()) < 0 ||
        !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Threads that start later inherit the mask, so these signals reach only sigwait.
sigset_t blockEndSignals()
{
    sigset_t ends;
    sigemptyset(&ends);
    for (const int end : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&ends, end);
    pthread_sigmask(SIG_BLOCK, &ends, nullptr);
    return ends;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, whose threads could otherwise take SIGTERM with its
    // default action and end the process without any destructor.
    const sigset_t ends = blockEndSignals();
    // Pictures need fonts, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    try {
        const Command command = commandOf(QCoreApplication::arguments());
        sandbox::Server server(command.options);
        if (command.remindersAway)
            server.holdRemindersAway();
        if (!command.options.dataFolder.isEmpty())
            writeDeployment(server, command.options.dataFolder + "/deployment.json");
        // Printed after deployment.json is written, so a script that waits for this line can read
        // the file; endl flushes it through a pipe.
        std::cout << server.url().toStdString() << std::endl;
        int received = 0;
        sigwait(&ends, &received);
        return 0;
    } catch (const std::exception &error) {
        std::cerr << "tavro-sandbox: " << error.what() << '\n';
        return 1;
    }
}
