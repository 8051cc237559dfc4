/*
 * Reads a row from JSON and derives its layout from the row type alone. Each measure looks the
 * type up again and nothing is cached, so a changed row_type takes effect at once.
 */
#include "foundation/records/RowModel.h"

namespace {

// The measures of one row type. What a lookup leaves out stays 0.
struct RowMetrics {
    QSizeF itemSize;
    int numberOfLine = 0;
    double spacing = 0;
    // Height added under the items; roomWithSubtitle replaces it, and is not added to it, when the
    // row has a subtitle.
    double roomBelow = 0;
    double roomWithSubtitle = 0;
};

RowMetrics metricsOf(const QString &type)
{
    constexpr double width = ui::screenWidth;
    if (type == "c-1")
        return {{width - 20, width * 133 / 375}, 1, 10, 15, 55};
    // The 30 is two margins of 10 and one gap of 10. Rounding down keeps both items within the
    // width: 172 each on a screen 375 wide.
    if (type == "c-2")
        return {{std::floor((width - 30) / 2), width * 97 / 375}, 2, 10, 15, 55};
    // Here 36 is two margins of 10 and two gaps of 8, which gives squares of 113 at that width.
    if (type == "c-3") {
        const double side = std::floor((width - 36) / 3);
        return {{side, side}, 3, 8, 15, 55};
    }
    if (type == "c-4")
        return {{68, 95}, 4, 33, 15, 52};
    if (type == "c-1-book")
        return {{width - 20, 110}, 1, 10, 30, 30};
    if (type == "c-1-topic")
        return {{width * 295 / 375, width * 110 / 375}, 1, 15, 15, 15};
    return {{0, 0}};
}

} // namespace

RowModel RowModel::from(const Value &json)
{
    using R = RowModel;
    return record::read<R>(json, {
                                     {"id", &R::row_id},
                                     {"block_id", &R::block_id},
                                     {"row_type", &R::row_type},
                                     {"has_subtitle", &R::has_subtitle},
                                     {"status", &R::status},
                                     {"sort", &R::sort},
                                     {"cols", &R::cols},
                                 });
}

QSizeF RowModel::itemSize() const
{
    return metricsOf(row_type).itemSize;
}

int RowModel::numberOfLine() const
{
    return metricsOf(row_type).numberOfLine;
}

double RowModel::spacing() const
{
    return metricsOf(row_type).spacing;
}

double RowModel::margin() const
{
    return numberOfLine() > 0 ? 10 : 0;
}

double RowModel::rowHeight() const
{
    const RowMetrics metrics = metricsOf(row_type);
    // On a screen 375 wide a "c-3" row is 113 + 15 = 128 high, or 113 + 55 = 168 with a subtitle.
    return metrics.itemSize.height() + (has_subtitle == "1" ? metrics.roomWithSubtitle : metrics.roomBelow);
}
