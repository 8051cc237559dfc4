/*
 * Builds property lists as XML text and in the binary format: header, objects, table of object
 * offsets, trailer. binaryArrays() assembles these in memory with 4-byte offsets, while
 * writeLarge() writes only both ends of its file.
 */
#include "support/DamagedLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace damagedLists {

namespace {

// bigEndian(258, 4) gives 00 00 01 02; bytes that don't fit the size are dropped from the top.
QByteArray bigEndian(quint64 number, int size)
{
    QByteArray bytes(size, '\0');
    for (int index = size - 1; index >= 0; --index, number >>= 8)
        bytes[index] = char(number & 0xff);
    return bytes;
}

// 32 bytes in all; the zero between count and table makes object 0 the top one.
QByteArray trailer(int offsetSize, int referenceSize, quint64 count, quint64 table)
{
    return QByteArray(6, '\0') + char(offsetSize) + char(referenceSize) + bigEndian(count, 8) +
           bigEndian(0, 8) + bigEndian(table, 8);
}

} // namespace

QByteArray deepXml(int levels)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">)" +
           QByteArray("<array>").repeated(levels) + QByteArray("</array>").repeated(levels) + "</plist>";
}

QByteArray binaryArrays(const std::vector<std::vector<quint32>> &objects)
{
    QByteArray bytes = "bplist00";
    QByteArray table;
    for (const std::vector<quint32> &entries : objects) {
        table += bigEndian(quint64(bytes.size()), 4);
        // The marker's low four bits hold counts up to 14. The value 15 says that an integer
        // follows with the count: 20 entries give AF 12 00 00 00 14.
        if (entries.size() < 15) {
            bytes += char(0xA0 | entries.size());
        } else {
            bytes += char(0xAF);
            bytes += char(0x12) + bigEndian(entries.size(), 4);
        }
        for (const quint32 entry : entries)
            bytes += bigEndian(entry, 4);
    }
    const quint64 tableAt = quint64(bytes.size());
    return bytes + table + trailer(4, 4, objects.size(), tableAt);
}

QByteArray deepBinary(int levels)
{
    std::vector<std::vector<quint32>> objects(static_cast<size_t>(levels));
    // Three levels give {1}, {2}, {}: the last array stays empty and ends the chain.
    for (int index = 0; index + 1 < levels; ++index)
        objects[size_t(index)] = {quint32(index + 1)};
    return binaryArrays(objects);
}

bool writeLarge(const QString &path, qint64 bytes)
{
    // {"d": data}: the dictionary at 8, its key at 11, the data at 13, their bytes from 23 on.
    const QByteArray head = "bplist00\xd1\x01\x02\x51"
                            "d\x4f\x13" +
                            bigEndian(quint64(bytes), 8);
    const quint64 tableAt = quint64(head.size()) + quint64(bytes);
    const QByteArray tail = bigEndian(8, 8) + bigEndian(11, 8) + bigEndian(13, 8) + trailer(8, 1, 3, tableAt);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Seeking past the end leaves a gap that reads as zeros: for 100 bytes of data, the tail
    // starts at 123.
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.seek(qint64(tableAt)) &&
           file.write(tail) == tail.size();
}

} // namespace damagedLists
