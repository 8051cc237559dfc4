#include "sandbox/features/Files.h"

#include "sandbox/core/Feature.h"
#include "sandbox/pictures/Pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

namespace sandbox {
namespace {

// How often the long lesson says the first one.
constexpr int longRepeats = 100;

// `bytes` over and over, `size` bytes in all, made as they are sent: a body of fifty megabytes built whole
// kept the first byte of each answer waiting while its pages were found.
std::shared_ptr<const Response::Generated> repeated(const QByteArray &bytes, qint64 size)
{
    const auto fill = [bytes](qint64 offset, char *into, qint64 length) {
        while (length > 0) {
            const qint64 start = offset % bytes.size();
            const qint64 part = std::min(length, bytes.size() - start);
            std::memcpy(into, bytes.constData() + start, size_t(part));
            into += part;
            offset += part;
            length -= part;
        }
    };
    return std::make_shared<const Response::Generated>(Response::Generated{.size = size, .fill = fill});
}

// "/media/short.mp3" and "/media/short-ANYTHING.mp3" are the same sample, since the app tells files apart
// by their names. "long.mp3" is "lunyu.mp3" over and over, a lesson of some fifty megabytes.
Response media(const Request &request)
{
    const QFileInfo asked(request.tail());
    const QString name = asked.baseName().section('-', 0, 0);
    const bool isLong = name == "long" && asked.suffix() == "mp3";
    QFile file(QString("%1/../share/sandbox/%2.%3")
                   .arg(QCoreApplication::applicationDirPath(), isLong ? "lunyu" : name, asked.suffix()));
    if (!file.open(QIODevice::ReadOnly))
        return Response::notFound();
    const QByteArray bytes = file.readAll();
    Response response{.contentType = asked.suffix() == "mp4"   ? "video/mp4"
                                     : asked.suffix() == "wav" ? "audio/wav"
                                                               : "audio/mpeg"};
    if (isLong && !bytes.isEmpty())
        response.generated = repeated(bytes, bytes.size() * longRepeats);
    else
        response.body = bytes;
    return response;
}

// "/bulk/N": N megabytes of bytes that follow from their offsets, made as they are sent, for measuring
// large downloads. At most 4096.
Response bulk(const Request &request)
{
    bool isNumber = false;
    const qint64 megabytes = request.tail().toLongLong(&isNumber);
    if (!isNumber || megabytes < 1 || megabytes > 4096)
        return Response::notFound();
    // The pattern repeats every 251 bytes; a run of many copies is sent a large stretch at a time.
    static const QByteArray pattern = [] {
        QByteArray run(251 * 1045, Qt::Uninitialized);
        for (qsizetype i = 0; i < run.size(); ++i)
            run[i] = char(i % 251);
        return run;
    }();
    return {.contentType = "application/octet-stream",
            .generated = repeated(pattern, megabytes * 1024 * 1024)};
}

// "/live/lesson.m3u8" and its segments "/live/lesson-N.ts": the video lesson as a live stream.
Response stream(const Request &request)
{
    const QString name = request.tail();
    static const QRegularExpression allowed("^[a-z]+(-[0-9]+\\.ts|\\.m3u8)$");
    if (!allowed.match(name).hasMatch())
        return Response::notFound();
    QFile file(QString("%1/../share/sandbox/live/%2").arg(QCoreApplication::applicationDirPath(), name));
    if (!file.open(QIODevice::ReadOnly))
        return Response::notFound();
    return {.body = file.readAll(),
            .contentType = name.endsWith(".ts") ? "video/mp2t" : "application/vnd.apple.mpegurl"};
}

Response upload(Call &call)
{
    const QVariantList id{call.request.tail().section('.', 0, 0)};
    const QByteArray bytes = call.database.bytes("SELECT bytes FROM uploads WHERE id = ?", id);
    if (bytes.isEmpty())
        return Response::notFound();
    return {.body = bytes, .contentType = call.text("SELECT type FROM uploads WHERE id = ?", id)};
}

} // namespace

QStringList saveUploads(Call &call)
{
    QStringList urls;
    for (const Upload &file : call.request.files) {
        const bool isAudio = file.contentType == "audio/wav";
        const QString id = call.insert("INSERT INTO uploads (type, bytes) VALUES (?, ?)",
                                       {isAudio ? "audio/wav" : "image/jpeg", file.bytes});
        urls.append("{host}/uploads/" + id + (isAudio ? ".wav" : ".jpg"));
    }
    return urls;
}

void addFiles(Feature &feature)
{
    feature.install("CREATE TABLE uploads (id INTEGER PRIMARY KEY, type TEXT, bytes BLOB)");
    feature.page("/uploads/*", upload);
    feature.file("/media/*", media);
    feature.file("/live/*", stream);
    feature.file("/bulk/*", bulk);
    feature.file("/pictures/*", picture);
}

} // namespace sandbox
