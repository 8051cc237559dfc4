/*
 * Points the test environment at a sandbox server held by the test, and reaches it from both
 * sides: directly, to set answers and read requests or rows, and through the app's own network
 * code. Calls that wait do so in eventually(), which keeps handling events meanwhile.
 */
#include "support/SandboxTest.h"

#include "platform/system/HttpClient.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <QJsonDocument>

Value SandboxTest::deploymentSettings()
{
    return valueOf(m_backend.deployment());
}

void SandboxTest::answerWith(const QString &path, const Value &reply)
{
    m_backend.answer(path, reply.toJson());
}

Value SandboxTest::query(const QString &sql, const QVariantList &values)
{
    return valueOf(m_backend.query(sql, values));
}

sandbox::Request SandboxTest::lastRequest(const QString &path)
{
    // Waits only while there is no request at all: if one came earlier, it is returned at once,
    // even with a newer one on its way.
    if (eventually([&] { return !m_backend.requests(path).isEmpty(); }))
        return m_backend.requests(path).last();
    ADD_FAILURE() << "no request to " << path.toStdString() << " has arrived";
    return {};
}

void SandboxTest::logInFirstReader()
{
    ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(m_backend.loginReply())));
}

Value SandboxTest::postForReply(const QString &path, const Dict &fields)
{
    std::optional<Value> reply;
    NetWorkTools::postRequestCode(path, fields, {this, [&](const Value &answer) { reply = answer; }},
                                  {this, [&](const RequestFailure &) { reply = Value(); }});
    EXPECT_TRUE(eventually([&] { return reply.has_value(); }));
    return reply.value_or(Value());
}

Value SandboxTest::valueOf(const QJsonValue &json)
{
    // A JSON document holds only an array or an object at its top, so the value travels in an
    // array: "a" becomes ["a"], and [0] takes it out again.
    return Value::fromJson(QJsonDocument(QJsonArray{json}).toJson()).value_or(Value())[0];
}

HttpResponse SandboxTest::send(const HttpRequest &request)
{
    // The answer may come after a failed wait: it must not reach this call's locals then.
    const Owner call;
    std::optional<HttpResponse> response;
    HttpClient::send(request, {&call, [&](const HttpResponse &answer) { response = answer; }});
    EXPECT_TRUE(eventually([&] { return response.has_value(); }));
    return response.value_or(HttpResponse{.errorText = "no answer"});
}
