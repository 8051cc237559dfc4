/*
 * Runs SQL on one SQLite connection and gives the results as JSON, text or bytes. A query makes a
 * Statement, which prepares the SQL, binds its values, is stepped row by row and is finalized when
 * it goes out of scope. transaction() holds the mutex around its work; the query methods do not
 * lock, so they rely on being called inside one. SQLite's errors become exceptions through fail(),
 * and transaction() rolls back when one passes through it.
 */
#include "sandbox/core/Database.h"

#include <QJsonDocument>

#include <sqlite3.h>
#include <stdexcept>

namespace sandbox {
namespace {

[[noreturn]] void fail(sqlite3 *connection, const QString &subject)
{
    // Both texts go into one arg() call, so a "%2" inside the message is not taken for a place
    // marker.
    throw std::runtime_error(
        QString("%1: %2").arg(sqlite3_errmsg(connection), subject.simplified().left(200)).toStdString());
}

class Statement
{
public:
    Statement(sqlite3 *connection, const QString &sql, const QVariantList &values, const Fields &named)
    {
        sqlite3_stmt *handle = nullptr;
        if (sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &handle, nullptr) != SQLITE_OK)
            fail(connection, sql);
        m_handle.reset(handle);
        int next = 0;
        // SQLite numbers parameters from 1, and its names include the colon, hence name + 1. In "a
        // = :me AND b = ?" index 1 is named and index 2 takes values[0]. When `values` runs out,
        // the invalid QVariant is bound as NULL.
        for (int index = 1; index <= sqlite3_bind_parameter_count(handle); ++index) {
            const char *name = sqlite3_bind_parameter_name(handle, index);
            bind(index, name ? QVariant(named.value(name + 1, "")) : values.value(next++));
        }
    }

    bool step()
    {
        const int result = sqlite3_step(m_handle.get());
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            fail(sqlite3_db_handle(m_handle.get()), sqlite3_sql(m_handle.get()));
        return result == SQLITE_ROW;
    }

    QByteArray bytes(int column) const
    {
        // Asked for before the length, since this call may convert the value: the integer 42
        // becomes the text "42", of 2 bytes.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_handle.get(), column));
        return {data, sqlite3_column_bytes(m_handle.get(), column)};
    }

    QJsonObject row() const
    {
        QJsonObject row;
        for (int column = 0; column < sqlite3_column_count(m_handle.get()); ++column) {
            if (sqlite3_column_type(m_handle.get(), column) == SQLITE_NULL)
                continue;
            const QString name = sqlite3_column_name(m_handle.get(), column);
            // QJsonDocument wants an array or object at the top, so the text is wrapped and taken
            // out again: 5 becomes [5], then 5. A column "tags:json" is stored as "tags".
            if (name.endsWith(":json"))
                row[name.section(':', 0, 0)] = QJsonDocument::fromJson('[' + bytes(column) + ']')[0];
            else
                row[name] = QString::fromUtf8(bytes(column));
        }
        return row;
    }

private:
    void bind(int index, const QVariant &value)
    {
        sqlite3_stmt *handle = m_handle.get();
        // For a string these are its UTF-8 bytes. They are gone when bind() returns, so
        // SQLITE_TRANSIENT has SQLite make a copy.
        const QByteArray bytes = value.toByteArray();
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(handle, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(handle, index, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(handle, index, value.toDouble());
            break;
        case QMetaType::QByteArray:
            sqlite3_bind_blob64(handle, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_text64(handle, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT,
                                SQLITE_UTF8);
        }
    }

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> m_handle{nullptr, sqlite3_finalize};
};

} // namespace

Database::Database(const QString &path) : m_connection(nullptr, sqlite3_close)
{
    sqlite3 *connection = nullptr;
    const int result = sqlite3_open(path.isEmpty() ? ":memory:" : qUtf8Printable(path), &connection);
    // sqlite3_open() usually gives a handle even when it fails. Owned before the check, it
    // supplies the message and is then closed.
    m_connection.reset(connection);
    if (result != SQLITE_OK)
        fail(connection, path);
}

void Database::transaction(const std::function<void()> &work)
{
    // The mutex is not recursive, so `work` must not call transaction() again.
    const std::scoped_lock lock(m_mutex);
    script("BEGIN");
    try {
        work();
        script("COMMIT");
    } catch (...) {
        // SQLite ends the transaction itself on some errors. A ROLLBACK would then fail, and its
        // exception would replace the first.
        if (!sqlite3_get_autocommit(m_connection.get()))
            script("ROLLBACK");
        throw;
    }
}

void Database::script(const QString &sql)
{
    if (sqlite3_exec(m_connection.get(), qUtf8Printable(sql), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_connection.get(), sql);
}

QJsonArray Database::rows(const QString &sql, const QVariantList &values, const Fields &named)
{
    QJsonArray rows;
    for (Statement statement(m_connection.get(), sql, values, named); statement.step();)
        rows.append(statement.row());
    return rows;
}

QJsonObject Database::row(const QString &sql, const QVariantList &values, const Fields &named)
{
    Statement statement(m_connection.get(), sql, values, named);
    return statement.step() ? statement.row() : QJsonObject();
}

QString Database::text(const QString &sql, const QVariantList &values, const Fields &named)
{
    return QString::fromUtf8(bytes(sql, values, named));
}

QByteArray Database::bytes(const QString &sql, const QVariantList &values, const Fields &named)
{
    Statement statement(m_connection.get(), sql, values, named);
    return statement.step() ? statement.bytes(0) : QByteArray();
}

int Database::execute(const QString &sql, const QVariantList &values, const Fields &named)
{
    // Steps the statement to its end. sqlite3_changes() tells of the latest INSERT, UPDATE or
    // DELETE, so the number has a meaning after one of those.
    rows(sql, values, named);
    return sqlite3_changes(m_connection.get());
}

qint64 Database::lastInsertedId() const
{
    return sqlite3_last_insert_rowid(m_connection.get());
}

} // namespace sandbox
