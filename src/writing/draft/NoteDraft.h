// The note that a reader was writing, kept under the user default "caogao" with its pictures as files in
// Caches/caogao, so that the next new note can bring it back after the app has ended.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QStringList>

#include <optional>

struct NoteDraft {
    QString title;
    QString content; // With emoji as tokens, untrimmed.
    QString bookId = "0";
    QString bookTitle = "无";
    QString isPub = "0"; // "1" for a private note.
    QStringList imgPath; // One picture file for each picture shown, in their order.
    QString author;      // The login id of the reader who wrote it.

    bool operator==(const NoteDraft &) const = default;
};

namespace noteDraft {

inline constexpr char key[] = "caogao";

// What is stored, whoever wrote it; nothing when there is no draft or it is not a dictionary.
std::optional<NoteDraft> stored();
// Only the draft of that reader: another reader's is never offered.
std::optional<NoteDraft> storedFor(const QString &author);
// Writes the entry and makes it reach the disk at once.
void save(const NoteDraft &draft);
void remove();

// Whether an editor may write or remove the draft. An edit never does; another editor does when it found
// no draft of its reader, or brought that draft back (or has written it itself since, which follows).
bool mayKeep(bool isEdit, bool foundOwnDraft, bool restored);

// Caches/caogao.
QString folder();
// A name of the form "MMddHHmmssSSS" for that moment, with "_2", "_3"… after it when that name is taken.
QString pictureName(const QDateTime &moment, const std::function<bool(const QString &)> &isTaken);
// Writes the picture as a PNG file of a new name, whole or not at all; the path, or empty on failure.
QString writePicture(const QImage &picture);
// The picture of a draft's path, read only when it is a regular file right inside folder(); null else.
QImage readPicture(const QString &path);

} // namespace noteDraft
