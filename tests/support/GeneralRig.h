#pragma once
// General Setup tests: fixture edits beyond vt::Edit (blocks, pins, the
// file name), and readable accounts of blocks, pins and signals.

#include "Design.h"
#include "Qvz_MGTGeneralSetup.h"

namespace gt {

inline QStringList Split(const std::string& s, const char* sep) {
    return QString::fromStdString(s).split(sep, Qt::SkipEmptyParts);
}

// "; "-separated changes in any order: rows group them by meaning.
inline std::string Sorted(const std::string& s) {
    QStringList items = Split(s, "; ");
    items.sort();
    return items.join("; ").toStdString();
}

// Each of the blank-separated names between prefix and suffix, joined by sep.
inline std::string Each(const char* names, const char* prefix, const char* suffix = "",
                        const char* sep = ";") {
    QStringList items = Split(names, " ");
    for (QString& n : items)
        n = prefix + n + suffix;
    return items.join(sep).toStdString();
}

// The edits of vt::Edit and, separated by ';':
//   @none  @use=BLOCK (the only active one)  @as=NAME/PRIM (a copy of the
//   active block, made the only active one)  @drop=BLOCK
//   @file=NAME  @sig=NAME (a used signal)  pin:NAME.dir=D (pin * is every
//   pin)  pin:NAME.sig=S  pin:NAME.map=S (bit 0 onto S[0])  pin:NAME.ATTR=V
inline void Edit(Qvz_WizData& d, const std::string& edits) {
    for (QString e : Split(edits, ";")) {
        e = e.trimmed();
        const QString lhs = e.section('=', 0, 0), value = e.section('=', 1);
        const std::string v = value.toStdString(), field = lhs.section('.', 1).toStdString();
        const QStringList f = value.split('/');
        Qvz_Block* b = d.GetActiveBlock();
        if (lhs == "@none" || lhs == "@use" || lhs == "@as") {
            Qvz_Block* use = lhs == "@use" ? d.GetNamedBlock(v) : nullptr;
            if (lhs == "@as") {
                const StringBase prim = f[1].toStdString();
                use = d.AddBlock(std::make_unique<Qvz_Block>(f[0].toStdString(), prim,
                                                             Qvz_FamilyOfPrimitive(prim)));
                use->CopyContentsFrom(*b);
            }
            d.SetAllBlksIsActive(false);
            if (use)
                use->SetIsUsed(true);
        } else if (lhs == "@drop") {
            d.DeleteBlock(d.GetNamedBlock(v));
        } else if (lhs == "@file") {
            d.Target().fileName = v;
        } else if (lhs == "@sig") {
            d.AddSignal(v, true, "I");
        } else if (lhs.startsWith("pin:") && field != "width" && !lhs.startsWith("pin:-")) {
            const std::string name = lhs.mid(4).section('.', 0, 0).toStdString();
            for (const auto& p : b->GetPins())
                if (name == "*" || p->GetName().str() == name) {
                    if (field == "dir")
                        p->SetDirection(v);
                    else if (field == "sig")
                        p->SetSigName(v);
                    else if (field == "map")
                        p->SetPinSigBitProp(v, 0, 0, 0, 0);
                    else
                        p->SetAttributeValue(field, v);
                }
        } else {
            vt::Edit(d, e.toStdString());
        }
    }
}

// Attributes (a set changed flag shows as '*') and pins ("pin:NAME" = width
// and flags) of a block, for vt::Changes.
inline vt::Snapshot State(const Qvz_Block* b) {
    vt::Snapshot s;
    for (const auto& a : b->GetAttributes())
        s.emplace_back(a->GetName().str(), a->GetValue().str() + (a->IsChanged() ? "*" : ""));
    for (const auto& p : b->GetPins()) {
        std::string w = std::to_string(p->GetWidth());
        for (const auto& f : p->GetFlags().Items())
            w += "+" + f.str();
        s.emplace_back("pin:" + p->GetName().str(), w);
    }
    return s;
}

// What a pin ends as: "0"/"1" tied, "-" unconnected, "NAME/W" on an external
// signal, "~NAME/W" on an internal one, then "[PINBITS=SIGNAL[..],...]" bit maps.
inline std::string Describe(const Qvz_WizData& d, const Qvz_Pin* p) {
    if (!p)
        return "none";
    std::string out = p->IsGrounded() ? "0" : p->IsVcc() ? "1" : "", maps;
    if (const Qvz_Signal* s = d.GetNamedSignal(p->GetSigName()))
        out +=
            (s->IsExternal() ? "" : "~") + s->GetName().str() + "/" + std::to_string(s->GetWidth());
    for (const auto& a : p->GetAttributes())
        if (Qvz_Pin::IsBitMapName(a.name))
            maps += (maps.empty() ? "[" : ",") +
                    a.name.str().substr(strlen(Qvz_Pin::kBitMapPrefix)) + "=" + a.value.str();
    out += maps.empty() ? "" : maps + "]";
    return out.empty() ? "-" : out;
}

// A signal: width, then b(us), e(xternal) and its direction, 0/1 (constant),
// u(sed), (BUS_ONLY_USE_BITS); "none" when missing.
inline std::string Signal(const Qvz_WizData& d, const std::string& name) {
    const Qvz_Signal* s = d.GetNamedSignal(name);
    if (!s)
        return "none";
    const StringBase only = s->GetAttributeValue("BUS_ONLY_USE_BITS");
    return std::to_string(s->GetWidth()) + (s->IsBus() ? "b" : "") +
           (s->IsExternal() ? "e" + s->GetDirection().str() : "") + (s->IsConst0() ? "0" : "") +
           (s->IsConst1() ? "1" : "") + (s->IsUsed() ? "u" : "") +
           (only.IsEmpty() ? "" : "(" + only.str() + ")");
}

// "PIN:OUTCOME #PIN:WIDTH @ATTRIBUTE:VALUE $SIGNAL:SHAPE ..." against block.
inline void ExpectPins(const Qvz_WizData& d, const Qvz_Block* b, const char* want) {
    for (const QString& item : Split(want, " ")) {
        const std::string name = item.section(':', 0, 0).toStdString(), rest = name.substr(1);
        const Qvz_Pin* pin = b->GetNamedPin(rest);
        const std::string got = name[0] == '@'   ? b->GetAttributeValue(rest).str()
                                : name[0] == '$' ? Signal(d, rest)
                                : name[0] == '#' ? std::to_string(pin ? pin->GetWidth() : 0)
                                                 : Describe(d, b->GetNamedPin(name));
        EXPECT_EQ(got, item.section(':', 1).toStdString()) << name;
    }
}

} // namespace gt
