/*
 * Counts down a set of awaited packs and paints the count as a ring. `begin` fixes the set, `take`
 * strikes off one pack, and `degrees` turns what is left into the angle that `setProgress` accepts
 * and repaints with.
 */
#include "home/rows/ProgressLayer.h"

#include "media/downloads/AVRequestTask.h"
#include "media/player/AudioPlayer.h"

#include <QPainter>

namespace {

constexpr double lineWidth = 2.5;

} // namespace

double ringDegrees(int done, int total)
{
    // Keeps the division below from a zero total.
    if (total <= 0)
        return -90;
    // 3 of 4 gives 270 - 90 = 180, so the ring ends at 9 o'clock.
    return double(std::clamp(done, 0, total)) * 360 / total - 90;
}

void DownloadCount::begin(const QStringList &packIds)
{
    m_ids.clear();
    // Skipping repeats keeps the list and the set equally long, so `left()` starts at `m_total`.
    for (const QString &id : packIds)
        if (!id.isEmpty() && !m_ids.contains(id))
            m_ids << id;
    m_left = QSet<QString>(m_ids.begin(), m_ids.end());
    m_total = int(m_ids.size());
}

bool DownloadCount::take(const QString &packId)
{
    return m_left.remove(packId);
}

QStringList DownloadCount::cancelQueued() const
{
    // The ids are gathered before the cancel, not while `taskArr` is read.
    const auto &tasks = AudioPlayer::shareInstance().taskArr;
    QStringList queued;
    for (const QString &id : m_ids)
        if (tasks.contains(id))
            queued << id;
    cancelDownloads(queued);
    return queued;
}

ProgressLayer::ProgressLayer(double side) : m_side(float(side))
{
    setTouches(Touches::Ignores);
    setFrame({0, 0, side, side});
}

void ProgressLayer::setProgress(double degrees)
{
    m_progress = float(degrees);
    update();
}

QString ProgressLayer::shownValue() const
{
    return QString::number(m_progress);
}

void ProgressLayer::draw(QPainter &painter)
{
    // The pen straddles the arc, so the radius gives up half its width to stay inside the square.
    const double radius = (m_side - lineWidth) / 2;
    const QPointF centre(width() / 2, height() / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme::green, lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles anticlockwise in sixteenths of a degree; the ring runs clockwise from the top.
    const double sweep = std::clamp(double(m_progress) + 90, 0.0, 360.0);
    // A progress of 0 gives a sweep of 90 and a span of -1440, the top right quarter.
    painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90 * 16,
                    -int(std::lround(sweep * 16)));
}

QStringList packIdsOf(const Value &collection)
{
    QStringList ids;
    for (const Value &pack : collection["data"].list())
        if (const QString id = pack["id"].text(); !id.isEmpty())
            ids << id;
    return ids;
}
