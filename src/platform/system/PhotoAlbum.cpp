/*
 * Stores pictures as PNG files in the profile's album, and lists and loads them again. The profile
 * is read on the calling thread, while encoding, scanning and decoding run in a background job
 * whose result goes to the callback.
 */
#include "platform/system/PhotoAlbum.h"

#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/PictureDecoding.h"

#include <QBuffer>
#include <QDirIterator>
#include <QUuid>

namespace photoAlbum {

namespace {

// The picture is encoded in memory first, so a failed encoding writes no file.
bool writePng(const QImage &picture, const QString &path)
{
    QBuffer png;
    return picture.save(&png, "PNG") && files::write(path, png.data());
}

QStringList picturesIn(const QString &folder)
{
    QList<std::pair<qint64, QString>> found;
    QDirIterator entries(folder, {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp"}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo file = entries.nextFileInfo();
        found.append({file.lastModified().toMSecsSinceEpoch(), file.filePath()});
    }
    // Pairs compare by time first, so the newest leads; equal times fall back to the path, in
    // descending order.
    std::ranges::sort(found, std::greater());
    QStringList paths;
    for (const auto &[modified, path] : found)
        paths.append(path);
    return paths;
}

} // namespace

namespace {

QString newPath()
{
    // Eight hex digits of a random UUID keep apart pictures that are added within the same second.
    return app()->profile().album + "/Tavro-" + Clock::now().toString("yyyyMMdd-HHmmss-") +
           QUuid::createUuid().toString(QUuid::Id128).left(8) + ".png";
}

} // namespace

void save(const QImage &picture, Callback<bool> done)
{
    Background::run<bool>([picture, path = newPath()] { return writePng(picture, path); },
                          {app(), std::move(done)});
}

void add(const QImage &picture, Callback<const QString &> done)
{
    Background::run<QString>(
        [picture, path = newPath()] { return writePng(picture, path) ? path : QString(); }, std::move(done));
}

void list(Callback<const QStringList &> done)
{
    Background::run<QStringList>([folder = app()->profile().album] { return picturesIn(folder); },
                                 std::move(done));
}

void load(const QString &path, QSize size, Callback<const QImage &> done)
{
    // A file that cannot be read becomes empty bytes, from which decodePicture makes a null image.
    Background::run<QImage>(
        [path, size] { return decodePicture(files::read(path).value_or(QByteArray()), size); },
        std::move(done));
}

} // namespace photoAlbum
