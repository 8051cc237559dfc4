// A co-reading plan that the user has joined: one card of the home tab.
#pragma once

#include "foundation/records/BookBagModel.h"

struct PlanModel {
    static PlanModel from(const Value &json);

    QString plan_id;
    QString plan_name;
    QString plan_type; // "1" a plan of the service, anything else one made by a user.
    QString plan_renew_name;
    QString plan_renew_url;
    QString book_id;
    QString book_title;
    QString book_cover;
    QString check_count;
    QString cur_num;
    QString pack_sum;
    QString current_class_start_time;
    QString current_class_end_time;
    QString is_show_renew;
    QString pb_id;                                // The current book's pack collection.
    QString class_type;                           // "4" when the card opens that collection.
    QList<std::shared_ptr<BookBagModel>> bp_data; // Today's packs.
    QString pack_notify;                          // Shown in place of today's target.
};
