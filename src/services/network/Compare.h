// Orders for dictionaries: of a request's parameters for signing, and of reading-record rows.
#pragma once

#include "platform/core/Value.h"

// The text that is signed: the address, "/name/value" for each parameter in order, and the secret.
QString SortKey(const Dict &parameters, const QString &address, const QString &secret);

// Whether `row` comes before `other`: unfinished ones first, then by latest end, then by latest start.
bool SortHistory(const Value &row, const Value &other);
