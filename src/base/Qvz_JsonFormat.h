#pragma once
// What the program's JSON files share: reading whole files or pipes, and
// writing text that always reads back. The checks of reading are in
// Qvz_JsonRead.h, private to this library.

#include "Qvz_WizData.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Qvz_Json {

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
