#pragma once
// What the program's JSON files share: reading with the same checks for
// every kind of file (syntax errors with line and column, duplicate and
// unknown keys, wrong types named by their JSON path), reading whole files
// or pipes, and writing text that always reads back.

#include "Qvz_WizData.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Qvz_Json {

// Thrown by the checks below to unwind a reading with its message; Read
// turns it into an error.
struct LoadError {
    QString message;
};

[[noreturn]] void Fail(const QString& path, const QString& what);
QString Quote(const QString& s);

// Keys outside known, or a required one missing, fail.
void CheckKeys(const QJsonObject& o, const QString& path, std::initializer_list<const char*> known,
               std::initializer_list<const char*> required);
QJsonObject AsObject(const QJsonValue& v, const QString& path);
// A missing key gives the default (empty, def, ...); a present one must have the type.
QJsonArray ArrayAt(const QJsonObject& o, const char* key, const QString& path);
StringBase StringAt(const QJsonObject& o, const char* key, const QString& path,
                    const StringBase& def = StringBase());
bool BoolAt(const QJsonObject& o, const char* key, const QString& path, bool def);
int IntAt(const QJsonObject& o, const char* key, const QString& path, int def, int low, int high);
Qvz_StrArray StringsAt(const QJsonObject& o, const char* key, const QString& path);
// o's "attributes": objects of name and value only, unique names.
void ReadNameValues(const QJsonObject& o, const QString& path, Qvz_NameValueList& out);
// o's "family", else the family its primitive's prefix tells.
Qvz_Family FamilyAt(const QJsonObject& o, const QString& path, const StringBase& primitive);

// Parses text into an object; false with error naming source with line and
// column (syntax, duplicate keys), or "$" when the text is no object.
bool ParseObject(const QByteArray& text, const QString& source, QJsonObject& root, QString& error);

// Parses text and reads it into out through readRoot(root, document),
// which fails through the checks above; false with error naming source with
// line and column or the JSON path of the fault, out left as it was.
template <typename Document, typename Fn>
bool Load(const QByteArray& text, const QString& source, Document& out, QString& error,
          Fn readRoot) {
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

// Reads a regular file, a pipe or a Qt resource whole; kind names what the
// file should hold ("design-data file") for the message when it is a folder.
bool ReadFile(const QString& path, const char* kind, QByteArray& text, QString& error);

class Writer {
public:
    QByteArray out;

    // Text is written as UTF-8; bytes that are not (a host's Latin-1 name, a
    // name cut inside a character) become U+FFFD, so that what is saved can
    // always be read back.
    static std::string Utf8(const std::string& s);
    void Str(const StringBase& s);
    void Key(const char* k) {
        out += '"';
        out += k;
        out += "\": ";
    }
    // Opens a document: "$schema" when there is one, then format and version 1.
    void Begin(const char* format, const StringBase& schema);
    void Bool(bool b) { out += b ? "true" : "false"; }
    void Int(int n) { out += QByteArray::number(n); }
    void Strings(const Qvz_StrArray& a);
    void NameValue(const Qvz_NameValue& nv);
    void NameValues(const std::vector<Qvz_NameValue>& items);
    // Writes items (values or owning pointers) one per line, each through fn.
    template <typename Seq, typename Fn> void Lines(const Seq& items, const char* indent, Fn fn) {
        out += '[';
        bool first = true;
        for (const auto& item : items) {
            out += first ? "\n" : ",\n";
            out += indent;
            fn(Item(item));
            first = false;
        }
        if (!first) {
            out += '\n';
            out += QByteArray(indent).left(qsizetype(std::strlen(indent)) - 2);
        }
        out += ']';
    }

private:
    template <typename T> static const T& Item(const T& x) { return x; }
    template <typename T> static const T& Item(const std::unique_ptr<T>& x) { return *x; }
};

} // namespace Qvz_Json
