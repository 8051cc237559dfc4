// A keychain that answers, or refuses, when the test's clock moves.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/Keychain.h"

#include <memory>
#include <optional>

class FakeKeychain : public Keychain
{
public:
    // Shared with the test, which can change the answers and look at the writes while the keychain
    // is in use.
    struct State {
        std::optional<QByteArray> stored; // Nothing: there is no keychain.
        bool acceptsWrites = true;
        QList<QByteArray> writes;
    };

    explicit FakeKeychain(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void read(Callback<const std::optional<QByteArray> &> done) override
    {
        // The contents are captured now, so a write made before the answer arrives doesn't change
        // it.
        Clock::after(0, {app(), [done, stored = m_state->stored] { done(stored); }});
    }

    void write(const QByteArray &contents, Callback<bool> done) override
    {
        // Refused writes are listed too, but leave stored as it was; accepted ones show there
        // before done is called.
        m_state->writes.append(contents);
        if (m_state->acceptsWrites)
            m_state->stored = contents;
        Clock::after(0, {app(), [done, accepted = m_state->acceptsWrites] { done(accepted); }});
    }

private:
    std::shared_ptr<State> m_state;
};
