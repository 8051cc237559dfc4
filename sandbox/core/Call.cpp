/*
 * Runs a handler's statements on the Database with the request's fields as named values, and gives
 * the results as rows, numbers, ids or a Refusal. The Database calls it ends in take no lock, so a
 * Call belongs inside Database::transaction().
 */
#include "sandbox/core/Call.h"

namespace sandbox {

Call::Call(const Request &request, Database &database, const QJsonObject &deployment, const QString &me)
    : request(request), database(database), deployment(deployment), me(me), m_named(request.fields)
{
    // Set after the fields are copied, so a request field called "me" cannot stand in for the
    // reader's id.
    m_named["me"] = me;
}

QJsonArray Call::rows(const QString &sql, const QVariantList &values)
{
    return database.rows(sql, values, m_named);
}

QJsonArray Call::page(const QString &sql, int size, const QVariantList &values)
{
    // Text that is no number counts as page 1, as do 0 and less. Page 3 of size 20 gives LIMIT 20
    // OFFSET 40; these two values go last because their "?" do.
    const qint64 before = std::max(request.field("page").toInt(), 1) - 1;
    return rows(sql + " LIMIT ? OFFSET ?", values + QVariantList{size, before * size});
}

QJsonObject Call::row(const QString &sql, const QVariantList &values)
{
    return database.row(sql, values, m_named);
}

QJsonObject Call::requireRow(const QString &sql, const QVariantList &values)
{
    const QJsonObject found = row(sql, values);
    // A row whose columns are all NULL is empty too, and is refused like a missing one.
    if (found.isEmpty())
        throw Refusal{"内容不存在或已删除"};
    return found;
}

QString Call::text(const QString &sql, const QVariantList &values)
{
    return database.text(sql, values, m_named);
}

qint64 Call::number(const QString &sql, const QVariantList &values)
{
    return text(sql, values).toLongLong();
}

int Call::execute(const QString &sql, const QVariantList &values)
{
    return database.execute(sql, values, m_named);
}

QString Call::insert(const QString &sql, const QVariantList &values)
{
    // The id is the connection's latest, so no other insert may come between these two calls.
    execute(sql, values);
    return QString::number(database.lastInsertedId());
}

QJsonArray each(const QJsonArray &rows, const std::function<void(QJsonObject &row)> &change)
{
    QJsonArray changed;
    for (const auto &value : rows) {
        QJsonObject row = value.toObject();
        change(row);
        changed.append(row);
    }
    return changed;
}

QJsonObject merged(QJsonObject first, const QJsonObject &second)
{
    for (auto entry = second.begin(); entry != second.end(); ++entry)
        first[entry.key()] = entry.value();
    return first;
}

} // namespace sandbox
