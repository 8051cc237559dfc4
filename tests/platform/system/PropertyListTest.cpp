/*
 * Writes and reads property lists, the defaults and the secrets, and checks the files themselves
 * and not just the values that come back. Python's plistlib serves as a second reader, so an error
 * made alike in our writer and our reader would still show. Other cases feed in damaged, oversized
 * or deeply nested lists, which must be refused without harm to what is stored. restart() drops
 * what is held in memory, so values read after it come from the file.
 */
#include "platform/system/PropertyList.h"
#include "platform/system/Secrets.h"
#include "platform/system/UserDefaults.h"
#include "support/DamagedLists.h"
#include "support/EnvironmentTest.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

namespace {

// What Python's own reader makes of a property list file, as JSON.
Value readByPython(const QString &path)
{
    // JSON has no bytes and no dates, so the script wraps them in small dictionaries, with bytes
    // as base64 and dates as ISO text with milliseconds. A test reads them back with a second key,
    // as in read["date"]["date"].
    const char *script = R"(
import base64, datetime, json, plistlib, sys
def plain(value):
    if isinstance(value, bytes): return {"bytes": base64.b64encode(value).decode()}
    if isinstance(value, datetime.datetime): return {"date": value.isoformat(timespec="milliseconds")}
    if isinstance(value, dict): return {key: plain(entry) for key, entry in value.items()}
    if isinstance(value, list): return [plain(entry) for entry in value]
    return value
with open(sys.argv[1], "rb") as file: print(json.dumps(plain(plistlib.load(file))))
)";
    QProcess python;
    python.start("python3", {"-c", script, path});
    // A failure is reported here and gives a null value, so the checks that follow in the caller
    // fail as well.
    if (!python.waitForFinished(30'000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 could not read " << path.toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return Value::fromJson(python.readAllStandardOutput()).value_or(Value());
}

bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure; comparing the counts catches it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contentsOf(const QString &path)
{
    // A missing file reads as empty, so comparing with bytes that are not empty also proves that
    // the file is there.
    return files::read(path).value_or(QByteArray());
}

} // namespace

using PropertyListTest = EnvironmentTest;

TEST_F(PropertyListTest, WritesWhatPythonReadsBack)
{
    // The quarter second checks that fractions of a second survive; the older date further down
    // does the same for a moment before 2001, where the binary form's count of seconds is
    // negative.
    const QDateTime moment = QDateTime::fromString("2026-12-28T10:11:12.250Z", Qt::ISODateWithMs);
    const Dict values{
        {"text", "读书 & <笔记>"},
        {"empty", ""},
        {"integer", 42},
        {"negative", -7},
        {"large", qint64(1) << 40},
        {"real", 2.5},
        {"yes", true},
        {"bytes", QByteArray("\0\1\xff", 3)},
        {"date", moment},
        {"old date", QDateTime::fromString("1990-05-04T03:02:01.750Z", Qt::ISODateWithMs)},
        {"list", List{1, "二", List{3}}},
        {"dict", Dict{{"嵌套", "值"}}},
        {"left out", Value()},
    };
    const QString path = scratchPath("values.plist");
    ASSERT_TRUE(propertyList::write(path, values));

    const Value read = readByPython(path);
    EXPECT_EQ(read["text"].text(), "读书 & <笔记>");
    EXPECT_TRUE(read.has("empty"));
    EXPECT_EQ(read["integer"].integer(), 42);
    EXPECT_EQ(read["negative"].integer(), -7);
    // 2 to the power of 40 does not fit in 32 bits, so a narrower integer anywhere on the way
    // would show.
    EXPECT_EQ(read["large"].integer(), qint64(1) << 40);
    EXPECT_EQ(read["real"].number(), 2.5);
    EXPECT_EQ(read["yes"], Value(true));
    // The bytes 0, 1 and 255 are AAH/ in base64. The length given above keeps the leading null
    // from ending the array.
    EXPECT_EQ(read["bytes"]["bytes"].text(), "AAH/");
    EXPECT_EQ(read["date"]["date"].text(), "2026-12-28T10:11:12.250");
    EXPECT_EQ(read["old date"]["date"].text(), "1990-05-04T03:02:01.750");
    EXPECT_EQ(read["list"].toJson(), R"([1,"二",[3]])");
    EXPECT_EQ(read["dict"]["嵌套"].text(), "值");
    // A property list has no null, so the entry is left out and the rest of the dictionary is
    // still written.
    EXPECT_FALSE(read.has("left out"));

    // And our own reader gives the same values back.
    EXPECT_EQ(propertyList::read(path), Value(values).with("left out", {}));
}

TEST_F(PropertyListTest, ReadsXmlAndRefusesWhatIsNoPropertyList)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>host</key><string>http://127.0.0.1:1</string>
<key>count</key><integer>3</integer><key>on</key><true/></dict></plist>)";
    const auto parsed = propertyList::parse(xml);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["host"].text(), "http://127.0.0.1:1");
    EXPECT_EQ((*parsed)["count"].integer(), 3);
    EXPECT_TRUE((*parsed)["on"].flag());

    const QByteArray binary = propertyList::serialize(Dict{{"key", "value"}});
    // The bad inputs are an empty one, plain text, a binary list without its last five bytes,
    // where the format keeps its trailer, and an XML list that stops halfway.
    for (const QByteArray &bad :
         {QByteArray(), QByteArray("not a plist"), binary.left(binary.size() - 5), xml.left(xml.size() / 2)})
        EXPECT_FALSE(propertyList::parse(bad)) << bad.toStdString();
}

// Each list is refused before the library that parses it could overflow the stack on it.
TEST_F(PropertyListTest, RefusesListsNestedDeeperThanTheBoundInEitherForm)
{
    // One level is the empty list itself, and each turn wraps it once more, by turns in a list and
    // in a dictionary. nested(3) is thus a dictionary holding a list holding an empty list.
    const auto nested = [](int levels) {
        Value value = List();
        for (int level = 1; level < levels; ++level)
            value = level % 2 ? Value(List{value}) : Value(Dict{{"键", value}});
        return value;
    };
    // The comment holds the text of an opening tag, which must not count as a level.
    const QByteArray comment = "<!-- <array> -->";
    // Counts past what a marker holds, and references wider than a byte.
    Dict wide;
    // 300 keys are more than the four bits in a binary marker can count, and the many objects need
    // references of two bytes.
    for (int key = 0; key < 300; ++key)
        wide.insert(QString::number(key), List(20, Dict{{"页", key}}));
    const std::vector<quint32> leaf;
    // Two ways from the top to a chain of 100: one short, met first, and one through a chain of 200.
    std::vector<std::vector<quint32>> twoWays{{1, 2}, {202}};
    // Objects 2 to 300 each point to the next, and 301 is the leaf. From the top, object 1 leads
    // straight to 202, while object 2 gets there only after 200 links. A check that kept the depth
    // of its first visit to 202 would miss the deeper way.
    for (quint32 link = 2; link < 301; ++link)
        twoWays.push_back({link + 1});
    twoWays.push_back(leaf);
    const struct {
        const char *name;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"binary at the bound", propertyList::serialize(nested(propertyList::deepestNesting)), true},
        {"binary past it", propertyList::serialize(nested(propertyList::deepestNesting + 1)), false},
        {"XML at the bound", damagedLists::deepXml(propertyList::deepestNesting), true},
        {"XML past it", damagedLists::deepXml(propertyList::deepestNesting + 1), false},
        {"XML with empty and commented arrays",
         damagedLists::deepXml(propertyList::deepestNesting).replace("<array></array>", "<array/>" + comment),
         true},
        {"binary 100,000 deep", damagedLists::deepBinary(100'000), false},
        {"XML 100,000 deep", damagedLists::deepXml(100'000), false},
        {"a list that holds itself", damagedLists::binaryArrays({{1}, {0}}), false},
        {"a shared object reached too deep", damagedLists::binaryArrays(twoWays), false},
        {"long lists and dictionaries", propertyList::serialize(wide), true},
        {"a list that is mostly references", propertyList::serialize(List(100, "同")), true},
        {"a shared object within the bound", damagedLists::binaryArrays({{1, 2, 1}, {2, 2}, leaf}), true},
    };
    for (const auto &[name, bytes, read] : cases)
        EXPECT_EQ(propertyList::parse(bytes).has_value(), read) << name;
}

TEST_F(PropertyListTest, AFileLargerThanAnyRecordIsSetAsideUnread)
{
    const QString path = scratchPath("large.plist");
    ASSERT_TRUE(damagedLists::writeLarge(path, 100));
    // The same kind of file reads well when small, so the refusal below is due to its size and not
    // to its form.
    EXPECT_EQ(propertyList::read(path)["d"].bytes(), QByteArray(100, '\0')) << "sound but for its size";

    ASSERT_TRUE(damagedLists::writeLarge(path, propertyList::largestRecord));
    EXPECT_TRUE(propertyList::read(path).isNull());
    EXPECT_FALSE(QFileInfo::exists(path));
    // The file is renamed with all its content, so its bytes can still be looked at later.
    EXPECT_GT(QFileInfo(path + ".damaged").size(), propertyList::largestRecord);
}

// What would read as damaged is never written: the file keeps what it held.
TEST_F(PropertyListTest, AValueThatWouldReadAsDamagedIsNotWritten)
{
    const auto nested = [](int levels) {
        Value value = List();
        for (int level = 1; level < levels; ++level)
            value = List{value};
        return value;
    };
    const QString path = scratchPath("kept.plist");
    const struct {
        const char *name;
        Value value;
        bool written;
    } cases[] = {
        {"nested to the bound", nested(propertyList::deepestNesting), true},
        {"nested past it", nested(propertyList::deepestNesting + 1), false},
        {"larger than a record", Dict{{"d", QByteArray(propertyList::largestRecord, 'x')}}, false},
    };
    for (const auto &[name, value, written] : cases) {
        // Each case starts from the same known file, so a refused write can be told by the old
        // content still being there.
        ASSERT_TRUE(propertyList::write(path, Dict{{"before", "1"}}));
        EXPECT_EQ(propertyList::write(path, value), written) << name;
        EXPECT_EQ(propertyList::read(path), written ? value : Value(Dict{{"before", "1"}})) << name;
    }
}

TEST_F(PropertyListTest, ADamagedDefaultsFileIsSetAsideAndReadsEmpty)
{
    const QString path = profileFolder() + "/defaults.plist";
    UserDefaults::set("kept", "值");
    // Stores the defaults at once, without waiting for the handler to return, so that the file can
    // be read and damaged next.
    ASSERT_TRUE(UserDefaults::synchronize());
    EXPECT_EQ(readByPython(path)["kept"].text(), "值");

    // Cut short, as a crash of the disk might leave it; then a dictionary's wrong twin, a list.
    const QByteArray damaged = contentsOf(path).left(20);
    const QByteArray list = propertyList::serialize(List{"a"});
    // The first pass sets the file aside as .damaged. The second finds that name taken and must
    // use .damaged-2, so both files are kept.
    for (const QByteArray &bad : {damaged, list}) {
        ASSERT_TRUE(writeRaw(path, bad));
        restart();
        EXPECT_TRUE(UserDefaults::get("kept").isNull());
        EXPECT_FALSE(QFileInfo::exists(path)) << "nothing has been stored since";
    }
    EXPECT_EQ(contentsOf(path + ".damaged"), damaged);
    EXPECT_EQ(contentsOf(path + ".damaged-2"), list);

    UserDefaults::set("new", 1);
    // No time passes, but the work put off until the handler returns gets its turn, and that
    // includes storing the defaults.
    advance(0);
    EXPECT_EQ(readByPython(path)["new"].integer(), 1);
    EXPECT_EQ(contentsOf(path + ".damaged"), damaged) << "the damaged file is never overwritten";
}

TEST_F(PropertyListTest, DefaultsReachTheFileOnceTheHandlerHasReturnedAndSurviveARestart)
{
    const QString path = profileFolder() + "/defaults.plist";
    UserDefaults::set("a", "1");
    UserDefaults::set("b", List{"x", "y"});
    EXPECT_FALSE(QFileInfo::exists(path));
    advance(0);
    EXPECT_EQ(readByPython(path)["b"].toJson(), R"(["x","y"])");

    // Changed and changed back within one handler: the file is not replaced.
    struct stat before {
    };
    // A file that is replaced by a new one gets another inode, so the same number before and after
    // shows that no new file took its place.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    UserDefaults::remove("b");
    UserDefaults::set("b", List{"x", "y"});
    advance(0);
    struct stat after {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    // There is no advance(0) before the restart, so the removal reaches the file only if the
    // restart stores what is still waiting.
    UserDefaults::remove("a");
    restart();
    EXPECT_TRUE(UserDefaults::get("a").isNull());
    EXPECT_EQ(UserDefaults::get("b"), Value(List{"x", "y"}));
}

TEST_F(PropertyListTest, SecretsStayInAFileOnlyTheOwnerCanRead)
{
    const QString path = profileFolder() + "/secrets.plist";
    // An older file that others could read, as a copy from elsewhere may be.
    ASSERT_TRUE(writeRaw(path, propertyList::serialize(Dict{{"old", "secret"}})));
    // Others may read the file at first, so the mode checked below has to come from the code under
    // test.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    restart();
    EXPECT_EQ(Secrets::get("old"), "secret");

    Secrets::set("user_token", "令牌 0123");
    struct stat status {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask leaves out the file type but keeps all permission bits and the special ones, so the
    // mode must be exactly read and write for the owner.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // Nothing lets deferred work run between set() and this read, so a secret has to be in the
    // file when set() returns, unlike the defaults.
    EXPECT_EQ(readByPython(path)["user_token"].text(), "令牌 0123");

    const QStringList siblings = QDir(profileFolder()).entryList({"secrets*"}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(siblings, QStringList{"secrets.plist"}) << "no copy is left beside it";

    Secrets::set("user_token", "");
    restart();
    EXPECT_EQ(Secrets::get("user_token"), "");
    // Changing one secret has to leave the others as they were, including the one that came with
    // the older file.
    EXPECT_EQ(Secrets::get("old"), "secret");
}
