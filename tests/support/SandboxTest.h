// A fresh environment whose deployment is a sandbox of its own, newly seeded.
#pragma once

#include "platform/system/HttpMessage.h"
#include "sandbox/Server.h"
#include "support/EnvironmentTest.h"

class SandboxTest : public EnvironmentTest
{
protected:
    Value deploymentSettings() override;

    sandbox::Server &backend() { return m_backend; }

    // Makes the path answer this JSON.
    void answerWith(const QString &path, const Value &reply);
    // The rows of a statement on the sandbox's database, every value as a text.
    Value query(const QString &sql, const QVariantList &values = {});
    // The newest request to the path, waiting for the first if need be.
    sandbox::Request lastRequest(const QString &path);

    static Value valueOf(const QJsonValue &json);
    // Logs the app in as the sandbox's first reader.
    void logInFirstReader();
    // Posts as the app does and gives the whole reply, whatever its code; null when none came.
    Value postForReply(const QString &path, const Dict &fields = {});
    // Sends the request through the app's HTTP client and waits for its answer.
    HttpResponse send(const HttpRequest &request);

private:
    sandbox::Server m_backend;
};
