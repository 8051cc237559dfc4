// The app's own pictures, by name, as the tables in resources/images describe them.
#pragma once

#include <QImage>
#include <QPixmap>

namespace ui {

// Drawn once, at the screen's pixel ratio. An empty name gives a null picture; so does an unknown
// one, which also fails the test during which it is asked for.
QPixmap image(const QString &name);
// Drawn anew for another size: its background stretches, and what lies on it keeps its proportions.
QPixmap image(const QString &name, QSizeF size);
QSizeF imageSize(const QString &name); // In points.
bool hasImage(const QString &name);

// The pictures that the window's first paint draws are noted in `file`, and each start begins to draw
// the ones noted on the background threads while it builds its first screen.
void drawStartPicturesAhead(const QString &file);

// The names asked for so far that no table describes properly.
QStringList unknownImageNames();

// The radius is in points.
QImage blurred(const QImage &image, double radius);
// Each pixel's grey of 0.3 red + 0.59 green + 0.11 blue, its whole part; alpha stays.
QImage grayscale(const QImage &image);

} // namespace ui
