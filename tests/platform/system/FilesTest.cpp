/*
 * Runs the files helpers against real files in the test's scratch folder: names joined to a
 * folder, whole-file writes and reads, copies, folder sizes and reads under a byte limit. The
 * steps of a test lean on each other, since the file written first is later overwritten, read,
 * copied and measured.
 */
#include "platform/system/Files.h"
#include "support/EnvironmentTest.h"

#include <QDir>
#include <QFileInfo>

using FilesTest = EnvironmentTest;

TEST_F(FilesTest, AnOutsideNameStaysOneComponentOfItsFolder)
{
    // The last name has a null character in its middle and is put together from pieces, because a
    // plain literal would end at that character.
    const QString refused[] = {"",    ".",    "..",          "../secrets.plist",
                               "a/b", "a\\b", "/etc/passwd", QString("a") + QChar(QChar::Null) + "b"};
    for (const QString &name : refused) {
        EXPECT_FALSE(files::pathComponent(name)) << name.toStdString();
        EXPECT_FALSE(files::child(profileFolder(), name)) << name.toStdString();
    }
    // A dot name is refused only when it is exactly one or two dots, so three dots, a leading dot
    // or two dots inside a name pass unchanged.
    for (const QString &name : {QString("..."), QString("封面.jpg"), QString(".hidden"), QString("a..b")})
        EXPECT_EQ(files::child("/x", name), "/x/" + name);
}

TEST_F(FilesTest, WritesWholeFilesAndMakesTheirFolders)
{
    const QString path = scratchPath("deep/folder/file.bin");
    ASSERT_TRUE(files::write(path, "first"));
    ASSERT_TRUE(files::write(path, "second, longer"));
    EXPECT_EQ(files::read(path), "second, longer");

    EXPECT_EQ(QDir(scratchPath("deep/folder")).entryList(QDir::Files | QDir::Hidden), QStringList{"file.bin"})
        << "no stray copy is left beside it";
    // Where the file cannot be made, nothing changes.
    EXPECT_FALSE(files::write(scratchPath("deep/folder/file.bin/inner"), "x"));
    EXPECT_EQ(files::read(path), "second, longer");

    EXPECT_FALSE(files::read(scratchPath("missing")));
    // The text is 14 bytes long: a limit of 14 still gives all of it, and 13 gives no value at all
    // rather than the first 13 bytes.
    EXPECT_EQ(files::read(path, 14), "second, longer") << "a limit that the file reaches";
    EXPECT_FALSE(files::read(path, 13)) << "a limit that it passes";
    EXPECT_TRUE(files::copy(path, scratchPath("copy/file.bin")));
    EXPECT_EQ(files::read(scratchPath("copy/file.bin")), "second, longer");
    // The 14 bytes lie one folder further down, so the sum has to descend; the copy lies outside
    // deep and does not count.
    EXPECT_EQ(files::folderSize(scratchPath("deep")), 14);
}

// A file that holds more than its measured size, as one that grew after it was opened: the system's own
// files tell a size of 0. An empty file is one.
TEST_F(FilesTest, ReadsPastTheMeasuredSizeUpToTheLimit)
{
    const QString grown = "/proc/self/status";
    ASSERT_EQ(QFileInfo(grown).size(), 0);
    const QByteArray whole = files::read(grown).value_or("");
    EXPECT_TRUE(whole.startsWith("Name:")) << whole.left(40).toStdString();
    EXPECT_TRUE(whole.contains("nonvoluntary_ctxt_switches:")) << "read to its end";
    // The system writes this text anew for each read and its length can differ, so the limit has
    // 64 KiB to spare and only the start is compared.
    EXPECT_EQ(files::read(grown, whole.size() + 64 * 1024).value_or("").left(5), "Name:")
        << "a limit that it stays under";
    EXPECT_FALSE(files::read(grown, 10)) << "a limit that it passes";

    const QString empty = scratchPath("empty");
    ASSERT_TRUE(files::write(empty, ""));
    // An empty file must give a value that holds no bytes, which differs from the missing value of
    // a failed read.
    EXPECT_EQ(files::read(empty), QByteArray());
    EXPECT_EQ(files::read(empty, 0), QByteArray());
}
