/*
 * Runs a real VideoPlayer on a VideoSurface against the sandbox server and checks what a caller
 * can observe: result codes, notices, position and the pixels drawn. The fixture records each
 * notice as it is heard, and the tests wait with eventually() for a notice, a position or a
 * picture before they go on. Each test prepares a source before it expects play() to succeed; a
 * failed fetch shows up later, as a notice and not as the result of prepare().
 */
#include "media/video/VideoPlayer.h"
#include "media/video/VideoSurface.h"
#include "platform/core/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/MediaEngine.h"
#include "support/SandboxTest.h"

#include <QSet>

namespace {

// The colours that cover more than a hundredth of the picture; a blank or black frame has at most one.
int mainColours(const QImage &image)
{
    // Keeping the high four bits of each channel merges near shades, so slight noise in a flat
    // frame does not count as several colours.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            ++counts[image.pixel(x, y) & 0xf0f0f0];
    // Rounds up as the loops do: 320 by 180 gives 80 * 45 = 3600 samples, so a colour needs at
    // least 37 to count. An empty image gives 0.
    const int samples = ((image.height() + 3) / 4) * ((image.width() + 3) / 4);
    int colours = 0;
    for (const int count : counts)
        colours += count * 100 > samples;
    return colours;
}

class VideoPlayerTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        shared<MediaEngine>().videoSettings().audioOutput = "null";
        surface.setFrame({0, 0, 320, 180});
        m_player = std::make_unique<VideoPlayer>(&surface, VideoPlayer::Settings{});
        // The address of each listener list serves as its identity in heard, so the lambda must
        // capture the pointer by value: the loop variable changes with each pass.
        for (auto *notices : {&player().prepared, &player().startedCaching, &player().endedCaching,
                              &player().failed, &player().finished})
            notices->add({this, [this, notices] { heard << notices; }});
    }

    VideoPlayer &player() { return *m_player; }

    int count(const Listeners<> &notices) const { return int(heard.count(&notices)); }

    bool hasPicture()
    {
        return eventually([&] { return mainColours(surface.snapshot()) > 1; });
    }

    void TearDown() override
    {
        // The player holds a pointer to the surface, so it goes first, and both go before the
        // sandbox is taken down.
        m_player.reset();
        m_surface.reset();
        SandboxTest::TearDown();
    }

    std::unique_ptr<VideoSurface> m_surface = std::make_unique<VideoSurface>();
    // Bound once to the object made above, so m_surface must stay declared before it and must not
    // be given another object during a test.
    VideoSurface &surface = *m_surface;
    std::unique_ptr<VideoPlayer> m_player;
    // In order of arrival and with repeats, which lets a test demand exactly one notice.
    QList<const Listeners<> *> heard;
};

TEST_F(VideoPlayerTest, DecodesTheLessonIntoFramesAndPlaysPausesSeeksAndEnds)
{
    ASSERT_EQ(player().prepare(backend().url("/media/lesson.mp4")), VideoPlayer::Success);
    ASSERT_TRUE(eventually([&] { return count(player().prepared) == 1; }));
    EXPECT_NEAR(player().duration(), 20'000, 200);
    EXPECT_EQ(player().position(), 0);

    ASSERT_EQ(player().play(), VideoPlayer::Success);
    ASSERT_TRUE(hasPicture());
    ASSERT_TRUE(eventually([&] { return player().position() > 300; }));
    EXPECT_GT(player().bufferedPosition(), player().position());

    player().pause();
    EXPECT_FALSE(player().isPlaying());
    const QImage still = surface.snapshot();

    // Paused, the seek lands on its target and stays there.
    player().seek(18'500);
    ASSERT_TRUE(eventually([&] { return player().position() >= 18'400; }));
    EXPECT_LT(player().position(), 18'600);
    EXPECT_TRUE(eventually([&] { return surface.snapshot() != still; })) << "the picture follows the seek";

    ASSERT_EQ(player().play(), VideoPlayer::Success);
    // The seek left about 1.5 s of the 20 s to play.
    ASSERT_TRUE(eventually([&] { return count(player().finished) == 1; }));
    EXPECT_EQ(count(player().failed), 0);
    EXPECT_FALSE(player().isPlaying());
    // Once ended, the file has to be prepared again.
    EXPECT_EQ(player().play(), VideoPlayer::IllegalStatus);
}

TEST_F(VideoPlayerTest, PlaysALiveStreamAcrossItsSegments)
{
    // Here play() follows at once, without waiting for the prepared notice.
    ASSERT_EQ(player().prepare(backend().url("/live/lesson.m3u8")), VideoPlayer::Success);
    ASSERT_EQ(player().play(), VideoPlayer::Success);
    ASSERT_TRUE(eventually([&] { return count(player().prepared) == 1; }));
    ASSERT_TRUE(hasPicture());
    ASSERT_TRUE(eventually([&] { return player().position() > 2'500; }));
    EXPECT_EQ(count(player().failed), 0);
    EXPECT_GE(backend().requests("/live/lesson-1.ts").size(), 1);
}

TEST_F(VideoPlayerTest, RefusesWhatItCannotOpenAndTellsOfAFailedFetch)
{
    EXPECT_EQ(player().play(), VideoPlayer::IllegalStatus);
    // A file on the disk is played only where the app keeps its own copies.
    const QString outside = scratchPath("lesson.mp4");
    ASSERT_TRUE(files::write(outside, "not yet a video"));
    ASSERT_TRUE(files::write(files::documentsPath("lesson.mp4"), "not yet a video"));
    const std::pair<QUrl, int> refused[] = {
        {QUrl(), VideoPlayer::NoInputFile},
        {QUrl("ftp://127.0.0.1/lesson.mp4"), VideoPlayer::CannotOpen},
        {QUrl::fromLocalFile(scratchPath("absent.mp4")), VideoPlayer::CannotOpen},
        {QUrl("file:///"), VideoPlayer::CannotOpen},
        {QUrl::fromLocalFile(outside), VideoPlayer::CannotOpen},
        {QUrl::fromLocalFile(files::documentsPath("../../lesson.mp4")), VideoPlayer::CannotOpen},
    };
    for (const auto &[source, result] : refused)
        EXPECT_EQ(player().prepare(source), result) << source.toString().toStdString();
    EXPECT_EQ(VideoPlayer(nullptr, {}).prepare(backend().url("/media/lesson.mp4")), VideoPlayer::NoSurface);

    ASSERT_EQ(player().prepare(backend().url("/media/absent.mp4")), VideoPlayer::Success);
    player().play();
    ASSERT_TRUE(eventually([&] { return count(player().failed) == 1; }));
    EXPECT_EQ(count(player().prepared), 0);
    EXPECT_EQ(count(player().finished), 0);
    EXPECT_FALSE(player().isPlaying());
    // The same player accepts a new source after a failure, and prepare() succeeds although the
    // content is no video.
    EXPECT_EQ(player().prepare(QUrl::fromLocalFile(files::documentsPath("lesson.mp4"))),
              VideoPlayer::Success);
}

} // namespace
