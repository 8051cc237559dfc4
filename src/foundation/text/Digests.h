// The digests that requests and logins are checked with, and Base64.
#pragma once

#include <QString>

// 32 lower-case hexadecimal digits. The text counts up to its first zero character.
QString Md5String(const QString &text);
// The token that a genuine login reply carries for this user.
QString userIdMd5String(const QString &userId);

QString base64String(const QString &text);
QString base64EncodedStringFrom(const QByteArray &bytes);
