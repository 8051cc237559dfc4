/*
 * Appends entries to the newest file in the folder until it is too old or too large. On disk the
 * file name alone records when a file was begun: roll() writes the time into it and open() reads
 * it back, which lets the constructor carry on with the newest file after a restart.
 */
#include "services/log/RollingFileSink.h"

#include "platform/core/FolderNames.h"

namespace {

// A file is named for the moment, in UTC, at which it was begun, so names sort by age.
constexpr char nameFormat[] = "'tavro-'yyyyMMdd-HHmmss-zzz'.log'";

QDateTime timeOf(const spdlog::details::log_msg &message)
{
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(message.time.time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(sinceEpoch.count(), Qt::UTC);
}

} // namespace

RollingFileSink::RollingFileSink(const QString &folder, Limits limits) : m_folder(folder), m_limits(limits)
{
    if (const QStringList existing = allFiles(); !existing.isEmpty())
        open(existing.first());
}

QStringList RollingFileSink::files() const
{
    return allFiles().mid(0, m_limits.files);
}

void RollingFileSink::sink_it_(const spdlog::details::log_msg &message)
{
    const QDateTime now = timeOf(message);
    // The size is checked before the entry is added, so a file may pass the limit by its last
    // entry: with a limit of 1000 bytes, a file of 990 still takes one of 50.
    if (!m_file.isOpen() || m_begunAt.secsTo(now) >= m_limits.seconds || m_file.size() > m_limits.bytes)
        roll(now);
    if (!m_file.isOpen())
        return;
    spdlog::memory_buf_t entry;
    formatter_->format(message, entry);
    m_file.write(entry.data(), qint64(entry.size()));
}

QStringList RollingFileSink::allFiles() const
{
    QStringList paths;
    const QStringList names = fileNamesIn(m_folder, u"tavro-", u".log");
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        paths << m_folder + '/' + *name;
    return paths;
}

void RollingFileSink::open(const QString &path)
{
    m_file.close();
    m_file.setFileName(path);
    // The added Z and t make the name read as UTC rather than local time.
    m_begunAt = QDateTime::fromString(QFileInfo(path).fileName() + "Z", QString(nameFormat) + "t");
    if (m_begunAt.isValid())
        m_file.open(QIODevice::Append | QIODevice::Unbuffered);
}

void RollingFileSink::roll(const QDateTime &now)
{
    // Each new name must sort after the current one, even when the clock has gone back or both
    // fall in one millisecond.
    const QDateTime begunAt = m_begunAt.isValid() ? std::max(now, m_begunAt.addMSecs(1)) : now;
    QDir().mkpath(m_folder);
    open(m_folder + "/" + begunAt.toUTC().toString(nameFormat));
    for (const QString &old : allFiles().mid(m_limits.files))
        QFile::remove(old);
}
