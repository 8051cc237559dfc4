/*
 * Observes the stages of screens and turns them into analytics calls, with the names looked up by
 * class name.
 */
#include "navigation/PageAnalytics.h"

#include "platform/core/Environment.h"
#include "platform/standins/Analytics.h"
#include "platform/system/PropertyList.h"
#include "platform/ui/ViewController.h"

#include <QFile>

namespace {

using Stage = ui::ViewController::Stage;

Value readList(const QString &name)
{
    QFile file(":/analytics/" + name + ".plist");
    // A list that cannot be opened or parsed becomes an empty Value.
    return file.open(QIODevice::ReadOnly) ? propertyList::parse(file.readAll()).value_or(Value()) : Value();
}

} // namespace

void startPageAnalytics()
{
    // Both lists are read once and live in the observer: loads use PageClick, the other stages
    // PagePath.
    const auto count = [pages = readList("PagePath"),
                        events = readList("PageClick")](ui::ViewController &screen, Stage stage) {
        const QString name = (stage == Stage::Load ? events : pages)[screen.className()].text();
        // Classes that are not listed are not counted.
        if (name.isEmpty())
            return;
        if (stage == Stage::Load)
            Analytics::event(name);
        else if (stage == Stage::WillAppear)
            Analytics::beginLogPageView(name);
        else
            Analytics::endLogPageView(name);
    };
    ui::ViewController::observeStages({app(), count});
}
