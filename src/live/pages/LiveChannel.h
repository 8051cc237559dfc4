// The live room's one connection to its chat server. Once open it says who listens, in its one init
// frame; after that it only hands on the frames that arrive. It ends quietly and is never opened again.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Owner.h"

#include <QString>

#include <memory>

class WebSocket;

class LiveChannel : public Owner
{
public:
    LiveChannel();
    ~LiveChannel() override;

    // Opens on `address` once, when it is a ws: or wss: address of the service's own; `liveID` goes in
    // the init frame. Each text frame goes to `frame`.
    void open(const QString &address, const QString &liveID, Callback<const QString &> frame);
    // Goes without a close frame.
    void close();
    // From the opening until the connection has ended.
    bool isOpen() const { return bool(m_socket); }

private:
    void opened();
    void ended();

    std::unique_ptr<WebSocket> m_socket;
    QString m_liveID;
    Callback<const QString &> m_frame;
};
