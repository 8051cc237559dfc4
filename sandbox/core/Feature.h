// What one file of features/ adds to the sandbox: tables, seed data and handlers.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

class Feature
{
public:
    // Gives the top-level keys of the reply, as {{"data", rows}}; "code" is "1" unless it says otherwise.
    using ApiHandler = std::function<QJsonObject(Call &)>;
    using PageHandler = std::function<Response(Call &)>;
    using FileHandler = std::function<Response(const Request &)>;
    using Step = std::function<void(Database &)>;

    enum class Access { Reader, Anybody };

    // Tables and seed data, made once in the life of a database, in the order of list.inc. Seed moments
    // are written relative to the first start, as strftime('%s', 'now', '-3 days') or
    // date('now', 'localtime', '-1 day'), so that fresh data always looks recent.
    void install(const QString &sql);
    void install(const Step &step);

    // A signed POST to /m/PATH.
    void api(const QString &path, const ApiHandler &handler, Access access = Access::Reader);
    // An unsigned request of any method, on any of the three hosts. See pathMatches for patterns.
    void page(const QString &pattern, const PageHandler &handler);
    // The same without the database, so that it holds up no other request.
    void file(const QString &pattern, const FileHandler &handler);

private:
    friend class Backend;

    struct Api {
        ApiHandler handler;
        Access access;
    };

    std::vector<Step> m_steps;
    std::map<QString, Api> m_apis;
    std::map<QString, PageHandler> m_pages;
    std::map<QString, FileHandler> m_files;
};

// The text of a file in sandbox/content/.
QString content(const QString &name);
QJsonObject jsonContent(const QString &name);

} // namespace sandbox
