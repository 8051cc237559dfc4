#include "services/storage/Database.h"

#include "services/log/CustomLog.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <sqlite3.h>

namespace {

Dict currentRow(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    Dict row;
    for (int column = 0; column < record.count(); ++column)
        if (!record.isNull(column))
            row.insert(record.fieldName(column), record.value(column).toString());
    return row;
}

// The driver would bind a text that was never assigned as NULL.
QVariant bindable(const QVariant &argument)
{
    return argument.typeId() == QMetaType::QString && argument.toString().isEmpty() ? QString("") : argument;
}

// By default each connection takes room for twenty pages at its first statement, 87 KB, whether the
// file has them or not; the app's databases are a few pages each, taken one at a time as they are read.
// This must come before the library starts, which is at the first connection.
void takePagesAsNeeded()
{
    static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    static bool told = false;
    if (configured != SQLITE_OK && !std::exchange(told, true))
        CustomLog::warning("SQLite had started before the app's first database: its page cache is as it was");
}

} // namespace

Database::Database(const QString &path, Access access) : m_connection(QUuid::createUuid().toString())
{
    takePagesAsNeeded();
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", m_connection);
    database.setDatabaseName(path);
    // Statements run on the main thread, which must not wait long for another program's lock.
    const QString options = "QSQLITE_BUSY_TIMEOUT=100";
    database.setConnectOptions(access == Access::ReadOnly ? options + ";QSQLITE_OPEN_READONLY" : options);
    if (!database.open())
        CustomLog::error("cannot open " + path + ": " + database.lastError().text());
}

Database::~Database()
{
    QSqlDatabase::removeDatabase(m_connection);
}

List Database::run(const QString &statement, const QVariantList &arguments)
{
    const QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    if (!database.isOpen())
        return {};

    QSqlQuery query(database);
    query.setForwardOnly(true);
    const bool isPrepared = query.prepare(statement);
    for (const QVariant &argument : arguments)
        query.addBindValue(bindable(argument));
    if (!isPrepared || !query.exec())
        CustomLog::warning(statement + ": " + query.lastError().text());

    List rows;
    while (query.next())
        rows << currentRow(query);
    return rows;
}

bool Database::hasColumn(const QString &table, const QString &column)
{
    return !run("select name from pragma_table_info(?) where name = ?", {table, column}).isEmpty();
}
