#include "platform/core/Process.h"

#include <QCoreApplication>

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <unistd.h>

namespace {

void setDefault(const char *name, const QByteArray &value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

// The system's font configuration, loaded as the library's own start would load it but for one step: that
// start also parses every template in the library's folder of optional settings, used or not, only to
// know their descriptions. That was 22 of the 138 million instructions from exec to the home tab painted.
// The settings in force, the folders and the caches are the same; when the configuration cannot be read,
// the library's own start makes its fallback as before.
void loadFontConfiguration()
{
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config); // Holds a reference of its own.
    FcConfigDestroy(config);
}

} // namespace

void returnFreedMemory()
{
    malloc_trim(0);
}

void prepareProcess(Output output)
{
    // Before any thread starts. With the web engine started the process runs some forty threads, and glibc
    // gives each thread that allocates while the others hold theirs an arena of its own, up to eight for each
    // core; what an arena frees stays in it. Opening and closing lessons spread what the engine freed over
    // dozens of arenas that trimming could not hand back: 10 to 20 MB more after 200 pack pages. Threads
    // share four instead.
    mallopt(M_ARENA_MAX, 4);
    // A block this large (a decoded picture, a reply's body) gets a mapping of its own and goes back to
    // the system when it is freed. By default the limit rises to the largest block ever freed, so the
    // pictures of the first screen ended up inside the heap, and what they left there when they were
    // scaled or replaced stayed held: 0.7 MB at home.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    loadFontConfiguration();
    if (output == Output::Offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("DBUS_SESSION_BUS_ADDRESS", qEnvironmentVariable("TAVRO_SESSION_BUS", "disabled:").toUtf8());
    }

    // The web engine draws in software; otherwise its first view makes the native window anew.
    setDefault("QT_QUICK_BACKEND", "software");
    setDefault("QT_XCB_GL_INTEGRATION", "none");
    setDefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
    if (geteuid() == 0)
        setDefault("QTWEBENGINE_DISABLE_SANDBOX", "1"); // It refuses to start as root otherwise.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setApplicationName("Tavro");
}
