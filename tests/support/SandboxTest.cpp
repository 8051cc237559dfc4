#include "support/SandboxTest.h"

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
    if (eventually([&] { return !m_backend.requests(path).isEmpty(); }))
        return m_backend.requests(path).last();
    ADD_FAILURE() << "no request to " << path.toStdString() << " has arrived";
    return {};
}

Value SandboxTest::valueOf(const QJsonValue &json)
{
    return Value::fromJson(QJsonDocument(QJsonArray{json}).toJson()).value_or(Value())[0];
}
