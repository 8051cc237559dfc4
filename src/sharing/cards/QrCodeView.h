// A QR code drawn at the pixels of whatever it is painted on, so that it scans on screen and in a snapshot.
#pragma once

#include "platform/ui/View.h"

class QrCodeView : public ui::View
{
public:
    explicit QrCodeView(const QString &text = {});

    void setText(const QString &text);
    QString text() const { return m_text; }

protected:
    void draw(QPainter &painter) override;

private:
    QString m_text;
};
