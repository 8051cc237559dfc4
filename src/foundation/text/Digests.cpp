/*
 * Hashes and encodes texts by way of their UTF-8 bytes, and builds the login token from the same
 * hash.
 */
#include "foundation/text/Digests.h"

#include "platform/core/Environment.h"

#include <QCryptographicHash>

QString Md5String(const QString &text)
{
    const QByteArray bytes = text.section(QChar(QChar::Null), 0, 0).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString userIdMd5String(const QString &userId)
{
    // The outer hash runs over the 32 hexadecimal digits of the inner one, not over its 16 raw
    // bytes.
    return Md5String(Md5String(userId + app()->deployment().loginSuffix));
}

QString base64String(const QString &text)
{
    return base64EncodedStringFrom(text.toUtf8());
}

QString base64EncodedStringFrom(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}
