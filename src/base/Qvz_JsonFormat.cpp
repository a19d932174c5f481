#include "Qvz_JsonRead.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <stdexcept>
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
        // Room for the JSON parser's padding, so that it need not copy the text.
        if (S_ISREG(st.st_mode) && st.st_size <= kMaxFileBytes)
            text.reserve(qsizetype(st.st_size) + 64);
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

QString Path::ToString() const {
    if (!m_parent)
        return QLatin1String(m_name);
    if (m_name)
        return m_parent->ToString() + '.' + QLatin1String(m_name);
    return m_parent->ToString() + QString("[%1]").arg(m_index);
}

[[noreturn]] void Fail(const Path& path, const QString& what) {
    throw LoadError{path.ToString() + ": " + what};
}

QString Quote(const QString& s) {
    return "\"" + s + "\"";
}

namespace {

// known as a key list; required names outside known are left out (no
// caller has any).
Qvz_DesignRules::KeyList ListOf(std::initializer_list<const char*> known,
                                std::initializer_list<const char*> required) {
    if (known.size() > std::size_t(Qvz_DesignRules::kMaxKeys))
        throw std::length_error("more keys than a key list holds");
    Qvz_DesignRules::KeyList list{known.begin(), int(known.size()), 0, {}};
    int i = 0;
    for (const char* k : known) {
        list.lengths[i] = std::strlen(k);
        for (const char* r : required)
            if (std::strcmp(k, r) == 0)
                list.required |= 1u << i;
        ++i;
    }
    return list;
}

} // namespace

void CheckKeys(const QJsonObject& o, const Path& path, const Qvz_DesignRules::KeyList& keys) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QByteArray key = it.key().toUtf8();
        if (keys.IndexOf(key.constData(), std::size_t(key.size())) < 0)
            Fail(path, "unknown key " + Quote(it.key()));
    }
    for (int i = 0; i < keys.count; ++i)
        if ((keys.required & (1u << i)) && !o.contains(QLatin1String(keys.names[i])))
            Fail(path, "missing required key " + Quote(QLatin1String(keys.names[i])));
}

void CheckKeys(const FastObject& o, const Path& path, const Qvz_DesignRules::KeyList& keys) {
    // A bit for each known key tells repeats and missing ones without
    // allocating. The message is never shown: Qt's reading tells it.
    if (o.count > FastObject::kMaxFields)
        Fail(path, "too many keys");
    unsigned seen = 0;
    for (int i = 0; i < o.count; ++i) {
        const std::string_view k = o.fields[i].first;
        const int at = keys.IndexOf(k.data(), k.size());
        if (at < 0 || (seen & (1u << at)))
            Fail(path, "unknown or repeated key");
        seen |= 1u << at;
    }
    if ((seen & keys.required) != keys.required)
        Fail(path, "missing required key");
}

void CheckKeys(const QJsonObject& o, const Path& path, std::initializer_list<const char*> known,
               std::initializer_list<const char*> required) {
    CheckKeys(o, path, ListOf(known, required));
}

void CheckKeys(const FastObject& o, const Path& path, std::initializer_list<const char*> known,
               std::initializer_list<const char*> required) {
    CheckKeys(o, path, ListOf(known, required));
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

bool FastReadable(const QByteArray& text, bool* escaped) {
    const char* const data = text.constData();
    const qsizetype n = text.size();
    if (n >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
        return false;
    if (std::memchr(data, '\0', std::size_t(n)) || !simdjson::validate_utf8(data, std::size_t(n)))
        return false;
    if (escaped)
        *escaped = false;
    // Any of \uD800 to \uDFFF: the fast parsers read a lone one otherwise than
    // Qt. \u0000 too, so that their strings hold no NUL.
    for (const char* p = data;
         (p = static_cast<const char*>(std::memchr(p, '\\', std::size_t(data + n - p)))); p += 2) {
        if (escaped)
            *escaped = true;
        if (data + n - p >= 4 && p[1] == 'u' && (p[2] == 'd' || p[2] == 'D') && p[3] != '\0' &&
            std::strchr("89abcdefABCDEF", p[3]))
            return false;
        if (data + n - p >= 6 && std::memcmp(p + 1, "u0000", 5) == 0)
            return false;
        if (data + n - p < 2)
            break;
    }
    return true;
}

bool FastParse(const QByteArray& text, simdjson::dom::parser& parser, FastObject& root) {
    if (!FastReadable(text))
        return false;
    const char* const data = text.constData();
    const qsizetype n = text.size();
    // Text read by ReadFile has room at its end for the parser's padding;
    // other text is copied by the parser. (Not capacity(): an array cut at its
    // front counts the room there too. data_ptr() only looks, no detach.)
    const bool padded = const_cast<QByteArray&>(text).data_ptr().freeSpaceAtEnd() >=
                        qsizetype(simdjson::SIMDJSON_PADDING);
    simdjson::dom::element doc;
    return !parser.parse(data, std::size_t(n), !padded).get(doc) && GetObject(doc, root);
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
