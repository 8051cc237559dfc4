#include "sandbox/core/Signature.h"

#include <QCryptographicHash>

namespace sandbox {
namespace {

// The name with each run of digits padded to one width, so that "page2" sorts before "page10".
QString sortKey(const QString &name)
{
    QString key;
    for (qsizetype start = 0; start < name.size();) {
        qsizetype end = start;
        while (end < name.size() && name[end] >= '0' && name[end] <= '9')
            ++end;
        key += end > start ? name.sliced(start, end - start).rightJustified(20, '0') : name[end++];
        start = end;
    }
    return key;
}

} // namespace

QString md5(const QString &text)
{
    const QByteArray upToNul = text.toUtf8().constData();
    return QCryptographicHash::hash(upToNul, QCryptographicHash::Md5).toHex();
}

QString signature(const QString &address, const Fields &fields, const QJsonObject &deployment)
{
    QStringList names = fields.keys();
    names.removeOne("token");
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &one, const QString &other) { return sortKey(one) < sortKey(other); });
    QString text = address;
    for (const QString &name : std::as_const(names))
        text += '/' + name + '/' + fields[name];
    return md5(text + md5(fields.value("user_id", "(null)") + '_' + deployment["signing_salt"].toString()));
}

QString userToken(const QString &readerId, const QJsonObject &deployment)
{
    return md5(md5(readerId + deployment["login_suffix"].toString()));
}

} // namespace sandbox
