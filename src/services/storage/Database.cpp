/*
 * Opens a SQLite file through a database library loaded as a plugin and turns each result row into
 * a dictionary of texts. When the library cannot be loaded the connection stays null, and run()
 * then answers with no rows. Problems go to the log, so a caller cannot tell a failed statement
 * from an empty result.
 */
#include "services/storage/Database.h"

#include "platform/core/Bundle.h"
#include "platform/system/DatabasePlugin.h"
#include "services/log/CustomLog.h"

namespace {

// Statements run on the main thread, which must not wait long for another program's lock.
constexpr int busyMs = 100;

DatabaseLibrary *library()
{
    return bundle::plugin<DatabaseLibrary>("database");
}

} // namespace

Database::Database(const QString &path, Access access)
{
    DatabaseLibrary *sql = library();
    if (!sql) {
        CustomLog::error("cannot open " + path + ": the database library cannot be loaded");
        return;
    }
    m_connection = sql->open(path, access == Access::ReadOnly, busyMs);
    // A settings problem is logged once per process, however many files are opened. The exchange
    // runs only when there is a problem to tell.
    static bool told = false;
    if (const QString problem = sql->settingsError(); !problem.isEmpty() && !std::exchange(told, true))
        CustomLog::warning(problem);
    if (const QString problem = m_connection->openingError(); !problem.isEmpty())
        CustomLog::error("cannot open " + path + ": " + problem);
}

// Destroying the unique_ptr needs the complete DatabaseConnection, which the header only declares.
Database::~Database() = default;

List Database::run(const QString &statement, const QVariantList &arguments)
{
    if (!m_connection)
        return {};
    QString problem;
    const QList<DatabaseRow> found = m_connection->run(statement, arguments, problem);
    if (!problem.isEmpty())
        CustomLog::warning(statement + ": " + problem);
    List rows;
    rows.reserve(found.size());
    for (const DatabaseRow &columns : found) {
        Dict row;
        for (const auto &[name, text] : columns)
            row.insert(name, text);
        rows << row;
    }
    return rows;
}

bool Database::hasColumn(const QString &table, const QString &column)
{
    return !run("select name from pragma_table_info(?) where name = ?", {table, column}).isEmpty();
}
