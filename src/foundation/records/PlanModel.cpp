/*
 * Reads one joined plan from JSON, together with the packs nested in it. The plan's own values are
 * plain texts, while each pack becomes a separate object on the heap.
 */
#include "foundation/records/PlanModel.h"

PlanModel PlanModel::from(const Value &json)
{
    using R = PlanModel;
    // The list in "bp_data" is read entry by entry, and each pack is held by a shared_ptr. Copying
    // a PlanModel therefore copies the pointers only: a change made to a pack through one copy
    // shows in the others.
    return record::read<R>(json, {
                                     {"plan_id", &R::plan_id},
                                     {"plan_name", &R::plan_name},
                                     {"plan_type", &R::plan_type},
                                     {"plan_renew_name", &R::plan_renew_name},
                                     {"plan_renew_url", &R::plan_renew_url},
                                     {"book_id", &R::book_id},
                                     {"book_title", &R::book_title},
                                     {"book_cover", &R::book_cover},
                                     {"check_count", &R::check_count},
                                     {"cur_num", &R::cur_num},
                                     {"pack_sum", &R::pack_sum},
                                     {"current_class_start_time", &R::current_class_start_time},
                                     {"current_class_end_time", &R::current_class_end_time},
                                     {"is_show_renew", &R::is_show_renew},
                                     {"pb_id", &R::pb_id},
                                     {"class_type", &R::class_type},
                                     {"bp_data", &R::bp_data},
                                     {"pack_notify", &R::pack_notify},
                                 });
}
