// The card with a reading group's QR code, which the reader can save to the album to scan it in WeChat.
#pragma once

#include "platform/ui/Popup.h"

namespace ui {
class ImageView;
}

class QRCodeSpreadView : public ui::Popup
{
public:
    // `address` is that of the QR code's picture.
    explicit QRCodeSpreadView(const QString &address);

    // Lays the card over the window.
    static QRCodeSpreadView *showWithQRCode(const QString &address);

    void goBack() override { dismiss(); }

    // What is saved: the code with its caption.
    QImage savedPicture();
    bool isCodeLoaded() const { return m_loaded; }

private:
    void save();

    View *m_content;
    ui::ImageView *m_code;
    bool m_loaded = false;
};
