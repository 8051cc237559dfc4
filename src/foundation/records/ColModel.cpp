/*
 * Fills one item of a channel row from the server's JSON, value by value, without interpreting any
 * of them.
 */
#include "foundation/records/ColModel.h"

// The item's own "id" becomes col_id, while block_row_id keeps its name. column_type and col_data
// are read separately but belong together, so both rows of the table must stay.
ColModel ColModel::from(const Value &json)
{
    using R = ColModel;
    return record::read<R>(json, {
                                     {"id", &R::col_id},
                                     {"block_row_id", &R::block_row_id},
                                     {"title", &R::title},
                                     {"content", &R::content},
                                     {"image", &R::image},
                                     {"column_type", &R::column_type},
                                     {"col_data", &R::col_data},
                                     {"ext", &R::ext},
                                     {"sort", &R::sort},
                                 });
}
