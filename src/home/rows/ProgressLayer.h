// A thin green ring that grows clockwise from the top as downloads finish, and the count behind it.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <QSet>
#include <QStringList>

// The angle at which the ring ends once `done` of `total` downloads have finished: -90 (the top, empty)
// to 270 (full). Nothing to count is empty.
double ringDegrees(int done, int total);

// The downloads that one ring waits for, each counted once, however often it is reported.
class DownloadCount
{
public:
    void begin(const QStringList &packIds);
    void clear() { begin({}); }

    // True when the pack was still awaited.
    bool take(const QString &packId);
    bool awaits(const QString &packId) const { return m_left.contains(packId); }

    int total() const { return m_total; }
    int left() const { return int(m_left.size()); }
    bool isDone() const { return m_left.isEmpty(); }
    QStringList packIds() const { return m_ids; }
    double degrees() const { return ringDegrees(m_total - left(), m_total); }
    // Takes the audio downloads of its packs that the player's queue still holds out of it and ends them,
    // as a cancel does; gives their ids. The count itself stays as it was.
    QStringList cancelQueued() const;

private:
    QStringList m_ids;
    QSet<QString> m_left;
    int m_total = 0;
};

// The ids of a collection's packs (a "book/pack" reply), in order; a pack without one is left out.
QStringList packIdsOf(const Value &collection);

// Square, `side` points; taps go through it to what lies below.
class ProgressLayer : public ui::View
{
public:
    explicit ProgressLayer(double side);

    float layer_width() const { return m_side; }
    // Degrees clockwise from 3 o'clock. A ring that has not been set ends at 0: a quarter.
    float progress() const { return m_progress; }
    void setProgress(double degrees);

    QString shownValue() const override;

protected:
    void draw(QPainter &painter) override;

private:
    float m_side;
    float m_progress = 0;
};
