/*
 * Reads a channel block and its rows from JSON and adds up the height that the block needs on
 * screen.
 */
#include "foundation/records/ChannelModel.h"

// show_title is kept as text because showsTitle() hides the bar for "0" alone; an empty value
// still shows it.
ChannelModel ChannelModel::from(const Value &json)
{
    using R = ChannelModel;
    return record::read<R>(json, {
                                     {"id", &R::channel_id},
                                     {"title", &R::title},
                                     {"img", &R::img},
                                     {"show_title", &R::show_title},
                                     {"has_more", &R::has_more},
                                     {"more_type", &R::more_type},
                                     {"more_data", &R::more_data},
                                     {"page", &R::page},
                                     {"rows", &R::rows},
                                 });
}

double ChannelModel::channelHeight() const
{
    // Starts with 48 or 10 for the title, so a channel without rows still has a height. With the
    // title shown and rows of 120 and 80 this gives 248. The sum is made anew on each call and
    // follows changes to rows.
    double height = titleHeight();
    for (const RowModel &row : rows)
        height += row.rowHeight();
    return height;
}
