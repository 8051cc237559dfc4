// Values as property lists. XML and binary ones are read; binary ones are written.
#pragma once

#include "platform/core/Value.h"
#include "platform/system/Files.h"

namespace propertyList {

// Nothing when the bytes are not a property list.
std::optional<Value> parse(const QByteArray &bytes);
// Null entries of lists and dictionaries are left out.
QByteArray serialize(const Value &value);

// Null when the file is missing. A damaged file is set aside and reads as null too.
Value read(const QString &path);
// As read(), for a file that is damaged too when it holds anything but a dictionary.
Dict readDict(const QString &path);
// Atomic; makes the folder.
bool write(const QString &path, const Value &value, files::Access access = files::Access::Usual);

} // namespace propertyList
