// The scanner's small rules, apart from its screen.
#pragma once

#include <QImage>
#include <QString>

namespace scan {

// The service escapes its line breaks as a backslash and "n"; any other backslash is dropped.
QString readableMessage(const QString &message);

// A small grey picture of a frame, for telling whether the scene has changed.
QImage fingerprint(const QImage &frame);
// Whether two fingerprints differ more than a camera's noise does. A missing one always differs.
bool sceneChanged(const QImage &before, const QImage &after);

} // namespace scan
