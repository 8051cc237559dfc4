/*
 * Runs the SQL for the message inbox and for the download state of media files, and reads regions
 * and schools from databases shipped with the app. The constructor opens the inbox and audio
 * databases and brings their tables up to the present columns before another method can use them.
 * Inbox messages are stored and queried under the current login id, so readers of one device see
 * only their own. Audio rows are keyed by file title alone and shared by all readers; they are
 * reset here, not deleted.
 */
#include "services/storage/DBManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/Environment.h"
#include "platform/system/Files.h"
#include "services/session/SaveInfo.h"
#include "services/storage/Database.h"
#include "services/storage/MediaFiles.h"

namespace {

// Inserts and queries must agree on this value. An empty stored id becomes "0", the same inbox as
// when nobody is logged in.
QString inboxUser()
{
    const QString loginId = SaveInfo::getLoginID();
    return loginId.isEmpty() ? "0" : loginId;
}

// The query must name its column "count". value(0) gives a default Value for an empty list where
// indexing would read past its end.
int countOf(const List &rows)
{
    return int(rows.value(0)["count"].integer());
}

// Whether the file lies in a download folder afterwards. What an interrupted download left is replaced.
bool putAmongDownloads(const QString &title, const QString &pbId)
{
    const QFileInfo played(mediaFiles::path(MediaCopy::Played, pbId, title));
    const QFileInfo audio(mediaFiles::path(MediaCopy::Audio, pbId, title));
    // The played copy replaces a download that is missing or smaller: 900 bytes played against 400
    // downloaded are copied, against 900 they are not.
    if (played.isFile() && (!audio.isFile() || audio.size() < played.size()))
        return files::copy(played.filePath(), audio.filePath());
    // With nothing to copy, an audio or a video download already in place is enough.
    return audio.isFile() || QFileInfo(mediaFiles::path(MediaCopy::Video, pbId, title)).isFile();
}

} // namespace

DBManager::DBManager()
    : m_inbox(std::make_unique<Database>(files::documentsPath("Message.sqlite"))),
      m_audio(std::make_unique<Database>(files::documentsPath("Audio.sqlite")))
{
    setUpSqlite();
    setAudioSqlite();
}

// Defined here because std::unique_ptr needs the complete Database type to destroy it.
DBManager::~DBManager() = default;

DBManager &DBManager::shareInstance()
{
    return shared<DBManager>();
}

void DBManager::setUpSqlite()
{
    m_inbox->run("create table if not exists MessageSystem(sid integer primary key autoincrement not null,"
                 "id text not null,userId text not null,notify_user_id text not null,name text not null,"
                 "avatar text not null,sex text not null,content text not null,create_time text not null,"
                 "source text not null,type text not null,href text not null,right text not null,"
                 "level text not null,ext text not null,isread bool not null)");

    // "create table if not exists" leaves an existing table as it is, so columns that an older one
    // lacks are added here. SQLite accepts a new "not null" column only with a default, which is
    // also the value its existing rows take on.
    const std::pair<QString, QString> laterColumns[] = {
        {"type", "note"}, {"href", "tavro"}, {"level", "1"}, {"ext", "1"}};
    for (const auto &[column, olderRowsValue] : laterColumns)
        if (!m_inbox->hasColumn("MessageSystem", column))
            m_inbox->run("alter table MessageSystem add " + column + " text not null default " +
                         olderRowsValue);
}

void DBManager::setAudioSqlite()
{
    m_audio->run("create table if not exists AudioList(audioTitle text primary key not null,"
                 "totalLength integer not null,isDown bool not null,type integer not null)");
    // The update runs only when the column has just been added; on every start it would turn
    // recorded downloads back into played copies.
    if (!m_audio->hasColumn("AudioList", "type")) {
        m_audio->run("alter table AudioList add type integer");
        m_audio->run("update AudioList set type = ?", {int(MediaCopy::Played)});
    }
}

void DBManager::insertSystemContentWithDic(const Value &payload)
{
    // Sets the owner from the login, replacing any userId that the payload brings.
    const Value row = payload.with("userId", inboxUser());
    const QStringList columns = {"notify_user_id", "name",    "avatar", "sex",         "level",  "id",
                                 "userId",         "content", "right",  "create_time", "source", "type",
                                 "href",           "ext"};
    QVariantList values;
    for (const QString &column : columns) {
        // One missing field drops the whole message before anything is written.
        if (!row.has(column))
            return;
        values << row[column].text();
    }
    // The 14 placeholders match the list of columns in number and order, so a new column needs a
    // new placeholder. The closing 0 stores the message as unread.
    m_inbox->run("insert into MessageSystem(" + columns.join(',') +
                     ",isread) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)",
                 values);
}

List DBManager::arrayOfSystemType(const QString &source, bool isRead)
{
    const QString select =
        "select sid,notify_user_id as uid,name,avatar,sex,level,id,content,right,create_time,"
        "source,type,href,ext,isread from MessageSystem where source = ? and userId = ?";
    // Equals the number of columns selected above and must change with them; a row with fewer
    // values is dropped below.
    constexpr int columnCount = 15;
    // For "system" the isRead argument has no effect: read and unread messages come together.
    // Other sources return only the kind asked for. The newest come first, as sid grows with each
    // insert.
    List rows = source == "system" ? m_inbox->run(select + " order by sid desc", {source, inboxUser()})
                                   : m_inbox->run(select + " and isread = ? order by sid desc",
                                                  {source, inboxUser(), int(isRead)});
    rows.removeIf([](const Value &row) { return row.size() < columnCount; });
    return rows;
}

void DBManager::setReadSystemType(const QString &source)
{
    m_inbox->run("update MessageSystem set isread = 1 where source = ? and userId = ?",
                 {source, inboxUser()});
}

bool DBManager::isHasUnread()
{
    return allunReadCount() > 0;
}

int DBManager::unreadCountWithType(const QString &source)
{
    return countOf(m_inbox->run("select count(*) as count from MessageSystem "
                                "where source = ? and isread = 0 and userId = ?",
                                {source, inboxUser()}));
}

int DBManager::allunReadCount()
{
    return countOf(m_inbox->run("select count(*) as count from MessageSystem where isread = 0 and userId = ?",
                                {inboxUser()}));
}

void DBManager::deleteSystemContentforType(const QString &source, const QString &sid)
{
    // sid alone names the row; the other two conditions keep a sid of another source or reader
    // from deleting anything.
    m_inbox->run("delete from MessageSystem where sid = ? and source = ? and userId = ?",
                 {sid, source, inboxUser()});
}

void DBManager::insertAudioForSqlite(const AudioRow &row)
{
    // audioTitle is the primary key, so a second insert of the same title would fail; a known
    // title is updated instead.
    if (selectAudioWithTitle(row.audioTitle))
        return updateAudioForSqlite(row);
    m_audio->run("insert into AudioList(audioTitle,totalLength,isDown,type) values(?,?,?,?)",
                 {row.audioTitle, row.totalLength, int(row.isDown), int(row.type)});
}

void DBManager::updateAudioForSqlite(const AudioRow &row)
{
    m_audio->run("update AudioList set totalLength = ?,isDown = ?,type = ? where audioTitle = ?",
                 {row.totalLength, int(row.isDown), int(row.type), row.audioTitle});
}

bool DBManager::updateAudioTypeForTitle(const QString &title, const QString &pbId)
{
    // The row is marked as a download only once a file is in place, so a failed copy leaves it as
    // it was. Length and isDown are not touched.
    if (!putAmongDownloads(title, pbId))
        return false;
    m_audio->run("update AudioList set type = ? where audioTitle = ?", {int(MediaCopy::Audio), title});
    return true;
}

std::optional<AudioRow> DBManager::selectAudioWithTitle(const QString &title)
{
    if (title.isEmpty())
        return std::nullopt;
    // A title without a row gives an empty list, whose value(0) is null and becomes nullopt below.
    const Value row =
        m_audio->run("select totalLength,isDown,type from AudioList where audioTitle = ?", {title}).value(0);
    if (row.isNull())
        return std::nullopt;
    return AudioRow{title, row["totalLength"].integer(), row["isDown"].flag(),
                    MediaCopy(row["type"].integer())};
}

void DBManager::deleteAudioWithTitle(const QString &title)
{
    // The row and its length survive: selectAudioWithTitle still finds the title, now as an
    // incomplete played copy.
    m_audio->run("update AudioList set isDown = 0,type = ? where audioTitle = ?",
                 {int(MediaCopy::Played), title});
}

void DBManager::clearAudio()
{
    // Affects played copies only; rows marked as audio or video downloads keep their state.
    m_audio->run("update AudioList set isDown = 0 where type = ?", {int(MediaCopy::Played)});
}

List DBManager::selectAllAreas()
{
    Database areas(bundle::sharePath("commoninfo.sqlite"), Database::Access::ReadOnly);
    List provinces = areas.run("select city_id as id,city_name as name from city_info");
    // Each province is replaced in place by a copy that carries its cities under "list", at the
    // cost of one query per province.
    for (Value &province : provinces) {
        const List cities = areas.run("select area_id as id,area_name as name from area_info where city_id=?",
                                      {province["id"].text()});
        province = province.with("list", cities);
    }
    return provinces;
}

List DBManager::selectWithKeyWords(const QString &keywords)
{
    Database schools(bundle::sharePath("HolvikDB.sqlite"), Database::Access::ReadOnly);
    List found;
    // The keyword may stand anywhere in the name, and an empty one matches every name. The row
    // named '其它' is returned whatever was typed, and once only even if it also matches.
    for (const Value &row :
         schools.run("select * from school where name like ? or name = '其它'", {"%" + keywords + "%"}))
        found << Dict{{row["_id"].text(), row["name"]}};
    return found;
}
