// Fills the placeholders of a pattern such as "%@人已完成" in a single pass.
#pragma once

#include "platform/core/Value.h"

#include <concepts>

QString formatList(const QString &pattern, const List &arguments);

// Knows %@ (any argument as text), %d, %ld, %lu, %x and %f with a width and a precision, and %%.
// What an argument holds is never read as a placeholder; a missing argument reads as empty.
template <class... Args>
QString formatText(const QString &pattern, const Args &...arguments)
{
    [[maybe_unused]] const auto toValue = []<class T>(const T &argument) {
        if constexpr (std::integral<T>)
            return Value(qint64(argument));
        else
            return Value(argument);
    };
    List values;
    (values.append(toValue(arguments)), ...);
    return formatList(pattern, values);
}
