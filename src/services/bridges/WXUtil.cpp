#include "services/bridges/WXUtil.h"

#include "platform/core/Environment.h"

#include <QCryptographicHash>

QString WXUtil::md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex())
        .toUpper();
}

QString WXUtil::sha1(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The fields in the order of their names, as "name=value&", then "key=" and the merchant's key.
QString WXUtil::paySignature(const Dict &pay)
{
    QString text;
    for (const auto &[name, value] : pay.asKeyValueRange())
        if (name != "sign" && !value.text().isEmpty())
            text += name + "=" + value.text() + "&";
    return md5(text + "key=" + app()->deployment().setting("wechat_pay_key"));
}
