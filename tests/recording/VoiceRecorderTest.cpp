/*
 * Drives a VoiceRecorder against the sound server named by PULSE_SERVER and checks both what it
 * reports and what it leaves on disk. The tests share two steps, record() and stop(): the first
 * waits for sound and then moves the clock, the second turns the asynchronous report into a return
 * value. Finished files are parsed by WavFile, which reads the header at fixed offsets, and
 * loudestTenth() tells speech from silence. The last test needs a process in which the recording
 * library has not been loaded yet.
 */
#include "platform/system/VoiceRecorder.h"
#include "platform/system/MediaEngine.h"
#include "support/EnvironmentTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <optional>
#include <variant>

// GoogleTest finds this overload through the namespace of RecordError, so it stands outside the
// unnamed namespace below. Failed comparisons then print a name instead of raw bytes.
void PrintTo(RecordError error, std::ostream *out)
{
    // Indexed by the enum's integer value, so the names must keep the order of the enumerators,
    // and a new enumerator needs its name at the same position.
    static const char *const names[] = {"None",     "AlreadyRecording", "EmptyName", "NoDevice",
                                        "TooShort", "NotRecording",     "BadName",   "CannotWrite"};
    *out << names[int(error)];
}

namespace {

// What a WAV file says of itself, and its samples.
struct WavFile {
    QByteArray riff, wave, fmt, data;
    // The zero defaults matter: a file too short to parse keeps them, and the header checks then
    // fail on plain values.
    quint32 riffSize = 0, fmtSize = 0, dataSize = 0, sampleRate = 0, byteRate = 0;
    quint16 format = 0, channels = 0, blockAlign = 0, bits = 0;
    qint64 fileSize = 0;
    QList<qint16> samples;

    // Expects the plain layout of a 44 byte header followed directly by the samples. It does not
    // search for chunks, so a file with an extra chunk before "data" would show up as a wrong tag
    // at offset 36.
    static WavFile read(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        WavFile wav;
        wav.fileSize = bytes.size();
        // The fixed offsets below reach up to byte 43, so a shorter file is returned with just its
        // size filled in.
        if (bytes.size() < 44)
            return wav;
        const char *at = bytes.constData();
        // WAV numbers are little-endian whatever the machine is, and these reads need no
        // alignment.
        const auto u32 = [&](int offset) { return qFromLittleEndian<quint32>(at + offset); };
        const auto u16 = [&](int offset) { return qFromLittleEndian<quint16>(at + offset); };
        wav.riff = bytes.mid(0, 4);
        wav.riffSize = u32(4);
        wav.wave = bytes.mid(8, 4);
        wav.fmt = bytes.mid(12, 4);
        wav.fmtSize = u32(16);
        wav.format = u16(20);
        wav.channels = u16(22);
        wav.sampleRate = u32(24);
        wav.byteRate = u32(28);
        wav.blockAlign = u16(32);
        wav.bits = u16(34);
        wav.data = bytes.mid(36, 4);
        wav.dataSize = u32(40);
        // A trailing odd byte is left out: with 47 bytes, the sample at 44 is read and the loop
        // ends at 46, because 47 < 47 is false.
        for (qint64 offset = 44; offset + 1 < bytes.size(); offset += 2)
            wav.samples << qFromLittleEndian<qint16>(at + offset);
        return wav;
    }

    // Holds for mono at 8000 samples a second, which the first test checks separately: 18400
    // samples make 2.3 s.
    double seconds() const { return double(samples.size()) / 8000; }
};

// The loudest stretch of a tenth of a second, as the root of its mean square.
double loudestTenth(const QList<qint16> &samples)
{
    double loudest = 0;
    // 800 samples are 0.1 s at 8000 a second. Only whole windows count: 2000 samples give windows
    // at 0 and 800, and the last 400 are not measured. Fewer than 800 samples give 0, which reads
    // as silence.
    for (qsizetype start = 0; start + 800 <= samples.size(); start += 800) {
        double sum = 0;
        for (qsizetype i = start; i < start + 800; ++i)
            sum += double(samples[i]) * samples[i];
        loudest = std::max(loudest, std::sqrt(sum / 800));
    }
    return loudest;
}

// Added to failed starts, since an absent sound server is then a likelier cause than the recorder
// itself.
QString whyNothingRecords()
{
    return "nothing to record from at PULSE_SERVER=" + qEnvironmentVariable("PULSE_SERVER") +
           ". These tests need the sound server of tools/scripts/sound.sh, which ctest starts for them.";
}

class VoiceRecorderTest : public EnvironmentTest
{
protected:
    QString folder() const { return scratchPath("recordings"); }

    // Starts a recording, lets the microphone give `seconds` of sound and moves the clock on as far.
    void record(VoiceRecorder &recorder, const QString &name, double seconds)
    {
        // A fatal assertion leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        const RecordError started = recorder.start(name);
        ASSERT_EQ(started, RecordError::None) << whyNothingRecords().toStdString();
        // Sound arrives in its own time, so this waits for the samples first. The test clock does
        // not follow them and is moved by the same amount afterwards.
        ASSERT_TRUE(eventually([&] { return recorder.recordedSeconds() >= seconds; }))
            << "the microphone gave " << recorder.recordedSeconds() << " s";
        advance(seconds);
    }

    // Stops and waits for the report.
    std::variant<VoiceRecording, RecordError> stop(VoiceRecorder &recorder)
    {
        // Empty means that no report has come yet, which neither alternative of the variant could
        // express.
        std::optional<std::variant<VoiceRecording, RecordError>> result;
        recorder.stop({this, [&](const VoiceRecording &done) { result = done; }},
                      {this, [&](RecordError error) { result = error; }});
        EXPECT_FALSE(result) << "the report comes after stop() has returned";
        EXPECT_TRUE(eventually([&] { return result.has_value(); }));
        // If no report came in time, the caller gets RecordError::None. No test expects that value
        // from a stop, so the caller's own check fails as well.
        return result.value_or(RecordError::None);
    }

    // Hidden and system entries are listed too, so a leftover temporary file cannot escape the
    // comparisons. A folder that does not exist gives an empty list, the same as an empty one.
    QStringList filesIn(const QString &path) const
    {
        return QDir(path).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
};

TEST_F(VoiceRecorderTest, RecordsTheSpokenSampleAsAWavFileOfItsLength)
{
    VoiceRecorder recorder(folder());
    ASSERT_NO_FATAL_FAILURE(record(recorder, "1767000000042", 2.3));
    EXPECT_EQ(filesIn(folder()), QStringList{"1767000000042.wav.part"})
        << "no whole-looking file until it stops";

    const auto result = stop(recorder);
    ASSERT_TRUE(std::holds_alternative<VoiceRecording>(result));
    const VoiceRecording recording = std::get<VoiceRecording>(result);
    EXPECT_EQ(recording.path, folder() + "/1767000000042.wav");
    EXPECT_EQ(recording.seconds, 2) << "whole seconds, truncated";
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(filesIn(folder()), QStringList{"1767000000042.wav"});

    const WavFile wav = WavFile::read(recording.path);
    EXPECT_EQ(wav.riff, "RIFF");
    EXPECT_EQ(wav.wave, "WAVE");
    EXPECT_EQ(wav.fmt, "fmt ");
    EXPECT_EQ(wav.data, "data");
    EXPECT_EQ(wav.fmtSize, 16u);
    EXPECT_EQ(wav.format, 1) << "linear PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, 8000u);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.blockAlign, 2);
    EXPECT_EQ(wav.byteRate, 16000u);
    // The data size leaves out the 44 header bytes, the RIFF size only the 8 bytes of its own tag
    // and length. With 2.3 s of sound, 36800 bytes, the file has 36844 bytes, dataSize is 36800
    // and riffSize 36836.
    EXPECT_EQ(wav.dataSize, quint32(wav.fileSize - 44));
    EXPECT_EQ(wav.riffSize, quint32(wav.fileSize - 8));
    EXPECT_GE(wav.seconds(), 2.3);
    // The upper bound is loose because the microphone may go on giving sound between the wait and
    // the stop.
    EXPECT_LT(wav.seconds(), 3.5) << "about as long as it recorded";
    EXPECT_GT(loudestTenth(wav.samples), 1000) << "speech, not silence";
}

TEST_F(VoiceRecorderTest, TheErrorsLeaveNoFileBehind)
{
    VoiceRecorder recorder(folder());
    EXPECT_EQ(std::get<RecordError>(stop(recorder)), RecordError::NotRecording);
    // Each of these would name no file or one that is not directly in the folder. The loop asks
    // only for a refusal; the two lines after it pin down which error an empty name and a path
    // give.
    for (const char *name : {"", "../outside", "a/b", ".", ".."})
        EXPECT_NE(recorder.start(name), RecordError::None) << name;
    EXPECT_EQ(recorder.start(""), RecordError::EmptyName);
    EXPECT_EQ(recorder.start("../outside"), RecordError::BadName);
    EXPECT_FALSE(recorder.isRecording());

    ASSERT_EQ(recorder.start("short"), RecordError::None) << whyNothingRecords().toStdString();
    // The refused start must leave the first recording running, or the stop below would report
    // NotRecording instead of TooShort.
    EXPECT_EQ(recorder.start("other"), RecordError::AlreadyRecording);
    // Just under the one second limit; the recording named "again" below uses exactly 1.0 and is
    // accepted.
    advance(0.9);
    EXPECT_EQ(std::get<RecordError>(stop(recorder)), RecordError::TooShort);
    EXPECT_FALSE(recorder.isRecording()) << "a stop within the first second cancels the recording";
    EXPECT_EQ(filesIn(folder()), QStringList());
    EXPECT_EQ(std::get<RecordError>(stop(recorder)), RecordError::NotRecording);

    ASSERT_NO_FATAL_FAILURE(record(recorder, "again", 1.0));
    const auto again = stop(recorder);
    // The streamed text is evaluated only when the assertion fails. On success
    // std::get<RecordError> would throw, as the variant then holds a recording.
    ASSERT_TRUE(std::holds_alternative<VoiceRecording>(again))
        << "the next recording starts afresh, not " << int(std::get<RecordError>(again));
    EXPECT_EQ(std::get<VoiceRecording>(again).seconds, 1);
}

TEST_F(VoiceRecorderTest, CancelDeletesTheUnfinishedFileAndReportsNothing)
{
    // Declared outside the inner block because the callbacks write to it and the check comes after
    // the recorder is destroyed.
    bool reported = false;
    {
        VoiceRecorder recorder(folder());
        ASSERT_NO_FATAL_FAILURE(record(recorder, "dropped", 1.5));
        recorder.cancel();
        EXPECT_FALSE(recorder.isRecording());
        EXPECT_EQ(filesIn(folder()), QStringList());

        ASSERT_NO_FATAL_FAILURE(record(recorder, "left", 0.2));
        // Both callbacks set the flag, as it does not matter here which way the 0.2 s recording
        // ends. It shows that a report does arrive after a stop, so the silence checked further
        // down means something.
        recorder.stop({this, [&] { reported = true; }}, {this, [&] { reported = true; }});
        EXPECT_TRUE(eventually([&] { return reported; }));
        reported = false;
        // Left running on purpose: the end of the block destroys the recorder in the middle of a
        // recording.
        ASSERT_EQ(recorder.start("gone with the recorder"), RecordError::None);
    }
    // Gives a late report time to arrive before its absence is checked.
    advance(1);
    EXPECT_FALSE(reported);
    EXPECT_EQ(filesIn(folder()), QStringList()) << "a recorder that goes cancels its recording";
}

TEST_F(VoiceRecorderTest, PlaysARecordingAndTellsItsEnd)
{
    const QString heard = scratchPath("heard.pcm");
    // Sends playback to a file instead of a sound device, so the test can measure what was played.
    // It must be set before the first play().
    shared<MediaEngine>().audioSettings() = {.audioOutput = "pcm", .pcmFile = heard};
    VoiceRecorder recorder(folder());
    ASSERT_NO_FATAL_FAILURE(record(recorder, "played", 1.2));
    const auto result = stop(recorder);
    ASSERT_TRUE(std::holds_alternative<VoiceRecording>(result));

    int ended = 0;
    recorder.play(std::get<VoiceRecording>(result).path, {this, [&] { ++ended; }});
    EXPECT_TRUE(recorder.isPlaying());
    ASSERT_TRUE(eventually([&] { return ended == 1; }));
    EXPECT_FALSE(recorder.isPlaying());
    EXPECT_GT(QFileInfo(heard).size(), 8000) << "the samples went to the output";

    recorder.play(scratchPath("missing.wav"), {this, [&] { ++ended; }});
    ASSERT_TRUE(eventually([&] { return ended == 2; })) << "a file that cannot play ends too";

    recorder.play(std::get<VoiceRecording>(result).path, {this, [&] { ++ended; }});
    // The stopped playback's callback would add 1 if it still ran, while the next one adds 10.
    recorder.stopPlaying();
    EXPECT_FALSE(recorder.isPlaying());
    // Whatever the engine told of the stopped file comes before the end of the next one.
    recorder.play(std::get<VoiceRecording>(result).path, {this, [&] { ended += 10; }});
    // Waits for at least 12, not exactly 12: a stray end would make 13, which must pass this wait
    // to be caught by the check below.
    ASSERT_TRUE(eventually([&] { return ended >= 12; }));
    EXPECT_EQ(ended, 12) << "a stopped playback tells no end";
}

TEST_F(VoiceRecorderTest, RemoveAllStaysInsideItsFolder)
{
    const QString outside = scratchPath("outside");
    ASSERT_TRUE(QDir().mkpath(outside + "/deeper"));
    QFile keep(outside + "/deeper/keep.wav");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("kept");
    keep.close();

    const QString inside = folder();
    VoiceRecorder recorder(inside);
    ASSERT_TRUE(QDir(inside).exists()) << "the folder is made when missing";
    ASSERT_TRUE(QDir().mkpath(inside + "/sub"));
    QFile own(inside + "/sub/1.wav");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    // Two links lead out of the folder, one to a directory and one to a file. A removal that
    // followed either would destroy keep.wav.
    ASSERT_TRUE(QFile::link(outside, inside + "/linked-folder"));
    ASSERT_TRUE(QFile::link(outside + "/deeper/keep.wav", inside + "/linked-file.wav"));

    VoiceRecorder::removeAll(inside);
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_TRUE(QFileInfo::exists(outside + "/deeper/keep.wav"));

    // The folder itself replaced by a link: the link goes, not what it points at.
    ASSERT_TRUE(QFile::link(outside, inside));
    VoiceRecorder::removeAll(inside);
    // QFileInfo::exists() follows links and would answer for the target, so the link itself is
    // asked about.
    EXPECT_FALSE(QFileInfo(inside).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + "/deeper/keep.wav"));
    VoiceRecorder::removeAll(inside); // Nothing there: nothing happens.
}

TEST_F(VoiceRecorderTest, TheFolderIsFixedUnderTheCaches)
{
    EXPECT_TRUE(VoiceRecorder::recordingsFolder().startsWith(app()->profile().caches + "/"));
    VoiceRecorder recorder;
    EXPECT_EQ(recorder.folder(), VoiceRecorder::recordingsFolder());
    EXPECT_TRUE(QDir(recorder.folder()).exists());
    // Before `::` the compiler looks only for namespaces and types, so the local variable called
    // recorder does not get in the way.
    EXPECT_EQ(recorder::permission(), recorder::Permission::Granted);
}

// Run as a process of its own, which ctest does: the sound library reads its server once.
TEST_F(VoiceRecorderTest, WithoutASoundServerThereIsNoDevice)
{
    if (VoiceRecorder::isPluginLoaded())
        GTEST_SKIP() << "the recording library was loaded earlier in this process";
    // Has to come before the first start(), since the server's address is read once. The path lies
    // in the scratch folder, where no server listens, and the setting stays for the rest of the
    // process.
    qputenv("PULSE_SERVER", ("unix:" + scratchPath("no-server")).toUtf8());
    VoiceRecorder recorder(folder());
    EXPECT_EQ(recorder.start("nothing"), RecordError::NoDevice);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(filesIn(folder()), QStringList());
}

} // namespace
