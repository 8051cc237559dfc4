#include "platform/system/PropertyList.h"

#include <QFileInfo>

#include <plist/plist.h>

#include <cstdlib>

namespace propertyList {

namespace {

using Node = std::unique_ptr<void, decltype(&plist_free)>;
template <class T>
using Allocated = std::unique_ptr<T, decltype(&std::free)>;

// Dates count from the first day of 2001.
constexpr qint64 epochMs = 978'307'200'000;

Value valueOf(plist_t node);

template <class T>
T scalarOf(plist_t node, void (*get)(plist_t, T *))
{
    T result{};
    get(node, &result);
    return result;
}

QByteArray bytesOf(plist_t node, const char *(*get)(plist_t, uint64_t *))
{
    uint64_t length = 0;
    const char *bytes = get(node, &length);
    return {bytes, qsizetype(length)};
}

QDateTime dateOf(plist_t node)
{
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    const int fractionMs = qRound(microseconds / 1000.0) * (seconds < 0 ? -1 : 1);
    return QDateTime::fromMSecsSinceEpoch(epochMs + qint64(seconds) * 1000 + fractionMs);
}

List listOf(plist_t node)
{
    List list;
    for (uint32_t index = 0; index < plist_array_get_size(node); ++index)
        list.append(valueOf(plist_array_get_item(node, index)));
    return list;
}

Dict dictOf(plist_t node)
{
    const Allocated<void> cursor(scalarOf(node, plist_dict_new_iter), std::free);
    Dict dict;
    while (true) {
        char *key = nullptr;
        plist_t entry = nullptr;
        plist_dict_next_item(node, cursor.get(), &key, &entry);
        const Allocated<char> ownedKey(key, std::free);
        if (!entry)
            return dict;
        dict.insert(QString::fromUtf8(key), valueOf(entry));
    }
}

Value valueOf(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
        return scalarOf(node, plist_get_bool_val) != 0;
    case PLIST_UINT:
        return qint64(scalarOf(node, plist_get_uint_val));
    case PLIST_REAL:
        return scalarOf(node, plist_get_real_val);
    case PLIST_STRING:
        return QString::fromUtf8(bytesOf(node, plist_get_string_ptr));
    case PLIST_DATA:
        return bytesOf(node, plist_get_data_ptr);
    case PLIST_DATE:
        return dateOf(node);
    case PLIST_ARRAY:
        return listOf(node);
    case PLIST_DICT:
        return dictOf(node);
    default:
        return {};
    }
}

plist_t nodeOf(const Value &value);

plist_t arrayNode(const List &list)
{
    plist_t array = plist_new_array();
    for (const Value &entry : list)
        if (!entry.isNull())
            plist_array_append_item(array, nodeOf(entry));
    return array;
}

plist_t dictNode(const Dict &entries)
{
    plist_t dict = plist_new_dict();
    for (const auto &[key, entry] : entries.asKeyValueRange())
        if (!entry.isNull())
            plist_dict_set_item(dict, key.toUtf8().constData(), nodeOf(entry));
    return dict;
}

plist_t nodeOf(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Flag:
        return plist_new_bool(value.flag());
    case Value::Type::Integer:
        return plist_new_uint(uint64_t(value.integer()));
    case Value::Type::Number:
        return plist_new_real(value.number());
    case Value::Type::Text:
        return plist_new_string(value.text().toUtf8().constData());
    case Value::Type::Bytes:
        return plist_new_data(value.bytes().constData(), uint64_t(value.bytes().size()));
    case Value::Type::Date: {
        const qint64 ms = value.date().toMSecsSinceEpoch() - epochMs;
        return plist_new_date(int32_t(ms / 1000), int32_t(ms % 1000 * 1000));
    }
    case Value::Type::List:
        return arrayNode(value.list());
    case Value::Type::Dict:
    case Value::Type::Null:
        break;
    }
    return dictNode(value.dict());
}

} // namespace

std::optional<Value> parse(const QByteArray &bytes)
{
    plist_t parsed = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &parsed);
    const Node root(parsed, plist_free);
    if (!root)
        return std::nullopt;
    return valueOf(root.get());
}

QByteArray serialize(const Value &value)
{
    const Node root(nodeOf(value), plist_free);
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    const QByteArray result(bytes, length);
    plist_to_bin_free(bytes);
    return result;
}

Value read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    const auto value = parse(files::read(path).value_or(QByteArray()));
    if (!value)
        files::setAside(path);
    return value.value_or(Value());
}

Dict readDict(const QString &path)
{
    const Value value = read(path);
    if (!value.isNull() && !value.isDict())
        files::setAside(path);
    return value.dict();
}

bool write(const QString &path, const Value &value, files::Access access)
{
    return files::write(path, serialize(value), access);
}

} // namespace propertyList
