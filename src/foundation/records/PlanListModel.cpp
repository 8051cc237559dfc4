/*
 * Reads one plan of a list from JSON in a single pass over a key table. Prices, times and states
 * stay texts just as they come, with no parsing or conversion here, so code that compares or sorts
 * them has to convert them itself.
 */
#include "foundation/records/PlanListModel.h"

PlanListModel PlanListModel::from(const Value &json)
{
    using R = PlanListModel;
    // The plan's own key is "id" here, whereas PlanModel reads "plan_id". The top-level "avatar"
    // and "name" are independent of the nested "user_data", which UserModel::from turns into a
    // record of its own.
    return record::read<R>(json, {
                                     {"id", &R::plan_id},
                                     {"author_id", &R::author_id},
                                     {"avatar", &R::avatar},
                                     {"name", &R::name},
                                     {"create_time", &R::create_time},
                                     {"join_nums", &R::join_nums},
                                     {"money_type", &R::money_type},
                                     {"plan_name", &R::plan_name},
                                     {"plan_desc", &R::plan_desc},
                                     {"plan_img", &R::plan_img},
                                     {"plan_theme", &R::plan_theme},
                                     {"plan_info_url", &R::plan_info_url},
                                     {"plan_price", &R::plan_price},
                                     {"plan_type", &R::plan_type},
                                     {"valid_length", &R::valid_length},
                                     {"valid_type", &R::valid_type},
                                     {"sort", &R::sort},
                                     {"start_time", &R::start_time},
                                     {"end_time", &R::end_time},
                                     {"plan_status", &R::plan_status},
                                     {"user_data", &R::user_data},
                                 });
}
