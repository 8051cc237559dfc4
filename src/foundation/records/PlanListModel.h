// A co-reading plan in the plan lists.
#pragma once

#include "foundation/records/UserModel.h"

struct PlanListModel {
    static PlanListModel from(const Value &json);

    QString plan_id;
    QString author_id;
    QString avatar;
    QString name;
    QString create_time;
    QString join_nums;
    QString money_type; // The price as it is shown.
    QString plan_name;
    QString plan_desc;
    QString plan_img;
    QString plan_theme;
    QString plan_info_url;
    QString plan_price;
    QString plan_type;
    QString valid_length;
    QString valid_type;
    QString sort;
    QString start_time;
    QString end_time;
    QString plan_status;
    UserModel user_data;
};
