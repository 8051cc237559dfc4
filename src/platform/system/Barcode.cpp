#include "platform/system/Barcode.h"

#include "platform/core/Bundle.h"

#include <mutex>

namespace barcode {

namespace {

constexpr char pluginName[] = "barcode";

// Loaded once, by whichever thread asks first: the scanner reads its frames off the main thread. The
// library and its loader stay for the rest of the process; the loader has no parent, as it may be made
// off the main thread, and is held here.
BarcodeLibrary *library()
{
    static std::once_flag once;
    static QPluginLoader *loader = nullptr;
    static BarcodeLibrary *loaded = nullptr;
    std::call_once(once, [] {
        loader = new QPluginLoader(bundle::pluginPath(pluginName));
        loaded = qobject_cast<BarcodeLibrary *>(loader->instance());
        if (!loaded)
            qWarning("The plugin %s cannot be loaded: %s", pluginName, qPrintable(loader->errorString()));
    });
    return loaded;
}

} // namespace

QImage makeQr(const QString &text, int side)
{
    BarcodeLibrary *codes = library();
    return codes ? codes->makeQr(text, side) : QImage();
}

std::optional<Code> read(const QImage &picture)
{
    BarcodeLibrary *codes = library();
    return codes ? codes->read(picture) : std::nullopt;
}

bool isPluginLoaded()
{
    return bundle::isPluginLoaded(pluginName);
}

} // namespace barcode
