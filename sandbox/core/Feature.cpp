/*
 * Collects a feature's install steps and its handlers, keyed by path or pattern, and reads content
 * files from Qt's resources. Registering runs nothing, and a second handler of the same kind for
 * the same key replaces the first.
 */
#include "sandbox/core/Feature.h"

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

namespace sandbox {

void Feature::install(const QString &sql)
{
    // The lambda keeps a copy of the text, as the step runs later.
    install([sql](Database &database) { database.script(sql); });
}

void Feature::install(const Step &step)
{
    m_steps.push_back(step);
}

void Feature::api(const QString &path, const ApiHandler &handler, Access access)
{
    m_apis["/m/" + path] = {handler, access};
}

void Feature::page(const QString &pattern, const PageHandler &handler)
{
    m_pages[pattern] = handler;
}

void Feature::file(const QString &pattern, const FileHandler &handler)
{
    m_files[pattern] = handler;
}

QString content(const QString &name)
{
    QFile file(":/sandbox/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("there is no content file " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

QJsonObject jsonContent(const QString &name)
{
    const QJsonDocument document = QJsonDocument::fromJson(content(name).toUtf8());
    // Broken JSON gives a null document, so it is refused here just as an array is.
    if (!document.isObject())
        throw std::runtime_error(name.toStdString() + " is not a JSON object");
    return document.object();
}

} // namespace sandbox
