// One order in the user's purchase records.
#pragma once

#include "foundation/records/Record.h"

// Carries the fields of an order as text, just as from() reads them, and derives the heights of
// its cell and its section header from the status.
struct YuERecordModel {
    static YuERecordModel from(const Value &json);

    // As "2017.05.03 06:00".
    QString create_time() const;
    double cellHeight() const { return status == "1" ? 122 : 90; }
    // Only the exact text "100" closes the gap above the section; an empty status gives 10 here
    // and 90 in cellHeight().
    double sectionHeaderHeight() const { return status == "100" ? 0 : 10; }

    QString user_id;
    QString money;
    QString pay_source;
    QString createSeconds;
    QString status; // "1" awaiting payment, "500" cancelled.
    QString trade_no;
    QString trade_type;
    QString goods_id;
    QString goods_type;
    QString goods_tag;
    QString goods_name;
    QString notify_label;
};
