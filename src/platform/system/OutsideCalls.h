// The record of what the stand-ins for outside services were asked. Kept with the sandbox only.
#pragma once

#include "platform/core/Value.h"

class OutsideCalls
{
public:
    // So many of the newest calls are kept, so that a long session on the sandbox does not grow without end.
    static constexpr qsizetype kept = 1000;

    // Adds the arguments with "service" and "call" beside them. Keys and tokens are never passed here.
    static void record(const QString &service, const QString &call, const Dict &arguments = {});

    // Oldest first.
    static List all();
    static List of(const QString &service, const QString &call);
    static void clear();

private:
    List m_calls;
};
