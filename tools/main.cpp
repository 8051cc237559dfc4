// tavro-drive: runs the real app offscreen and carries out one command a line from standard input.
#include "platform/core/Environment.h"
#include "platform/core/Process.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"
#include "shell/AppStart.h"
#include "tools/Driver.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <clocale>
#include <iostream>

namespace {

// Turns standard input into a scripted session with the app. prepare() settles which service and
// profile to use and hands them over in a Setup; main() builds the environment, the app and the
// driver on them, then feeds the driver line by line until input ends or a command fails. The exit
// status is 0 when the commands all worked, 1 when one failed and 2 when the session could not
// begin.
struct Setup {
    // Declared first so that it is destroyed last: the server is gone before the folder with its
    // data is removed.
    std::unique_ptr<QTemporaryDir> scratch;
    std::unique_ptr<sandbox::Server> backend;
    std::optional<Deployment> deployment;
    // Set only once a deployment is there, so main() can test this one alone before it uses both.
    std::optional<Profile> profile;
};

// Without a deployment the driver starts a sandbox of its own, and without a profile it uses a new one;
// both go when it ends.
Setup prepare(const QStringList &arguments, QString &problem)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Runs the app offscreen and carries out one command a line from standard input.");
    parser.addOption(
        {"deployment", "The service to use, as a JSON file; a sandbox of its own without it.", "FILE"});
    parser.addOption({"profile", "The user's data; a new one without it.", "DIR"});
    Setup setup;
    // parse() hands errors back, where process() would print them and exit by itself.
    if (!parser.parse(arguments)) {
        problem = parser.errorText();
        return setup;
    }
    if (!parser.positionalArguments().isEmpty()) {
        problem = "unexpected argument " + parser.positionalArguments().first();
        return setup;
    }
    setup.scratch = std::make_unique<QTemporaryDir>();
    if (!setup.scratch->isValid()) {
        problem = "cannot make a temporary folder";
        return setup;
    }
    if (parser.isSet("deployment")) {
        setup.deployment = chooseDeployment(parser.value("deployment"), problem);
    } else {
        try {
            setup.backend = std::make_unique<sandbox::Server>(sandbox::Server::Options{
                .port = 0, .dataFolder = setup.scratch->filePath("sandbox"), .keepsRequests = false});
            // What the driver drives runs on the real clock, where a reminder's alert would come over it.
            setup.backend->holdRemindersAway();
        } catch (const std::exception &error) {
            problem = QString("cannot start the sandbox: ") + error.what();
            return setup;
        }
        const QByteArray json = QJsonDocument(setup.backend->deployment()).toJson();
        setup.deployment = Deployment::fromValue(Value::fromJson(json).value_or(Value()), problem);
    }
    // An empty value counts as no profile, so both cases end up in the scratch folder.
    if (setup.deployment)
        setup.profile = chooseProfile(parser.value("profile").isEmpty() ? setup.scratch->filePath("profile")
                                                                        : parser.value("profile"),
                                      problem);
    return setup;
}

int refuse(const QString &problem)
{
    std::cerr << "tavro-drive: " << problem.toStdString() << std::endl;
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    prepareProcess(Output::Offscreen);
    waitForFontSettings();
    QApplication application(argc, argv);
    // Must follow QApplication, which on Unix adopts the user's locale; C number parsing could
    // then expect "1,5" for 1.5.
    setlocale(LC_NUMERIC, "C");

    QString problem;
    Setup setup = prepare(QCoreApplication::arguments(), problem);
    if (!setup.profile)
        return refuse(problem);
    // Outlives the block below, so the profile stays claimed until the app on it is torn down.
    const SingleInstance instance(*setup.profile);
    if (!instance.isFirst())
        return refuse("the app already runs on the profile " + setup.profile->root);

    int result = 0;
    {
        Environment environment(*setup.deployment, *setup.profile);
        const AppStart start;
        start.window().makeVisible();
        Driver driver(start.window());
        // Null when a deployment was given on the command line.
        driver.setSandbox(setup.backend.get());
        driver.settle();

        std::string read;
        for (int number = 1; std::getline(std::cin, read); ++number) {
            const QString line = QString::fromStdString(read).trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            QStringList output;
            const bool done = driver.run(line, output, problem);
            // Printed before the result is checked, so what a failing command put out still
            // appears.
            for (const QString &each : output)
                std::cout << each.toStdString() << '\n';
            // A caller that reads through a pipe gets the answer before it sends the next command.
            std::cout.flush();
            if (!done) {
                std::cerr << "tavro-drive: line " << number << " (" << line.toStdString()
                          << "): " << problem.toStdString() << std::endl;
                result = 1;
                break;
            }
        }
    }
    return result;
}
