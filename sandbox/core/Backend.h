// The features and their database: turns a request into its normal response.
#pragma once

#include "sandbox/core/Feature.h"

namespace sandbox {

class Backend
{
public:
    // Installs the features that the database does not have yet.
    Backend(const QString &databasePath, const QJsonObject &deployment);

    Response respond(const Request &request);

    Database &database() { return m_database; }

private:
    void add(const QString &name, void (*describe)(Feature &));
    Response route(const Request &request);
    QJsonObject callApi(const Feature::Api &api, const Request &request);
    QString readerOf(const Request &request);

    const QJsonObject m_deployment;
    Database m_database;
    std::vector<Feature> m_features;
};

} // namespace sandbox
