/*
 * Holds the current environment and the table of its instances. m_byType finds an instance by
 * type, while m_instances owns them in the order of their making, which the destructor follows
 * backwards.
 */
#include "platform/core/Environment.h"

#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
Environment *currentEnvironment = nullptr;
}

Environment::Environment(Deployment deployment, Profile profile)
    : m_deployment(std::move(deployment)), m_profile(std::move(profile))
{
    if (currentEnvironment)
        qFatal("There is an environment already");
    // Set before the first instance is made, as a constructor may call shared().
    currentEnvironment = this;
    // Made first, so that every other instance can use them to its end.
    instance<Clock>();
    instance<NotificationCenter>();
}

Environment::~Environment()
{
    retire();
    while (!m_instances.empty()) {
        // Objects waiting for deleteLater() go while the instances that they may use still stand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Off the list before it ends: an instance made meanwhile is appended and ended by a later
        // turn.
        auto [type, last] = std::move(m_instances.back());
        m_instances.pop_back();
        // Still findable while it ends: what it owns may ask for it.
        last.reset();
        m_byType.erase(type);
    }
    currentEnvironment = nullptr;
}

Environment &Environment::current()
{
    if (!currentEnvironment)
        qFatal("There is no environment");
    return *currentEnvironment;
}

void *Environment::find(std::type_index type) const
{
    const auto found = m_byType.find(type);
    return found == m_byType.end() ? nullptr : found->second;
}

void Environment::keep(std::type_index type, std::shared_ptr<void> made)
{
    m_byType[type] = made.get();
    m_instances.emplace_back(type, std::move(made));
}
