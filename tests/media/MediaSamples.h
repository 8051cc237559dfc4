// The sandbox's spoken lessons, and how a test reads a stream of one.
#pragma once

#include "platform/system/MediaPlugin.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The bytes of share/sandbox/NAME.
QByteArray sampleBytes(const QString &name);

// Reads on a thread of its own, as the engine does, while the test handles events. Empty, with a
// failure, after a long wait; `result` is the count that read() returned.
QByteArray readOnce(MediaSource &source, qint64 position, qint64 size, qint64 *result = nullptr);

// The same for the source's length.
std::optional<qint64> sizeOnce(MediaSource &source);

// The process's resident memory now, and the most of it seen every 2 ms while `work` runs.
qint64 residentBytes();
qint64 mostResidentWhile(const std::function<void()> &work);
