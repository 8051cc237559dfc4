/*
 * Fills a purchase record from a decoded reply through a table that pairs each key with a member
 * pointer. The creation time is kept as it was sent and becomes a date only when it is asked for.
 */
#include "foundation/records/YuERecordModel.h"

#include "foundation/dates/DateTexts.h"

YuERecordModel YuERecordModel::from(const Value &json)
{
    using R = YuERecordModel;
    // Key and field share a name except for "create_time", which goes to createSeconds because
    // create_time() is the method that formats it.
    return record::read<R>(json, {
                                     {"user_id", &R::user_id},
                                     {"money", &R::money},
                                     {"pay_source", &R::pay_source},
                                     {"create_time", &R::createSeconds},
                                     {"status", &R::status},
                                     {"trade_no", &R::trade_no},
                                     {"trade_type", &R::trade_type},
                                     {"goods_id", &R::goods_id},
                                     {"goods_type", &R::goods_type},
                                     {"goods_tag", &R::goods_tag},
                                     {"goods_name", &R::goods_name},
                                     {"notify_label", &R::notify_label},
                                 });
}

QString YuERecordModel::create_time() const
{
    // HH counts 24 hours, so five past three in the afternoon ends in "15:05".
    return parseUnixSeconds(createSeconds).toString("yyyy.MM.dd HH:mm");
}
