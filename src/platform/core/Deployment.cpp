/*
 * Turns a JSON file into a Deployment in two stages: fromFile() reads and parses, then fromValue()
 * checks the settings and copies them out. problemOf() holds the checks and names the first one
 * that fails; an empty text from it means that the settings can be used.
 */
#include "platform/core/Deployment.h"

#include <QFile>
#include <QUrl>

namespace {

QStringList hostsOf(const Value &list)
{
    // Lower case, so that a host can be compared without regard to how the file spells it.
    QStringList hosts;
    for (const Value &host : list.list())
        if (!host.text().isEmpty())
            hosts.append(host.text().toLower());
    return hosts;
}

QString problemOf(const Value &settings)
{
    if (!settings.isDict())
        return "it is not a JSON object";
    for (const QString key : {"api_host", "signing_salt", "login_suffix", "app_version"})
        if (!settings[key].isText() || settings[key].isEmpty())
            return QString("\"%1\" is missing or not a text").arg(key);
    // These lists and the sandbox flag may be left out; only a wrong type is refused.
    for (const QString key : {"own_domains", "shop_domains"})
        if (settings.has(key) && !settings[key].isList())
            return QString("\"%1\" is not a list").arg(key);
    if (settings.has("sandbox") && settings["sandbox"].type() != Value::Type::Flag)
        return "\"sandbox\" is neither true nor false";
    // A bare host name has no scheme and is refused here.
    const QUrl host(settings["api_host"].text());
    if ((host.scheme() != "http" && host.scheme() != "https") || host.host().isEmpty())
        return "\"api_host\" is not an http(s) address";
    return {};
}

} // namespace

std::optional<Deployment> Deployment::fromFile(const QString &path, QString &problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QString("cannot read the deployment file %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Text that does not parse goes on as a default Value, so fromValue() judges it like other
    // settings.
    auto deployment = fromValue(Value::fromJson(file.readAll()).value_or(Value()), problem);
    // Both arguments go in at once, so a "%2" inside the path stays as it is.
    if (!deployment)
        problem = QString("cannot use the deployment file %1: %2").arg(path, problem);
    return deployment;
}

std::optional<Deployment> Deployment::fromValue(const Value &settings, QString &problem)
{
    // Also clears what an earlier call left in the caller's text.
    problem = problemOf(settings);
    if (!problem.isEmpty())
        return std::nullopt;
    QString host = settings["api_host"].text();
    while (host.endsWith('/'))
        host.chop(1);
    return Deployment{.apiHost = host,
                      .signingSalt = settings["signing_salt"].text(),
                      .loginSuffix = settings["login_suffix"].text(),
                      .appVersion = settings["app_version"].text(),
                      .sandbox = settings["sandbox"].flag(),
                      .ownDomains = hostsOf(settings["own_domains"]),
                      .shopDomains = hostsOf(settings["shop_domains"]),
                      .settings = settings};
}
