// A function together with its owner; calling it does nothing when it is empty or the owner has gone.
#pragma once

#include "platform/core/Owner.h"

#include <functional>
#include <type_traits>
#include <typeinfo>

// Written as {this, [this](const Value &reply) { ... }} or {this, &Screen::showReply}.
// The function may also take no arguments at all.
template <class... Args>
class Callback
{
public:
    Callback() = default;

    template <class O, class F>
    Callback(O *owner, F function) : m_owner(owner), m_type(&typeid(F))
    {
        if constexpr (std::is_member_function_pointer_v<F>)
            assign(std::bind_front(function, owner));
        else
            assign(std::move(function));
    }

    explicit operator bool() const { return m_function && m_owner; }

    // The type of the function it was made with, which names the class that wrote it.
    const std::type_info &type() const { return *m_type; }

    void operator()(Args... args) const
    {
        if (!*this)
            return;
        // The call may replace or destroy this callback.
        const auto function = m_function;
        (*function)(std::forward<Args>(args)...);
    }

private:
    using Function = std::function<void(Args...)>;

    template <class F>
    void assign(F function)
    {
        if constexpr (std::is_invocable_v<F &, Args...>)
            m_function = std::make_shared<Function>(std::move(function));
        else
            m_function = std::make_shared<Function>([f = std::move(function)](Args...) mutable { f(); });
    }

    Owner::Ref m_owner;
    const std::type_info *m_type = &typeid(void);
    std::shared_ptr<Function> m_function;
};
