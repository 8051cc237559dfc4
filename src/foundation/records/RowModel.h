// One row of a channel block: a strip of items whose type decides all its measures.
#pragma once

#include "foundation/records/ColModel.h"
#include "platform/ui/Geometry.h"

struct RowModel {
    static RowModel from(const Value &json);

    // All are 0 for a type that the app does not know.
    QSizeF itemSize() const;
    int numberOfLine() const; // The items that one screen width holds.
    double spacing() const;
    double margin() const;
    double rowHeight() const;

    QString row_id;
    QString block_id;
    QString row_type; // "c-1", "c-2", "c-3", "c-4", "c-1-book" or "c-1-topic".
    QString has_subtitle;
    QString status;
    QString sort;
    QList<ColModel> cols;
};
