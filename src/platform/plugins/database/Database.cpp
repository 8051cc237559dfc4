// Qt's SQL library and SQLite, which only this plugin links.
#include "platform/system/DatabasePlugin.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <sqlite3.h>

namespace {

DatabaseRow currentRow(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    DatabaseRow row;
    for (int column = 0; column < record.count(); ++column)
        if (!record.isNull(column))
            row.append({record.fieldName(column), record.value(column).toString()});
    return row;
}

// The driver would bind a text that was never assigned as NULL.
QVariant bindable(const QVariant &argument)
{
    return argument.typeId() == QMetaType::QString && argument.toString().isEmpty() ? QString("") : argument;
}

class Connection : public DatabaseConnection
{
public:
    Connection(const QString &path, bool readOnly, int busyMs) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", m_name);
        database.setDatabaseName(path);
        const QString options = QString("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs);
        database.setConnectOptions(readOnly ? options + ";QSQLITE_OPEN_READONLY" : options);
        if (!database.open())
            m_openingError = database.lastError().text();
    }

    ~Connection() override { QSqlDatabase::removeDatabase(m_name); }

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString openingError() const override { return m_openingError; }

    QList<DatabaseRow> run(const QString &statement, const QVariantList &arguments, QString &error) override
    {
        const QSqlDatabase database = QSqlDatabase::database(m_name, false);
        if (!database.isOpen())
            return {};
        QSqlQuery query(database);
        query.setForwardOnly(true);
        const bool isPrepared = query.prepare(statement);
        for (const QVariant &argument : arguments)
            query.addBindValue(bindable(argument));
        if (!isPrepared || !query.exec())
            error = query.lastError().text();
        QList<DatabaseRow> rows;
        while (query.next())
            rows.append(currentRow(query));
        return rows;
    }

private:
    QString m_name;
    QString m_openingError;
};

class Library : public QObject, public DatabaseLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRO_DATABASE_IID)
    Q_INTERFACES(DatabaseLibrary)

public:
    std::unique_ptr<DatabaseConnection> open(const QString &path, bool readOnly, int busyMs) override
    {
        // By default each connection takes room for twenty pages at its first statement, 87 KB, whether
        // the file has them or not; the app's databases are a few pages each, taken one at a time as they
        // are read. This must come before the library starts, which is at the first connection.
        static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        if (configured != SQLITE_OK)
            m_settingsError =
                "SQLite had started before the app's first database: its page cache is as it was";
        return std::make_unique<Connection>(path, readOnly, busyMs);
    }

    QString settingsError() const override { return m_settingsError; }

private:
    QString m_settingsError;
};

} // namespace

#include "Database.moc"
