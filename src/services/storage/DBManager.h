// The message inbox, the download state of media files, and the two lookup databases.
#pragma once

#include "platform/core/Value.h"
#include "services/storage/AudioRow.h"

class Database;

// A database that cannot be opened answers empty. Used on the main thread only.
class DBManager
{
public:
    DBManager();
    ~DBManager();

    static DBManager &shareInstance();

    // The inbox of whoever is logged in. A source is "system", "comment", "digg" or "group".
    // A payload that lacks a column is not stored.
    void insertSystemContentWithDic(const Value &payload);
    // Newest first. System messages are listed whether read or not.
    List arrayOfSystemType(const QString &source, bool isRead);
    void setReadSystemType(const QString &source);
    bool isHasUnread();
    int unreadCountWithType(const QString &source);
    int allunReadCount();
    void deleteSystemContentforType(const QString &source, const QString &sid);

    // Inserts the row, or updates the one of that title.
    void insertAudioForSqlite(const AudioRow &row);
    void updateAudioForSqlite(const AudioRow &row);
    // Makes a file a download, copying the played copy unless the download is there already.
    // False, with the row unchanged, when the file could not be put there.
    bool updateAudioTypeForTitle(const QString &title, const QString &pbId);
    // Nothing when the title has no row.
    std::optional<AudioRow> selectAudioWithTitle(const QString &title);
    // Resets the row to an incomplete played copy.
    void deleteAudioWithTitle(const QString &title);
    // Marks every played copy incomplete.
    void clearAudio();

    // The provinces, each {"id", "name", "list"} with its cities as {"id", "name"}.
    static List selectAllAreas();
    // The schools whose name holds the keywords, each {id: name}.
    static List selectWithKeyWords(const QString &keywords);

private:
    void setUpSqlite();
    void setAudioSqlite();

    std::unique_ptr<Database> m_inbox;
    std::unique_ptr<Database> m_audio;
};
