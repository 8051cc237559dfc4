/*
 * Cleans up service messages and tells whether two camera frames differ. A frame goes through
 * fingerprint() first, and sceneChanged() then compares two such pictures pixel by pixel.
 */
#include "shell/scanner/ScanRules.h"

namespace scan {

namespace {

constexpr QSize fingerprintSize{16, 12};
// Mean difference of a grey level, out of 255, above which the scene counts as changed.
constexpr int changeThreshold = 12;

} // namespace

QString readableMessage(const QString &message)
{
    QString readable;
    readable.reserve(message.size());
    for (qsizetype index = 0; index < message.size(); ++index) {
        if (message[index] != '\\') {
            readable += message[index];
        } else if (index + 1 < message.size() && message[index + 1] == 'n') {
            readable += '\n';
            ++index;
        }
    }
    return readable;
}

QImage fingerprint(const QImage &frame)
{
    if (frame.isNull())
        return {};
    // One grey byte per pixel, which is how sceneChanged() reads the rows.
    return frame.scaled(fingerprintSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

bool sceneChanged(const QImage &before, const QImage &after)
{
    if (before.isNull() || after.isNull() || before.size() != after.size())
        return true;
    qint64 difference = 0;
    for (int y = 0; y < before.height(); ++y) {
        const uchar *one = before.constScanLine(y);
        const uchar *other = after.constScanLine(y);
        for (int x = 0; x < before.width(); ++x)
            difference += std::abs(int(one[x]) - int(other[x]));
    }
    // The sum is held against the threshold times the pixel count, which avoids a division: at 16
    // by 12 pixels that is 12 * 192 = 2304, so a sum of 2304 is unchanged and 2305 is changed.
    return difference > qint64(changeThreshold) * before.width() * before.height();
}

} // namespace scan
