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
    // Silences every callback for good, later ones too, until dropCallbacks(): for a member whose view
    // has left the screen (ui::View::holdOwner).
    void retireNow() { m_token.reset(); }

    // Tells whether the owner itself is still there, whatever became of its callbacks.
    std::weak_ptr<const void> lifetime() const
    {
        if (!m_life)
            m_life = std::make_shared<char>();
        return m_life;
    }

protected:
    // Silences every callback, later ones too, ahead of the destruction.
    void retire() { m_token.reset(); }

private:
    std::shared_ptr<const void> m_token = std::make_shared<char>();
    mutable std::shared_ptr<const void> m_life; // Made on first use only.
};
