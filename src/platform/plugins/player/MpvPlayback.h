// A playback on one instance of the engine.
#pragma once

#include "platform/system/MediaPlugin.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <mutex>

struct mpv_handle;
struct mpv_event;
struct mpv_render_context;

class MpvPlayback : public MediaPlayback
{
public:
    static std::unique_ptr<MpvPlayback> create(const MediaSettings &settings);
    ~MpvPlayback() override;

    void setSources(const QString &scheme, SourceLookup lookup) override;
    void setListener(std::function<void(const MediaEvent &)> listener) override;

    void load(const MediaLoad &file) override;
    void stop() override;
    void setPaused(bool paused) override;
    void seek(double seconds) override;

    double position() const override { return m_position; }
    double duration() const override { return m_duration; }
    double buffered() const override { return m_buffered; }

    void setFrameListener(std::function<void()> listener) override;
    QImage frame(QSize size) override;

private:
    struct Sources;
    struct OpenStream;

    explicit MpvPlayback(mpv_handle *handle);
    bool startRendering();
    void takeFrame();
    void draw(QSize size);

    void command(std::initializer_list<QByteArray> words);
    void drainEvents();
    void handle(const mpv_event &event);
    void checkMove();
    void tell(const MediaEvent &event);

    static int openStream(void *sources, char *uri, struct mpv_stream_cb_info *info);

    mpv_handle *m_handle;
    mpv_render_context *m_render = nullptr;
    std::function<void()> m_frameListener;
    QImage m_frame;
    std::unique_ptr<QObject> m_receiver;
    std::shared_ptr<Sources> m_sources;
    std::function<void(const MediaEvent &)> m_listener;

    // The number of the latest load or stop, whether the engine has yet answered that load, and the
    // playlist entry that it made.
    uint64_t m_lastLoad = 0;
    bool m_awaitsLoad = false;
    // Sound has restarted, and the position has not moved on since.
    bool m_awaitsMove = false;
    // Asks for the position while it has not yet moved, a few times after sound has restarted.
    QTimer m_moveWatch;
    int m_moveChecks = 0;
    qint64 m_currentEntry = -1;
    double m_position = 0;
    double m_duration = 0;
    double m_buffered = 0;
};
