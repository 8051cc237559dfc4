// A note's or a comment's pictures as a grid of square tiles; a tap on a loaded tile opens the viewer.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <QImage>

namespace ui {
class ImageView;
}

// Each picture is a dictionary of two addresses, "small" for the tile and "large" for the viewer.
// Three tiles to a row, 5 points apart, 14 points in from the left and top. A grid that is handed
// another list shows that one only: a tile that is reused never shows a picture of the former list.
class ShowImgView : public ui::View
{
public:
    // `tileWidth` is the side of a tile: (content width − 10) / 3 fills the content width.
    explicit ShowImgView(double tileWidth, const List &pictures = {});

    static double heightFor(qsizetype pictures, double tileWidth);

    // Sets its own height; the same list again changes nothing.
    void setImgArr(const List &pictures);
    const List &imgArr() const { return m_pictures; }
    double tileWidth() const { return m_tileWidth; }

    // One for each picture of the list, in its order: the small picture, or a null one where it has not
    // come (or failed). An editor pairs them with the list by index.
    QList<QImage> images() const;
    // Those that have come.
    int loadedCount() const;

    // Opens the viewer on that picture, as a tap on its tile does: not before the tile's picture has
    // come, nor while another viewer is open.
    void tapImageAction(int index);

    ui::ImageView *tile(int index) const;

private:
    double m_tileWidth;
    List m_pictures;
    QList<ui::ImageView *> m_tiles; // Reused from one list to the next; those beyond it are hidden.
    QList<bool> m_loaded;
    Owner m_loading; // The arrivals of the current list.
};
