#include "foundation/text/Money.h"

#include <cmath>

namespace {

// A sign, digits and at most one point among them; no exponent, no other mark.
bool isDecimal(const QString &text)
{
    bool digits = false;
    bool point = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar each = text[at];
        if (each >= '0' && each <= '9')
            digits = true;
        else if (each == '.' && !point)
            point = true;
        else if (!(at == 0 && (each == '-' || each == '+')))
            return false;
    }
    return digits;
}

} // namespace

QString moneyText(const Value &amount)
{
    double yuan = 0;
    switch (amount.type()) {
    case Value::Type::Integer:
    case Value::Type::Number:
        yuan = amount.number();
        break;
    case Value::Type::Text:
        if (const QString text = amount.text().trimmed(); isDecimal(text))
            yuan = text.toDouble();
        else
            return {};
        break;
    default:
        return {};
    }
    if (!std::isfinite(yuan))
        return {};
    // Whole fen, so that 0.1 + 0.2 shows as 0.30 and no "-0.00" appears.
    const double fen = std::round(yuan * 100);
    return QString::number(fen == 0 ? 0.0 : fen / 100, 'f', 2);
}

QString yuanText(const Value &amount)
{
    const QString money = moneyText(amount);
    return money.isEmpty() ? QString("¥ --") : "¥" + money;
}
