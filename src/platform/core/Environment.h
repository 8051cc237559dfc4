// One run of the app: its deployment, its profile and every process-wide instance.
#pragma once

#include "platform/core/Deployment.h"
#include "platform/core/Owner.h"
#include "platform/core/Profile.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

// There is one at a time: main() makes it, and each test makes its own. It is also the owner of the
// callbacks that must outlive any screen.
class Environment : public Owner
{
public:
    Environment(Deployment deployment, Profile profile);
    ~Environment() override;

    static Environment &current();

    const Deployment &deployment() const { return m_deployment; }
    const Profile &profile() const { return m_profile; }

    // The one T, made on first use. Instances end in the reverse order of their making.
    template <class T>
    T &instance()
    {
        if (T *found = existing<T>())
            return *found;
        return install<T>(std::make_shared<T>());
    }

    // The one T if anybody has asked for it yet.
    template <class T>
    T *existing() const
    {
        return static_cast<T *>(find(typeid(T)));
    }

    // Makes `made` the one T; for a T that is abstract or needs arguments.
    template <class T>
    T &install(std::shared_ptr<T> made)
    {
        T &result = *made;
        keep(typeid(T), std::move(made));
        return result;
    }

private:
    void *find(std::type_index type) const;
    void keep(std::type_index type, std::shared_ptr<void> made);

    Deployment m_deployment;
    Profile m_profile;
    std::unordered_map<std::type_index, void *> m_byType;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_instances;
};

// The app as an owner: {app(), [] { ... }} runs whichever screen shows by then.
inline Environment *app()
{
    return &Environment::current();
}

// The process-wide T. A class's shareInstance() returns this.
template <class T>
T &shared()
{
    return Environment::current().instance<T>();
}
