/*
 * Converts between Value trees and property lists with libplist, and reads and writes them as
 * files. Coming in, parse measures the nesting, lets libplist build its tree, and valueOf copies
 * that into a Value; going out, nodeOf builds a tree that serialize turns into the binary form.
 * Both ways only the root is freed, since it owns the nodes below it. read and readDict set aside
 * a file they cannot use, and write applies the same nesting limit as parse.
 */
#include "platform/system/PropertyList.h"

#include <QFileInfo>

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace propertyList {

namespace {

using Node = std::unique_ptr<void, decltype(&plist_free)>;
// For memory that libplist allocates and leaves to its caller, such as dictionary cursors and
// keys.
template <class T>
using Allocated = std::unique_ptr<T, decltype(&std::free)>;

// Dates count from the first day of 2001.
constexpr qint64 epochMs = 978'307'200'000;

Value valueOf(plist_t node);

template <class T>
T scalarOf(plist_t node, void (*get)(plist_t, T *))
{
    // Starts at zero, so a getter that stores nothing yields 0 or a null pointer.
    T result{};
    get(node, &result);
    return result;
}

QByteArray bytesOf(plist_t node, const char *(*get)(plist_t, uint64_t *))
{
    uint64_t length = 0;
    const char *bytes = get(node, &length);
    // Copies the bytes, which belong to the node and go with the tree. The explicit length keeps
    // zero bytes inside the data.
    return {bytes, qsizetype(length)};
}

QDateTime dateOf(plist_t node)
{
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // The microseconds are taken as a size without a sign and given that of the seconds: -1 and
    // 500000 make -1000 - 500, which is 1.5 s before the epoch.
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
        // Each step hands over a newly allocated key, which ownedKey frees before the next one. A
        // missing entry marks the end.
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

// libplist parses binary lists, and converts and frees every tree, by recursion: a file nested deep
// enough would end the process before any of it could be looked at. So the bytes are measured first,
// without recursion.

// Whether no tag of the XML opens an array or a dictionary more than `levels` deep.
bool xmlNestsWithin(std::string_view xml, int levels)
{
    // Counts the open arrays and dictionaries tag by tag. With `levels` 1, <array><dict> reaches
    // depth 2 and fails, while <array><dict/> passes, as a tag that closes itself adds nothing.
    // Comments and CDATA are skipped whole, so tags written inside them do not count.
    int depth = 0;
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at)) {
        const std::string_view rest = xml.substr(at);
        const std::string_view end = rest.starts_with("<!--")        ? "-->"
                                     : rest.starts_with("<![CDATA[") ? "]]>"
                                                                     : ">";
        const size_t close = rest.find(end);
        if (close == std::string_view::npos)
            return true; // an unfinished tag, which the parser refuses
        at += close + end.size();
        if (end != ">")
            continue;
        const std::string_view tag = rest.substr(1, close - 1);
        const size_t start = tag.starts_with('/') ? 1 : 0;
        // For "/dict" the name starts at 1, for "dict" at 0. When nothing ends the name, the count
        // is still larger than what remains, and substr takes the rest.
        const std::string_view name = tag.substr(start, tag.find_first_of(" \t\r\n/", start) - start);
        if (name != "array" && name != "dict")
            continue;
        if (start == 1)
            --depth;
        else if (!tag.ends_with('/') && ++depth > levels)
            return false;
    }
    return true;
}

// A big-endian number of `size` bytes at `at`; nothing where that is not within the bytes.
std::optional<quint64> numberAt(std::string_view bytes, quint64 at, quint64 size)
{
    // Compares by subtraction because at + size could wrap around. Of 10 bytes, 4 from position 8
    // are refused, as only 2 remain.
    if (size == 0 || size > 8 || at > bytes.size() || size > bytes.size() - at)
        return std::nullopt;
    quint64 number = 0;
    for (quint64 index = 0; index < size; ++index)
        number = number << 8 | quint8(bytes[at + index]);
    return number;
}

// Whether the objects that the top one reaches hold arrays, sets and dictionaries no more than `levels`
// deep. A reference that cannot be followed, or that leads back into the object that holds it, is
// damage too.
bool binaryNestsWithin(std::string_view bytes, int levels)
{
    constexpr quint64 trailerSize = 32;
    if (bytes.size() < 8 + trailerSize)
        return true; // too short for the parser
    const quint64 trailer = bytes.size() - trailerSize;
    const quint64 offsetSize = quint8(bytes[trailer + 6]);
    const quint64 referenceSize = quint8(bytes[trailer + 7]);
    const std::optional<quint64> count = numberAt(bytes, trailer + 8, 8);
    const std::optional<quint64> top = numberAt(bytes, trailer + 16, 8);
    const std::optional<quint64> table = numberAt(bytes, trailer + 24, 8);
    // Every object needs an entry in the offset table, so a count beyond what the bytes could hold
    // is refused. That also bounds the `heights` vector made from it below. An empty table fails
    // too, as no top index is less than 0.
    if (!count || !top || !table || offsetSize == 0 || offsetSize > 8 || referenceSize == 0 ||
        *top >= *count || *count > bytes.size() / offsetSize)
        return false;

    struct Object {
        bool holdsOthers = false;
        quint64 references = 0; // where the references begin
        quint64 entries = 0;
    };
    const auto objectAt = [&](quint64 index) -> std::optional<Object> {
        const std::optional<quint64> offset = numberAt(bytes, *table + index * offsetSize, offsetSize);
        const std::optional<quint64> marker = offset ? numberAt(bytes, *offset, 1) : std::nullopt;
        if (!marker)
            return std::nullopt;
        const quint64 kind = *marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD)
            return Object();
        Object object{.holdsOthers = true, .references = *offset + 1, .entries = *marker & 0xF};
        // The low half of the marker is the count, unless it is 0xF: then an integer with its own
        // marker follows. In DF 11 01 00 the 0x11 announces two bytes, which give 256 pairs; the
        // references begin 4 bytes after the object's start, and there are 512 of them.
        if (object.entries == 0xF) {
            const std::optional<quint64> width = numberAt(bytes, object.references, 1);
            const std::optional<quint64> entries =
                width && *width >> 4 == 0x1 && (*width & 0xF) <= 3
                    ? numberAt(bytes, object.references + 1, quint64(1) << (*width & 0xF))
                    : std::nullopt;
            if (!entries)
                return std::nullopt;
            object.references += 1 + (quint64(1) << (*width & 0xF));
            object.entries = *entries;
        }
        const quint64 references = kind == 0xD ? 2 : 1; // a dictionary's keys, then its values
        // Dividing the room that is left avoids a product that could overflow. An object that
        // passes has all its references within the bytes.
        if (object.references > bytes.size() ||
            object.entries > (bytes.size() - object.references) / (references * referenceSize))
            return std::nullopt;
        object.entries *= references;
        return object;
    };

    // The tallest stack of holders from each object down, once it is known.
    constexpr qint16 unseen = -1;
    constexpr qint16 onThePath = -2;
    // Each object is walked once however many others refer to it; without this, objects that share
    // children could multiply the work at every level.
    std::vector<qint16> heights(*count, unseen);
    struct Step {
        quint64 index;
        Object object;
        quint64 next = 0;
        qint16 tallestBelow = 0;
    };
    std::vector<Step> path;
    const auto enter = [&](quint64 index) {
        const std::optional<Object> object = objectAt(index);
        if (!object)
            return false;
        // Scalars have height 0 and are never put on the path, so its size is the number of
        // holders open at the moment.
        heights[index] = object->holdsOthers ? onThePath : 0;
        if (object->holdsOthers)
            path.push_back({index, *object});
        return path.size() <= quint64(levels);
    };
    if (!enter(*top))
        return false;
    while (!path.empty()) {
        Step &step = path.back();
        if (step.next == step.object.entries) {
            // An array of scalars gets height 1, an array that holds it 2. The height is passed up
            // to the holder that is now last on the path.
            const qint16 height = qint16(step.tallestBelow + 1);
            heights[step.index] = height;
            path.pop_back();
            if (!path.empty())
                path.back().tallestBelow = std::max(path.back().tallestBelow, height);
            continue;
        }
        const std::optional<quint64> child =
            numberAt(bytes, step.object.references + step.next++ * referenceSize, referenceSize);
        // A child that is still on the path contains the object that refers to it, so following it
        // would never end.
        if (!child || *child >= *count || heights[*child] == onThePath)
            return false;
        // Entering a child may grow `path` and move its steps, so `step` is not used after it; its
        // `next` has already been advanced. A child seen before is not walked again, but its
        // height counts from here: with 3 levels, 2 open holders and a child of height 2 are too
        // deep.
        if (heights[*child] == unseen) {
            if (!enter(*child))
                return false;
        } else if (path.size() + heights[*child] > quint64(levels)) {
            return false;
        } else {
            step.tallestBelow = std::max(step.tallestBelow, heights[*child]);
        }
    }
    return true;
}

bool nestsWithin(const QByteArray &bytes, int levels)
{
    const std::string_view view(bytes.constData(), size_t(bytes.size()));
    return view.starts_with("bplist00") ? binaryNestsWithin(view, levels) : xmlNestsWithin(view, levels);
}

plist_t nodeOf(const Value &value);

plist_t arrayNode(const List &list)
{
    plist_t array = plist_new_array();
    // Nulls are left out, so a list of 1, null and 2 is written with two entries. An appended node
    // belongs to the array from then on.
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
        // A negative number keeps its 64 bits: -1 becomes 2^64 - 1, which the qint64 cast in
        // valueOf turns back into -1.
        return plist_new_uint(uint64_t(value.integer()));
    case Value::Type::Number:
        return plist_new_real(value.number());
    case Value::Type::Text:
        return plist_new_string(value.text().toUtf8().constData());
    case Value::Type::Bytes:
        return plist_new_data(value.bytes().constData(), uint64_t(value.bytes().size()));
    case Value::Type::Date: {
        const qint64 ms = value.date().toMSecsSinceEpoch() - epochMs;
        // Division and remainder both round towards zero, so the parts share a sign: -1500 ms
        // becomes -1 s and -500000 µs.
        return plist_new_date(int32_t(ms / 1000), int32_t(ms % 1000 * 1000));
    }
    case Value::Type::List:
        return arrayNode(value.list());
    case Value::Type::Dict:
    // Lists and dictionaries skip their nulls, so one arrives here only as the top value and is
    // written as a dictionary.
    case Value::Type::Null:
        break;
    }
    return dictNode(value.dict());
}

} // namespace

std::optional<Value> parse(const QByteArray &bytes)
{
    // Has to come before plist_from_memory, which already recurses through a binary list.
    if (!nestsWithin(bytes, deepestNesting))
        return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &parsed);
    const Node root(parsed, plist_free);
    // Nothing here means that the bytes did not parse, which read tells apart from a list that
    // parsed into a null Value.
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
    // Copies the buffer, which is freed on the next line.
    const QByteArray result(bytes, length);
    plist_to_bin_free(bytes);
    return result;
}

Value read(const QString &path, qint64 largest)
{
    // A missing file is no damage: it gives null and nothing is set aside.
    if (!QFileInfo::exists(path))
        return {};
    // When files::read gives nothing, the empty bytes fail to parse and the file is set aside like
    // a damaged one.
    const auto value = parse(files::read(path, largest).value_or(QByteArray()));
    if (!value)
        files::setAside(path);
    return value.value_or(Value());
}

Dict readDict(const QString &path)
{
    const Value value = read(path);
    // Null is left out because read has already dealt with a missing or damaged file; this catches
    // one that parsed into something other than a dictionary.
    if (!value.isNull() && !value.isDict())
        files::setAside(path);
    return value.dict();
}

bool write(const QString &path, const Value &value, files::Access access, qint64 largest)
{
    const QByteArray bytes = serialize(value);
    // Checked before anything is written, so a refused value leaves the file at the path as it
    // was.
    if (bytes.size() > largest || !nestsWithin(bytes, deepestNesting))
        return false;
    return files::write(path, bytes, access);
}

} // namespace propertyList
