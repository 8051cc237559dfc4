// The media engine alone: plays one address with the options that the app's audio player uses, and
// says "advanced SECONDS" on standard error once the position first moves past the start, then ends.
// SECONDS is the time from the load of the address to that first move: the engine's own start-up, which
// the app has done before its lesson's tap, is not counted.
// Usage: tavro-bench-mpv URL [AUDIO-OUTPUT]
#include <mpv/client.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <initializer_list>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavro-bench-mpv URL [AUDIO-OUTPUT]\n");
        return 2;
    }
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *handle = mpv_create();
    if (!handle)
        return 1;
    for (const char *off :
         {"load-scripts", "ytdl", "osc", "load-stats-overlay", "load-osd-console", "load-auto-profiles",
          "input-default-bindings", "input-vo-keyboard", "terminal", "config", "cache", "audio-display"})
        mpv_set_option_string(handle, off, "no");
    mpv_set_option_string(handle, "idle", "yes");
    mpv_set_option_string(handle, "vid", "no");
    mpv_set_option_string(handle, "ao", argc > 2 ? argv[2] : "pulse,alsa,null");
    if (mpv_initialize(handle) < 0)
        return 1;
    mpv_observe_property(handle, 1, "time-pos", MPV_FORMAT_DOUBLE);
    const char *load[] = {"loadfile", argv[1], nullptr};
    const auto loaded = std::chrono::steady_clock::now();
    mpv_command(handle, load);
    int result = 1;
    for (bool going = true; going;) {
        const mpv_event *event = mpv_wait_event(handle, 10);
        switch (event->event_id) {
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<const mpv_event_property *>(event->data);
            if (property->format == MPV_FORMAT_DOUBLE && *static_cast<const double *>(property->data) > 0) {
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - loaded;
                std::fprintf(stderr, "advanced %.6f\n", took.count());
                result = 0;
                going = false;
            }
            break;
        }
        case MPV_EVENT_END_FILE:
        case MPV_EVENT_SHUTDOWN:
        case MPV_EVENT_NONE: // Ten seconds without a word.
            going = false;
            break;
        default:
            break;
        }
    }
    mpv_terminate_destroy(handle);
    return result;
}
