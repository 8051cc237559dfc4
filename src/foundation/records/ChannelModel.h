// A block of the home or discover tab that the server lays out: a title bar and rows.
#pragma once

#include "foundation/records/RowModel.h"

struct ChannelModel {
    static ChannelModel from(const Value &json);

    bool showsTitle() const { return show_title != "0"; }
    // The room above the first row.
    double titleHeight() const { return showsTitle() ? 48 : 10; }
    double channelHeight() const;

    QString channel_id;
    QString title;
    QString img;
    QString show_title;
    QString has_more;
    QString more_type; // Where the "more" button leads, with more_data.
    QString more_data;
    QString page;
    QList<RowModel> rows;
};
