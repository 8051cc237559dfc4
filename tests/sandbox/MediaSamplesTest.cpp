#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

// The bit rate index of every MPEG audio frame, walked from the first frame to the end of the file.
std::set<int> bitRatesOf(const QByteArray &mp3, bool &reachedTheEnd)
{
    static constexpr int mpeg1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr int mpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr int rates[4][3] = {
        {11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const auto byte = [&](qsizetype at) { return int(uchar(mp3[at])); };
    qsizetype at = 0;
    if (mp3.startsWith("ID3"))
        at = 10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
    std::set<int> found;
    while (at + 4 <= mp3.size() && byte(at) == 0xff && (byte(at + 1) & 0xe0) == 0xe0) {
        const int version = byte(at + 1) >> 3 & 3, index = byte(at + 2) >> 4, rate = byte(at + 2) >> 2 & 3;
        if (index == 0 || index == 15 || rate == 3 || version == 1)
            break;
        found.insert(index);
        const int kilobits = version == 3 ? mpeg1[index] : mpeg2[index];
        at += (version == 3 ? 144 : 72) * kilobits * 1000 / rates[version][rate] + (byte(at + 2) >> 1 & 1);
    }
    reachedTheEnd = at == mp3.size();
    return found;
}

// A player that seeks in an incomplete lesson guesses the byte from the time, which only a constant
// bit rate makes right.
TEST(MediaSamples, TheSpokenLessonsHaveOneBitRate)
{
    const QDir samples(QCoreApplication::applicationDirPath() + "/../share/sandbox");
    const QStringList lessons = samples.entryList({"*.mp3"});
    ASSERT_FALSE(lessons.isEmpty());
    for (const QString &name : lessons) {
        QFile file(samples.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool reachedTheEnd = false;
        EXPECT_EQ(bitRatesOf(file.readAll(), reachedTheEnd).size(), 1u) << name.toStdString();
        EXPECT_TRUE(reachedTheEnd) << name.toStdString();
    }
}

} // namespace
