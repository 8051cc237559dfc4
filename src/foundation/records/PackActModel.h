// The activity attached to a book pack: a notice, a vote or a topic PK.
#pragma once

#include "foundation/records/Record.h"

struct PackActModel {
    static PackActModel from(const Value &json);

    bool exists() const { return !act_id.isEmpty(); }

    QString act_id;
    QString type; // "10" a notice, "20" a vote, anything else a topic PK.
    QString title;
};
