// Hands an address to the desktop's browser or mail program.
#pragma once

#include <QList>
#include <QUrl>

class UrlOpener
{
public:
    // Opens http(s) and mailto addresses only; false for any other and when nothing takes it.
    static bool open(const QUrl &url);
    // Without a display nothing is launched, and the addresses are listed here instead.
    static QList<QUrl> recorded();

private:
    QList<QUrl> m_recorded;
};
