/*
 * Checks the album, the opening of addresses and the clipboard by a round trip or by what was
 * recorded. The album answers through callbacks, so each of its steps waits for an optional to be
 * filled before the next one uses the result.
 */
#include "platform/system/Clipboard.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/system/UrlOpener.h"
#include "support/EnvironmentTest.h"

#include <QFileInfo>

using DesktopServicesTest = EnvironmentTest;

TEST_F(DesktopServicesTest, APictureSavedToTheAlbumIsListedAndReadBack)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(0x33, 0x66, 0x99));
    // Empty until the callback comes, which tells "no answer yet" apart from an answer of false.
    std::optional<bool> saved;
    photoAlbum::save(picture, {this, [&](bool done) { saved = done; }});
    ASSERT_TRUE(eventually([&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);

    std::optional<QStringList> paths;
    photoAlbum::list({this, [&](const QStringList &found) { paths = found; }});
    ASSERT_TRUE(eventually([&] { return paths.has_value(); }));
    ASSERT_EQ(paths->size(), 1);
    EXPECT_EQ(QFileInfo(paths->first()).absolutePath(),
              QFileInfo(profileFolder() + "/Album").absoluteFilePath());

    std::optional<QImage> loaded;
    photoAlbum::load(paths->first(), {40, 40}, {this, [&](const QImage &image) { loaded = image; }});
    ASSERT_TRUE(eventually([&] { return loaded.has_value(); }));
    // The picture is scaled to cover the 40 by 40 asked for, keeping its shape: 300 becomes 40,
    // and 400 * 40 / 300 gives 53.
    EXPECT_EQ(loaded->size(), QSize(53, 40));
    EXPECT_EQ(loaded->pixelColor(20, 20), QColor(0x33, 0x66, 0x99));
}

TEST_F(DesktopServicesTest, OpensOnlyWebAndMailAddresses)
{
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "tavro://home", "/tmp/x", ""})
        EXPECT_FALSE(UrlOpener::open(QUrl(address))) << address;
    EXPECT_TRUE(UrlOpener::open(QUrl("https://127.0.0.1/about")));
    EXPECT_TRUE(UrlOpener::open(QUrl("mailto:reader@127.0.0.1")));
    // The record holds just the two accepted addresses, in order, so the refused ones above left
    // no trace in it.
    EXPECT_EQ(UrlOpener::recorded(),
              (QList{QUrl("https://127.0.0.1/about"), QUrl("mailto:reader@127.0.0.1")}));
}

TEST_F(DesktopServicesTest, TheClipboardKeepsChineseText)
{
    clipboard::setText("复制的句子：上善若水 📚");
    EXPECT_EQ(clipboard::text(), "复制的句子：上善若水 📚");
}
