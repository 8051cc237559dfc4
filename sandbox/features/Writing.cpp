// Writing notes: a new note of the reader who is signed in, and the edit of one of the reader's own notes,
// with the pictures kept by their addresses and new ones uploaded as "img[]" parts.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Files.h"

#include <QUrl>

namespace sandbox {
namespace {

// A picture address as the notes table keeps it, from the address that a reply gave out.
QString storedAddress(const QString &address)
{
    const QUrl url(address.trimmed());
    if (!url.isValid() || url.path().isEmpty())
        return {};
    return "{host}" + url.path() + (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded) : QString());
}

QStringList uploadedPictures(Call &call)
{
    QStringList pictures;
    const QStringList saved = saveUploads(call);
    for (int i = 0; i < saved.size() && i < call.request.files.size(); ++i)
        if (call.request.files[i].name == "img[]")
            pictures.append(saved[i]);
    return pictures;
}

void addPictures(Call &call, const QString &noteId, const QList<std::pair<QString, QString>> &pictures)
{
    call.execute("DELETE FROM note_pictures WHERE note_id = ?", {noteId});
    for (int position = 0; position < pictures.size(); ++position)
        call.execute("INSERT INTO note_pictures VALUES (?, ?, ?, ?)",
                     {noteId, position, pictures[position].first, pictures[position].second});
}

QJsonObject saveNote(Call &call)
{
    const QString content = call["content"];
    const QString isPub = call["is_pub"] == "1" ? "1" : "0";
    if (content.trimmed().isEmpty() && call.request.files.isEmpty())
        throw Refusal{"请填写内容"};
    if (content.size() > 5000)
        throw Refusal{"内容太长了"};
    const QString bookId = call["book_id"] == "0" ? QString() : call["book_id"];
    const QString bookTitle =
        bookId.isEmpty()
            ? QString()
            : call.text("SELECT book_title FROM notes WHERE book_id = ? AND book_title != '' LIMIT 1",
                        {bookId});
    const QString noteId = call["id"];
    if (!noteId.isEmpty()) {
        // Only the author edits a note: the author is the signed session's reader, never a field.
        const QJsonObject note = call.row("SELECT id, user_id FROM notes WHERE id = ?", {noteId});
        if (note.isEmpty())
            throw Refusal{"这篇随笔已经删除了"};
        if (note["user_id"].toString() != call.me)
            throw Refusal{"只能编辑自己的随笔"};
        QList<std::pair<QString, QString>> pictures;
        const QJsonArray stored =
            call.rows("SELECT small, large FROM note_pictures WHERE note_id = ? ORDER BY position", {noteId});
        for (const QString &kept : call["img_url"].split(',', Qt::SkipEmptyParts))
            for (const QJsonValue picture : stored)
                if (picture["large"].toString() == storedAddress(kept))
                    pictures.append({picture["small"].toString(), picture["large"].toString()});
        for (const QString &uploaded : uploadedPictures(call))
            pictures.append({uploaded, uploaded});
        call.execute("UPDATE notes SET title = ?, content = ?, book_id = ?, book_title = ?, is_pub = ? "
                     "WHERE id = ?",
                     {call["title"], content, bookId, bookTitle, isPub, noteId});
        addPictures(call, noteId, pictures);
        return {{"id", noteId}, {"msg", "保存成功"}};
    }
    const QString id = call.insert("INSERT INTO notes (user_id, book_id, book_title, title, content, is_pub, "
                                   "created) VALUES (?, ?, ?, ?, ?, ?, strftime('%s', 'now'))",
                                   {call.me, bookId, bookTitle, call["title"], content, isPub});
    QList<std::pair<QString, QString>> pictures;
    for (const QString &uploaded : uploadedPictures(call))
        pictures.append({uploaded, uploaded});
    addPictures(call, id, pictures);
    return {{"id", id}, {"msg", "发布成功"}};
}

} // namespace

void addWriting(Feature &feature)
{
    feature.api("note/save", &saveNote);
}

} // namespace sandbox
