/*
 * Shows a like count beside a row of tiles. A new count resizes the label, which moves the tiles'
 * left edge; a new like shifts the entries through the existing tiles. Both paths end in
 * placeTiles, which works from the tile area's current width.
 */
#include "live/views/LiveDiggView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace {

constexpr double counterLeft = 15;
constexpr double tilesGap = 30;
constexpr double rightMargin = 15;
const QColor countColor = ui::rgb(0xFCF002);

} // namespace

ui::StyledText diggText(const QString &count)
{
    const QFont font = ui::font(15);
    ui::StyledText text(count + "个赞", {.font = font, .color = theme::white});
    // The style covers just the count's own characters: for "10w+" that is positions 0 to 3, and
    // the suffix stays white.
    return text.setStyle(0, int(count.size()), {.font = font, .color = countColor});
}

LiveDiggCell::LiveDiggCell()
{
    setTouches(Touches::Passes);
    add<ui::ImageView>({(size.width() - 17.5) / 2, (size.height() - 20) / 2, 17.5, 20}, "live_digg");
    m_avatar = add<ui::ImageView>({size.width() - 13, size.height() - 3 - 13, 13, 13});
    m_avatar->setBackgroundColor(ui::rgb(0xFFFF00));
    m_avatar->setCornerRadius(6.5);
}

void LiveDiggCell::setInfoDict(const Value &entry)
{
    m_infoDict = entry;
    m_avatar->setImageUrl(entry["avatar"].text(), "common_morentouxiang");
}

LiveDiggView::LiveDiggView() : ui::View(ui::rgb(0x000000, 0.3))
{
    m_countLabel = add<ui::Label>({counterLeft, 0, m_counterWidth, 0});
    m_tiles = add<ui::View>({m_counterWidth + tilesGap, 0, 0, 0});
    m_tiles->setTouches(Touches::Ignores);
}

void LiveDiggView::setDiggStr(const QString &count)
{
    m_diggStr = count;
    m_countLabel->setText(diggText(count));
    const double width = std::ceil(ui::textSize(count + "个赞", ui::font(15)).width() + 3);
    // An equal width leaves the tiles where they are, so the layout is skipped.
    if (width == m_counterWidth)
        return;
    m_counterWidth = width;
    layoutSubviews();
}

void LiveDiggView::addDiggInfo(const Value &entry)
{
    QList<Value> entries = m_dataSource;
    // Cutting to 30 before the prepend caps the list at 31. The list never shrinks overall, so
    // there is one tile for each entry and the index below stays in range.
    if (entries.size() > keptEarlier)
        entries.resize(keptEarlier);
    entries.prepend(entry);
    m_dataSource = entries;
    while (m_cells.size() < m_dataSource.size())
        m_cells.append(m_tiles->add<LiveDiggCell>({QPointF(), LiveDiggCell::size}));
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setInfoDict(m_dataSource[i]);
    placeTiles();
}

void LiveDiggView::layoutSubviews()
{
    m_countLabel->setFrame({counterLeft, 0, m_counterWidth, height()});
    const double tilesLeft = m_counterWidth + tilesGap;
    m_tiles->setFrame({tilesLeft, 0, std::max(0.0, width() - tilesLeft - rightMargin), height()});
    placeTiles();
}

// In rows from the left, as many as the width takes; the rest wrap below, out of sight.
void LiveDiggView::placeTiles()
{
    // At least one per row, since the area has no width before its first layout and perRow is a
    // divisor. With a width of 100, three tiles of 27 fit, so tile 4 lands in row 1 at x 27.
    const int perRow = std::max(1, int(m_tiles->width() / LiveDiggCell::size.width()));
    for (int i = 0; i < m_cells.size(); ++i) {
        const int row = i / perRow;
        m_cells[i]->setOrigin({(i % perRow) * LiveDiggCell::size.width(), row * LiveDiggCell::size.height()});
    }
}
