// One request inside its transaction, as a handler sees it.
#pragma once

#include "sandbox/core/Database.h"

namespace sandbox {

// Thrown by a handler to undo its changes and answer with this "msg" and "code".
struct Refusal {
    QString message;
    QString code = "0";
};

// In its statements ":name" is the request's field of that name, ":me" the reader's id, and each "?" the
// next of `values`. See Database for how rows are read.
class Call
{
public:
    Call(const Request &request, Database &database, const QJsonObject &deployment, const QString &me);

    const Request &request;
    Database &database;
    const QJsonObject &deployment;
    const QString me; // The id of the reader who is logged in, or empty.

    // A field of the request.
    QString operator[](const QString &name) const { return request.field(name); }

    QJsonArray rows(const QString &sql, const QVariantList &values = {});
    // The `size` rows that the field "page" asks for, counting from 1.
    QJsonArray page(const QString &sql, int size, const QVariantList &values = {});
    // Empty when there is none.
    QJsonObject row(const QString &sql, const QVariantList &values = {});
    // Refuses the request when there is none.
    QJsonObject requireRow(const QString &sql, const QVariantList &values = {});
    QString text(const QString &sql, const QVariantList &values = {});
    qint64 number(const QString &sql, const QVariantList &values = {});
    // Gives the number of rows changed.
    int execute(const QString &sql, const QVariantList &values = {});
    // Gives the id of the new row.
    QString insert(const QString &sql, const QVariantList &values = {});

private:
    Fields m_named;
};

// The rows, each changed by `change`: for what one query cannot give.
QJsonArray each(const QJsonArray &rows, const std::function<void(QJsonObject &row)> &change);
// The entries of both; `second` wins.
QJsonObject merged(QJsonObject first, const QJsonObject &second);

} // namespace sandbox
