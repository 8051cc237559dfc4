// A costly value that a record works out from one of its texts, and keeps until that text changes.
#pragma once

#include <QString>

#include <optional>

template <class T>
class Derived
{
public:
    template <class Compute>
    const T &get(const QString &source, Compute compute) const
    {
        if (!m_value || m_source != source) {
            m_value = compute();
            m_source = source;
        }
        return *m_value;
    }

private:
    mutable QString m_source;
    mutable std::optional<T> m_value;
};
