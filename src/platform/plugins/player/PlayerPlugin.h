// The media plugin: playbacks on the media engine, loaded by the app on first use.
#pragma once

#include "platform/system/MediaPlugin.h"

#include <QObject>

class PlayerPlugin : public QObject, public MediaPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRO_MEDIA_PLUGIN_IID)
    Q_INTERFACES(MediaPlugin)

public:
    std::unique_ptr<MediaPlayback> createPlayback(const MediaSettings &settings) override;
};
