// Something that callbacks, timers and observers belong to: none of them runs once it has gone.
#pragma once

#include <memory>

// Views, screens and services derive from it. As a member it owns one piece of work, which
// dropCallbacks() then abandons. Used on the main thread only.
class Owner
{
public:
    // Tells whether an owner is still there.
    class Ref
    {
    public:
        Ref() = default;
        Ref(const Owner *owner) : m_token(owner->m_token) {}
        explicit operator bool() const { return !m_token.expired(); }

    private:
        std::weak_ptr<const void> m_token;
    };

    Owner() = default;
    Owner(const Owner &) = delete;
    Owner &operator=(const Owner &) = delete;
    virtual ~Owner() = default;

    // Silences every callback made so far; later ones run as usual.
    void dropCallbacks() { m_token = std::make_shared<char>(); }

protected:
    // Silences every callback, later ones too, ahead of the destruction.
    void retire() { m_token.reset(); }

private:
    std::shared_ptr<const void> m_token = std::make_shared<char>();
};
