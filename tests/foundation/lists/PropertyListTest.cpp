/*
 * Has Python's plistlib read the same property lists as the app and compares the two through JSON,
 * both for lists bundled as resources and for the settings file that UserDefaults writes. A
 * separate test checks the sizes of the bundled lists and the limits of LevelTable. python3 must
 * be installed for the comparisons.
 */
#include "platform/system/PropertyList.h"
#include "foundation/records/BundleList.h"
#include "foundation/records/LevelTable.h"
#include "platform/system/UserDefaults.h"
#include "support/EnvironmentTest.h"

#include <QFile>
#include <QProcess>

namespace {

using PropertyListTest = EnvironmentTest;

// What Python's own reader makes of the file, as JSON; dates become their ISO text.
Value readByPython(const QString &path)
{
    QProcess python;
    python.start("python3", {"-c", R"(
import datetime, json, plistlib, sys
with open(sys.argv[1], 'rb') as f:
    value = plistlib.load(f)
print(json.dumps(value, ensure_ascii=False, default=lambda v: v.isoformat() if isinstance(v, datetime.datetime) else str(v)))
)",
                             path});
    // A missing interpreter, a run over 30 seconds and a script error all end here. The failure is
    // recorded and an empty value returned, so the calling test goes on.
    if (!python.waitForFinished(30'000) || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return {};
    }
    return Value::fromJson(python.readAllStandardOutput()).value_or(Value());
}

TEST_F(PropertyListTest, TheListsThatComeWithTheAppReadElsewhereAsHere)
{
    for (const char *name : {"Level", "Emoji", "Emoji_code", "Emoji_name"}) {
        // Resource paths starting with ":/" exist only inside Qt, so Python needs a real file.
        const QString copy = scratchPath(QString(name) + ".plist");
        ASSERT_TRUE(QFile::copy(QString(":/lists/%1.plist").arg(name), copy)) << name;
        const Value python = readByPython(copy);
        // Without this check two lists that both failed to read would count as equal.
        EXPECT_FALSE(python.isEmpty()) << name;
        EXPECT_EQ(python.toJson(), bundleList(name).toJson()) << name;
    }
    for (const char *name : {"PagePath", "PageClick"}) {
        const QString copy = scratchPath(QString(name) + ".plist");
        ASSERT_TRUE(QFile::copy(QString(":/analytics/%1.plist").arg(name), copy)) << name;
        EXPECT_FALSE(readByPython(copy).isEmpty()) << name;
    }
}

TEST_F(PropertyListTest, TheListsHoldWhatTheAppNeeds)
{
    const List levels = bundleList("Level").list();
    EXPECT_EQ(levels.size(), 30);
    EXPECT_GE(levels.last()["maxExp"].integer(), 100000000); // Nobody reaches the last.
    EXPECT_GE(bundleList("Emoji").size(), 70);
    EXPECT_EQ(bundleList("Emoji_code").size(), bundleList("Emoji").size());
    EXPECT_EQ(bundleList("Emoji_name").size(), bundleList("Emoji").size());

    // Points below zero have no standing, and neither has the last maxExp itself: the upper end is
    // excluded. Callers must therefore test the result before using it.
    EXPECT_FALSE(LevelTable::standing(-1));
    ASSERT_TRUE(LevelTable::standing(0));
    EXPECT_EQ(LevelTable::standing(0)->level, 1);
    EXPECT_FALSE(LevelTable::standing(levels.last()["maxExp"].integer()));
}

TEST_F(PropertyListTest, TheSettingsFileReadsElsewhereAsHere)
{
    const QDateTime when = QDateTime::fromString("2024-05-06T07:08:09Z", Qt::ISODate);
    UserDefaults::set("Login", Dict{{"user_id", "7"}, {"name", "读书人 & 朋友"}, {"count", 12}});
    UserDefaults::set("list", List{"a", 2, true, 1.5});
    UserDefaults::set("when", when);
    // The settings must be on disk before another process reads the file.
    ASSERT_TRUE(UserDefaults::synchronize());

    const Value python = readByPython(profileFolder() + "/defaults.plist");
    EXPECT_EQ(python["Login"]["name"].text(), "读书人 & 朋友");
    EXPECT_EQ(python["Login"]["count"].integer(), 12);
    EXPECT_EQ(python["list"].toJson(), Value(List{"a", 2, true, 1.5}).toJson());
    // Only the start is compared, so a zone or fraction after the seconds does not matter.
    EXPECT_TRUE(python["when"].text().startsWith("2024-05-06T07:08:09"))
        << python["when"].text().toStdString();
}

} // namespace
