/*
 * Reads a book list from JSON, including its books and its user, then repairs the two counts so
 * that they can be shown as they are.
 */
#include "foundation/records/ShuDanModel.h"

ShuDanModel ShuDanModel::from(const Value &json)
{
    using R = ShuDanModel;
    R result = record::read<R>(json, {
                                         {"id", &R::shuDanID},
                                         {"name", &R::name},
                                         {"cover_img", &R::cover_img},
                                         {"book_count", &R::book_count},
                                         {"desc", &R::desc},
                                         {"fav_count", &R::fav_count},
                                         {"type", &R::type},
                                         {"user_id", &R::user_id},
                                         {"book_list_data", &R::book_list_data},
                                         {"user_data", &R::user_data},
                                         {"is_fav", &R::is_fav},
                                         {"book_list_share_url", &R::book_list_share_url},
                                     });
    // The members' default "0" survives only an absent or null key. A key that is present but
    // empty, such as "book_count": "", overwrites it with an empty text, so "0" is put back here.
    for (QString *count : {&result.book_count, &result.fav_count})
        if (count->isEmpty())
            *count = "0";
    return result;
}
