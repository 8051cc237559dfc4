// How the app starts: reads its command line, finds its deployment and profile, and shows its window.
#pragma once

#include "platform/core/Deployment.h"
#include "platform/core/Profile.h"
#include "platform/desktop/SingleInstance.h"

#include <memory>

class Environment;

namespace ui {
class ViewController;
class Window;
} // namespace ui

// What the command line asks for. An empty file or folder means the usual one.
struct StartOptions {
    QString deploymentFile;
    QString profileFolder;
    LaunchRequest request;
    bool help = false;

    // Nothing, and one line in `problem`, for an unknown flag or a stray argument. The first of
    // `arguments` is the program.
    static std::optional<StartOptions> parse(const QStringList &arguments, QString &problem);
    static QString usage();
};

// The deployment that comes with the program: the local sandbox.
QString installedDeploymentFile();

// Both give nothing and one line in `problem` when the file or folder cannot be used.
std::optional<Deployment> chooseDeployment(const QString &file, QString &problem);
std::optional<Profile> chooseProfile(const QString &folder, QString &problem);

// The running app: made after the environment, it reads the settings, fills the route table and
// launches the app, which shows the guide, the login or the tabs.
class AppStart
{
public:
    AppStart();
    ~AppStart();
    AppStart(const AppStart &) = delete;
    AppStart &operator=(const AppStart &) = delete;

    ui::Window &window() const;
};
