// A reading group or a class.
#pragma once

#include "foundation/records/UserModel.h"

struct GroupModel {
    static GroupModel from(const Value &json);

    QString group_id;
    QString group_name;
    QString group_img;
    QString plan_id;
    QString group_type; // "0" or "1" a reading group, anything else a class.
    QString group_desc;
    QString join_nums;
    QString max_nums;
    QString note_num = "0";
    QString group_score;
    UserModel admin_user_info;
    QString is_join;
    QString is_need_check;
    QString is_jihuo; // "1" once active; until then it gathers responders.
};
