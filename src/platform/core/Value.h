// Loosely typed data, as JSON, property lists, settings and notifications carry it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class Value;
using Dict = QMap<QString, Value>;
using List = QList<Value>;

// Reading never fails: whatever is missing or of another type reads as empty, so
// reply["data"][0]["title"].text() is safe on any reply. Copies are cheap and independent.
class Value
{
public:
    enum class Type { Null, Flag, Integer, Number, Text, Bytes, Date, List, Dict };

    Value() = default;
    Value(bool flag);
    Value(int integer);
    Value(qint64 integer);
    Value(double number);
    Value(const char *text);
    Value(const QString &text);
    Value(const QByteArray &bytes);
    Value(const QDateTime &date);
    Value(const List &list);
    Value(const Dict &dict);
    Value(const void *) = delete;

    // Nothing for malformed JSON. Members that are null are left out, at every depth.
    static std::optional<Value> fromJson(const QByteArray &json);
    QByteArray toJson() const;

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isText() const { return type() == Type::Text; }
    bool isList() const { return type() == Type::List; }
    bool isDict() const { return type() == Type::Dict; }
    // Null, or a text, bytes, list or dictionary with nothing in it.
    bool isEmpty() const;

    // A number reads as its decimal text and a flag as "1" or "0".
    QString text() const;
    // A text reads as the number that it begins with, so "12 days" is 12.
    qint64 integer() const;
    double number() const;
    // True for a non-zero number and for the texts "true" and "yes".
    bool flag() const;
    QByteArray bytes() const;
    QDateTime date() const;
    List list() const;
    Dict dict() const;

    // The number of entries of a list or a dictionary.
    int size() const;
    bool has(const QString &key) const;
    Value operator[](const QString &key) const;
    Value operator[](int index) const;

    // A copy with one entry changed; a null value removes the entry.
    [[nodiscard]] Value with(const QString &key, const Value &value) const;

    // The same type and contents. To compare as the backend means it, compare text().
    bool operator==(const Value &other) const;

private:
    struct Data;

    template <class T>
    T as() const;

    std::shared_ptr<const Data> m_data;
};
