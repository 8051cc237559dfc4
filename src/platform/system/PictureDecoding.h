// Turns the bytes of a picture file into an image that is ready to be drawn. Usable on any thread.
#pragma once

#include <QImage>

// Upright, and scaled down, never up, until it just covers `size` unless that is empty.
// Null when the bytes are no picture.
QImage decodePicture(const QByteArray &bytes, QSize size = {});
