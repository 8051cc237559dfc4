#include "platform/system/Files.h"

#include "platform/core/Environment.h"

#include <QDirIterator>
#include <QSaveFile>

namespace files {

namespace {

constexpr qint64 copyChunk = 1 << 20;
// What a read takes at a time past the size that its file measured.
constexpr qint64 readChunk = 16 * 1024;

bool beginWriting(QSaveFile &file)
{
    return QDir().mkpath(QFileInfo(file.fileName()).absolutePath()) && file.open(QIODevice::WriteOnly);
}

} // namespace

QString documentsPath(const QString &name)
{
    return app()->profile().documents + '/' + name;
}

QString cachesPath(const QString &name)
{
    return app()->profile().caches + '/' + name;
}

std::optional<QString> pathComponent(const QString &name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return std::nullopt;
    if (name.contains('/') || name.contains('\\') || name.contains(QChar::Null))
        return std::nullopt;
    return name;
}

std::optional<QString> child(const QString &folder, const QString &name)
{
    if (!pathComponent(name))
        return std::nullopt;
    return folder + '/' + name;
}

std::optional<QByteArray> read(const QString &path, qint64 largest)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
        return std::nullopt;
    // Up to one byte more than allowed, which tells a file that grew since it was measured: the size
    // measured, and what follows it in chunks. Asked for the largest size at once, Qt made a block that
    // large first, rounded up: 16 MB for each list of settings, whose limit is 8 MB.
    QByteArray contents = file.read(file.size() + 1);
    char chunk[readChunk];
    while (file.error() == QFile::NoError && contents.size() <= largest) {
        const qint64 room = largest - contents.size();
        const qint64 got = file.read(chunk, room < qint64(sizeof chunk) ? room + 1 : qint64(sizeof chunk));
        if (got <= 0)
            break;
        contents.append(chunk, got);
    }
    if (file.error() != QFile::NoError || contents.size() > largest)
        return std::nullopt;
    return contents;
}

bool write(const QString &path, const QByteArray &contents, Access access)
{
    QSaveFile file(path);
    if (!beginWriting(file))
        return false;
    if (access == Access::OwnerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    return file.write(contents) == contents.size() && file.commit();
}

bool copy(const QString &from, const QString &to)
{
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !beginWriting(target))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(copyChunk);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false;
    }
    return target.commit();
}

bool setAside(const QString &path)
{
    QString aside = path + ".damaged";
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = path + ".damaged-" + QString::number(number);
    return QDir().rename(path, aside);
}

qint64 folderSize(const QString &folder)
{
    qint64 size = 0;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext())
        size += entries.nextFileInfo().size();
    return size;
}

} // namespace files
