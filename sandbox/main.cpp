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

sandbox::Server::Options optionsOf(const QStringList &arguments)
{
    const int usualPort = QUrl(sandbox::jsonContent("sandbox.json")["api_host"].toString()).port();
    QCommandLineParser parser;
    parser.setApplicationDescription("Tavro's local backend. It listens on loopback only.");
    parser.addHelpOption();
    parser.addOption({"port", "The port; 0 takes a free one.", "N", QString::number(usualPort)});
    parser.addOption({"data", "Keeps the data and deployment.json here, not just in memory.", "DIR"});
    parser.process(arguments);

    bool isPort = false;
    const int port = parser.value("port").toUShort(&isPort);
    if (!isPort)
        throw std::runtime_error("--port needs a number from 0 to 65535");
    if (!parser.positionalArguments().isEmpty())
        throw std::runtime_error("unexpected argument " + parser.positionalArguments().first().toStdString());
    return {.port = port, .dataFolder = parser.value("data"), .keepsRequests = false};
}

void writeDeployment(const sandbox::Server &server, const QString &path)
{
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
    const sigset_t ends = blockEndSignals();
    // Pictures need fonts, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    try {
        const auto options = optionsOf(QCoreApplication::arguments());
        const sandbox::Server server(options);
        if (!options.dataFolder.isEmpty())
            writeDeployment(server, options.dataFolder + "/deployment.json");
        std::cout << server.url().toStdString() << std::endl;
        int received = 0;
        sigwait(&ends, &received);
        return 0;
    } catch (const std::exception &error) {
        std::cerr << "tavro-sandbox: " << error.what() << '\n';
        return 1;
    }
}
