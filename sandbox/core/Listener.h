// The HTTP side of one loopback address, with a thread for each connection.
#pragma once

#include "sandbox/core/Message.h"

#include <functional>
#include <memory>

namespace sandbox {

// A response and the way it goes out.
struct Delivery {
    Response response;
    // After this many bytes of the body `onPause` runs, and says whether the rest follows.
    qint64 pauseAt = -1;
    std::function<bool()> onPause;
    // When above 0 the body goes out a byte at a time, so many milliseconds apart, each told to `onTrickled`.
    int trickleMs = 0;
    std::function<void()> onTrickled;
    // When above 0 the body goes out at no more than so many bytes a second, in small pieces.
    qint64 bytesPerSecond = 0;
};

class Listener
{
public:
    using Handler = std::function<Delivery(Request)>;

    Listener();
    // Drops the open connections and waits for their threads.
    ~Listener();

    // Port 0 takes a free one. Gives the port, or 0 when it is taken.
    int bind(const QString &host, int port);
    void start(const Handler &handler);

private:
    class Http;
    std::unique_ptr<Http> m_http;
};

} // namespace sandbox
