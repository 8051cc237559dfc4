// A connection to one SQLite file. Whatever fails, the opening included, answers with no rows.
#pragma once

#include "platform/core/Value.h"

#include <QVariantList>

#include <memory>

class DatabaseConnection;

class Database
{
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit Database(const QString &path, Access access = Access::ReadWrite);
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();

    // Each row is a dictionary of texts by column name, without the columns that are NULL.
    List run(const QString &statement, const QVariantList &arguments = {});
    bool hasColumn(const QString &table, const QString &column);

private:
    std::unique_ptr<DatabaseConnection> m_connection;
};
