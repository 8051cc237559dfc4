/*
 * Follows pictures from the backend through ImageLoader into memory, onto the disk and into image
 * views. The number of requests at the backend tells where a picture came from: an unchanged count
 * means that memory or disk answered. restart() empties the memory but leaves the disk, which lets
 * a test look at the kept files alone. Failures reach the caller as null pictures, so a load
 * always has an answer to wait for.
 */
#include "platform/system/ImageLoader.h"
#include "platform/system/Files.h"
#include "platform/system/HttpClient.h"
#include "platform/system/PictureDecoding.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/SandboxTest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

class ImageLoaderTest : public SandboxTest
{
protected:
    // Turns the callback into a return value by waiting for it. A failed load gives a null image
    // and so does one that never answers, but the latter also fails the test.
    QImage load(const QString &address, QSize size = {})
    {
        std::optional<QImage> picture;
        ImageLoader::load(address, size, {this, [&](const QImage &loaded) { picture = loaded; }});
        // Even a picture already in memory has to come later, so that callers can finish their own
        // set-up before the callback runs.
        EXPECT_FALSE(picture) << "delivered before load() returned";
        EXPECT_TRUE(eventually([&] { return picture.has_value(); }));
        return picture.value_or(QImage());
    }

    qint64 diskSize()
    {
        std::optional<qint64> size;
        ImageLoader::diskSize({this, [&](const qint64 &bytes) { size = bytes; }});
        EXPECT_TRUE(eventually([&] { return size.has_value(); }));
        // The -1 stands for no answer, which keeps it apart from an empty store of 0 bytes.
        return size.value_or(-1);
    }

    qsizetype downloads() { return backend().requests("/pictures/*").size(); }
};

// A picture file with an alpha channel but no pixel that lets anything through decodes as opaque, so that
// what lies under it need not be painted; one with a single clear pixel keeps its alpha.
TEST(PictureDecodingTest, AFileWhosePixelsAreAllOpaqueDecodesWithoutAnAlphaChannel)
{
    // Both files are written from an ARGB image, so they have an alpha channel whatever their
    // pixels hold; only the last pixel, at the far corner, may differ. A check that stopped before
    // the end of the picture would miss it.
    const auto png = [](bool oneClearPixel) {
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(qRgba(10, 120, 200, 255));
        if (oneClearPixel)
            image.setPixel(39, 29, qRgba(0, 0, 0, 0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    ASSERT_TRUE(QImage::fromData(png(false)).hasAlphaChannel()) << "the file has an alpha channel";
    const QImage opaque = decodePicture(png(false));
    EXPECT_FALSE(opaque.hasAlphaChannel());
    EXPECT_EQ(opaque.pixel(39, 29), qRgb(10, 120, 200));
    const QImage clear = decodePicture(png(true));
    EXPECT_TRUE(clear.hasAlphaChannel());
    EXPECT_EQ(qAlpha(clear.pixel(39, 29)), 0);
    EXPECT_EQ(clear.pixel(0, 0), qRgb(10, 120, 200));
}

TEST_F(ImageLoaderTest, DecodesAtTheSizeShownAndKeepsThePictureInMemoryAndOnDisk)
{
    const QString address = backend().url("/pictures/scene/1.jpg"); // 900 × 675
    // The scale is set by the side that needs more: 90/675 is larger than 90/900, so 900 × 675
    // shrinks to 120 × 90, and the width runs over the 90 asked for.
    EXPECT_EQ(load(address, {90, 90}).size(), QSize(120, 90)) << "scaled down until it covers the size";
    EXPECT_EQ(downloads(), 1);
    EXPECT_EQ(ImageLoader::cached(address, {90, 90}).size(), QSize(120, 90));
    // Memory is looked up by the size asked for, so the picture decoded for 90 × 90 does not
    // answer for 45 × 45.
    EXPECT_TRUE(ImageLoader::cached(address, {45, 45}).isNull());

    EXPECT_EQ(load(address, {90, 90}).size(), QSize(120, 90));
    EXPECT_EQ(load(address, {2000, 2000}).size(), QSize(900, 675)) << "never scaled up";
    EXPECT_EQ(load(address).size(), QSize(900, 675));
    EXPECT_EQ(downloads(), 1) << "the other sizes come from memory or disk";
    const qint64 stored = diskSize();
    EXPECT_GT(stored, 1000);

    restart();
    EXPECT_TRUE(ImageLoader::cached(address, {90, 90}).isNull());
    // A size that was never asked for before the restart shows that the disk serves other sizes
    // too: 30/675 of the picture is 40 × 30.
    EXPECT_EQ(load(address, {30, 30}).size(), QSize(40, 30));
    EXPECT_EQ(downloads(), 1) << "read back from the disk after a restart";

    bool cleared = false;
    ImageLoader::clear({this, [&] { cleared = true; }});
    ASSERT_TRUE(eventually([&] { return cleared; }));
    EXPECT_EQ(diskSize(), 0);
    // With the disk cleared the same address and size need a second download, so clear() has to
    // empty the memory as well.
    EXPECT_EQ(load(address, {30, 30}).size(), QSize(40, 30));
    EXPECT_EQ(downloads(), 2);
}

// A view out of sight fetches nothing, and a view that is given its address before its size asks only at
// the size it is drawn at: the home tab used to decode every picture of the rows below it at start, each
// once at its cell's first size and once at its own.
TEST_F(ImageLoaderTest, AViewFetchesItsPictureWhenFirstDrawnAtTheSizeItHasThen)
{
    ui::Window &window = ui::keyWindow();
    window.makeVisible();
    auto *scroll = window.add<ui::ScrollView>(window.bounds());
    scroll->setContentSize({window.width(), 3000});
    const QString address = backend().url("/pictures/scene/1.jpg");
    // At 2000 the view lies far below the part of the 3000 high content that shows first, so it is
    // not drawn yet.
    auto *below = scroll->content()->add<ui::ImageView>({10, 2000, 75, 110});
    below->setImageUrl(address, "common_back");
    // The frame changes after the address was set, as when a cell is laid out late; a loader that
    // asked at once would use 75 × 110.
    below->setFrame({10, 2000, 180, 120});
    auto *shown = scroll->content()->add<ui::ImageView>({10, 10, 60, 60});
    const QString other = backend().url("/pictures/scene/2.jpg");
    shown->setImageUrl(other, "common_back");

    // The placeholder's name is gone once the real picture has taken its place, which makes an
    // empty name the sign of a finished load.
    ASSERT_TRUE(eventually([&] { return shown->shownImageName().isEmpty(); })) << "the view in sight shows";
    EXPECT_EQ(backend().requests("/pictures/scene/1.jpg").size(), 0) << "the view below asks for nothing";

    // An offset of 1900 puts the view 100 below the top edge, and that first drawing is what
    // starts the download.
    scroll->setContentOffset({0, 1900});
    ASSERT_TRUE(eventually([&] { return below->shownImageName().isEmpty(); }));
    EXPECT_EQ(backend().requests("/pictures/scene/1.jpg").size(), 1);
    // Pictures are asked for in device pixels, so the view's size is multiplied by the pixel ratio
    // before the look-up.
    const QSize drawn = (QSizeF(180, 120) * ui::pixelRatio()).toSize();
    EXPECT_FALSE(ImageLoader::cached(address, drawn).isNull());
    EXPECT_TRUE(ImageLoader::cached(address, (QSizeF(75, 110) * ui::pixelRatio()).toSize()).isNull())
        << "nothing was decoded at the first size";
    scroll->removeFromSuperview();
}

// A kept picture larger than any download could have left is not read: it is fetched again and replaced.
TEST_F(ImageLoaderTest, AKeptPictureLargerThanAnyDownloadIsFetchedAgain)
{
    const QString address = backend().url("/pictures/scene/2.jpg");
    ASSERT_FALSE(load(address, {90, 90}).isNull());
    // Without the restart the memory would answer and the file on disk would not be looked at.
    restart();
    const QFileInfoList kept = QDir(files::cachesPath("images")).entryInfoList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const qint64 size = kept[0].size();
    // One byte over the largest body that may be held is enough; the added bytes lie after the
    // picture's own data.
    ASSERT_TRUE(QFile::resize(kept[0].filePath(), largestHeldBody + 1));

    EXPECT_EQ(load(address, {90, 90}).size(), QSize(120, 90));
    EXPECT_EQ(downloads(), 2);
    // The original size is back, so the new download replaced the file under the same name.
    EXPECT_EQ(QFileInfo(kept[0].filePath()).size(), size);
}

TEST_F(ImageLoaderTest, OneDownloadServesEveryoneWhoWaitsForIt)
{
    backend().stall("/pictures/*");
    const QString address = backend().url("/pictures/avatar/2.png");
    QList<QSize> sizes;
    // Three callers ask for two different sizes while the answer is stalled: the download is
    // shared, yet each caller gets the picture at its own size.
    for (const QSize size : {QSize(50, 50), QSize(100, 100), QSize(50, 50)})
        ImageLoader::load(address, size,
                          {this, [&](const QImage &picture) { sizes.append(picture.size()); }});
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    backend().release();
    ASSERT_TRUE(eventually([&] { return sizes.size() == 3; }));
    EXPECT_EQ(sizes.count(QSize(50, 50)), 2);
    EXPECT_EQ(sizes.count(QSize(100, 100)), 1);
    EXPECT_EQ(downloads(), 1);
}

TEST_F(ImageLoaderTest, AFailureGivesANullPictureThatIsNotKept)
{
    const QString address = backend().url("/pictures/avatar/4.png");
    // Three ways to fail follow: a good status with a body that is no picture, a server error, and
    // a connection cut after 300 bytes.
    backend().answer("/pictures/*", "no picture here", 200);
    EXPECT_TRUE(load(address, {50, 50}).isNull());
    backend().answer("/pictures/*", "", 500);
    EXPECT_TRUE(load(address, {50, 50}).isNull());
    backend().cut("/pictures/*", 300);
    EXPECT_TRUE(load(address, {50, 50}).isNull()) << "half a picture is no picture";
    EXPECT_EQ(diskSize(), 0);

    backend().restore();
    // The same address and size now succeed, so none of the failures was remembered in place of
    // the picture.
    EXPECT_EQ(load(address, {50, 50}).size(), QSize(50, 50));
}

TEST_F(ImageLoaderTest, LoadsNothingButHttpAddresses)
{
    // The file exists and is a valid picture, so its two addresses below can only fail for their
    // form and not for want of a picture.
    QImage local(8, 8, QImage::Format_RGB32);
    local.fill(Qt::red);
    const QString path = scratchPath("local.png");
    ASSERT_TRUE(local.save(path));

    const QString refused[] = {
        QUrl::fromLocalFile(path).toString(),
        path,
        "ftp://127.0.0.1:" + QString::number(backend().port()) + "/pictures/avatar/1.png",
        "data:image/png;base64," + QString::fromLatin1(files::read(path).value_or("").toBase64()),
        "javascript:alert(1)",
        "http:///pictures/avatar/1.png",
        "",
    };
    for (const QString &address : refused)
        EXPECT_TRUE(load(address, {8, 8}).isNull()) << address.toStdString();
    EXPECT_EQ(downloads(), 0);
}

// A picture body larger than any real one is given up as it comes: the server holds back the rest of
// it, and the load fails all the same.
TEST_F(ImageLoaderTest, APictureTooLargeToHoldFailsBeforeItHasCome)
{
    backend().stallAfter("/bulk/*", largestHeldBody + 1024 * 1024);
    // The load has to fail while the server is still holding back the rest; waiting for the whole
    // body would never end.
    EXPECT_TRUE(load(backend().url("/bulk/40"), {50, 50}).isNull());
    EXPECT_EQ(diskSize(), 0);
    backend().release();
}
