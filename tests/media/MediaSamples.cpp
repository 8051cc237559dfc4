/*
 * Loads sample files for the media tests, runs single reads of a media source and measures the
 * process's memory. The two source helpers put a blocking MediaSource call on another thread
 * through std::async and keep the test's event loop turning until it ends. After 30 seconds they
 * record a failure and cancel the source, but they still collect the future before returning.
 */
#include "MediaSamples.h"

#include "support/EnvironmentTest.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <future>
#include <thread>

QByteArray sampleBytes(const QString &name)
{
    QFile file(QCoreApplication::applicationDirPath() + "/../share/sandbox/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QByteArray readOnce(MediaSource &source, qint64 position, qint64 size, qint64 *result)
{
    auto reading = std::async(std::launch::async, [&] {
        QByteArray into(size, '\0');
        const qint64 count = source.read(position, into.data(), size);
        // A negative count gives an empty array, while `result` still receives the count as it
        // came.
        into.truncate(int(std::max<qint64>(count, 0)));
        return std::pair(count, into);
    });
    if (!QTest::qWaitFor(
            [&] { return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30'000)) {
        ADD_FAILURE() << "the read at " << position << " never returned";
        source.cancel();
    }
    const auto [count, bytes] = reading.get();
    if (result)
        *result = count;
    return bytes;
}

std::optional<qint64> sizeOnce(MediaSource &source)
{
    auto asking = std::async(std::launch::async, [&] { return source.size(); });
    if (!QTest::qWaitFor(
            [&] { return asking.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30'000)) {
        ADD_FAILURE() << "the length never came";
        source.cancel();
    }
    return asking.get();
}

qint64 residentBytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:    2048 kB" gives 2048 * 1024 = 2097152 bytes.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

qint64 mostResidentWhile(const std::function<void()> &work)
{
    std::atomic<qint64> most = residentBytes();
    std::atomic<bool> sampling = true;
    std::thread sampler([&] {
        while (sampling) {
            most = std::max(most.load(), residentBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    work();
    // The sampler uses this function's locals, so it's joined before they go; the reading after it
    // covers growth since the last sample.
    sampling = false;
    sampler.join();
    return std::max(most.load(), residentBytes());
}
