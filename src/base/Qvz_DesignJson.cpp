/*
 * Reads design data from JSON text into a Qvz_WizData and writes it back out as JSON text. Load
 * first tries the fast Qvz_DesignStream reader. When that refuses, LoadReference parses the text
 * with Qt's JSON classes and walks it through ReadRoot, which calls ReadTarget, ReadBlock and
 * ReadSignal, each reporting a problem through Fail with a Path naming where it was found. Save
 * builds the output by hand with a Writer, using the same keys in a fixed order.
 */
#include "Qvz_DesignJson.h"

#include "Qvz_DesignRules.h"
#include "Qvz_DesignStream.h"
#include "Qvz_JsonRead.h"

using namespace Qvz_Json;
using namespace Qvz_DesignRules;

namespace {

// "target" is optional; when it is absent, t is left as it was. Each family must be GT, GT10 or
// GT11 and may be listed once.
template <typename Object>
void ReadTarget(const Object& root, const Path& rootPath, Qvz_Target& t) {
    // The value type that goes with Object, so Lookup can hand back the raw "target" value before
    // it is checked to be an object.
    typename ValueOf<Object>::Type tv;
    if (!Lookup(root, "target", tv))
        return;
    const Path path(rootPath, "target");
    const auto o = AsObject(tv, path);
    CheckKeys(o, path, kTargetKeys);
    const Qvz_StrArray fams = StringsAt(o, "families", path);
    const Path famPath(path, "families");
    for (int i = 0; i < fams.GetSize(); ++i) {
        const Path p(famPath, i);
        const StringBase f = fams.GetAt(i);
        // Find gives the first index of f, so only a repeat fails. For ["GT","GT10","GT"], at i=2
        // Find returns 0, and the failure is reported at families[2].
        if (fams.Find(f) != i)
            Fail(p, "duplicate family " + Quote(f.ToQString()));
        if (f == "GT")
            t.supportsGT = true;
        else if (f == "GT10")
            t.supportsGT10 = true;
        else if (f == "GT11")
            t.supportsGT11 = true;
        else
            Fail(p, "unknown family " + Quote(f.ToQString()) + " (GT, GT10 or GT11)");
    }
    typename ValueOf<Object>::Type mb;
    // "max_bond" is optional. The last three IntAt arguments here, as in ReadRoot's version check,
    // read as default, lowest and highest, so a missing count gives 0 and the allowed range is
    // 0..kMaxBond.
    if (Lookup(o, "max_bond", mb)) {
        const Path p(path, "max_bond");
        const auto m = AsObject(mb, p);
        CheckKeys(m, p, kMaxBondKeys);
        t.maxBondGT = IntAt(m, "GT", p, 0, 0, kMaxBond);
        t.maxBondGT10 = IntAt(m, "GT10", p, 0, 0, kMaxBond);
        t.maxBondGT11 = IntAt(m, "GT11", p, 0, 0, kMaxBond);
    }
    t.fileName = StringAt(o, "file_name", path);
}

// A block needs a non-empty name. Its family comes from FamilyAt, which also gets the primitive
// name. Duplicate block names are caught by ReadRoot, not here.
template <typename Object> std::unique_ptr<Qvz_Block> ReadBlock(const Object& o, const Path& path) {
    CheckKeys(o, path, kBlockKeys);
    const StringBase name = StringAt(o, "name", path);
    const StringBase prim = StringAt(o, "primitive", path);
    if (name.IsEmpty())
        Fail(Path(path, "name"), "a block name must not be empty");
    const Qvz_Family fam = FamilyAt(o, path, prim);
    auto block = std::make_unique<Qvz_Block>(name, prim, fam);
    block->SetIsUsed(BoolAt(o, "used", path, false));

    // EachAt calls the lambda once for each element of the "attributes" array, with that element's
    // own path.
    EachAt(o, "attributes", path, [&](const auto& v, const Path& p) {
        const auto ao = AsObject(v, p);
        CheckKeys(ao, p, kAttrKeys);
        const StringBase an = StringAt(ao, "name", p);
        // The duplicate check runs before AddAttribute, so the first attribute with a name is
        // found and the second one fails.
        if (block->GetNamedAttribute(an))
            Fail(Path(p, "name"), "duplicate attribute name " + Quote(an.ToQString()));
        const StringBase value = StringAt(ao, "value", p);
        Qvz_Attribute* a = block->AddAttribute(an, value);
        // When "default" is absent, the attribute's value is used, so {"value":"4"} gets a default
        // of "4".
        a->SetDefaultValue(StringAt(ao, "default", p, value));
        a->SetEditable(BoolAt(ao, "editable", p, kDefaultEditable));
        a->SetChanged(BoolAt(ao, "changed", p, false));
        a->GetLegalValues() = StringsAt(ao, "legal", p);
    });

    EachAt(o, "pins", path, [&](const auto& v, const Path& p) {
        const auto po = AsObject(v, p);
        CheckKeys(po, p, kPinKeys);
        const StringBase pn = StringAt(po, "name", p);
        if (block->GetNamedPin(pn))
            Fail(Path(p, "name"), "duplicate pin name " + Quote(pn.ToQString()));
        Qvz_Pin* pin = block->AddPin(pn, StringAt(po, "direction", p));
        // Width defaults to kDefaultWidth and must lie in 1..Qvz_MaxWidth.
        pin->SetWidth(IntAt(po, "width", p, kDefaultWidth, 1, Qvz_MaxWidth));
        pin->SetSupportsDataWidth(BoolAt(po, "data_width", p, false));
        pin->SetSigName(StringAt(po, "signal", p));
        pin->SetIsGrounded(BoolAt(po, "grounded", p, false));
        pin->SetIsVcc(BoolAt(po, "vcc", p, false));
        pin->SetIsUsed(BoolAt(po, "used", p, false));
        const Qvz_StrArray flags = StringsAt(po, "flags", p);
        for (const auto& f : flags.Items())
            pin->AddFlag(f);
        ReadNameValues(po, p, pin->AttributeList());
    });
    return block;
}

// The width is read before the bus flag because SetIsBus takes it. Likewise the direction is read
// and checked before SetIsExternal receives it. Duplicate signal names are caught by ReadRoot.
template <typename Object>
std::unique_ptr<Qvz_Signal> ReadSignal(const Object& o, const Path& path) {
    CheckKeys(o, path, kSignalKeys);
    auto s = std::make_unique<Qvz_Signal>(StringAt(o, "name", path));
    s->SetWidth(IntAt(o, "width", path, kDefaultWidth, 1, Qvz_MaxWidth));
    s->SetIsBus(BoolAt(o, "bus", path, false), s->GetWidth());
    const StringBase dir = StringAt(o, "direction", path);
    // Only "I", "O", "B" or the empty string pass.
    if (!IsSignalDirection(dir.c_str(), dir.str().size()))
        Fail(Path(path, "direction"), "expected \"I\", \"O\", \"B\" or \"\"");
    s->SetIsExternal(BoolAt(o, "external", path, false), dir);
    s->SetIsConst0(BoolAt(o, "const0", path, false));
    s->SetIsConst1(BoolAt(o, "const1", path, false));
    s->SetIsUsed(BoolAt(o, "used", path, false));
    // Attributes are first collected into a temporary list, then applied one at a time through
    // SetAttributeValue.
    Qvz_NameValueList attrs;
    ReadNameValues(o, path, attrs);
    for (const auto& nv : attrs.Items())
        s->SetAttributeValue(nv.name, nv.value);
    return s;
}

// Top-level keys are checked first. Then "format" must equal kFormat, and "version" is read only
// to check that it is exactly kVersion. Target, blocks and signals follow in that order.
template <typename Object> void ReadRoot(const Object& root, Qvz_WizData& data) {
    const Path path("$");
    CheckKeys(root, path, kRootKeys);
    if (!StringIs(root, "format", kFormat))
        Fail(Path(path, "format"), QString("expected \"%1\"").arg(kFormat));
    IntAt(root, "version", path, kVersion, kVersion, kVersion);
    data.SetSchema(StringAt(root, "$schema", path));
    ReadTarget(root, path, data.Target());
    EachAt(root, "blocks", path, [&](const auto& v, const Path& p) {
        auto b = ReadBlock(AsObject(v, p), p);
        // Each block's name is checked against the blocks appended before it, so the second block
        // with a name is the one reported.
        if (data.GetNamedBlock(b->GetName()))
            Fail(Path(p, "name"), "duplicate block name " + Quote(b->GetName().ToQString()));
        data.AppendNewBlock(std::move(b));
    });
    EachAt(root, "signals", path, [&](const auto& v, const Path& p) {
        auto s = ReadSignal(AsObject(v, p), p);
        if (data.GetNamedSignal(s->GetName()))
            Fail(Path(p, "name"), "duplicate signal name " + Quote(s->GetName().ToQString()));
        data.AppendNewSignal(std::move(s));
    });
}

} // namespace

namespace Qvz_DesignJson {

// Thanks to ||, a successful stream read leaves error untouched. Any refusal message therefore
// comes from the Qt reading, which reads the same text again into the same out.
bool Load(const QByteArray& text, const QString& source, Qvz_WizData& out, QString& error) {
    // What the stream refuses is read again, for the message.
    return Qvz_DesignStream::Read(text, out) || LoadReference(text, source, out, error);
}

bool LoadReference(const QByteArray& text, const QString& source, Qvz_WizData& out,
                   QString& error) {
    return Qvz_Json::Load(
        text, source, out, error,
        [](const QJsonObject& root, Qvz_WizData& d) { ReadRoot(root, d); }, false);
}

bool LoadFile(const QString& path, Qvz_WizData& out, QString& error) {
    QByteArray text;
    // If the file cannot be read, the failure is reported by ReadFile under the label "design-data
    // file". Otherwise the file path becomes the source named in load messages.
    return ReadFile(path, "design-data file", text, error) && Load(text, path, out, error);
}

// Output keys are written in a fixed order regardless of their order in the input. "target" and
// "max_bond" are always written, even when the input had neither.
QByteArray Save(const Qvz_WizData& data) {
    Writer w;
    const Qvz_Target& t = data.Target();
    w.Begin(kFormat, data.GetSchema());
    w.Key("target");
    w.out += "{";
    w.Key("families");
    Qvz_StrArray fams;
    // Families come out in GT, GT10, GT11 order, so an input of ["GT11","GT"] is saved as
    // ["GT","GT11"].
    if (t.supportsGT)
        fams.Add("GT");
    if (t.supportsGT10)
        fams.Add("GT10");
    if (t.supportsGT11)
        fams.Add("GT11");
    w.Strings(fams);
    w.out += ", ";
    w.Key("max_bond");
    // These values are plain integers, so they are formatted directly and need no string escaping.
    w.out += QString("{\"GT\": %1, \"GT10\": %2, \"GT11\": %3}, ")
                 .arg(t.maxBondGT)
                 .arg(t.maxBondGT10)
                 .arg(t.maxBondGT11)
                 .toUtf8();
    w.Key("file_name");
    w.Str(t.fileName);
    // Closes the target object and starts the next key on a new line indented by two spaces.
    w.out += "},\n  ";
    w.Key("blocks");
    // Lines is given the indent for element lines and a lambda that writes one element.
    w.Lines(data.GetBlocks(), "    ", [&w](const Qvz_Block& b) {
        w.out += "{\n      ";
        w.Key("name");
        w.Str(b.GetName());
        w.out += ", ";
        w.Key("primitive");
        w.Str(b.GetPrimitiveName());
        w.out += ", ";
        w.Key("family");
        // The family is written by name so that FamilyAt can read it back.
        w.Str(Qvz_FamilyName(b.GetFamily()));
        w.out += ", ";
        w.Key("used");
        w.Bool(b.IsUsed());
        w.out += ",\n      ";
        w.Key("attributes");
        // Every attribute key is written, including "default" when it equals "value", so a reload
        // restores it exactly rather than through the fallback.
        w.Lines(b.GetAttributes(), "        ", [&w](const Qvz_Attribute& a) {
            w.out += "{\"name\": ";
            w.Str(a.GetName());
            w.out += ", \"value\": ";
            w.Str(a.GetValue());
            w.out += ", \"default\": ";
            w.Str(a.GetDefaultValue());
            w.out += ", \"editable\": ";
            w.Bool(a.IsEditable());
            w.out += ", \"changed\": ";
            w.Bool(a.IsChanged());
            w.out += ", \"legal\": ";
            w.Strings(a.GetLegalValues());
            w.out += '}';
        });
        w.out += ",\n      ";
        w.Key("pins");
        w.Lines(b.GetPins(), "        ", [&w](const Qvz_Pin& p) {
            w.out += "{\"name\": ";
            w.Str(p.GetName());
            w.out += ", \"direction\": ";
            w.Str(p.GetDirection());
            w.out += ", \"width\": ";
            w.Int(p.GetWidth());
            w.out += ", \"data_width\": ";
            w.Bool(p.SupportsDataWidth());
            w.out += ", \"signal\": ";
            w.Str(p.GetSigName());
            w.out += ", \"grounded\": ";
            w.Bool(p.IsGrounded());
            w.out += ", \"vcc\": ";
            w.Bool(p.IsVcc());
            w.out += ", \"used\": ";
            w.Bool(p.IsUsed());
            w.out += ", \"flags\": ";
            w.Strings(p.GetFlags());
            w.out += ", \"attributes\": ";
            w.NameValues(p.GetAttributes());
            w.out += '}';
        });
        w.out += "\n    }";
    });
    w.out += ",\n  ";
    w.Key("signals");
    w.Lines(data.GetSignals(), "    ", [&w](const Qvz_Signal& s) {
        w.out += "{\"name\": ";
        w.Str(s.GetName());
        w.out += ", \"width\": ";
        w.Int(s.GetWidth());
        w.out += ", \"bus\": ";
        w.Bool(s.IsBus());
        w.out += ", \"external\": ";
        w.Bool(s.IsExternal());
        w.out += ", \"direction\": ";
        w.Str(s.GetDirection());
        w.out += ", \"const0\": ";
        w.Bool(s.IsConst0());
        w.out += ", \"const1\": ";
        w.Bool(s.IsConst1());
        w.out += ", \"used\": ";
        w.Bool(s.IsUsed());
        w.out += ", \"attributes\": ";
        w.NameValues(s.GetAttributes());
        w.out += '}';
    });
    // Closes the root object and ends the text with a newline.
    w.out += "\n}\n";
    return w.out;
}

} // namespace Qvz_DesignJson
