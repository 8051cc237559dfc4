/*
 * Opens the viewer on a tap, provided that an address is set and a picture is there to grow from.
 */
#include "foundation/widgets/HeaderImageView.h"

#include "foundation/widgets/AvatarViewer.h"

HeaderImageView::HeaderImageView(const QString &name) : ImageView(name)
{
    // The address and the saving flag are read at the tap, so later changes count.
    onTap({this, [this] { AvatarViewer::open(*this, m_fullUrl, m_canSave); }});
}

void HeaderImageView::setImgUrl(const QString &url)
{
    // An empty address is ignored and the previous one stays.
    if (!url.isEmpty())
        m_fullUrl = url.section('@', 0, 0);
}

bool HeaderImageView::acceptsTapAt(QPointF) const
{
    return !m_fullUrl.isEmpty() && !image().isNull();
}
