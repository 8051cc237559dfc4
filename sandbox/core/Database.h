// The sandbox's SQLite database, read as JSON in which every value is a text, as the backend sends it.
#pragma once

#include "sandbox/core/Message.h"

#include <QJsonArray>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>

struct sqlite3;

namespace sandbox {

// Statements take their values as parameters: each "?" the next of `values`, each ":name" that entry of
// `named` or the empty text. A NULL is left out of its row, and a column called "name:json" is parsed and
// given as "name". Failures throw std::runtime_error.
class Database
{
public:
    // An empty path gives a database in memory.
    explicit Database(const QString &path);

    // Does the work alone, and undoes it if it throws. Everything below belongs inside one.
    void transaction(const std::function<void()> &work);

    // Any number of statements without parameters.
    void script(const QString &sql);
    QJsonArray rows(const QString &sql, const QVariantList &values = {}, const Fields &named = {});
    // The first row; empty when there is none.
    QJsonObject row(const QString &sql, const QVariantList &values = {}, const Fields &named = {});
    // The first column of the first row.
    QString text(const QString &sql, const QVariantList &values = {}, const Fields &named = {});
    QByteArray bytes(const QString &sql, const QVariantList &values = {}, const Fields &named = {});
    // Gives the number of rows changed.
    int execute(const QString &sql, const QVariantList &values = {}, const Fields &named = {});
    qint64 lastInsertedId() const;

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> m_connection;
    std::mutex m_mutex;
};

} // namespace sandbox
