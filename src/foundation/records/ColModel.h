// One item of a channel row.
#pragma once

#include "foundation/records/Record.h"

struct ColModel {
    static ColModel from(const Value &json);

    QString col_id; // For a book, the book's id.
    QString block_row_id;
    QString title;
    QString content; // The subtitle; for a book, its introduction.
    QString image;
    QString column_type; // Where a tap leads, with col_data.
    QString col_data;
    QString ext; // For a book, its author.
    QString sort;
};
