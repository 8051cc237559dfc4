/*
 * Keeps the plans as one settings value: a save replaces the whole earlier list rather than
 * merging into it, and a lookup scans that list in order.
 */
#include "home/planlist/ReadPlanManager.h"

#include "platform/system/UserDefaults.h"

namespace {

constexpr char planDataKey[] = "planDataKey";

} // namespace

void ReadPlanManager::savePlanInfo(const Value &plans)
{
    if (plans.isNull())
        return;
    UserDefaults::set(planDataKey, plans);
    UserDefaults::synchronize();
}

Dict ReadPlanManager::getPlanInfoWithId(const QString &id)
{
    for (const Value &plan : UserDefaults::get(planDataKey).list())
        if (plan["id"].text() == id)
            return plan.dict();
    return {};
}
