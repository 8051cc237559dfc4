#include "services/network/Compare.h"

namespace {

// Pads each run of digits, so that plain comparison puts "page2" before "page10". Every request's
// signature sorts its names this way, so it goes through the characters once (a regular expression made
// for each name cost 0.2 million instructions a name at start-up).
QString sortingForm(const QString &name)
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QString form;
    for (qsizetype at = 0; at < name.size();) {
        qsizetype end = at;
        const bool digits = isDigit(name[at]);
        while (end < name.size() && isDigit(name[end]) == digits)
            ++end;
        const QString run = name.sliced(at, end - at);
        form += digits ? run.rightJustified(32, u'0') : run;
        at = end;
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
