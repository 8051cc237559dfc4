/*
 * Keeps calls in one shared list, and only while the deployment is a sandbox; elsewhere record
 * returns at once and the list stays empty.
 */
#include "platform/system/OutsideCalls.h"

#include "platform/core/Environment.h"

void OutsideCalls::record(const QString &service, const QString &call, const Dict &arguments)
{
    if (!app()->deployment().sandbox)
        return;
    List &calls = shared<OutsideCalls>().m_calls;
    // Room is made before adding: with 1000 entries the oldest goes and the new one becomes the
    // 1000th.
    if (calls.size() >= kept)
        calls.removeFirst();
    calls.append(Value(arguments).with("service", service).with("call", call));
}

List OutsideCalls::all()
{
    return shared<OutsideCalls>().m_calls;
}

List OutsideCalls::of(const QString &service, const QString &call)
{
    List calls = all();
    calls.removeIf(
        [&](const Value &each) { return each["service"].text() != service || each["call"].text() != call; });
    return calls;
}

void OutsideCalls::clear()
{
    shared<OutsideCalls>().m_calls.clear();
}
