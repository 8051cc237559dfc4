/*
 * Shows a list of pictures as tiles that are kept and reused from one list to the next. Setting a
 * list drops the callbacks of the former one, fixes the height, places the tiles and starts their
 * loads. Each arrival sets a flag, and these flags decide which pictures are handed out and which
 * tiles react to a tap.
 */
#include "circle/pictures/ShowImgView.h"

#include "circle/pictures/ShowImgViewer.h"
#include "platform/ui/ImageView.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr double margin = 14;
constexpr double gap = 5;

} // namespace

ShowImgView::ShowImgView(double tileWidth, const List &pictures) : m_tileWidth(tileWidth)
{
    setTouches(Touches::Passes);
    setImgArr(pictures);
}

double ShowImgView::heightFor(qsizetype pictures, double tileWidth)
{
    if (pictures <= 0)
        return 0;
    // Rounds up to whole rows: 4 pictures make (4 + 2) / 3 = 2 rows, and with tiles of 100 the
    // height is 14 + 2 * 105 = 224, a gap below the last row included.
    const qsizetype rows = (pictures + 2) / 3;
    return margin + double(rows) * (tileWidth + gap);
}

void ShowImgView::setImgArr(const List &pictures)
{
    // While there are no tiles the call goes on, so that an empty first list still sets the height
    // to 0.
    if (pictures == m_pictures && !m_tiles.isEmpty())
        return;
    m_pictures = pictures;
    // The callbacks know only an index, so a late arrival of the former list would mark a picture
    // of the new one as loaded.
    m_loading.dropCallbacks();
    m_loaded = QList<bool>(pictures.size(), false);
    setHeight(heightFor(pictures.size(), m_tileWidth));

    while (m_tiles.size() < pictures.size()) {
        // Tiles are never removed or reordered, so the index captured for the tap stays right.
        const int index = int(m_tiles.size());
        auto *tile = add<ui::ImageView>({0, 0, m_tileWidth, m_tileWidth});
        tile->setBackgroundColor(theme::background);
        tile->setContentMode(ui::ImageView::ContentMode::AspectFill);
        tile->setObjectName(QString("picture_%1").arg(index));
        tile->onTap({this, [this, index] { tapImageAction(index); }});
        m_tiles.append(tile);
    }
    for (int i = 0; i < m_tiles.size(); ++i) {
        ui::ImageView *tile = m_tiles[i];
        if (i >= pictures.size()) {
            tile->setImage(QString()); // Drops what it showed and what it was loading.
            tile->setHidden(true);
            continue;
        }
        const int line = i / 3;
        tile->setFrame({margin + (i % 3) * (m_tileWidth + gap), margin + line * (m_tileWidth + gap),
                        m_tileWidth, m_tileWidth});
        tile->setHidden(false);
        tile->setImageUrl(pictures[i]["small"].text(), {}, {&m_loading, [this, i](bool loaded) {
                                                                if (i < m_loaded.size())
                                                                    m_loaded[i] = loaded;
                                                            }});
    }
}

QList<QImage> ShowImgView::images() const
{
    QList<QImage> result;
    for (int i = 0; i < m_pictures.size(); ++i)
        result.append(m_loaded.value(i) ? m_tiles[i]->image() : QImage());
    return result;
}

int ShowImgView::loadedCount() const
{
    return int(std::count(m_loaded.begin(), m_loaded.end(), true));
}

ui::ImageView *ShowImgView::tile(int index) const
{
    return index < m_pictures.size() ? m_tiles.value(index) : nullptr;
}

void ShowImgView::tapImageAction(int index)
{
    // An index outside the list counts as not loaded, which also guards the access to m_tiles
    // below.
    if (!m_loaded.value(index) || SaveInfo::imageIsShow())
        return;
    ShowImgViewer::open(m_pictures, images(), index, m_tiles[index]->screenFrame());
}
