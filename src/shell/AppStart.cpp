/*
 * Reads the command line into StartOptions, picks the deployment and profile, and brings the app
 * up in AppStart's constructor. The constructor's order matters: settings, routes and media
 * commands are ready before launch() can show a screen, and the network is held before launch()
 * can send a request. One callback, given to both the first paint and a timer, opens the network
 * again. The destructor ends the app's life cycle and then writes the settings out.
 */
#include "shell/AppStart.h"

#include "media/downloads/AVRequestTask.h"
#include "navigation/Router.h"
#include "platform/core/Background.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/core/Process.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/Files.h"
#include "platform/system/HttpClient.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Images.h"
#include "platform/ui/Window.h"
#include "shell/RemoteCommands.h"
#include "shell/RouteTable.h"
#include "shell/start/AppDelegate.h"

#include <QCommandLineParser>

namespace {

// The requests of the start wait for the first paint, but not longer than this for a window that shows
// and is not painted, as one that starts minimised may not be.
constexpr double longestNetworkHold = 1;

// Shared by parse() and usage(), so the help text lists just the flags that are accepted.
void addOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {"deployment", "The service to use, as a JSON file; the local sandbox without it.", "FILE"});
    parser.addOption({"profile", "Keeps all of the user's data in this folder and nowhere else.", "DIR"});
    parser.addOption(
        {"shortcut", "Opens a home-screen shortcut: tavro_search, tavro_write or tavro_gongdu.", "TYPE"});
    parser.addOption({{"h", "help"}, "Shows this help."});
    parser.addPositionalArgument("url", "An address for the app to open.", "[URL]");
}

} // namespace

std::optional<StartOptions> StartOptions::parse(const QStringList &arguments, QString &problem)
{
    QCommandLineParser parser;
    addOptions(parser);
    // parse() returns false on an error, where process() would print it and end the program.
    if (!parser.parse(arguments)) {
        problem = parser.errorText();
        return std::nullopt;
    }
    StartOptions options{.deploymentFile = parser.value("deployment"),
                         .profileFolder = parser.value("profile"),
                         .request = {.shortcut = parser.value("shortcut")},
                         .help = parser.isSet("help")};
    // An empty value would otherwise pass for a missing flag: "--profile=" would quietly use the
    // standard profile in place of a chosen folder.
    for (const char *name : {"deployment", "profile", "shortcut"}) {
        if (parser.isSet(name) && parser.value(name).isEmpty()) {
            problem = QString("--%1 needs a value").arg(name);
            return std::nullopt;
        }
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.size() > 1) {
        problem = "unexpected argument " + rest[1];
        return std::nullopt;
    }
    if (!rest.isEmpty()) {
        options.request.url = QUrl(rest[0], QUrl::StrictMode);
        if (!options.request.url.isValid() || options.request.url.scheme().isEmpty()) {
            problem = "unexpected argument " + rest[0] + " (neither a flag nor an address)";
            return std::nullopt;
        }
    }
    return options;
}

QString StartOptions::usage()
{
    QCommandLineParser parser;
    addOptions(parser);
    return parser.helpText();
}

QString installedDeploymentFile()
{
    return bundle::sharePath("sandbox.json");
}

std::optional<Deployment> chooseDeployment(const QString &file, QString &problem)
{
    return Deployment::fromFile(file.isEmpty() ? installedDeploymentFile() : file, problem);
}

std::optional<Profile> chooseProfile(const QString &folder, QString &problem)
{
    const Profile profile = folder.isEmpty() ? Profile::standard() : Profile::inFolder(folder);
    // A profile is handed out only after prepare() has succeeded; otherwise `problem` is left for
    // the caller to show.
    if (!profile.prepare(problem))
        return std::nullopt;
    return profile;
}

AppStart::AppStart()
{
    // Read now, so that a damaged file is set aside before anything else looks at the settings.
    shared<UserDefaults>();
    // launch() below picks the first screen, so the routes have to be there by then.
    fillRouteTable(shared<Router>());
    listenToRemoteCommands();
    reportRunningDownloads();
    HttpClient &network = shared<HttpClient>();
    network.hold();
    ui::drawStartPicturesAhead(files::cachesPath("startPictures.txt"));
    shared<AppDelegate>().launch();
    // Once the home is painted, or has waited long enough.
    const Callback<> open(&network, [&network] {
        network.open();
        letThreadsRunAnywhere();
        if (endStartUpHeap())
            Background::returnFreedMemory();
    });
    ui::keyWindow().afterFirstPaint(open);
    Clock::after(longestNetworkHold, open);
}

AppStart::~AppStart()
{
    // Comes before the settings are written, so that what the app stores while it terminates is
    // saved too.
    shared<AppLifecycle>().terminate();
    UserDefaults::synchronize();
}

ui::Window &AppStart::window() const
{
    return ui::keyWindow();
}
