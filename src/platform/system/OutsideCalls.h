// The record of what the stand-ins for outside services were asked. Kept with the sandbox only.
#pragma once

#include "platform/core/Value.h"

class OutsideCalls
{
public:
    // Adds the arguments with "service" and "call" beside them. Keys and tokens are never passed here.
    static void record(const QString &service, const QString &call, const Dict &arguments = {});

    // Oldest first.
    static List all();
    static List of(const QString &service, const QString &call);
    static void clear();

private:
    List m_calls;
};
