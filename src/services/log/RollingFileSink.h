// Writes log entries to a folder of files, beginning a new one by age and by size and deleting the oldest.
#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <spdlog/sinks/base_sink.h>

#include <mutex>

class RollingFileSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    struct Limits {
        qint64 seconds = 0;
        qint64 bytes = 0;
        int files = 0;
    };

    RollingFileSink(const QString &folder, Limits limits);

    // The paths of the files that are kept, newest first.
    QStringList files() const;

private:
    void sink_it_(const spdlog::details::log_msg &message) override;
    void flush_() override {}

    QStringList allFiles() const;
    void open(const QString &path);
    void roll(const QDateTime &now);

    const QString m_folder;
    const Limits m_limits;
    QFile m_file;
    QDateTime m_begunAt;
};
