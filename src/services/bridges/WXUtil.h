// The digests of the WeChat Pay signature.
#pragma once

#include "platform/core/Value.h"

class WXUtil
{
public:
    // 32 upper-case hexadecimal digits.
    static QString md5(const QString &text);
    // 40 lower-case hexadecimal digits.
    static QString sha1(const QString &text);
    // The "sign" of a pay dictionary, made from its other fields and the deployment's merchant key.
    static QString paySignature(const Dict &pay);
};
