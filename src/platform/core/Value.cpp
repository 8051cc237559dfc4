/*
 * Holds one value of several kinds in a shared variant that is never changed after it is made, so
 * copies can share it. Every reader ends in as(), which gives an empty result for another type;
 * text(), integer(), number() and flag() convert between the simple types first. JSON comes in
 * through valueOf() and goes out through jsonOf(), which both call themselves for nested lists and
 * dictionaries.
 */
#include "platform/core/Value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

struct Value::Data {
    // In the order of Value::Type.
    std::variant<std::monostate, bool, qint64, double, QString, QByteArray, QDateTime, List, Dict> content;
};

namespace {

// from_chars() stops at the first character that does not fit and takes no leading plus, so that
// is cut off. Without digits, or with a number too large for the type, the result stays 0.
template <class Number>
Number leadingNumber(const QString &text)
{
    QByteArray digits = text.trimmed().toLatin1();
    if (digits.startsWith('+'))
        digits.remove(0, 1);
    Number number = 0;
    std::from_chars(digits.constData(), digits.constData() + digits.size(), number);
    // For a double, from_chars() also accepts "inf" and "nan", which read as 0 here.
    return std::isfinite(number) ? number : 0;
}

Value valueOf(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double:
        // toInteger() gives 0 for a number with a fraction: 2.5 compares 0 with 2.5 and stays a
        // Number, while 3.0 becomes the Integer 3.
        return double(json.toInteger()) == json.toDouble() ? Value(json.toInteger()) : Value(json.toDouble());
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Array: {
        // A null element stays in the list, unlike a null member of an object, so that those after
        // it keep their index.
        List list;
        for (const QJsonValue element : json.toArray())
            list.append(valueOf(element));
        return list;
    }
    case QJsonValue::Object: {
        Dict dict;
        const QJsonObject object = json.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            if (!member.value().isNull())
                dict.insert(member.key(), valueOf(member.value()));
        return dict;
    }
    default:
        return {};
    }
}

// JSON has no bytes or dates, so they leave as Base64 and ISO text and come back from fromJson()
// as Text.
QJsonValue jsonOf(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::Flag:
        return value.flag();
    case Value::Type::Integer:
        return value.integer();
    case Value::Type::Number:
        return value.number();
    case Value::Type::Text:
        return value.text();
    case Value::Type::Bytes:
        return QString::fromLatin1(value.bytes().toBase64());
    case Value::Type::Date:
        return value.date().toString(Qt::ISODate);
    case Value::Type::List: {
        QJsonArray array;
        for (const Value &element : value.list())
            array.append(jsonOf(element));
        return array;
    }
    case Value::Type::Dict: {
        QJsonObject object;
        const Dict dict = value.dict();
        for (auto entry = dict.begin(); entry != dict.end(); ++entry)
            object.insert(entry.key(), jsonOf(entry.value()));
        return object;
    }
    }
    return {};
}

} // namespace

Value::Value(bool flag) : m_data(std::make_shared<Data>(Data{flag})) {}
Value::Value(int integer) : Value(qint64(integer)) {}
Value::Value(qint64 integer) : m_data(std::make_shared<Data>(Data{integer})) {}
Value::Value(double number) : m_data(std::make_shared<Data>(Data{number})) {}
Value::Value(const char *text) : Value(QString::fromUtf8(text)) {}
Value::Value(const QString &text) : m_data(std::make_shared<Data>(Data{text})) {}
Value::Value(const QByteArray &bytes) : m_data(std::make_shared<Data>(Data{bytes})) {}
Value::Value(const QDateTime &date) : m_data(std::make_shared<Data>(Data{date})) {}
Value::Value(const List &list) : m_data(std::make_shared<Data>(Data{list})) {}
Value::Value(const Dict &dict) : m_data(std::make_shared<Data>(Data{dict})) {}

// Without m_data the value is Null, and get_if() gives a null pointer for another type; both end
// in a default T.
template <class T>
T Value::as() const
{
    const T *content = m_data ? std::get_if<T>(&m_data->content) : nullptr;
    return content ? *content : T();
}

// Qt reads and writes only arrays and objects as documents, so a value travels inside an array.
std::optional<Value> Value::fromJson(const QByteArray &json)
{
    // A byte order mark has to go first, because behind the added bracket it would no longer stand
    // at the start, where the parser accepts it.
    const QByteArray body = json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json;
    const QJsonArray wrapper = QJsonDocument::fromJson('[' + body + ']').array();
    // Malformed or empty input leaves the array empty, and "1,2" would fill it with two elements.
    // The text "null" passes, as a Null value.
    if (wrapper.size() != 1)
        return std::nullopt;
    return valueOf(wrapper.first());
}

QByteArray Value::toJson() const
{
    QJsonArray wrapper;
    wrapper.append(jsonOf(*this));
    // Cuts off the wrapper's brackets: "[5]" becomes "5".
    return QJsonDocument(wrapper).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

Value::Type Value::type() const
{
    // The variant's index is the Type: qint64 has index 2, as Type::Integer does. A change to one
    // order needs the same change to the other.
    return m_data ? Type(m_data->content.index()) : Type::Null;
}

bool Value::isEmpty() const
{
    // Numbers and flags are never empty, since text() gives at least "0" for them. A date has no
    // text, so its type is tested.
    return size() == 0 && text().isEmpty() && bytes().isEmpty() && type() != Type::Date;
}

QString Value::text() const
{
    switch (type()) {
    case Type::Flag:
    case Type::Integer:
        return QString::number(integer());
    case Type::Number:
        return QString::number(number(), 'g', QLocale::FloatingPointShortest);
    default:
        return as<QString>();
    }
}

qint64 Value::integer() const
{
    // A qint64 ends a little above 9.22e18, and casting a larger double is undefined, so 1e19
    // reads as 9e18. NaN would pass through the clamp and is caught before it.
    constexpr double limit = 9e18;
    switch (type()) {
    case Type::Flag:
        return as<bool>();
    case Type::Number:
        return std::isnan(number()) ? 0 : qint64(std::clamp(number(), -limit, limit));
    case Type::Text:
        return leadingNumber<qint64>(text());
    default:
        return as<qint64>();
    }
}

double Value::number() const
{
    switch (type()) {
    case Type::Number:
        return as<double>();
    case Type::Text:
        return leadingNumber<double>(text());
    default:
        // integer() calls number() only for a Number or, through text(), never, so the two cannot
        // call each other without end.
        return double(integer());
    }
}

bool Value::flag() const
{
    const QString word = as<QString>().toLower();
    return number() != 0 || word == "true" || word == "yes";
}

QByteArray Value::bytes() const
{
    return as<QByteArray>();
}

QDateTime Value::date() const
{
    return as<QDateTime>();
}

List Value::list() const
{
    return as<List>();
}

Dict Value::dict() const
{
    return as<Dict>();
}

int Value::size() const
{
    return int(list().size() + dict().size());
}

bool Value::has(const QString &key) const
{
    return dict().contains(key);
}

Value Value::operator[](const QString &key) const
{
    return dict().value(key);
}

Value Value::operator[](int index) const
{
    return list().value(index);
}

// Starts from an empty dictionary when this value is of another type, so a text's contents are not
// carried over.
Value Value::with(const QString &key, const Value &value) const
{
    Dict changed = dict();
    if (value.isNull())
        changed.remove(key);
    else
        changed.insert(key, value);
    return changed;
}

bool Value::operator==(const Value &other) const
{
    // No constructor stores the variant's empty state, so a value without data equals only another
    // one without data. The variant compares its index first: the Integer 1 differs from the
    // Number 1.0.
    return m_data && other.m_data ? m_data->content == other.m_data->content : type() == other.type();
}
