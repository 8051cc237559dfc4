/*
 * Adds up the time a page shows and posts it for one pack. ReadingClock holds a mark while a
 * stretch runs and adds the stretch to the total when it ends; PackReadingTime drives it from two
 * notifications, and the page through clock(). The total leaves out a stretch still running, so
 * pageDisappearing has to come before a closing report.
 */
#include "packs/page/PackReadTime.h"

#include "foundation/Notifications.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "services/log/CustomLog.h"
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
    // A negative time counts as 0 and a part of a second as a whole one: 61.2 seconds for pack
    // "15" become {"15":"62"}.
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
    // A mark that audio kept alive in the background must stay: a new one would lose the time
    // since it was set.
    if (m_shown && !m_start.isValid())
        m_start = Clock::now();
}

bool ReadingClock::appEnteredBackground(bool audioPlays)
{
    if (audioPlays)
        return false;
    addInterval();
    // Without a mark addInterval adds nothing, so a page that closes while in the background
    // doesn't count the same stretch twice.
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

void PackReadingTime::follow()
{
    NotificationCenter::observe(notice::RefreshAgain, {&m_following, [this](const Notification &) {
                                                           const bool was = m_clock.isCounting();
                                                           m_clock.appEnteredForeground();
                                                           if (!was && m_clock.isCounting())
                                                               CustomLog::info("==============satrt========");
                                                       }});
    NotificationCenter::observe(notice::KPauseReadTimer,
                                {&m_following, [this](const Notification &) {
                                     const bool playing = AudioPlayer::shareInstance().playStatu();
                                     // The total isn't cleared by a report: 40 seconds, a trip to
                                     // the background and 20 more give reports of 40 and then 60.
                                     if (m_clock.appEnteredBackground(playing)) {
                                         CustomLog::info("=========finish==========");
                                         report();
                                     }
                                 }});
}

void PackReadingTime::report()
{
    PackReadTime::saveReadLength(PackReadTime::reportParameters(m_packId, m_clock.total()));
}
