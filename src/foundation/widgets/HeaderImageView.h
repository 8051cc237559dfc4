// An avatar or a message's picture that opens in full size when it is tapped.
#pragma once

#include "platform/ui/ImageView.h"

class HeaderImageView : public ui::ImageView
{
public:
    explicit HeaderImageView(const QString &name = {});

    // The address of the full picture; a size suffix from "@" on is dropped. Without one, taps do nothing.
    QString imgUrl() const { return m_fullUrl; }
    void setImgUrl(const QString &url);
    // Whether a long press in the viewer offers to save the picture.
    void setCanSave(bool canSave) { m_canSave = canSave; }

    bool acceptsTapAt(QPointF point) const override;

private:
    QString m_fullUrl;
    bool m_canSave = false;
};
