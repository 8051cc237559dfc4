// Fills plain structs from JSON through a table of keys and members.
#pragma once

#include "platform/core/Value.h"

#include <concepts>
#include <functional>

// A record declares `static Book from(const Value &json);` and defines it as
//
//     return record::read<Book>(json, {{"id", &Book::book_id}, {"time", &Book::setTime}});
//
// A member is a text, flag, number, Value, Dict, another record, or a QList, std::optional or
// std::shared_ptr of those. An absent key leaves it alone; a value of the wrong type reads as empty.
namespace record {

template <class R>
concept Readable = requires(const Value &json)
{
    {
        R::from(json)
        } -> std::same_as<R>;
};

template <class T>
struct Reader {
    // Lists and optional members leave out what cannot be a record.
    static bool accepts(const Value &value) { return !Readable<T> || value.isDict(); }

    static T read(const Value &value)
    {
        if constexpr (Readable<T>)
            return T::from(value);
        else if constexpr (std::same_as<T, QString>)
            return value.text();
        else if constexpr (std::same_as<T, Dict>)
            return value.dict();
        else if constexpr (std::same_as<T, bool>)
            return value.flag();
        else if constexpr (std::integral<T>)
            return T(value.integer());
        else if constexpr (std::floating_point<T>)
            return T(value.number());
        else
            return value;
    }
};

template <class T>
struct Reader<std::optional<T>> {
    static std::optional<T> read(const Value &value)
    {
        return Reader<T>::accepts(value) ? std::optional(Reader<T>::read(value)) : std::nullopt;
    }
};

template <class T>
struct Reader<std::shared_ptr<T>> : Reader<T> {
    static std::shared_ptr<T> read(const Value &value) { return std::make_shared<T>(Reader<T>::read(value)); }
};

template <class T>
struct Reader<QList<T>> {
    static bool accepts(const Value &value) { return value.isList(); }

    static QList<T> read(const Value &value)
    {
        QList<T> result;
        for (const Value &entry : value.list())
            if (Reader<T>::accepts(entry))
                result.append(Reader<T>::read(entry));
        return result;
    }
};

// One line of a record's table: a key, and the member or the setter that takes its value.
template <class R>
struct Field {
    template <class T, class Base>
    requires std::is_object_v<T> Field(const char *name, T Base::*member)
        : key(name),
          fill([member](R &target, const Value &value) { target.*member = Reader<T>::read(value); })
    {}

    template <class T, class Base>
    Field(const char *name, void (Base::*setter)(const T &))
        : key(name),
          fill([setter](R &target, const Value &value) { (target.*setter)(Reader<T>::read(value)); })
    {}

    const char *key;
    std::function<void(R &, const Value &)> fill;
};

// Fields are filled in the table's order.
template <class R>
R read(const Value &json, std::initializer_list<Field<R>> table)
{
    R result;
    for (const Field<R> &field : table)
        if (const Value value = json[QString::fromLatin1(field.key)]; !value.isNull())
            field.fill(result, value);
    return result;
}

// One record for each dictionary of an array.
template <class R>
QList<R> list(const Value &json)
{
    return Reader<QList<R>>::read(json);
}

// For records that a list and the pages opened from it edit together.
template <class R>
std::shared_ptr<R> sharedFrom(const Value &json)
{
    return Reader<std::shared_ptr<R>>::read(json);
}

template <class R>
QList<std::shared_ptr<R>> sharedList(const Value &json)
{
    return list<std::shared_ptr<R>>(json);
}

} // namespace record
