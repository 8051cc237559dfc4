/*
 * Turns one JSON object into a group by walking a table that pairs each key with a member.
 * record::read starts from a default GroupModel and skips a key that is absent or null, so
 * note_num keeps its "0" then.
 */
#include "foundation/records/GroupModel.h"

GroupModel GroupModel::from(const Value &json)
{
    using R = GroupModel;
    // The server's "id" lands in group_id, and admin_user_info is a nested object that goes
    // through UserModel::from.
    return record::read<R>(json, {
                                     {"id", &R::group_id},
                                     {"group_name", &R::group_name},
                                     {"group_img", &R::group_img},
                                     {"plan_id", &R::plan_id},
                                     {"group_type", &R::group_type},
                                     {"group_desc", &R::group_desc},
                                     {"join_nums", &R::join_nums},
                                     {"max_nums", &R::max_nums},
                                     {"note_num", &R::note_num},
                                     {"group_score", &R::group_score},
                                     {"admin_user_info", &R::admin_user_info},
                                     {"is_join", &R::is_join},
                                     {"is_need_check", &R::is_need_check},
                                     {"is_jihuo", &R::is_jihuo},
                                 });
}
