#include "platform/core/Process.h"

#include "platform/core/FolderNames.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// A block this large or larger gets a mapping of its own (see prepareProcess).
constexpr int ownMappingSize = 64 * 1024;
// The heap gives back what it holds free at its top beyond this; glibc's own value.
constexpr int trimSize = 128 * 1024;
// While a download runs, its chunks of up to a megabyte come from the heap, which keeps a few free.
constexpr int heldMappingSize = 2 * 1024 * 1024;
constexpr int heldTrimSize = 4 * 1024 * 1024;
// What the start of the desktop app takes from the heap before its home is painted, a little less than it
// uses; it is faulted in ahead (see holdStartUpHeap).
constexpr size_t startUpHeapSize = 4 * 1024 * 1024;
constexpr int startUpTrimSize = 16 * 1024 * 1024;

int holders = 0;
bool startingUp = false;

// The cores that the program may use, those that threads started during its start keep to, and the
// threads' defaults before.
struct StartUpCores {
    bool held = false;
    cpu_set_t all;
    cpu_set_t others;
    pthread_attr_t defaults;
};
StartUpCores startUpCores;

// Joined at exit when the program ends without having waited: in the reverse order, the heap's thread
// first, while the flag that it may wait for still stands.
std::jthread fontSettingsLoader;
std::atomic<bool> fontSettingsLoaded = false;
std::jthread startUpHeapLoader;

void setDefault(const char *name, const QByteArray &value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

// The heap's limits for what holds now: the start's, a download's or the usual ones. The start's heap is
// kept whole while a download comes and goes.
void setHeapLimits()
{
    const bool large = startingUp || holders > 0;
    mallopt(M_MMAP_THRESHOLD, large ? heldMappingSize : ownMappingSize);
    mallopt(M_TRIM_THRESHOLD, startingUp ? startUpTrimSize : holders > 0 ? heldTrimSize : trimSize);
}

// Loaded before Qt starts the library, which then keeps it. When it cannot be read, Qt's start of the
// library loads the system's configuration as before. Nothing else in the program uses the library
// until waitForFontSettings() has returned.
void loadFontConfiguration()
{
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    bool parsed = false;
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE")) {
        parsed = FcConfigParseAndLoad(config, nullptr, FcTrue);
    } else {
        const QByteArray text =
            appFontConfiguration(qEnvironmentVariable("FONTCONFIG_PATH", "/etc/fonts") + "/conf.d");
        parsed = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(text.constData()),
                                                FcTrue);
    }
    if (parsed && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config); // Holds a reference of its own.
    FcConfigDestroy(config);
}

} // namespace

// The font settings that the app's text can feel, in the place of the system's whole configuration. That
// also maps each generic family and each family's other names (a metric twin, a font for each language)
// onto installed fonts: 60 of its 85 KB, which the library parsed at start and ran over every font the app
// made, all for names the app never asks for: it names its families. The app keeps the folders of fonts
// and caches of a standard configuration and the files of the system's folder of settings that set how
// text is drawn (their names begin 0 to 2), the reader's own and local settings (5x) and the ones that
// pick, scan and synthesise fonts (7x to 9x). The main thread ran 109 million instructions from exec to
// the home tab painted instead of 127, and the home tab was painted in 39 ms instead of 46.
// A configuration named in the environment is loaded whole, as the library would.
QByteArray appFontConfiguration(const QString &settingsFolder)
{
    QByteArray text = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
)";
    const QDir folder(settingsFolder);
    for (const QString &name : fileNamesIn(settingsFolder, u"", u".conf")) {
        const QChar group = name.at(0);
        if (!group.isDigit() || group == '3' || group == '4' || group == '6')
            continue;
        text += "  <include ignore_missing=\"yes\">" + folder.filePath(name).toHtmlEscaped().toUtf8() +
                "</include>\n";
    }
    return text + "</fontconfig>\n";
}

void waitForFontSettings()
{
    if (fontSettingsLoader.joinable())
        fontSettingsLoader.join();
}

// Linux puts a new thread on the core of the thread that made it, where the two take turns until its
// balancer moves one of them away, even with every other core idle. The app's main thread lost 1 to 3 ms
// of its start so in a quarter of its starts, to the font settings' thread, the pool's and the log's; with
// them begun elsewhere, the home was painted 2.2 to 2.6 ms sooner at the medians. Only with three cores
// or more, so that the others keep two.
void keepNewThreadsOffThisCore()
{
    StartUpCores &cores = startUpCores;
    const int here = sched_getcpu();
    if (cores.held || here < 0 || sched_getaffinity(0, sizeof cores.all, &cores.all) != 0 ||
        !CPU_ISSET(here, &cores.all) || CPU_COUNT(&cores.all) < 3 ||
        pthread_getattr_default_np(&cores.defaults) != 0)
        return;
    cores.others = cores.all;
    CPU_CLR(here, &cores.others);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cores.held = pthread_attr_setaffinity_np(&attributes, sizeof cores.others, &cores.others) == 0 &&
                 pthread_setattr_default_np(&attributes) == 0;
    pthread_attr_destroy(&attributes);
    if (!cores.held)
        pthread_attr_destroy(&cores.defaults);
}

// A thread that somebody kept to other cores on purpose is left so: only those with the start's cores move.
void letThreadsRunAnywhere()
{
    StartUpCores &cores = startUpCores;
    if (!std::exchange(cores.held, false))
        return;
    pthread_setattr_default_np(&cores.defaults);
    pthread_attr_destroy(&cores.defaults);
    for (const QString &name : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const pid_t thread = name.toInt();
        cpu_set_t used;
        if (thread > 0 && sched_getaffinity(thread, sizeof used, &used) == 0 &&
            CPU_EQUAL(&used, &cores.others))
            sched_setaffinity(thread, sizeof cores.all, &cores.all);
    }
}

// The start of the desktop app faulted some 2,400 pages in on its main thread before the home was painted,
// a thousand of them fresh pages of the heap and of blocks that took mappings of their own (the font
// library's tables for each face, the window's backing store), and here a fault costs 2 to 5 µs. Now the
// heap grows by a few megabytes at once, which a thread faults in as the main thread comes to build the
// home, and until the home is painted blocks of up to two megabytes come from the heap, which keeps what
// is freed: 1,040 faults fewer, and the home painted 2.6 to 5.2 ms sooner at the medians. The thread's
// advice faults pages in as a write would, without writing, so that whatever a page holds stays.
void holdStartUpHeap()
{
    startingUp = true;
    mallopt(M_MMAP_THRESHOLD, int(2 * startUpHeapSize)); // So that the block below comes from the heap.
    void *block = malloc(startUpHeapSize);
    setHeapLimits();
    if (!block)
        return;
    // Its whole pages, which stay with the heap once it is freed: it keeps up to startUpTrimSize free.
    const auto page = size_t(sysconf(_SC_PAGESIZE));
    void *pages = block;
    size_t length = startUpHeapSize;
    const bool aligned = std::align(page, page, pages, length) != nullptr;
    char *const begin = static_cast<char *>(pages);
    char *const end = aligned ? begin + length / page * page : begin;
    free(block);
    startUpHeapLoader =
        std::jthread([begin, end, fontsLoading = fontSettingsLoader.joinable()](const std::stop_token &stop) {
            // Begun at once, beside the main thread reading its arguments and making its QApplication, this
            // made that 3 to 4 ms slower here, about what it saved; begun once the font settings are loaded,
            // as the main thread comes to build the home, 1.5 ms less in all.
            if (fontsLoading)
                fontSettingsLoaded.wait(false);
            // In steps, so that the main thread soon finds the first pages in place. A system without the
            // advice refuses the first.
            constexpr ptrdiff_t step = 32 * 1024;
            for (char *at = begin; at < end && !stop.stop_requested(); at += std::min(step, end - at)) {
                if (madvise(at, size_t(std::min(step, end - at)), MADV_POPULATE_WRITE) != 0)
                    break;
            }
        });
}

bool endStartUpHeap()
{
    if (!std::exchange(startingUp, false))
        return false;
    setHeapLimits();
    return holders == 0;
}

void returnFreedMemory()
{
    malloc_trim(0);
}

HeapForLargeBlocks::HeapForLargeBlocks()
{
    if (holders++ == 0)
        setHeapLimits();
}

HeapForLargeBlocks::~HeapForLargeBlocks()
{
    if (--holders == 0)
        setHeapLimits();
}

bool HeapForLargeBlocks::isHeld()
{
    return holders > 0 || startingUp;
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
    mallopt(M_MMAP_THRESHOLD, ownMappingSize);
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
    if (output == Output::Desktop)
        keepNewThreadsOffThisCore();
    // Last, once the environment is as the program keeps it: the library reads it. The thread keeps a
    // locale of its own, which the one that QCoreApplication sets at its start leaves alone.
    fontSettingsLoader = std::jthread([] {
        const locale_t own = newlocale(LC_ALL_MASK, "C", nullptr);
        if (own)
            uselocale(own);
        loadFontConfiguration();
        fontSettingsLoaded = true;
        fontSettingsLoaded.notify_all();
        if (own) {
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(own);
        }
    });
    if (output == Output::Desktop)
        holdStartUpHeap();
}
