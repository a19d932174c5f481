#include "Qvz_DesignJson.h"

#include "Qvz_JsonFormat.h"

using namespace Qvz_Json;

namespace {

constexpr int kMaxBond = 1024;

void ReadTarget(const QJsonObject& root, Qvz_Target& t) {
    const QJsonValue tv = root.value("target");
    if (tv.isUndefined())
        return;
    const QString path = "$.target";
    const QJsonObject o = AsObject(tv, path);
    CheckKeys(o, path, {"families", "max_bond", "file_name"}, {});
    const Qvz_StrArray fams = StringsAt(o, "families", path);
    for (int i = 0; i < fams.GetSize(); ++i) {
        const QString p = QString("%1.families[%2]").arg(path).arg(i);
        const StringBase f = fams.GetAt(i);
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
    const QJsonValue mb = o.value("max_bond");
    if (!mb.isUndefined()) {
        const QString p = path + ".max_bond";
        const QJsonObject m = AsObject(mb, p);
        CheckKeys(m, p, {"GT", "GT10", "GT11"}, {});
        t.maxBondGT = IntAt(m, "GT", p, 0, 0, kMaxBond);
        t.maxBondGT10 = IntAt(m, "GT10", p, 0, 0, kMaxBond);
        t.maxBondGT11 = IntAt(m, "GT11", p, 0, 0, kMaxBond);
    }
    t.fileName = StringAt(o, "file_name", path);
}

std::unique_ptr<Qvz_Block> ReadBlock(const QJsonObject& o, const QString& path) {
    CheckKeys(o, path, {"name", "primitive", "family", "used", "attributes", "pins"},
              {"name", "primitive"});
    const StringBase name = StringAt(o, "name", path);
    const StringBase prim = StringAt(o, "primitive", path);
    if (name.IsEmpty())
        Fail(path + ".name", "a block name must not be empty");
    const Qvz_Family fam = FamilyAt(o, path, prim);
    auto block = std::make_unique<Qvz_Block>(name, prim, fam);
    block->SetIsUsed(BoolAt(o, "used", path, false));

    const QJsonArray attrs = ArrayAt(o, "attributes", path);
    for (qsizetype i = 0; i < attrs.size(); ++i) {
        const QString p = QString("%1.attributes[%2]").arg(path).arg(i);
        const QJsonObject ao = AsObject(attrs.at(i), p);
        CheckKeys(ao, p, {"name", "value", "default", "editable", "changed", "legal"},
                  {"name", "value"});
        const StringBase an = StringAt(ao, "name", p);
        if (block->GetNamedAttribute(an))
            Fail(p + ".name", "duplicate attribute name " + Quote(an.ToQString()));
        const StringBase value = StringAt(ao, "value", p);
        Qvz_Attribute* a = block->AddAttribute(an, value);
        a->SetDefaultValue(StringAt(ao, "default", p, value));
        a->SetEditable(BoolAt(ao, "editable", p, true));
        a->SetChanged(BoolAt(ao, "changed", p, false));
        a->GetLegalValues() = StringsAt(ao, "legal", p);
    }

    const QJsonArray pins = ArrayAt(o, "pins", path);
    for (qsizetype i = 0; i < pins.size(); ++i) {
        const QString p = QString("%1.pins[%2]").arg(path).arg(i);
        const QJsonObject po = AsObject(pins.at(i), p);
        CheckKeys(po, p,
                  {"name", "direction", "width", "data_width", "signal", "grounded", "vcc", "used",
                   "flags", "attributes"},
                  {"name", "direction"});
        const StringBase pn = StringAt(po, "name", p);
        if (block->GetNamedPin(pn))
            Fail(p + ".name", "duplicate pin name " + Quote(pn.ToQString()));
        Qvz_Pin* pin = block->AddPin(pn, StringAt(po, "direction", p));
        pin->SetWidth(IntAt(po, "width", p, 1, 1, Qvz_MaxWidth));
        pin->SetSupportsDataWidth(BoolAt(po, "data_width", p, false));
        pin->SetSigName(StringAt(po, "signal", p));
        pin->SetIsGrounded(BoolAt(po, "grounded", p, false));
        pin->SetIsVcc(BoolAt(po, "vcc", p, false));
        pin->SetIsUsed(BoolAt(po, "used", p, false));
        const Qvz_StrArray flags = StringsAt(po, "flags", p);
        for (const auto& f : flags.Items())
            pin->AddFlag(f);
        ReadNameValues(po, p, pin->AttributeList());
    }
    return block;
}

std::unique_ptr<Qvz_Signal> ReadSignal(const QJsonObject& o, const QString& path) {
    CheckKeys(
        o, path,
        {"name", "width", "bus", "external", "direction", "const0", "const1", "used", "attributes"},
        {"name"});
    auto s = std::make_unique<Qvz_Signal>(StringAt(o, "name", path));
    s->SetWidth(IntAt(o, "width", path, 1, 1, Qvz_MaxWidth));
    s->SetIsBus(BoolAt(o, "bus", path, false), s->GetWidth());
    const StringBase dir = StringAt(o, "direction", path);
    if (!(dir.IsEmpty() || dir == "I" || dir == "O" || dir == "B"))
        Fail(path + ".direction", "expected \"I\", \"O\", \"B\" or \"\"");
    s->SetIsExternal(BoolAt(o, "external", path, false), dir);
    s->SetIsConst0(BoolAt(o, "const0", path, false));
    s->SetIsConst1(BoolAt(o, "const1", path, false));
    s->SetIsUsed(BoolAt(o, "used", path, false));
    Qvz_NameValueList attrs;
    ReadNameValues(o, path, attrs);
    for (const auto& nv : attrs.Items())
        s->SetAttributeValue(nv.name, nv.value);
    return s;
}

void ReadRoot(const QJsonObject& root, Qvz_WizData& data) {
    CheckKeys(root, "$", {"$schema", "format", "version", "target", "blocks", "signals"},
              {"format", "version"});
    if (root.value("format").toString() != QLatin1String("velomux-design-data"))
        Fail("$.format", "expected \"velomux-design-data\"");
    IntAt(root, "version", "$", 1, 1, 1);
    data.SetSchema(StringAt(root, "$schema", "$"));
    ReadTarget(root, data.Target());
    const QJsonArray blocks = ArrayAt(root, "blocks", "$");
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const QString p = QString("$.blocks[%1]").arg(i);
        auto b = ReadBlock(AsObject(blocks.at(i), p), p);
        if (data.GetNamedBlock(b->GetName()))
            Fail(p + ".name", "duplicate block name " + Quote(b->GetName().ToQString()));
        data.AppendNewBlock(std::move(b));
    }
    const QJsonArray sigs = ArrayAt(root, "signals", "$");
    for (qsizetype i = 0; i < sigs.size(); ++i) {
        const QString p = QString("$.signals[%1]").arg(i);
        auto s = ReadSignal(AsObject(sigs.at(i), p), p);
        if (data.GetNamedSignal(s->GetName()))
            Fail(p + ".name", "duplicate signal name " + Quote(s->GetName().ToQString()));
        data.AppendNewSignal(std::move(s));
    }
}

} // namespace

namespace Qvz_DesignJson {

bool Load(const QByteArray& text, const QString& source, Qvz_WizData& out, QString& error) {
    return Qvz_Json::Load(text, source, out, error, ReadRoot);
}

bool LoadFile(const QString& path, Qvz_WizData& out, QString& error) {
    QByteArray text;
    return ReadFile(path, "design-data file", text, error) && Load(text, path, out, error);
}

QByteArray Save(const Qvz_WizData& data) {
    Writer w;
    const Qvz_Target& t = data.Target();
    w.Begin("velomux-design-data", data.GetSchema());
    w.Key("target");
    w.out += "{";
    w.Key("families");
    Qvz_StrArray fams;
    if (t.supportsGT)
        fams.Add("GT");
    if (t.supportsGT10)
        fams.Add("GT10");
    if (t.supportsGT11)
        fams.Add("GT11");
    w.Strings(fams);
    w.out += ", ";
    w.Key("max_bond");
    w.out += QString("{\"GT\": %1, \"GT10\": %2, \"GT11\": %3}, ")
                 .arg(t.maxBondGT)
                 .arg(t.maxBondGT10)
                 .arg(t.maxBondGT11)
                 .toUtf8();
    w.Key("file_name");
    w.Str(t.fileName);
    w.out += "},\n  ";
    w.Key("blocks");
    w.Lines(data.GetBlocks(), "    ", [&w](const Qvz_Block& b) {
        w.out += "{\n      ";
        w.Key("name");
        w.Str(b.GetName());
        w.out += ", ";
        w.Key("primitive");
        w.Str(b.GetPrimitiveName());
        w.out += ", ";
        w.Key("family");
        w.Str(Qvz_FamilyName(b.GetFamily()));
        w.out += ", ";
        w.Key("used");
        w.Bool(b.IsUsed());
        w.out += ",\n      ";
        w.Key("attributes");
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
    w.out += "\n}\n";
    return w.out;
}

} // namespace Qvz_DesignJson
