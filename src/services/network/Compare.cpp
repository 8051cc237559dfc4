#include "services/network/Compare.h"

#include <QRegularExpression>

namespace {

// Pads each run of digits, so that plain comparison puts "page2" before "page10".
QString sortingForm(const QString &name)
{
    QString form;
    for (auto runs = QRegularExpression("([0-9]+)|[^0-9]+").globalMatch(name); runs.hasNext();) {
        const QRegularExpressionMatch run = runs.next();
        form += run.hasCaptured(1) ? run.captured().rightJustified(32, '0') : run.captured();
    }
    return form;
}

} // namespace

QString SortKey(const Dict &parameters, const QString &address, const QString &secret)
{
    std::multimap<QString, QString> sorted;
    for (const auto &[name, value] : parameters.asKeyValueRange())
        sorted.emplace(sortingForm(name), "/" + name + "/" + value.text());

    QString text = address;
    for (const auto &[form, piece] : sorted)
        text += piece;
    return text + secret;
}

bool SortHistory(const Value &row, const Value &other)
{
    const auto rank = [](const Value &each) {
        const qint64 end = each["end_time"].integer();
        return std::tuple(end == 0, end, each["start_time"].integer());
    };
    return rank(row) > rank(other);
}
