// Offers the desktop's media keys and player applets the app's play, pause, next and previous, as a
// player on the session bus. What they ask arrives as the app's remote commands.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class MediaControls : public QObject
{
    Q_OBJECT

public:
    // Registers on the session bus, or on the bus at that address; does nothing without one.
    MediaControls();
    explicit MediaControls(const QString &busAddress);
    ~MediaControls() override;

    bool isRegistered() const { return m_registered; }
    // Tells the applets whether a lesson plays; nothing about the lesson itself is shown.
    void setIsPlaying(std::function<bool()> isPlaying) { m_isPlaying = std::move(isPlaying); }
    bool isPlaying() const { return m_isPlaying && m_isPlaying(); }

    static constexpr char serviceName[] = "org.mpris.MediaPlayer2.tavro";

private:
    QString m_connection; // Empty for the session bus.
    bool m_registered = false;
    std::function<bool()> m_isPlaying;
};
