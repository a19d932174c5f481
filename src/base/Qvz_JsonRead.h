#pragma once
// Reading the program's JSON files, with the same checks for every kind of
// file: syntax errors with line and column, duplicate and unknown keys,
// wrong types named by their JSON path.
//
// Each reader is written once, as templates over two parsers. simdjson
// builds no text copy of its own and lets big designs load at memory speed;
// whatever it refuses, or fails to read, is read again through Qt's parser,
// whose messages (and the offsets they name) are the ones users and scripts
// already know. Private to this library: it brings in simdjson.

#include "Qvz_DesignRules.h"
#include "Qvz_JsonFormat.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <simdjson.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Qvz_Json {

// A JSON path built on the stack as reading descends; spelled out only for
// a message, so that reading a good file formats none.
class Path {
public:
    explicit Path(const char* root) : m_name(root) {}
    Path(const Path& parent, const char* key) : m_parent(&parent), m_name(key) {}
    Path(const Path& parent, qsizetype index) : m_parent(&parent), m_index(index) {}
    QString ToString() const;

private:
    const Path* m_parent = nullptr;
    const char* m_name = nullptr;
    qsizetype m_index = -1;
};

// Thrown by the checks below to unwind a reading with its message; Load
// turns it into an error.
struct LoadError {
    QString message;
};

[[noreturn]] void Fail(const Path& path, const QString& what);
QString Quote(const QString& s);

// ---- what each parser's document offers the checks

using FastValue = simdjson::dom::element;

// A simdjson object's fields, gathered once: the checks look each key up a
// few times, and the objects of these files hold a handful of keys.
struct FastObject {
    static constexpr int kMaxFields = 12;
    std::pair<std::string_view, FastValue> fields[kMaxFields];
    int count = 0; // kMaxFields + 1: more fields than any object may have
    void Assign(const simdjson::dom::object& o) {
        count = 0;
        for (const auto field : o) {
            if (count == kMaxFields) {
                ++count;
                break;
            }
            fields[count++] = {field.key, field.value};
        }
    }
};

template <typename Object> struct ValueOf;
template <> struct ValueOf<QJsonObject> { using Type = QJsonValue; };
template <> struct ValueOf<FastObject> { using Type = FastValue; };

inline bool Lookup(const QJsonObject& o, const char* key, QJsonValue& v) {
    v = o.value(QLatin1String(key));
    return !v.isUndefined();
}
inline bool Lookup(const FastObject& o, const char* key, FastValue& v) {
    const std::string_view k(key);
    for (int i = 0; i < o.count && i < FastObject::kMaxFields; ++i) {
        if (o.fields[i].first == k) {
            v = o.fields[i].second;
            return true;
        }
    }
    return false;
}
inline bool GetObject(const QJsonValue& v, QJsonObject& o) {
    o = v.toObject();
    return v.isObject();
}
inline bool GetObject(const FastValue& v, FastObject& o) {
    simdjson::dom::object dom;
    if (v.get_object().get(dom))
        return false;
    o.Assign(dom);
    return true;
}
inline bool GetString(const QJsonValue& v, std::string& s) {
    s = v.toString().toStdString();
    return v.isString();
}
// A string that starts with U+FEFF is left to Qt, whose reading drops it.
inline bool GetString(const FastValue& v, std::string& s) {
    std::string_view view;
    if (v.get_string().get(view) || view.substr(0, 3) == "\xEF\xBB\xBF")
        return false;
    s.assign(view.data(), view.size());
    return true;
}
inline bool GetBool(const QJsonValue& v, bool& b) {
    b = v.toBool();
    return v.isBool();
}
inline bool GetBool(const FastValue& v, bool& b) {
    return !v.get_bool().get(b);
}
// Whole numbers only for the fast parser: how Qt reads a fraction or an
// exponent (and which it refuses) stays Qt's to say.
inline bool GetNumber(const QJsonValue& v, double& d) {
    d = v.toDouble();
    return v.isDouble();
}
inline bool GetNumber(const FastValue& v, double& d) {
    int64_t i;
    if (v.is_int64() && !v.get_int64().get(i)) {
        d = double(i);
        return true;
    }
    uint64_t u;
    if (v.is_uint64() && !v.get_uint64().get(u)) {
        d = double(u);
        return true;
    }
    return false;
}
// Calls fn(element, index) for each element of v; false when v is no array.
template <typename Fn> bool EachElement(const QJsonValue& v, Fn fn) {
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i)
        fn(a.at(i), i);
    return v.isArray();
}
template <typename Fn> bool EachElement(const FastValue& v, Fn fn) {
    simdjson::dom::array a;
    if (v.get_array().get(a))
        return false;
    qsizetype i = 0;
    for (const FastValue e : a)
        fn(e, i++);
    return true;
}

// Keys outside known, or a required one missing, fail.
void CheckKeys(const QJsonObject& o, const Path& path, std::initializer_list<const char*> known,
               std::initializer_list<const char*> required);
// Also fails on two equal keys, which Qt's reading finds before.
void CheckKeys(const FastObject& o, const Path& path, std::initializer_list<const char*> known,
               std::initializer_list<const char*> required);
void CheckKeys(const QJsonObject& o, const Path& path, const Qvz_DesignRules::KeyList& keys);
void CheckKeys(const FastObject& o, const Path& path, const Qvz_DesignRules::KeyList& keys);

// ---- the checks, for either parser

template <typename Value> auto AsObject(const Value& v, const Path& path) {
    using Object = std::conditional_t<std::is_same_v<Value, FastValue>, FastObject, QJsonObject>;
    Object o;
    if (!GetObject(v, o))
        Fail(path, "expected an object");
    return o;
}

// A missing key reads as an empty array.
template <typename Object, typename Fn>
void EachAt(const Object& o, const char* key, const Path& path, Fn fn) {
    typename ValueOf<Object>::Type v;
    if (!Lookup(o, key, v))
        return;
    const Path arrayPath(path, key);
    if (!EachElement(v, [&](const auto& e, qsizetype i) { fn(e, Path(arrayPath, i)); }))
        Fail(arrayPath, "expected an array");
}

template <typename Value> StringBase AsString(const Value& v, const Path& path) {
    std::string s;
    if (!GetString(v, s))
        Fail(path, "expected a string");
    if (s.find('\0') != std::string::npos)
        Fail(path, "a string must not contain NUL characters");
    return StringBase(std::move(s));
}

// A missing key gives the default (empty, def, ...); a present one must have the type.
template <typename Object>
StringBase StringAt(const Object& o, const char* key, const Path& path,
                    const StringBase& def = StringBase()) {
    typename ValueOf<Object>::Type v;
    return Lookup(o, key, v) ? AsString(v, Path(path, key)) : def;
}

// True when key holds the string want.
template <typename Object> bool StringIs(const Object& o, const char* key, const char* want) {
    typename ValueOf<Object>::Type v;
    std::string s;
    return Lookup(o, key, v) && GetString(v, s) && s == want;
}

template <typename Object>
bool BoolAt(const Object& o, const char* key, const Path& path, bool def) {
    typename ValueOf<Object>::Type v;
    if (!Lookup(o, key, v))
        return def;
    bool b = false;
    if (!GetBool(v, b))
        Fail(Path(path, key), "expected true or false");
    return b;
}

template <typename Object>
int IntAt(const Object& o, const char* key, const Path& path, int def, int low, int high) {
    typename ValueOf<Object>::Type v;
    if (!Lookup(o, key, v))
        return def;
    double d = 0;
    if (!GetNumber(v, d) || !std::isfinite(d) || std::floor(d) != d || d < low || d > high)
        Fail(Path(path, key), QString("expected a whole number from %1 to %2").arg(low).arg(high));
    return static_cast<int>(d);
}

template <typename Object>
Qvz_StrArray StringsAt(const Object& o, const char* key, const Path& path) {
    Qvz_StrArray out;
    EachAt(o, key, path, [&](const auto& v, const Path& p) { out.Add(AsString(v, p)); });
    return out;
}

// o's "attributes": objects of name and value only, unique names.
template <typename Object>
void ReadNameValues(const Object& o, const Path& path, Qvz_NameValueList& out) {
    EachAt(o, "attributes", path, [&](const auto& v, const Path& p) {
        const auto ao = AsObject(v, p);
        CheckKeys(ao, p, Qvz_DesignRules::kNameValueKeys);
        StringBase name = StringAt(ao, "name", p);
        if (out.Has(name))
            Fail(Path(p, "name"), "duplicate attribute name " + Quote(name.ToQString()));
        out.Items().push_back({std::move(name), StringAt(ao, "value", p)});
    });
}

// o's "family", else the family its primitive's prefix tells.
template <typename Object>
Qvz_Family FamilyAt(const Object& o, const Path& path, const StringBase& primitive) {
    typename ValueOf<Object>::Type v;
    if (!Lookup(o, "family", v)) {
        const Qvz_Family fam = Qvz_FamilyOfPrimitive(primitive);
        if (fam == Qvz_Family::Unknown)
            Fail(Path(path, "primitive"), "cannot tell the family of primitive " +
                                              Quote(primitive.ToQString()) + "; give \"family\"");
        return fam;
    }
    const StringBase f = AsString(v, Path(path, "family"));
    for (const Qvz_Family fam : {Qvz_Family::GT, Qvz_Family::GT10, Qvz_Family::GT11})
        if (f == Qvz_FamilyName(fam))
            return fam;
    Fail(Path(path, "family"), "unknown family " + Quote(f.ToQString()) + " (GT, GT10 or GT11)");
}

// ---- loading

// Parses text into an object; false with error naming source with line and
// column (syntax, duplicate keys), or "$" when the text is no object.
bool ParseObject(const QByteArray& text, const QString& source, QJsonObject& root, QString& error);

// False for text that a fast parser might read otherwise than Qt: a byte
// order mark, escaped surrogates (Qt and the fast parsers differ on lone
// ones), NUL, raw (which ends the text for a parser reading up to one) or
// escaped (refused in every string), or bytes that are not UTF-8. Such text
// goes to Qt's reading. escaped, when given, tells whether the text holds
// a backslash at all.
bool FastReadable(const QByteArray& text, bool* escaped = nullptr);

// The fast parser's document of text, or false where it refuses text or
// is not FastReadable: such text goes to Qt's reading.
bool FastParse(const QByteArray& text, simdjson::dom::parser& parser, FastObject& root);

// Parses text and reads it into out through readRoot(root, document), a
// generic callable written with the checks above; false with error naming
// source with line and column or the JSON path of the fault, out left as it
// was.
// Qt's parser alone reads when fast is false: the reference the fuzz
// programs hold the fast reading to.
template <typename Document, typename Fn>
bool Load(const QByteArray& text, const QString& source, Document& out, QString& error, Fn readRoot,
          bool fast = true) {
    // A reader written for Qt's objects alone has no fast reading.
    if constexpr (std::is_invocable_v<Fn, const FastObject&, Document&>) {
        simdjson::dom::parser parser;
        FastObject fastRoot;
        if (fast && FastParse(text, parser, fastRoot)) {
            Document document;
            try {
                readRoot(fastRoot, document);
                out = std::move(document);
                return true;
            } catch (const LoadError&) {
                // Qt's reading below tells what is wrong.
            }
        }
    }
    QJsonObject root;
    if (!ParseObject(text, source, root, error))
        return false;
    Document document;
    try {
        readRoot(root, document);
    } catch (const LoadError& e) {
        error = source + ": " + e.message;
        return false;
    }
    out = std::move(document);
    return true;
}

} // namespace Qvz_Json
