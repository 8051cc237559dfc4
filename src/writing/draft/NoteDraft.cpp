/*
 * Keeps a single draft as a dictionary in the user defaults, and its pictures as files in a cache
 * folder of the same name. An editor first gets a path from writePicture(), then lists it in the
 * draft that it gives to save(); readPicture() later turns the path back into an image. remove()
 * clears the entry and does not touch the files.
 */
#include "writing/draft/NoteDraft.h"

#include "platform/core/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/UserDefaults.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace noteDraft {

namespace {

NoteDraft fromValue(const Value &entry)
{
    NoteDraft draft;
    draft.title = entry["title"].text();
    draft.content = entry["content"].text();
    draft.bookId = entry["book_id"].text();
    draft.bookTitle = entry["book_title"].text();
    draft.isPub = entry["is_pub"].text();
    for (const Value &path : entry["imgPath"].list())
        if (path.isText())
            draft.imgPath.append(path.text());
    draft.author = entry["user_id"].text();
    return draft;
}

// The keys must match those in fromValue(), or a stored field is lost on the way back. The author
// is kept as "user_id".
Value toValue(const NoteDraft &draft)
{
    List paths;
    for (const QString &path : draft.imgPath)
        paths.append(path);
    return Dict{{"title", draft.title},          {"content", draft.content}, {"book_id", draft.bookId},
                {"book_title", draft.bookTitle}, {"is_pub", draft.isPub},    {"imgPath", paths},
                {"user_id", draft.author}};
}

} // namespace

std::optional<NoteDraft> stored()
{
    const Value entry = UserDefaults::get(key);
    if (!entry.isDict())
        return std::nullopt;
    return fromValue(entry);
}

// An author of "" or "0" gets nothing, even when the stored draft carries the same value.
std::optional<NoteDraft> storedFor(const QString &author)
{
    std::optional<NoteDraft> draft = stored();
    if (!draft || author.isEmpty() || author == "0" || draft->author != author)
        return std::nullopt;
    return draft;
}

void save(const NoteDraft &draft)
{
    UserDefaults::set(key, toValue(draft));
    UserDefaults::synchronize();
}

void remove()
{
    UserDefaults::remove(key);
    UserDefaults::synchronize();
}

// While a new note has found a draft but not yet restored it, the answer is false, so a timed save
// cannot replace that draft with a blank note.
bool mayKeep(bool isEdit, bool foundOwnDraft, bool restored)
{
    return !isEdit && (!foundOwnDraft || restored);
}

QString folder()
{
    return files::cachesPath(key);
}

QString pictureName(const QDateTime &moment, const std::function<bool(const QString &)> &isTaken)
{
    const QString base = moment.toString("MMddHHmmsszzz");
    QString name = base;
    // Numbers start at 2: when the base name and its "_2" are both taken, the result ends in "_3".
    for (int suffix = 2; isTaken(name); ++suffix)
        name = QString("%1_%2").arg(base).arg(suffix);
    return name;
}

QString writePicture(const QImage &picture)
{
    QBuffer png;
    if (picture.isNull() || !picture.save(&png, "PNG"))
        return {};
    const QDir dir(folder());
    const QString name =
        pictureName(Clock::now(), [&](const QString &candidate) { return dir.exists(candidate); });
    const QString path = dir.filePath(name);
    return files::write(path, png.data()) ? path : QString();
}

QImage readPicture(const QString &path)
{
    const QFileInfo file(path);
    // canonicalPath() is empty for a folder that does not exist, which the check below refuses.
    // Comparing the resolved parent folders also refuses a file in a subfolder or one reached
    // through a linked folder.
    const QFileInfo inside(QDir(folder()).canonicalPath());
    if (!file.isFile() || file.isSymLink() || inside.filePath().isEmpty() ||
        QFileInfo(file.canonicalPath()).filePath() != inside.filePath())
        return {};
    const std::optional<QByteArray> bytes = files::read(file.canonicalFilePath());
    QImage picture;
    if (bytes)
        picture.loadFromData(*bytes);
    return picture;
}

} // namespace noteDraft
