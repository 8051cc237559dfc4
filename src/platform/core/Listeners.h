// The callbacks that wait for one kind of event, told in the order in which they were added.
#pragma once

#include "platform/core/Callback.h"

#include <vector>

template <class... Args>
class Listeners
{
public:
    // The listener stays until its owner goes.
    void add(Callback<Args...> listener)
    {
        std::erase_if(m_listeners, [](const auto &each) { return !each; });
        m_listeners.push_back(std::move(listener));
    }

    bool isEmpty() const
    {
        for (const auto &listener : m_listeners)
            if (listener)
                return false;
        return true;
    }

    // A listener may add listeners, which hear only later events, and may destroy this list.
    void notify(Args... args) const
    {
        const auto listeners = m_listeners;
        for (const auto &listener : listeners)
            listener(args...);
    }

private:
    std::vector<Callback<Args...>> m_listeners;
};
