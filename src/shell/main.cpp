#include "platform/core/Environment.h"
#include "platform/core/Process.h"
#include "platform/ui/Window.h"
#include "shell/AppStart.h"

#include <QApplication>
#include <QScopeGuard>

#include <clocale>
#include <iostream>

namespace {

int refuse(const QString &problem)
{
    std::cerr << "tavro: " << problem.toStdString() << std::endl;
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    prepareProcess(Output::Desktop);
    // The arguments and the deployment are checked before anything needs a display, so that a mistake in
    // them is told as such wherever the program runs.
    std::optional<StartOptions> options;
    std::optional<Deployment> deployment;
    QString problem;
    {
        const QCoreApplication early(argc, argv);
        options = StartOptions::parse(QCoreApplication::arguments(), problem);
        if (!options)
            return refuse(problem);
        if (options->help) {
            std::cout << StartOptions::usage().toStdString();
            return 0;
        }
        deployment = chooseDeployment(options->deploymentFile, problem);
        if (!deployment)
            return refuse(problem);
    }

    // Qt's start takes a launcher's startup id out of the environment.
    if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"))
        waitForFontSettings();
    QApplication application(argc, argv);
    // Its end ends Qt's font database, which the font settings must not be loaded under.
    const auto fontsLoaded = qScopeGuard(waitForFontSettings);
    // The media library refuses to start under a locale whose numbers are written otherwise.
    setlocale(LC_NUMERIC, "C");

    auto profile = chooseProfile(options->profileFolder, problem);
    if (!profile)
        return refuse(problem);

    SingleInstance instance(*profile);
    if (!instance.isFirst()) {
        if (instance.handOver(options->request))
            return 0;
        return refuse("the app already runs on this profile, but did not answer");
    }

    waitForFontSettings();
    Environment environment(std::move(*deployment), std::move(*profile));
    const AppStart start;
    instance.listen({app(), [](const LaunchRequest &later) { later.announce(); }});
    start.window().makeVisible();
    options->request.announce();
    return application.exec();
}
