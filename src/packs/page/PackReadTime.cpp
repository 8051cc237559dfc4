#include "packs/page/PackReadTime.h"

#include "platform/core/Clock.h"
#include "services/network/NetWorkTools.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace PackReadTime {

void saveReadLength(const Dict &parameters)
{
    NetWorkTools::postRequest("pack/readtime", parameters);
}

Dict reportParameters(const QString &packId, double seconds)
{
    const auto whole = static_cast<qint64>(std::ceil(std::max(seconds, 0.0)));
    const QJsonObject time{{packId, QString::number(whole)}};
    return {{"pack_time", QString::fromUtf8(QJsonDocument(time).toJson(QJsonDocument::Compact))}};
}

} // namespace PackReadTime

void ReadingClock::pageAppeared()
{
    m_shown = true;
    m_start = Clock::now();
}

void ReadingClock::appEnteredForeground()
{
    if (m_shown && !m_start.isValid())
        m_start = Clock::now();
}

bool ReadingClock::appEnteredBackground(bool audioPlays)
{
    if (audioPlays)
        return false;
    addInterval();
    m_start = {};
    return true;
}

void ReadingClock::pageDisappearing()
{
    addInterval();
    m_start = {};
    m_shown = false;
}

void ReadingClock::addInterval()
{
    if (m_start.isValid())
        m_total += m_start.msecsTo(Clock::now()) / 1000.0;
}
