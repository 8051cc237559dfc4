// Saves a picture of a lesson's body to the photo album and tells the reader how it went.
#pragma once

#include <QUrl>

// Only pictures from the web, from the address itself or from the app's resources.
bool canSavePictureFrom(const QUrl &address);
// Shows "保存成功" once the album has it, or "保存失败" when the address is not one of those, its
// picture does not come, does not decode, or the album refuses it.
void savePictureFrom(const QUrl &address);
// The bytes of a "data:" address, empty when it is none.
QByteArray dataAddressBytes(const QUrl &address);
