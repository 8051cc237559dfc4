/*
 * Hands the app its media playbacks by passing the settings straight on to MpvPlayback::create.
 */
#include "platform/plugins/player/PlayerPlugin.h"

#include "platform/plugins/player/MpvPlayback.h"

std::unique_ptr<MediaPlayback> PlayerPlugin::createPlayback(const MediaSettings &settings)
{
    return MpvPlayback::create(settings);
}

#include "moc_PlayerPlugin.cpp"
