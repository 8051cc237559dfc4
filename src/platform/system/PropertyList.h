// Values as property lists. XML and binary ones are read; binary ones are written.
#pragma once

#include "platform/core/Value.h"
#include "platform/system/Files.h"

namespace propertyList {

// Lists and dictionaries nest no deeper than this in a sound file: its values are read, copied and freed
// by recursion.
inline constexpr int deepestNesting = 256;
// No record or setting of the profile comes near this; a larger file is damaged.
inline constexpr qint64 largestRecord = 8 * 1024 * 1024;
// The same for a store that grows with what the reader keeps, as the offline packs with their bodies do.
inline constexpr qint64 largestStore = 64 * 1024 * 1024;

// Nothing when the bytes are not a property list, or nest deeper than deepestNesting.
std::optional<Value> parse(const QByteArray &bytes);
// Null entries of lists and dictionaries are left out.
QByteArray serialize(const Value &value);

// Null when the file is missing. A damaged file, or one larger than `largest`, is set aside and reads as
// null too.
Value read(const QString &path, qint64 largest = largestRecord);
// As read(), for a file that is damaged too when it holds anything but a dictionary.
Dict readDict(const QString &path);
// Atomic; makes the folder. A value that read() would refuse, nested too deep or larger than `largest`,
// is not written: the file keeps what it held.
bool write(const QString &path, const Value &value, files::Access access = files::Access::Usual,
           qint64 largest = largestRecord);

} // namespace propertyList
