/*
 * Copies an activity's three texts from JSON; without an "act_id" the record stays empty and
 * exists() is false.
 */
#include "foundation/records/PackActModel.h"

PackActModel PackActModel::from(const Value &json)
{
    using R = PackActModel;
    return record::read<R>(json, {
                                     {"act_id", &R::act_id},
                                     {"type", &R::type},
                                     {"title", &R::title},
                                 });
}
