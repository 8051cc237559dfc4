// Property list files that a reader must refuse however well formed they are: nested too deep, or too large.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace damagedLists {

// Arrays inside arrays, `levels` of them, as XML.
QByteArray deepXml(int levels);
// A binary list of arrays, each entry the index of another object of the list; the first is the top.
QByteArray binaryArrays(const std::vector<std::vector<quint32>> &objects);
// Arrays inside arrays, `levels` of them, as a binary list.
QByteArray deepBinary(int levels);
// Writes a binary dictionary that holds data of `bytes` bytes: sound, but for its size. The data are
// zeros that take no room on the disk.
bool writeLarge(const QString &path, qint64 bytes);

} // namespace damagedLists
