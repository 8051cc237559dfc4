// How a request to the backend turns out.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"

struct RequestFailure {
    QString error; // Why no usable reply came; empty when the backend answered and refused.
    QString code;  // The backend's code, where the request reports one.

    bool isTransport() const { return !error.isEmpty(); }
};

using ReplyCallback = Callback<const Value &>;
using FailureCallback = Callback<const RequestFailure &>;

// Whether the reply's "code" is 1.
inline bool isSuccess(const Value &reply)
{
    return reply["code"].text() == "1";
}
