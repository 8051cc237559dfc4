#include "platform/system/MediaEngine.h"

#include "platform/core/Bundle.h"

namespace {

constexpr char sourceScheme[] = "tavro-stream";

} // namespace

MediaEngine::MediaEngine() = default;

MediaEngine::~MediaEngine() = default;

bool MediaEngine::isPluginLoaded()
{
    return bundle::isPluginLoaded("player");
}

MediaPlugin *MediaEngine::plugin()
{
    return bundle::plugin<MediaPlugin>("player");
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
