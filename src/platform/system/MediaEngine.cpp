/*
 * Makes playbacks from the player plugin, hands out addresses for the app's own sources, and
 * measures a file's length by opening it in a paused, silent playback. readLength calls
 * startReading at once when the plugin is in, and otherwise after mapping its library in the
 * background. startReading parks its playback in m_readers until an event settles the answer. The
 * engine's lookup, addSource and removeSource share one registry under its mutex.
 */
#include "platform/system/MediaEngine.h"

#include "platform/core/Background.h"
#include "platform/core/Bundle.h"

#include <QCoreApplication>

namespace {

constexpr char sourceScheme[] = "tavro-stream";
constexpr double lengthTimeout = 10;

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
    // The lookup holds the registry itself rather than this object, so an engine thread can still
    // call it after the MediaEngine has gone. An unknown or removed address gives a null source.
    playback->setSources(sourceScheme, [registry = m_registry](const QString &address) {
        const std::scoped_lock lock(registry->mutex);
        return registry->sources.value(address);
    });
    return playback;
}

void MediaEngine::readLength(const QString &address, Callback<double> done)
{
    // The engine's library and the many that it needs took 0.1 to 0.2 s to map and link, and when a pack
    // page was the first to use the engine, it froze with its lesson not yet shown.
    if (!isPluginLoaded()) {
        Background::run<bool>(
            [path = bundle::pluginPath("player")] { return bundle::mapPlugin(path); },
            {&m_mapping, [this, address, done](const bool &) { startReading(address, done); }});
        return;
    }
    startReading(address, done);
}

void MediaEngine::startReading(const QString &address, const Callback<double> &done)
{
    if (!done)
        return; // Its asker has gone while the library was mapped.
    auto reader = createPlayback({.networkTimeout = lengthTimeout, .muted = true, .audioOutput = "null"});
    if (!reader) {
        done(0);
        return;
    }
    MediaPlayback *playback = reader.get();
    const auto kept = m_readers->insert(m_readers->end(), std::move(reader));
    // Shared by the calls of the listener so that `done` is told once: an Ended may follow the
    // Loaded that already answered.
    auto told = std::make_shared<bool>(false);
    playback->setListener(
        [readers = std::weak_ptr(m_readers), playback, kept, told, done](const MediaEvent &event) {
            // A Loaded whose duration is still 0 settles nothing; a later Loaded or the Ended
            // does.
            const bool known = event.kind == MediaEvent::Kind::Loaded && playback->duration() > 0;
            if (*told || !(known || event.kind == MediaEvent::Kind::Ended))
                return;
            *told = true;
            const double seconds = known ? playback->duration() : 0;
            // The playback goes after its own call has returned.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [readers, kept] {
                    // Once the list has gone, `kept` points nowhere, so it is used only while the
                    // list can be locked.
                    if (const auto all = readers.lock())
                        all->erase(kept);
                },
                Qt::QueuedConnection);
            done(seconds);
        });
    playback->setPaused(true);
    playback->load({.address = address});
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
