// The reading-time report of a book pack, and the count behind it: only time while the page shows counts.
#pragma once

#include "platform/core/Owner.h"
#include "platform/core/Value.h"

#include <QDateTime>

namespace PackReadTime {

// Posts "pack/readtime" with exactly these parameters; the reply is not waited for.
void saveReadLength(const Dict &parameters);
// {"pack_time": a JSON object text with the pack id as its only key and the seconds, taken up to the
// next whole second, as a string value}.
Dict reportParameters(const QString &packId, double seconds);

} // namespace PackReadTime

// A running total of the time a page has been on screen. Audio that plays keeps the count going while the
// app is in the background; a screen pushed above the page stops it.
class ReadingClock
{
public:
    void pageAppeared();
    // Back from the background: the count restarts only while the page shows and none runs.
    void appEnteredForeground();
    // To the background. Returns whether a report is due: not while audio plays.
    bool appEnteredBackground(bool audioPlays);
    // The page leaves the screen, covered or closed; the mark goes with it.
    void pageDisappearing();
    // The count begins again from nothing, for another pack.
    void startAfresh() { m_total = 0; }

    bool isCounting() const { return m_start.isValid(); }
    double total() const { return m_total; }

private:
    void addInterval();

    QDateTime m_start;
    bool m_shown = false;
    double m_total = 0;
};

// The reading time of the pack a page shows. It follows the app to the background and back, and reports
// the count when the app leaves for the background with no audio playing; the page reports it too when
// it turns to another pack and when it closes.
class PackReadingTime
{
public:
    explicit PackReadingTime(const QString &packId) : m_packId(packId) {}

    // Starts following the app's trips to the background.
    void follow();
    // The report is for this pack from now on, and counts only the time spent on it.
    void setPackId(const QString &packId)
    {
        m_packId = packId;
        m_clock.startAfresh();
    }
    void report();

    ReadingClock &clock() { return m_clock; }
    const ReadingClock &clock() const { return m_clock; }

private:
    QString m_packId;
    ReadingClock m_clock;
    Owner m_following;
};
