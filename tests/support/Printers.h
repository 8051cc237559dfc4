// Makes failed expectations show texts and values readably.
#pragma once

#include "platform/core/Value.h"

#include <ostream>

// GoogleTest finds these overloads by the argument's type.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The size is the full one, though at most 200 bytes are shown.
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << bytes.size() << " bytes \"" << bytes.left(200).toStdString() << '"';
}

inline void PrintTo(const Value &value, std::ostream *out)
{
    *out << value.toJson().toStdString();
}
