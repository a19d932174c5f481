#include "Qvz_JsonFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <string_view>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Line and column (1-based) of a byte offset.
std::pair<int, int> LineColumn(const QByteArray& text, qsizetype offset) {
    int line = 1, col = 1;
    for (qsizetype i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

// QJsonDocument keeps only one of two equal keys; find such keys first.
// Returns the offset of the earliest second occurrence, or -1. Each object's
// keys are sorted when it closes, in one buffer shared by all objects: no
// allocation per key or object, which big designs would feel.
qsizetype FindDuplicateKey(const QByteArray& text, QString& key) {
    struct Key {
        std::string_view name; // decoded
        qsizetype offset;
    };
    struct Frame {
        bool isObject;
        bool expectKey;
        std::size_t firstKey; // in keys
    };
    std::vector<Frame> stack;
    std::vector<Key> keys;           // the keys of the open objects, innermost last
    std::deque<std::string> decoded; // keys that held escapes
    qsizetype found = -1;
    const auto close = [&]() {
        const Frame f = stack.back();
        stack.pop_back();
        if (!f.isObject)
            return;
        const auto first = keys.begin() + std::ptrdiff_t(f.firstKey);
        std::sort(first, keys.end(), [](const Key& a, const Key& b) {
            return a.name != b.name ? a.name < b.name : a.offset < b.offset;
        });
        for (auto it = first; it != keys.end() && it + 1 != keys.end(); ++it) {
            if (it->name == (it + 1)->name && (found < 0 || (it + 1)->offset < found)) {
                found = (it + 1)->offset;
                key = QString::fromUtf8(it->name.data(), qsizetype(it->name.size()));
            }
        }
        keys.erase(first, keys.end());
    };
    const char* const data = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c == '{') {
            stack.push_back({true, true, keys.size()});
        } else if (c == '[') {
            stack.push_back({false, false, keys.size()});
        } else if (c == '}' || c == ']') {
            if (!stack.empty())
                close();
        } else if (c == ',') {
            if (!stack.empty() && stack.back().isObject)
                stack.back().expectKey = true;
        } else if (c == '"') {
            const qsizetype start = i;
            bool escaped = false;
            for (++i; i < n && data[i] != '"'; ++i) {
                if (data[i] == '\\' && i + 1 < n) {
                    escaped = true;
                    ++i;
                }
            }
            if (!stack.empty() && stack.back().isObject && stack.back().expectKey) {
                stack.back().expectKey = false;
                std::string_view name(data + start + 1, std::size_t(i - start - 1));
                if (escaped) {
                    // Decode escapes the way the parser will, so "a" and "\u0061" match.
                    const QByteArray raw(name.data(), qsizetype(name.size()));
                    const QJsonDocument d = QJsonDocument::fromJson("[\"" + raw + "\"]");
                    decoded.push_back(
                        (d.isArray() ? d.array().at(0).toString().toUtf8() : raw).toStdString());
                    name = decoded.back();
                }
                keys.push_back({name, start});
            }
        }
    }
    while (!stack.empty())
        close();
    return found;
}

// Far beyond any design data; an endless source (a device, a pipe fed
// forever) is refused here instead of exhausting memory.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

QString CannotRead(const QString& path, const QString& why) {
    return path + ": cannot read: " + why;
}

// Qt resources and platforms without POSIX files.
bool ReadQFile(const QString& path, QByteArray& text, QString& error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = CannotRead(path, f.errorString());
        return false;
    }
    text = f.read(kMaxFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        error = CannotRead(path, f.errorString());
    else if (text.size() > kMaxFileBytes)
        error = CannotRead(path, "larger than 1 GiB");
    return error.isEmpty();
}

#ifdef Q_OS_UNIX
constexpr int kPipeWaitMs = 5000;

// A named pipe opened before anyone writes to it reads as at its end, where
// a plain open would have hung for ever: wait a while for a writer, then
// give up. A pipe that has a writer, however slow, is read as usual. Returns
// why reading cannot go on, else "".
QString AwaitPipeWriter(int fd, QByteArray& text) {
    char c;
    ssize_t n;
    do
        n = ::read(fd, &c, 1);
    while (n < 0 && errno == EINTR);
    if (n > 0)
        text.append(c);
    if (n > 0 || (n < 0 && errno == EAGAIN))
        return {};
    if (n < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    pollfd p{fd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&p, 1, kPipeWaitMs);
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return QString("nobody wrote to this pipe within %1 seconds").arg(kPipeWaitMs / 1000);
    return {};
}

// Only regular files and pipes hold what the program reads.
bool ReadWholeFile(const QString& path, const char* kind, QByteArray& text, QString& error) {
    if (path.startsWith(':'))
        return ReadQFile(path, text, error);
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = CannotRead(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    QString why;
    if (::fstat(fd, &st) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    else if (S_ISDIR(st.st_mode))
        error = path + ": is a directory, not a " + kind;
    else if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
        why = "not a regular file";
    if (why.isEmpty() && error.isEmpty() && S_ISFIFO(st.st_mode))
        why = AwaitPipeWriter(fd, text);
    if (why.isEmpty() && error.isEmpty()) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        char buf[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            if (n == 0)
                break;
            if (text.size() + n > kMaxFileBytes) {
                why = "larger than 1 GiB";
                break;
            }
            text.append(buf, n);
        }
        if (why.isEmpty() && text.isEmpty() && S_ISFIFO(st.st_mode))
            why = "nothing was written to this pipe";
    }
    ::close(fd);
    if (!why.isEmpty())
        error = CannotRead(path, why);
    return error.isEmpty();
}
#else
bool ReadWholeFile(const QString& path, const char* kind, QByteArray& text, QString& error) {
    if (QFileInfo(path).isDir()) {
        error = path + ": is a directory, not a " + kind;
        return false;
    }
    return ReadQFile(path, text, error);
}
#endif

} // namespace

namespace Qvz_Json {

[[noreturn]] void Fail(const QString& path, const QString& what) {
    throw LoadError{path + ": " + what};
}

QString Quote(const QString& s) {
    return "\"" + s + "\"";
}

void CheckKeys(const QJsonObject& o, const QString& path, std::initializer_list<const char*> known,
               std::initializer_list<const char*> required) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            if (it.key() == QLatin1String(k))
                ok = true;
        if (!ok)
            Fail(path, "unknown key " + Quote(it.key()));
    }
    for (const char* k : required)
        if (!o.contains(QLatin1String(k)))
            Fail(path, "missing required key " + Quote(QLatin1String(k)));
}

QJsonObject AsObject(const QJsonValue& v, const QString& path) {
    if (!v.isObject())
        Fail(path, "expected an object");
    return v.toObject();
}

QJsonArray ArrayAt(const QJsonObject& o, const char* key, const QString& path) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        Fail(path + "." + key, "expected an array");
    return v.toArray();
}

StringBase StringAt(const QJsonObject& o, const char* key, const QString& path,
                    const StringBase& def) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return def;
    if (!v.isString())
        Fail(path + "." + key, "expected a string");
    const QString s = v.toString();
    if (s.contains(QChar(0)))
        Fail(path + "." + key, "a string must not contain NUL characters");
    return StringBase::FromQString(s);
}

bool BoolAt(const QJsonObject& o, const char* key, const QString& path, bool def) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return def;
    if (!v.isBool())
        Fail(path + "." + key, "expected true or false");
    return v.toBool();
}

int IntAt(const QJsonObject& o, const char* key, const QString& path, int def, int low, int high) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return def;
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || !std::isfinite(d) || std::floor(d) != d || d < low || d > high)
        Fail(path + "." + key, QString("expected a whole number from %1 to %2").arg(low).arg(high));
    return static_cast<int>(d);
}

Qvz_StrArray StringsAt(const QJsonObject& o, const char* key, const QString& path) {
    Qvz_StrArray out;
    const QJsonArray a = ArrayAt(o, key, path);
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString p = QString("%1.%2[%3]").arg(path, key).arg(i);
        if (!a.at(i).isString())
            Fail(p, "expected a string");
        if (a.at(i).toString().contains(QChar(0)))
            Fail(p, "a string must not contain NUL characters");
        out.Add(StringBase::FromQString(a.at(i).toString()));
    }
    return out;
}

// Pin and signal attributes: name and value only, unique names.
void ReadNameValues(const QJsonObject& o, const QString& path, Qvz_NameValueList& out) {
    const QJsonArray a = ArrayAt(o, "attributes", path);
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString p = QString("%1.attributes[%2]").arg(path).arg(i);
        const QJsonObject ao = AsObject(a.at(i), p);
        CheckKeys(ao, p, {"name", "value"}, {"name", "value"});
        const StringBase name = StringAt(ao, "name", p);
        if (out.Has(name))
            Fail(p + ".name", "duplicate attribute name " + Quote(name.ToQString()));
        out.Items().push_back({name, StringAt(ao, "value", p)});
    }
}

Qvz_Family FamilyAt(const QJsonObject& o, const QString& path, const StringBase& primitive) {
    if (!o.contains("family")) {
        const Qvz_Family fam = Qvz_FamilyOfPrimitive(primitive);
        if (fam == Qvz_Family::Unknown)
            Fail(path + ".primitive", "cannot tell the family of primitive " +
                                          Quote(primitive.ToQString()) + "; give \"family\"");
        return fam;
    }
    const StringBase f = StringAt(o, "family", path);
    for (const Qvz_Family fam : {Qvz_Family::GT, Qvz_Family::GT10, Qvz_Family::GT11})
        if (f == Qvz_FamilyName(fam))
            return fam;
    Fail(path + ".family", "unknown family " + Quote(f.ToQString()) + " (GT, GT10 or GT11)");
}

bool ParseObject(const QByteArray& text, const QString& source, QJsonObject& root, QString& error) {
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &perr);
    if (perr.error != QJsonParseError::NoError) {
        const auto [line, col] = LineColumn(text, perr.offset);
        error = QString("%1:%2:%3: invalid JSON: %4")
                    .arg(source)
                    .arg(line)
                    .arg(col)
                    .arg(perr.errorString());
        return false;
    }
    QString dupKey;
    const qsizetype dup = FindDuplicateKey(text, dupKey);
    if (dup >= 0) {
        const auto [line, col] = LineColumn(text, dup);
        error =
            QString("%1:%2:%3: duplicate key %4").arg(source).arg(line).arg(col).arg(Quote(dupKey));
        return false;
    }
    if (!doc.isObject()) {
        error = source + ": $: expected an object";
        return false;
    }
    root = doc.object();
    return true;
}

bool ReadFile(const QString& path, const char* kind, QByteArray& text, QString& error) {
    // The readers tell failure by a message; one left over from an earlier
    // call must not fail this one.
    error.clear();
    text.clear();
    return ReadWholeFile(path, kind, text, error);
}

std::string Writer::Utf8(const std::string& s) {
    bool ascii = true;
    for (unsigned char c : s)
        ascii = ascii && c < 0x80;
    if (ascii)
        return s;
    const QByteArray bytes = QString::fromUtf8(s.data(), qsizetype(s.size())).toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void Writer::Str(const StringBase& s) {
    out += '"';
    for (unsigned char c : Utf8(s.str())) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void Writer::Begin(const char* format, const StringBase& schema) {
    out += "{\n  ";
    if (!schema.IsEmpty()) {
        Key("$schema");
        Str(schema);
        out += ",\n  ";
    }
    out += QByteArray("\"format\": \"") + format + "\",\n  \"version\": 1,\n  ";
}

void Writer::Strings(const Qvz_StrArray& a) {
    out += '[';
    for (int i = 0; i < a.GetSize(); ++i) {
        if (i)
            out += ", ";
        Str(a.GetAt(i));
    }
    out += ']';
}

void Writer::NameValue(const Qvz_NameValue& nv) {
    out += "{\"name\": ";
    Str(nv.name);
    out += ", \"value\": ";
    Str(nv.value);
    out += '}';
}

void Writer::NameValues(const std::vector<Qvz_NameValue>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ", ";
        NameValue(items[i]);
    }
    out += ']';
}

} // namespace Qvz_Json
