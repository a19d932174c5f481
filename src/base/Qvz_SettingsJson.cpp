#include "Qvz_SettingsJson.h"

#include "Qvz_JsonRead.h"

using namespace Qvz_Json;

namespace {

template <typename Object> void ReadRoot(const Object& root, Qvz_Settings& s) {
    const Path rootPath("$");
    CheckKeys(root, rootPath, {"$schema", "format", "version", "target", "block", "attributes"},
              {"format", "version", "block"});
    if (!StringIs(root, "format", "velomux-settings"))
        Fail(Path(rootPath, "format"), "expected \"velomux-settings\"");
    IntAt(root, "version", rootPath, 1, 1, 1);
    s.schema = StringAt(root, "$schema", rootPath);
    s.target = StringAt(root, "target", rootPath);
    const Path path(rootPath, "block");
    typename ValueOf<Object>::Type bv;
    Lookup(root, "block", bv); // required: CheckKeys saw it
    const auto block = AsObject(bv, path);
    CheckKeys(block, path, {"family", "primitive", "type", "width"}, {"primitive"});
    s.primitive = StringAt(block, "primitive", path);
    s.family = FamilyAt(block, path, s.primitive);
    s.type = StringAt(block, "type", path);
    s.width = StringAt(block, "width", path);
    Qvz_NameValueList attrs;
    ReadNameValues(root, rootPath, attrs);
    s.attributes = std::move(attrs.Items());
}

} // namespace

namespace Qvz_SettingsJson {

bool Load(const QByteArray& text, const QString& source, Qvz_Settings& out, QString& error) {
    return Qvz_Json::Load(text, source, out, error,
                          [](const auto& root, Qvz_Settings& d) { ReadRoot(root, d); });
}

bool LoadFile(const QString& path, Qvz_Settings& out, QString& error) {
    QByteArray text;
    return ReadFile(path, "settings file", text, error) && Load(text, path, out, error);
}

QByteArray Save(const Qvz_Settings& s) {
    Writer w;
    w.Begin("velomux-settings", s.schema);
    if (!s.target.IsEmpty()) {
        w.Key("target");
        w.Str(s.target);
        w.out += ",\n  ";
    }
    w.Key("block");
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
