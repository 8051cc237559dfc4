// What the database plugin offers the app: connections to SQLite files. Header-only, so that the plugin
// links nothing of the app. The SQL libraries are loaded with the plugin, at the first database, rather
// than at every start.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QtPlugin>

#include <memory>

// A row's columns by name, as text, without those that are NULL.
using DatabaseRow = QList<QPair<QString, QString>>;

class DatabaseConnection
{
public:
    virtual ~DatabaseConnection() = default;
    // Empty when it opened.
    virtual QString openingError() const = 0;
    // The rows of one statement; `error` is left empty unless it failed. Nothing when it is not open.
    virtual QList<DatabaseRow> run(const QString &statement, const QVariantList &arguments,
                                   QString &error) = 0;
};

class DatabaseLibrary
{
public:
    virtual ~DatabaseLibrary() = default;
    // Statements on the calling thread wait at most `busyMs` for another program's lock.
    virtual std::unique_ptr<DatabaseConnection> open(const QString &path, bool readOnly, int busyMs) = 0;
    // Empty unless the library had started before the first connection, too late to take its settings.
    virtual QString settingsError() const = 0;
};

#define TAVRO_DATABASE_IID "app.tavro.Database/1"
Q_DECLARE_INTERFACE(DatabaseLibrary, TAVRO_DATABASE_IID)
