/*
 * Reads and writes settings files of format "velomux-settings" with the shared Qvz_Json helpers.
 * ReadRoot is the reader handed to Qvz_Json::Load; it checks keys and values with helpers that
 * take a JSON path for the error. Save writes the same keys back in one fixed layout.
 */
#include "Qvz_SettingsJson.h"

#include "Qvz_JsonFormat.h"

using namespace Qvz_Json;

namespace {

void ReadRoot(const QJsonObject& root, Qvz_Settings& s) {
    // The first list names the keys allowed at the root and the second those that must be present,
    // so format, version and block are required and the rest optional.
    CheckKeys(root, "$", {"$schema", "format", "version", "target", "block", "attributes"},
              {"format", "version", "block"});
    if (root.value("format").toString() != QLatin1String("velomux-settings"))
        Fail("$.format", "expected \"velomux-settings\"");
    IntAt(root, "version", "$", 1, 1, 1);
    s.schema = StringAt(root, "$schema", "$");
    s.target = StringAt(root, "target", "$");
    const QString path = "$.block";
    const QJsonObject block = AsObject(root.value("block"), path);
    CheckKeys(block, path, {"family", "primitive", "type", "width"}, {"primitive"});
    s.primitive = StringAt(block, "primitive", path);
    // Family is read after primitive because FamilyAt is given the primitive.
    s.family = FamilyAt(block, path, s.primitive);
    s.type = StringAt(block, "type", path);
    s.width = StringAt(block, "width", path);
    Qvz_NameValueList attrs;
    ReadNameValues(root, "$", attrs);
    s.attributes = std::move(attrs.Items());
}

} // namespace

namespace Qvz_SettingsJson {

bool Load(const QByteArray& text, const QString& source, Qvz_Settings& out, QString& error) {
    return Qvz_Json::Load(text, source, out, error, ReadRoot);
}

bool LoadFile(const QString& path, Qvz_Settings& out, QString& error) {
    QByteArray text;
    // A read failure stops here with ReadFile's error; otherwise the path names the source in any
    // parse error.
    return ReadFile(path, "settings file", text, error) && Load(text, path, out, error);
}

QByteArray Save(const Qvz_Settings& s) {
    Writer w;
    w.Begin("velomux-settings", s.schema);
    // target is written only when set, as ReadRoot allows it to be absent.
    if (!s.target.IsEmpty()) {
        w.Key("target");
        w.Str(s.target);
        w.out += ",\n  ";
    }
    w.Key("block");
    // The block object goes on one line with all four keys, written even when type or width is
    // empty.
    w.out += "{";
    w.Key("family");
    w.Str(Qvz_FamilyName(s.family));
    w.out += ", ";
    w.Key("primitive");
    w.Str(s.primitive);
    w.out += ", ";
    w.Key("type");
    w.Str(s.type);
    w.out += ", ";
    w.Key("width");
    w.Str(s.width);
    w.out += "},\n  ";
    w.Key("attributes");
    w.Lines(s.attributes, "    ", [&w](const Qvz_NameValue& nv) { w.NameValue(nv); });
    w.out += "\n}\n";
    return w.out;
}

} // namespace Qvz_SettingsJson
