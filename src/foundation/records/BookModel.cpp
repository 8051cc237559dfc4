/*
 * Fills a book record from the server's JSON through a table that pairs each key with its member;
 * no value is derived here.
 */
#include "foundation/records/BookModel.h"

// "id" lands in book_id. selected and showBook have no key in the table, so they keep their
// default of false until other code sets them. A new field from the server needs both a member and
// a row here.
BookModel BookModel::from(const Value &json)
{
    using R = BookModel;
    return record::read<R>(json, {
                                     {"id", &R::book_id},
                                     {"title", &R::title},
                                     {"cover", &R::cover},
                                     {"author", &R::author},
                                     {"score", &R::score},
                                     {"isbn13", &R::isbn13},
                                     {"publisher", &R::publisher},
                                     {"intro", &R::intro},
                                     {"share_content", &R::share_content},
                                     {"user_data", &R::user_data},
                                     {"user_score", &R::user_score},
                                     {"read_status", &R::read_status},
                                     {"href", &R::href},
                                 });
}
