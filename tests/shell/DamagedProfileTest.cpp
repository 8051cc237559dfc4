#include "home/tab/ReadController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabController.h"
#include "support/AppTest.h"
#include "support/DamagedLists.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

namespace {

// The real app started again on its profile after one of its files was damaged.
class DamagedProfileTest : public AppTest
{
protected:
    // The home tab, loaded from the sandbox: its plans show.
    static bool homeShows()
    {
        const auto *tabs = dynamic_cast<ui::TabController *>(ui::keyWindow().rootViewController());
        const ui::NavigationController *stack = tabs ? tabs->selectedViewController() : nullptr;
        const auto *home = stack ? dynamic_cast<ReadController *>(stack->topViewController()) : nullptr;
        return home && home->isVisible() && !home->joinedPlans().isEmpty();
    }

    static std::function<bool(const QString &)> holding(const QByteArray &bytes)
    {
        return [bytes](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
    }

    static std::function<bool(const QString &)> ofSize(qint64 bytes)
    {
        return [bytes](const QString &path) { return damagedLists::writeLarge(path, bytes); };
    }
};

// Each file is one that the start reads. Without the defaults the reader is logged out, so the app
// starts as on a new profile, with the guide.
TEST_F(DamagedProfileTest, AFileNestedTooDeepOrTooLargeIsSetAsideAndTheAppStartsWithoutIt)
{
    run("login");
    ASSERT_TRUE(QTest::qWaitFor(homeShows, 15'000));
    const QByteArray deepXml = damagedLists::deepXml(100'000);
    const QByteArray deepBinary = damagedLists::deepBinary(100'000);
    const struct {
        const char *name;
        QString file;
        std::function<bool(const QString &)> damage;
        bool keepsTheReader = true;
    } cases[] = {
        {"reminders 100,000 deep in XML", "Documents/localNotification.plist", holding(deepXml)},
        {"reminders 100,000 deep, binary", "Documents/localNotification.plist", holding(deepBinary)},
        {"reminders of 300 MB", "Documents/localNotification.plist", ofSize(300 << 20)},
        {"the home tab's cache, deep", "Caches/homeCache.plist", holding(deepBinary)},
        {"the medal file, deep", "Caches/medal.plist", holding(deepXml)},
        {"the medal file of 2 GB", "Caches/medal.plist", ofSize(qint64(2) << 30)},
        {"the secrets, deep", "secrets.plist", holding(deepXml)},
        {"the secrets of 2 GB", "secrets.plist", ofSize(qint64(2) << 30)},
        {"the defaults, deep", "defaults.plist", holding(deepBinary), false},
        {"the defaults of 2 GB", "defaults.plist", ofSize(qint64(2) << 30), false},
    };
    for (const auto &[name, file, damage, keepsTheReader] : cases) {
        SCOPED_TRACE(name);
        stop();
        const QString path = scratchPath("profile/" + file);
        ASSERT_TRUE(damage(path));
        const qint64 size = QFileInfo(path).size();
        start();
        if (!keepsTheReader)
            run("login");
        EXPECT_TRUE(QTest::qWaitFor(homeShows, 15'000));
        // The reminders are read once the configuration has come.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path + ".damaged").size() == size; }, 10'000))
            << "set aside as it was";
        QFile::remove(path + ".damaged");
    }
}

} // namespace
