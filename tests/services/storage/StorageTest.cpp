/*
 * Checks the storage layer: the message and audio databases, the media folders, the records of
 * packs kept offline, and the bundled lookup data. Three places describe a kept pack, namely its
 * row in the audio table, its file under the media root and its record in the cache, and several
 * tests check that they change together. Others feed in old tables, unreadable databases and ids
 * that would lead out of their folder. Files that the app is to find are laid down before
 * DBManager or CacheManage is asked.
 */
#include "platform/system/Files.h"
#include "platform/system/PropertyList.h"
#include "platform/system/UserDefaults.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "support/EnvironmentTest.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

class StorageTest : public EnvironmentTest
{
protected:
    // Runs the statements on a database file before the app opens it.
    static void prepare(const QString &path, const QStringList &statements)
    {
        // SQLite creates a missing file but not a missing folder.
        QDir().mkpath(QFileInfo(path).path());
        {
            // The inner scope destroys the database and query objects before removeDatabase, which
            // Qt requires for a connection to be released. The connection has a name of its own,
            // so the app's connections are not affected.
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "prepare");
            database.setDatabaseName(path);
            ASSERT_TRUE(database.open());
            QSqlQuery query(database);
            for (const QString &statement : statements)
                ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        QSqlDatabase::removeDatabase("prepare");
    }

    // Replaces a file that is already there, since opening it for writing alone truncates it.
    static void put(const QString &path, const QByteArray &contents)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // Each column gets its own name and the id as its value, such as "type8" for id 8, so a value
    // stored in the wrong column shows up in a comparison.
    static Dict message(const QString &source, const QString &id)
    {
        Dict row;
        for (const char *column : {"notify_user_id", "name", "avatar", "sex", "level", "content", "right",
                                   "create_time", "type", "href", "ext"})
            row.insert(column, QString(column) + id);
        row.insert("source", source);
        row.insert("id", id);
        return row;
    }
};

TEST_F(StorageTest, DatabasesOfTheOlderShapeKeepTheirRows)
{
    // This table has no level, type, href or ext column. Its row belongs to user "0", the id used
    // while nobody is logged in.
    prepare(files::documentsPath("Message.sqlite"),
            {"create table MessageSystem(sid integer primary key autoincrement not null,id text not null,"
             "userId text not null,notify_user_id text not null,name text not null,avatar text not null,"
             "sex text not null,content text not null,create_time text not null,source text not null,"
             "right text not null,isread bool not null)",
             "insert into MessageSystem(id,userId,notify_user_id,name,avatar,sex,content,create_time,source,"
             "right,isread) values('7','0','9','老读者','a.png','1','旧消息','2020-01-01 08:00:00','comment',"
             "'r',0)"});
    // Has no column for the kind of copy.
    prepare(files::documentsPath("Audio.sqlite"),
            {"create table AudioList(audioTitle text primary key not null,totalLength integer not null,"
             "isDown bool not null)",
             "insert into AudioList values('lesson.mp3',1200,1)"});

    DBManager &database = DBManager::shareInstance();
    const List old = database.arrayOfSystemType("comment", false);
    ASSERT_EQ(old.size(), 1);
    EXPECT_EQ(old[0]["content"].text(), "旧消息");
    // The columns that were added are filled with defaults for old rows: "note", "tavro" and "1".
    EXPECT_EQ(old[0]["type"].text(), "note");
    EXPECT_EQ(old[0]["href"].text(), "tavro");
    EXPECT_EQ(old[0]["level"].text(), "1");
    // Listing the messages above did not mark the old one as read.
    EXPECT_EQ(database.unreadCountWithType("comment"), 1);

    database.insertSystemContentWithDic(message("comment", "8"));
    EXPECT_EQ(database.arrayOfSystemType("comment", false).size(), 2);
    // The new message comes first and keeps its own type, so the defaults apply to the old row
    // alone.
    EXPECT_EQ(database.arrayOfSystemType("comment", false)[0]["type"].text(), "type8");

    const std::optional<AudioRow> audio = database.selectAudioWithTitle("lesson.mp3");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->totalLength, 1200);
    EXPECT_TRUE(audio->isDown);
    // An old row counts as merely played, even though it is marked as down.
    EXPECT_EQ(audio->type, MediaCopy::Played);
}

TEST_F(StorageTest, ADatabaseThatCannotBeOpenedAnswersEmpty)
{
    // Two different failures: a file whose content is no SQLite database, and below it a folder
    // where the file should be.
    put(files::documentsPath("Message.sqlite"), QByteArray(4096, 'x'));
    QDir().mkpath(files::documentsPath("Audio.sqlite"));

    DBManager &database = DBManager::shareInstance();
    // The inserts have to be harmless as well; the reads after them show that nothing was stored.
    database.insertSystemContentWithDic(message("system", "1"));
    EXPECT_TRUE(database.arrayOfSystemType("system", false).isEmpty());
    EXPECT_EQ(database.allunReadCount(), 0);
    EXPECT_FALSE(database.isHasUnread());
    database.insertAudioForSqlite({.audioTitle = "a.mp3", .totalLength = 5});
    EXPECT_FALSE(database.selectAudioWithTitle("a.mp3"));
}

TEST_F(StorageTest, TheInboxBelongsToWhoeverIsLoggedIn)
{
    DBManager &database = DBManager::shareInstance();
    database.insertSystemContentWithDic(message("digg", "1"));
    Dict incomplete = message("digg", "2");
    // One missing column is enough for the message to be dropped, which leaves the unread count
    // below at 1 and not 2.
    incomplete.remove("href");
    database.insertSystemContentWithDic(incomplete);

    EXPECT_EQ(database.unreadCountWithType("digg"), 1);
    database.setReadSystemType("digg");
    EXPECT_EQ(database.unreadCountWithType("digg"), 0);
    // Reading empties the unread count but keeps the message in the list.
    EXPECT_EQ(database.arrayOfSystemType("digg", true).size(), 1);
}

TEST_F(StorageTest, AFileIsADownloadOnlyOnceItIsThere)
{
    DBManager &database = DBManager::shareInstance();
    // Both rows claim to be down, but a file is laid down for the first one alone.
    database.insertAudioForSqlite({.audioTitle = "one.mp3", .totalLength = 3, .isDown = true});
    database.insertAudioForSqlite({.audioTitle = "gone.mp3", .totalLength = 3, .isDown = true});
    put(mediaFiles::path(MediaCopy::Played, "12", "one.mp3"), "abc");

    // Copies the file from the folder of played media to the one for downloads, and changes the
    // kind in the row once the copy is there.
    EXPECT_TRUE(database.updateAudioTypeForTitle("one.mp3", "12"));
    EXPECT_EQ(database.selectAudioWithTitle("one.mp3")->type, MediaCopy::Audio);
    EXPECT_EQ(files::read(mediaFiles::path(MediaCopy::Audio, "12", "one.mp3")), "abc");

    // Nothing to copy, and then a folder in the way of the copy.
    EXPECT_FALSE(database.updateAudioTypeForTitle("gone.mp3", "12"));
    put(mediaFiles::path(MediaCopy::Played, "12", "gone.mp3"), "abc");
    // The folder has the name of the target file and is not empty, so it can't simply be removed
    // or replaced to make room.
    QDir().mkpath(mediaFiles::path(MediaCopy::Audio, "12", "gone.mp3") + "/blocked");
    EXPECT_FALSE(database.updateAudioTypeForTitle("gone.mp3", "12"));
    // After the failed copy the row must still point to the played file, or the app would look for
    // a download that does not exist.
    EXPECT_EQ(database.selectAudioWithTitle("gone.mp3")->type, MediaCopy::Played);

    // The title is a good one that was copied above, so it is the id alone that gets these
    // refused.
    for (const char *unsafe : {"", "..", ".", "a/b", "../12"})
        EXPECT_FALSE(database.updateAudioTypeForTitle("one.mp3", unsafe)) << unsafe;
}

TEST_F(StorageTest, OutsideIdsCannotReachBeyondTheirFolder)
{
    // An unusable id gives an empty path. Both separators are covered, and the id is tried as the
    // folder and as the file name.
    for (const char *unsafe : {"", ".", "..", "../x", "a/b", "a\\b"}) {
        EXPECT_EQ(mediaFiles::folder(MediaCopy::Audio, unsafe), "") << unsafe;
        EXPECT_EQ(mediaFiles::path(MediaCopy::Audio, "1", unsafe), "") << unsafe;
    }
    // Names outside ASCII pass through unchanged.
    EXPECT_EQ(mediaFiles::path(MediaCopy::Audio, "1", "第1课.mp3"),
              mediaFiles::root(MediaCopy::Audio) + "/1/第1课.mp3");

    const QString kept = mediaFiles::path(MediaCopy::Audio, "5", "keep.mp3");
    const QString outside = scratchPath("outside.mp3");
    put(kept, "keep");
    put(outside, "outside");
    // Joined to the root without a check, an empty id or "." would name the root itself and ".."
    // its parent, and the deletion would take every book.
    for (const char *unsafe : {"", "..", "."}) {
        CacheManage::deletePackAudioForPbid(unsafe);
        CacheManage::deleteBagAudioForBagid(unsafe, unsafe);
    }
    // Here the name comes from the end of the address: ".." in the first and nothing in the
    // second.
    CacheManage::deleteSelectedAudioForMedia("http://127.0.0.1/media/..");
    CacheManage::deleteSelectedAudioForMedia("http://127.0.0.1/media/");
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(QFile::exists(outside));

    // The counterpart with a valid id. Without it the checks above would also pass if deleting did
    // nothing at all.
    CacheManage::deletePackAudioForPbid("5");
    EXPECT_FALSE(QFile::exists(kept));
}

// A lesson of today kept from its own page may be missing from the book's record, which was kept before
// the lesson came out; deleting the book takes its copy with the folder, and so its row's mark and its record
// too.
TEST_F(StorageTest, DeletingABookForgetsEveryPackOfItThatWasKeptListedOrNot)
{
    DBManager &database = DBManager::shareInstance();
    // Leaves what a finished download leaves: the pack's record, its row marked as down, and the
    // file in the book's folder. Row and file share the name at the end of the media address,
    // which links the record to them.
    const auto keep = [&](const QString &id, const QString &pbId) {
        const QString title = id + ".mp3";
        CacheManage::cacheBookbagWithDictionary(Value(
            Dict{{"data", Dict{{"id", id}, {"pb_id", pbId}, {"media", "http://127.0.0.1/media/" + title}}}}));
        database.insertAudioForSqlite({.audioTitle = title, .totalLength = 3, .isDown = true});
        put(mediaFiles::path(MediaCopy::Audio, pbId, title), "abc");
    };
    // The book's record lists pack 11 and not 12, so a deletion that went by this list would miss
    // the second.
    CacheManage::cacheBagListWithDictionary(
        Value(Dict{{"book_data", Dict{{"id", "pb1"}}}, {"data", List{Dict{{"id", "11"}}}}}));
    keep("11", "pb1");
    keep("12", "pb1"); // Kept from its own page, and not in the book's record.
    keep("21", "pb2");

    CacheManage::deletePackAudioForPbid("pb1");
    for (const char *gone : {"11", "12"}) {
        // The row itself stays, as the dereference shows; it just loses its mark.
        EXPECT_FALSE(database.selectAudioWithTitle(QString(gone) + ".mp3")->isDown) << gone;
        EXPECT_FALSE(CacheManage::getBookbagData().has(gone)) << gone;
    }
    // The other book is the control: its row, record and file all have to survive.
    EXPECT_TRUE(database.selectAudioWithTitle("21.mp3")->isDown);
    EXPECT_TRUE(CacheManage::getBookbagData().has("21"));
    EXPECT_TRUE(QFile::exists(mediaFiles::path(MediaCopy::Audio, "pb2", "21.mp3")));
}

TEST_F(StorageTest, CachedPacksAreListedNewestFirstWithThoseStillDownloading)
{
    const auto collection = [](const QString &id, const QStringList &packIds) {
        List packs;
        for (const QString &pack : packIds)
            packs << Dict{{"id", pack}};
        return Value(Dict{{"book_data", Dict{{"id", id}, {"name", "集" + id}}}, {"data", packs}});
    };
    const auto pack = [](const QString &id, const QString &pbId) {
        return Value(
            Dict{{"data", Dict{{"id", id}, {"pb_id", pbId}, {"media", "http://h/m/" + id + ".mp3"}}}});
    };
    // Reports pack 21 as still downloading, which is what puts collection 2 in the down list and
    // collection 1 in the finished one.
    CacheManage::setRunningDownloads([] { return QStringList{"21"}; });
    CacheManage::cacheBagListWithDictionary(collection("1", {"11", "12"}));
    CacheManage::cacheBagListWithDictionary(collection("2", {"21"}));
    // Caching collection 1 again adds no second id and does not move it: the list stays "1", "2".
    CacheManage::cacheBagListWithDictionary(collection("1", {"11", "12"}));
    CacheManage::cacheBookbagWithDictionary(pack("11", "1"));
    CacheManage::cacheBookbagWithDictionary(pack("21", "2"));
    CacheManage::cacheSelectedPackWithDictionary(pack("31", "0"));
    CacheManage::cacheSelectedPackWithDictionary(pack("31", "0"));

    EXPECT_EQ(UserDefaults::get("kPackID"), Value(List{"1", "2"}));
    // The id list of selected packs takes the repeat, while the packs themselves are stored by id
    // and number just one.
    EXPECT_EQ(UserDefaults::get("kSelectedID"), Value(List{"31", "31"}));
    EXPECT_EQ(CacheManage::getSelectedPackData().size(), 1);
    const OfflineItems collections = CacheManage::getAllBooklist();
    ASSERT_EQ(collections.down.size(), 1);
    EXPECT_EQ(collections.down[0]["id"].text(), "2");
    ASSERT_EQ(collections.finish.size(), 1);
    EXPECT_EQ(collections.finish[0]["id"].text(), "1");

    // Of the two packs in collection 1 just 11 was cached, so 12 is left out of the offline list.
    EXPECT_EQ(CacheManage::getOfflineBookListForPbid("1")["data"], Value(List{Dict{{"id", "11"}}}));
    // For an unknown id the two getters differ: this one answers with an empty data list, the next
    // one with null.
    EXPECT_EQ(CacheManage::getOfflineBookListForPbid("9"), Value(Dict{{"data", List()}}));
    EXPECT_TRUE(CacheManage::getDownBookListForPbid("9").isNull());
    EXPECT_EQ(CacheManage::getDownBookListForPbid("2")["data"].size(), 1);
    EXPECT_EQ(CacheManage::getBagListForPbid("1"), 0);

    // A pack that is not cached changes nothing.
    const QDateTime written = QFileInfo(CacheManage::getPath() + "/bookbag.plist").lastModified();
    // The unchanged time stamp shows that the file was not even rewritten.
    CacheManage::deleteBagForBagid("99");
    EXPECT_EQ(QFileInfo(CacheManage::getPath() + "/bookbag.plist").lastModified(), written);
    EXPECT_EQ(CacheManage::getBookbagData().size(), 2);

    // Deleting the collection takes its id out of the settings too.
    CacheManage::deleteBookForPbid("2");
    EXPECT_EQ(UserDefaults::get("kPackID"), Value(List{"1"}));
}

// A reader who keeps a few books offline keeps hundreds of packs with their bodies, more than any setting
// holds; past the store's own bound a pack is not kept, and those kept before it stay.
TEST_F(StorageTest, ThePacksKeptOfflineOutgrowEverySettingAndStayWithinTheirOwnBound)
{
    const auto pack = [](const QString &id, qsizetype bodySize) {
        return Value(
            Dict{{"data", Dict{{"id", id}, {"pb_id", "1"}, {"content", id + QString(bodySize, 'x')}}}});
    };
    Dict kept;
    // 500 packs of 20,000 characters make 10 million characters in all. They are written to the
    // file in one go, not cached one at a time.
    for (int id = 0; id < 500; ++id)
        kept.insert(QString::number(id), pack(QString::number(id), 20'000));
    const QString path = CacheManage::getPath() + "/bookbag.plist";
    put(path, propertyList::serialize(kept));
    // Makes sure the premise holds: the file has to be larger than the bound for a single record,
    // or the rest would prove nothing.
    ASSERT_GT(QFileInfo(path).size(), propertyList::largestRecord);

    // Reads the large store, adds ids up to 500 and writes it back, which makes 501 packs.
    CacheManage::cacheBookbagWithDictionary(pack("500", 20'000));
    EXPECT_EQ(CacheManage::getBookbagData().size(), 501);
    // The body alone is as long as the store's bound, so with anything beside it the store would
    // be too large. The pack is refused and the count stays at 501.
    CacheManage::cacheBookbagWithDictionary(pack("501", propertyList::largestStore));
    EXPECT_EQ(CacheManage::getBookbagData().size(), 501);
    EXPECT_TRUE(CacheManage::getBookbagForBagid("501").isNull());
    // The large file must not have been set aside as damaged when it was read.
    EXPECT_FALSE(QFile::exists(path + ".damaged"));
}

TEST_F(StorageTest, TheLookupDatabasesHoldEveryProvince)
{
    const List provinces = DBManager::selectAllAreas();
    EXPECT_EQ(provinces.size(), 34);
    const auto beijing = std::find_if(provinces.begin(), provinces.end(), [](const Value &each) {
        return each["name"].text().startsWith("北京");
    });
    // The iterator must not be the end; the name is matched by its beginning, so a longer form of
    // it is accepted.
    ASSERT_NE(beijing, provinces.end());
    // Looks at the first place of every province, so one without a named place is reported by its
    // own name.
    for (const Value &province : provinces)
        EXPECT_FALSE(province["list"][0]["name"].text().isEmpty()) << province["name"].text().toStdString();
    EXPECT_FALSE(DBManager::selectWithKeyWords("大学").isEmpty());
}

} // namespace
