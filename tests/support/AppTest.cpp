/*
 * Brings the app up against its own sandbox and takes it down again. start() builds in layers,
 * each needing the one before: deployment, environment, app, then the driver on the app's window;
 * stop() drops them in reverse.
 */
#include "support/AppTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

void AppTest::start()
{
    QString problem;
    const QByteArray json = QJsonDocument(m_backend->deployment()).toJson();
    const auto deployment = Deployment::fromValue(Value::fromJson(json).value_or(Value()), problem);
    const Profile profile = Profile::inFolder(m_folder.filePath("profile"));
    ASSERT_TRUE(deployment && profile.prepare(problem)) << problem.toStdString();
    m_environment = std::make_unique<Environment>(*deployment, profile);
    m_backend->holdRemindersAway();
    prepare();
    // A failed ASSERT in prepare() returns only from prepare(), so the start has to be broken off
    // here.
    if (HasFatalFailure())
        return;
    m_start = std::make_unique<AppStart>();
    m_start->window().makeVisible();
    m_driver = std::make_unique<Driver>(m_start->window());
    m_driver->setSandbox(m_backend.get());
    m_driver->settle();
}

void AppTest::stop()
{
    retire();
    m_driver.reset();
    m_start.reset();
    m_environment.reset();
}

QStringList AppTest::run(const QString &line)
{
    QStringList output;
    QString problem;
    const bool ran = m_driver && m_driver->run(line, output, problem);
    // ASSERT needs a function that returns nothing, hence the lambda; after a failure run() still
    // returns the output so far.
    [&] { ASSERT_TRUE(ran) << line.toStdString() << ": " << problem.toStdString(); }();
    return output;
}

QString AppTest::stored(const QString &sql, const QVariantList &values)
{
    const QJsonArray rows = m_backend->query(sql, values);
    const QJsonObject first = rows.isEmpty() ? QJsonObject() : rows[0].toObject();
    // JSON objects sort their keys, so a row with the keys title and id gives the id, whatever the
    // statement's order.
    return first.isEmpty() ? QString() : first.begin()->toString();
}

void AppTest::comeBack()
{
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
}

QByteArray AppTest::contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
