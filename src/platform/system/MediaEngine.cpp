#include "platform/system/MediaEngine.h"

#include "platform/core/Bundle.h"

#include <QPluginLoader>

namespace {

constexpr char sourceScheme[] = "tavro-stream";

} // namespace

MediaEngine::MediaEngine() = default;

MediaEngine::~MediaEngine() = default;

bool MediaEngine::isPluginLoaded()
{
    return QPluginLoader(bundle::pluginPath("player")).isLoaded();
}

MediaPlugin *MediaEngine::plugin()
{
    // The library stays loaded for the life of the process, whatever happens to this loader.
    QPluginLoader loader(bundle::pluginPath("player"));
    auto *found = qobject_cast<MediaPlugin *>(loader.instance());
    if (!found)
        qWarning("The media plugin cannot be loaded: %s", qPrintable(loader.errorString()));
    return found;
}

std::unique_ptr<MediaPlayback> MediaEngine::createPlayback(const MediaSettings &settings)
{
    MediaPlugin *media = plugin();
    if (!media)
        return nullptr;
    auto playback = media->createPlayback(settings);
    if (!playback) {
        qWarning("The media engine cannot start");
        return nullptr;
    }
    playback->setSources(sourceScheme, [registry = m_registry](const QString &address) {
        const std::scoped_lock lock(registry->mutex);
        return registry->sources.value(address);
    });
    return playback;
}

QString MediaEngine::addSource(std::shared_ptr<MediaSource> source)
{
    const std::scoped_lock lock(m_registry->mutex);
    const QString address = QString("%1://%2").arg(sourceScheme).arg(++m_registry->lastNumber);
    m_registry->sources.insert(address, source);
    return address;
}

void MediaEngine::removeSource(const QString &address)
{
    const std::scoped_lock lock(m_registry->mutex);
    m_registry->sources.remove(address);
}
