// Plan records kept in the settings under "planDataKey", each found by its "id".
#pragma once

#include "platform/core/Value.h"

class ReadPlanManager
{
public:
    // A null list changes nothing.
    static void savePlanInfo(const Value &plans);
    // The first stored plan with that id, or an empty dictionary.
    static Dict getPlanInfoWithId(const QString &id);
};
