/*
 * Binds the playing-audio route to its controller in the router given.
 */
#include "media/MediaRoutes.h"

#include "media/screens/PlayingAudioController.h"
#include "navigation/Router.h"

void addMediaRoutes(Router &router)
{
    router.add<route::PlayingAudio, PlayingAudioController>();
}
