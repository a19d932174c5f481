/*
 * Turns the wizard's design data into three texts: a Verilog wrapper, a VHDL wrapper and a
 * placement-constraints file. A Builder walks the used blocks and their signals into a Design: one
 * Namer hands out every module-level name without regard to case, signals become Nets, blocks
 * become Insts whose pins are split into Pieces, port directions are settled, and one Component is
 * gathered per primitive. The order of those steps matters, since each reads what the one before
 * it left. The three writers only read the finished Design, so a failure in building stops before
 * any text is made and leaves only the error message.
 */
#include "HdlWriter.h"

#include "Qvz_AttrNames.h"
#include "Qvz_Summary.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

namespace VelomuxHost {

// Module name used when the caller gives none and the target has no file name; it goes through
// Namer::Fresh like a file name would, but no rename note is recorded for it.
const char* const kDefaultModuleName = "velomux_xcvr";

namespace {

// Verilog-2005 and SystemVerilog-2017 keywords (linters read .v files as the
// latter), VHDL-2008 reserved words, and the library and type names the VHDL
// text itself uses. Compared without case, since VHDL ignores it.
const char* const kKeywords[] = {
    // Verilog / SystemVerilog
    "accept_on", "alias", "always", "always_comb", "always_ff", "always_latch", "and", "assert",
    "assign", "assume", "automatic", "before", "begin", "bind", "bins", "binsof", "bit", "break",
    "buf", "bufif0", "bufif1", "byte", "case", "casex", "casez", "cell", "chandle", "checker",
    "class", "clocking", "cmos", "config", "const", "constraint", "context", "continue", "cover",
    "covergroup", "coverpoint", "cross", "deassign", "default", "defparam", "design", "disable",
    "dist", "do", "edge", "else", "end", "endcase", "endchecker", "endclass", "endclocking",
    "endconfig", "endfunction", "endgenerate", "endgroup", "endinterface", "endmodule",
    "endpackage", "endprimitive", "endprogram", "endproperty", "endspecify", "endsequence",
    "endtable", "endtask", "enum", "event", "eventually", "expect", "export", "extends", "extern",
    "final", "first_match", "for", "force", "foreach", "forever", "fork", "forkjoin", "function",
    "generate", "genvar", "global", "highz0", "highz1", "if", "iff", "ifnone", "ignore_bins",
    "illegal_bins", "implements", "implies", "import", "incdir", "include", "initial", "inout",
    "input", "inside", "instance", "int", "integer", "interconnect", "interface", "intersect",
    "join", "join_any", "join_none", "large", "let", "liblist", "library", "local", "localparam",
    "logic", "longint", "macromodule", "matches", "medium", "modport", "module", "nand", "negedge",
    "nettype", "new", "nexttime", "nmos", "nor", "noshowcancelled", "not", "notif0", "notif1",
    "null", "or", "output", "package", "packed", "parameter", "pmos", "posedge", "primitive",
    "priority", "program", "property", "protected", "pull0", "pull1", "pulldown", "pullup",
    "pulsestyle_ondetect", "pulsestyle_onevent", "pure", "rand", "randc", "randcase",
    "randsequence", "rcmos", "real", "realtime", "ref", "reg", "reject_on", "release", "repeat",
    "restrict", "return", "rnmos", "rpmos", "rtran", "rtranif0", "rtranif1", "s_always",
    "s_eventually", "s_nexttime", "s_until", "s_until_with", "scalared", "sequence", "shortint",
    "shortreal", "showcancelled", "signed", "small", "soft", "solve", "specify", "specparam",
    "static", "string", "strong", "strong0", "strong1", "struct", "super", "supply0", "supply1",
    "sync_accept_on", "sync_reject_on", "table", "tagged", "task", "this", "throughout", "time",
    "timeprecision", "timeunit", "tran", "tranif0", "tranif1", "tri", "tri0", "tri1", "triand",
    "trior", "trireg", "type", "typedef", "union", "unique", "unique0", "unsigned", "until",
    "until_with", "untyped", "use", "uwire", "var", "vectored", "virtual", "void", "wait",
    "wait_order", "wand", "weak", "weak0", "weak1", "while", "wildcard", "wire", "with", "within",
    "wor", "xnor", "xor",
    // VHDL
    "abs", "access", "after", "all", "architecture", "array", "attribute", "block", "body",
    "buffer", "bus", "component", "configuration", "constant", "context", "downto", "elsif",
    "entity", "exit", "fairness", "file", "group", "guarded", "impure", "in", "inertial", "is",
    "label", "linkage", "literal", "loop", "map", "mod", "next", "of", "on", "open", "others",
    "out", "parameter", "port", "postponed", "procedure", "process", "protected", "range", "record",
    "register", "reject", "rem", "report", "rol", "ror", "select", "severity", "shared", "signal",
    "sla", "sll", "sra", "srl", "strong", "subtype", "then", "to", "transport", "units", "variable",
    "vmode", "vprop", "vunit", "when",
    // names the VHDL text uses
    "ieee", "std", "work", "std_logic_1164", "std_logic", "std_ulogic", "std_logic_vector",
    "std_ulogic_vector", "bit_vector", "boolean", "natural", "positive", "character", "structure"};

// Builds the lookup set once, on the first call, as a function-local static. Entries that appear
// in both language lists, such as "context" or "protected", collapse into one.
const QSet<QString>& Keywords() {
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (const char* k : kKeywords)
            s.insert(QString::fromLatin1(k));
        return s;
    }();
    return set;
}

// Lower-cases before the lookup because every stored word is lower case, so "Begin" and "ENTITY"
// are caught as well.
bool IsKeyword(const QString& name) {
    return Keywords().contains(name.toLower());
}

// Requires an ASCII letter first, then letters and digits, with underscores only singly and
// between them. "a_b1" passes, while "_a", "a__b" and "a_" fail, matching what both Verilog and
// VHDL basic identifiers allow.
bool HasPlainShape(const QString& name) {
    static const QRegularExpression re("^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)*$");
    return re.match(name).hasMatch();
}

QString Q(const StringBase& s) {
    return s.ToQString();
}

// Names of the generated module share one space in both languages (VHDL
// ignores case), so every name is given out here, once.
class Namer {
public:
    // Takes name exactly; false when it is no safe identifier or is taken.
    bool Take(const QString& name) {
        // Both the test and the insert use the lower-cased name, so once "Clk" is taken, "clk" and
        // "CLK" are refused.
        if (!IsHdlIdentifier(name) || m_taken.contains(name.toLower()))
            return false;
        m_taken.insert(name.toLower());
        return true;
    }
    // A free name as close to wanted as the rules allow; the change is noted.
    QString Fresh(const QString& wanted, const QString& what) {
        // Example: for "3rd stage!" the unsafe characters become '_', giving "3rd_stage_". Runs of
        // '_' then collapse and the trailing one is stripped, leaving "3rd_stage". That does not
        // start with a letter, so it becomes "n_3rd_stage", with "_1", "_2" and so on appended
        // while that is taken.
        if (Take(wanted))
            return wanted;
        QString base;
        for (QChar c : wanted)
            base += (c.isLetterOrNumber() && c.unicode() < 128) || c == '_' ? c : QChar('_');
        base.replace(QRegularExpression("_+"), "_");
        while (base.startsWith('_'))
            base.remove(0, 1);
        while (base.endsWith('_'))
            base.chop(1);
        if (base.isEmpty() || !base.at(0).isLetter())
            base.prepend("n_");
        QString name = base;
        // A keyword keeps its spelling and gains a number: wanted "wire" fails Take, so the result
        // is "wire_1", or "wire_2" if that is taken too.
        for (int k = 1; !Take(name); ++k)
            name = base + "_" + QString::number(k);
        // An empty what suppresses the note, so internal names such as spare nets and "_int"
        // copies never show up among the header's "Renamed:" lines.
        if (!what.isEmpty())
            m_renamed << QString("%1 \"%2\" -> %3").arg(what, Printable(wanted), name);
        return name;
    }
    const QStringList& Renamed() const { return m_renamed; }

    // Text safe inside a one-line comment.
    static QString Printable(const QString& text) {
        QString s;
        for (QChar c : text)
            s += c.unicode() < 32 || c.unicode() == 127 ? QChar(' ') : c;
        return s;
    }

private:
    // Every name handed out so far, lower-cased, so later lookups ignore case.
    QSet<QString> m_taken;
    // One note per rename, in the order they were made; Build copies them into Design::renamed for
    // the file headers.
    QStringList m_renamed;
};

// Decides how a value is spelled. Integer is written as bare digits in both languages. Vector is a
// sized literal in Verilog and a quoted bit string for a bit_vector generic in VHDL. String is
// quoted text.
enum class ParamType { Integer, Vector, String };

// Starts as String, so any value that TypeOf cannot place otherwise is written quoted.
struct ParamValue {
    QString name;
    QString text; // the attribute's value
    ParamType type = ParamType::String;
    QString bits; // Vector: the bits, most significant first
    QString vlog; // Vector: the sized literal for Verilog
};

// The typing rule: a sized literal (N'b..., N'h...) whose value fits N bits is
// a vector; so is a bare string of 0s and 1s of two or more digits that begins
// with 0 or belongs to an attribute with no legal values (bit patterns are
// kept that way); other decimal numbers in the 32-bit range are integers;
// everything else is a string.
ParamValue TypeOf(const Qvz_Attribute& a) {
    // Example: "8'hA5" expands each hex digit to four bits, "1010" then "0101", and 8 bits fit
    // size 8, so it is a Vector. "4'h1F" gives "00011111"; the four surplus high bits hold a 1, so
    // it stays a String.
    ParamValue v;
    v.name = Q(a.GetName());
    v.text = Q(a.GetValue());
    static const QRegularExpression sized("^([0-9]+)'([bBhH])([0-9A-Fa-f]+)$");
    static const QRegularExpression digits("^-?[0-9]+$");
    const QRegularExpressionMatch m = sized.match(v.text);
    if (m.hasMatch()) {
        // The captured size is all digits by the regex; the check below limits it to 1..65536
        // before any bits are built.
        const int size = UT_STR::AToI(m.captured(1).toStdString().c_str());
        const bool hex = m.captured(2).toLower() == "h";
        QString bits;
        bool ok = size >= 1 && size <= 65536;
        for (QChar c : m.captured(3)) {
            if (!ok)
                break;
            // Every character reads as hex here. In a binary literal, a digit above 1 (as in
            // "3'b102" or "2'bA1") clears ok and the loop stops.
            const int d = QString(c).toInt(&ok, 16);
            if (!hex && d > 1)
                ok = false;
            bits += hex ? QString::number(d, 2).rightJustified(4, '0') : QString(c);
        }
        // Example: "6'h5" gives "0101", two bits short of 6, so it is padded to "000101";
        // "3'b0101" drops its leading surplus "0" to "101".
        if (ok) {
            // Bits above the size must be zero, else the literal lies about its value.
            const int extra = int(bits.size()) - size;
            if (extra > 0 && bits.left(extra).contains('1'))
                ok = false;
            else if (extra > 0)
                bits = bits.mid(extra);
            else
                bits = bits.rightJustified(size, '0');
        }
        if (ok) {
            v.type = ParamType::Vector;
            v.bits = bits;
            // Verilog keeps the literal exactly as written, while VHDL uses the normalized bits.
            v.vlog = v.text;
        }
        // A value shaped like a sized literal that fails these checks is returned as a String and
        // never tried as a number.
        return v;
    }
    // Anything but an optional minus and digits, such as "TRUE" or "1.5", stays a String.
    if (!digits.match(v.text).hasMatch())
        return v;
    static const QRegularExpression binary("^[01]{2,}$");
    // Example: "0101" becomes Vector with Verilog text "4'b0101". "10" becomes Vector only when
    // the attribute has no legal values; otherwise it falls through to Integer 10. A single "1" is
    // always Integer.
    if (binary.match(v.text).hasMatch() &&
        (v.text.startsWith('0') || a.GetLegalValues().IsEmpty())) {
        v.type = ParamType::Vector;
        v.bits = v.text;
        v.vlog = QString("%1'b%2").arg(v.text.size()).arg(v.text);
        return v;
    }
    bool ok = false;
    const long long n = v.text.toLongLong(&ok);
    // VHDL guarantees integers down to -(2**31 - 1) only.
    if (ok && v.text.size() <= 12 && n >= -INT_MAX && n <= INT_MAX)
        v.type = ParamType::Integer;
    return v;
}

// One net of the generated module. Port comes from an external signal, Const0 and Const1 from
// constant signals, and Wire covers every other signal and the spare nets that Connect adds.
// vector is set for any bus, so a one-bit bus is still declared with a range. driven, read and
// bidir gather what the connected pin directions do to the net, for SettleDirections.
struct Net {
    enum Kind { Port, Wire, Const0, Const1 };
    QString name;
    QString vhdlName; // differs for an output port read inside (VHDL-93 cannot)
    int width = 1;
    bool vector = false;
    Kind kind = Wire;
    QString dir; // ports: "in", "out" or "inout"; "" until known
    bool driven = false, read = false, bidir = false;
};

// A run of pin bits pinHi..pinLo fed either by net bits sigHi..sigLo (Bits) or by a constant.
// Example: pin 7..4 from net 15..12 has Width 4. net is -1 only while Connect is still filling
// output gaps.
struct Piece {
    enum Kind { Bits, Zero, One };
    int pinHi = 0, pinLo = 0;
    Kind kind = Zero;
    int net = -1;
    int sigHi = 0, sigLo = 0;
    int Width() const { return pinHi - pinLo + 1; }
};

// When pieces is not empty they cover every pin bit exactly once, highest first. Empty means open,
// or a tie on a pin that is not an input.
struct PinConn {
    QString name;
    int width = 1;
    QString dir;               // "in", "out", "inout"
    std::vector<Piece> pieces; // highest pin bits first; empty: open
    QString why;               // a tied or open pin: why finishing left it so
};

// Holds one used block. Its index in Design::insts is the block's index in Builder::m_blocks,
// which Build relies on.
struct Inst {
    QString name;
    QString primitive;
    QString loc;
    std::vector<ParamValue> params;
    std::vector<PinConn> pins;
};

// One generic of a component. type merges the types seen across instances, first is the first
// instance's value (used as the VHDL default), and count is how many instances set it.
struct CompParam {
    QString name;
    ParamType type = ParamType::Integer;
    ParamValue first;
    int count = 0;
};

// One port of a component. The first instance fixes dir and width; later instances must agree with
// them.
struct CompPort {
    QString name;
    QString dir;
    int width = 1;
    int connected = 0; // instances that connect it
};

// One per distinct primitive, in order of first use; it feeds the VHDL component declarations and
// the instance counts in the header.
struct Component {
    QString primitive;
    int instances = 0;
    std::vector<CompParam> params;
    std::vector<CompPort> ports;
};

// Everything the three writers read. anyLoc records that some used block has a LOC attribute,
// which makes Build reserve the name "LOC".
struct Design {
    QString module;
    QString version;
    Qvz_Summary summary;
    std::vector<Net> nets;
    std::vector<Inst> insts;
    std::vector<Component> comps;
    QStringList renamed;
    bool anyLoc = false;
};

// Any direction other than "IN" or "OUT" is treated as bidirectional.
QString PinDir(const Qvz_Pin& pin) {
    if (pin.GetDirection() == "IN")
        return "in";
    if (pin.GetDirection() == "OUT")
        return "out";
    return "inout";
}

// These attributes are never written as parameters. LOC goes out as placement instead, and a name
// matching either prefix at index 0 is skipped.
bool SkipAttribute(const StringBase& name) {
    return name == Qvz_Attr::MGT_DISPLAY_NAME || name == "LOC" ||
           name.GetIndexOfString("QVZ_", Port::CompareSearch) == 0 ||
           name.GetIndexOfString("QVZX_ONLY_", Port::CompareSearch) == 0;
}

// Only characters 32..126 pass; the empty string passes too, which is how an unplaced block's
// empty LOC gets through.
bool IsPrintableAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// Reads "N" as a non-negative decimal without sign or blanks.
bool ReadIndex(const QString& s, int& out) {
    // At most nine digits, so toInt cannot overflow: the largest value, 999999999, is below
    // INT_MAX.
    static const QRegularExpression re("^[0-9]{1,9}$");
    if (!re.match(s).hasMatch())
        return false;
    out = s.toInt();
    return true;
}

// Fills a Design from the wizard data through references held for its lifetime. On failure it
// writes the reason to m_error and returns false, and the Design may be left partly filled.
class Builder {
public:
    Builder(const Qvz_WizData& data, Design& d, QString& error)
        : m_data(data), m_d(d), m_error(error) {}

    bool Build(const QString& module) {
        // Only used blocks become instances; unused blocks, and signals that are neither used nor
        // referenced by a used block, are left out entirely.
        for (const auto& b : m_data.GetBlocks())
            if (b->IsUsed())
                m_blocks.push_back(b.get());
        if (m_blocks.empty())
            return Fail("the design data has no used block; there is nothing to generate");
        m_d.summary = Qvz_Summary::Of(m_data);

        // A caller-given module name must be usable exactly as given, since a silent rename would
        // change what the caller instantiates; a name derived from the target file may instead be
        // renamed, with a note.
        if (!module.isEmpty()) {
            if (!m_names.Take(module))
                return Fail(QString("\"%1\" cannot name the top module").arg(module));
            m_d.module = module;
        } else {
            const QString file = Q(m_data.Target().fileName);
            m_d.module = m_names.Fresh(file.isEmpty() ? kDefaultModuleName : file,
                                       file.isEmpty() ? "" : "module");
        }
        // Primitive names are taken before any signal or instance name, so a signal that happens
        // to share a primitive's name is the one renamed.
        if (!CheckPrimitives())
            return false;
        for (const Qvz_Block* b : m_blocks)
            if (!b->GetAttributeValue("LOC").IsEmpty())
                m_d.anyLoc = true;
        // The VHDL text declares an attribute named LOC inside the architecture, so no signal or
        // instance may use that name, in any case, once some instance is placed.
        if (m_d.anyLoc && !m_names.Take("LOC"))
            return Fail("the top module cannot be named LOC when instances are placed");
        if (!CollectNets() || !NameEverything())
            return false;
        // NameEverything has already sized m_d.insts to match m_blocks, so index i pairs each
        // block with its instance.
        for (std::size_t i = 0; i < m_blocks.size(); ++i)
            if (!BuildInstance(*m_blocks[i], m_d.insts[i]))
                return false;
        // Runs only after every pin is connected, because the directions it derives depend on the
        // driven, read and bidir flags from all of them.
        SettleDirections();
        if (!BuildComponents())
            return false;
        m_d.renamed = m_names.Renamed();
        return true;
    }

private:
    // Stores the message and returns false, so callers can write "return Fail(...)".
    bool Fail(const QString& text) {
        m_error = text;
        return false;
    }

    // Primitive, pin and attribute names are the library's: they must stand
    // as they are, so anything unsafe is an error rather than a rename.
    bool CheckPrimitives() {
        // Each primitive name is checked once, however many blocks use it.
        QSet<QString> seen;
        for (const Qvz_Block* b : m_blocks) {
            const QString prim = Q(b->GetPrimitiveName());
            if (seen.contains(prim))
                continue;
            seen.insert(prim);
            if (!m_names.Take(prim))
                return Fail(QString("primitive \"%1\" cannot be written as a module name (not an "
                                    "identifier in both languages, or taken)")
                                .arg(prim));
        }
        for (const Qvz_Block* b : m_blocks) {
            // Attributes and pins of one block share this set, because they become the generics
            // and ports of one VHDL component. An attribute and a pin that differ only in case
            // therefore fail too. They are not taken in m_names, since they name formals of the
            // primitive rather than names of the generated module.
            QSet<QString> inBlock;
            auto check = [&](const QString& name, const char* what) {
                if (!IsHdlIdentifier(name))
                    return Fail(QString("block %1: %2 \"%3\" is not an identifier in both "
                                        "languages")
                                    .arg(Q(b->GetName()), what, name));
                if (inBlock.contains(name.toLower()))
                    return Fail(QString("block %1: %2 \"%3\" clashes with another name that "
                                        "differs only in case")
                                    .arg(Q(b->GetName()), what, name));
                inBlock.insert(name.toLower());
                return true;
            };
            for (const auto& a : b->GetAttributes())
                if (!SkipAttribute(a->GetName()) && !check(Q(a->GetName()), "attribute"))
                    return false;
            for (const auto& p : b->GetPins())
                if (!check(Q(p->GetName()), "pin"))
                    return false;
        }
        return true;
    }

    const Qvz_Signal* Signal(const StringBase& name) const { return m_data.GetNamedSignal(name); }

    // Used signals, and any signal a used block's pin refers to.
    bool CollectNets() {
        // Collects the names of signals that used pins refer to, so those signals become nets even
        // when not flagged as used.
        QSet<QString> referenced;
        for (const Qvz_Block* b : m_blocks)
            for (const auto& p : b->GetPins()) {
                // Tied pins refer to no signal.
                if (p->IsGrounded() || p->IsVcc())
                    continue;
                if (p->HasPinSigBitProp()) {
                    for (const auto& nv : p->GetAttributes())
                        if (Qvz_Pin::IsBitMapName(nv.name)) {
                            const QString v = Q(nv.value);
                            // Takes the signal part of a bit-map value: "rxdata[15:12]" gives
                            // "rxdata". Without a '[', indexOf returns -1, and left(-1) keeps the
                            // whole string.
                            referenced.insert(v.left(v.indexOf('[')));
                        }
                } else if (!p->GetSigName().IsEmpty()) {
                    referenced.insert(Q(p->GetSigName()));
                }
            }
        // Nets follow the order of the design data's signal list. m_netOf maps each signal name to
        // its net index, and m_sigOf holds the matching signal at the same index. Spare nets added
        // later get no m_sigOf entry.
        for (const auto& s : m_data.GetSignals()) {
            if (!s->IsUsed() && !referenced.contains(Q(s->GetName())))
                continue;
            if (s->IsConst0() && s->IsConst1())
                return Fail(
                    QString("signal %1 is both constant 0 and constant 1").arg(Q(s->GetName())));
            Net n;
            // A width below 1 is raised to 1, so every net has at least one bit.
            n.width = std::max(1, s->GetWidth());
            n.vector = s->IsBus() || n.width > 1;
            if (s->IsConst0())
                n.kind = Net::Const0;
            else if (s->IsConst1())
                n.kind = Net::Const1;
            else if (s->IsExternal())
                n.kind = Net::Port;
            // Port direction codes I, O and B map to in, out and inout. Any other code leaves dir
            // empty for SettleDirections to fill.
            if (n.kind == Net::Port) {
                if (s->GetDirection() == "I")
                    n.dir = "in";
                else if (s->GetDirection() == "O")
                    n.dir = "out";
                else if (s->GetDirection() == "B")
                    n.dir = "inout";
            }
            m_netOf[Q(s->GetName())] = int(m_d.nets.size());
            m_sigOf.push_back(s.get());
            m_d.nets.push_back(n);
        }
        return true;
    }

    // Signals and instances keep their names where they can; the rest are
    // renamed after every keepable name is taken, so a rename never pushes a
    // later, valid name aside.
    bool NameEverything() {
        // Names are taken in two passes, all keepable names first. Example: with signal "begin"
        // and block "begin_1", the block keeps "begin_1" in the first pass and the signal later
        // gets "begin_2". A single pass could have handed "begin_1" to the signal. In each pass
        // signals go before instances, so on a clash the signal keeps the name.
        m_d.insts.resize(m_blocks.size());
        std::vector<bool> netDone(m_d.nets.size()), instDone(m_blocks.size());
        for (std::size_t i = 0; i < m_d.nets.size(); ++i)
            if ((netDone[i] = m_names.Take(Q(m_sigOf[i]->GetName()))))
                m_d.nets[i].name = Q(m_sigOf[i]->GetName());
        for (std::size_t i = 0; i < m_blocks.size(); ++i)
            if ((instDone[i] = m_names.Take(Q(m_blocks[i]->GetName()))))
                m_d.insts[i].name = Q(m_blocks[i]->GetName());
        for (std::size_t i = 0; i < m_d.nets.size(); ++i)
            if (!netDone[i])
                m_d.nets[i].name = m_names.Fresh(Q(m_sigOf[i]->GetName()), "signal");
        for (std::size_t i = 0; i < m_blocks.size(); ++i)
            if (!instDone[i])
                m_d.insts[i].name = m_names.Fresh(Q(m_blocks[i]->GetName()), "instance");
        // The VHDL name starts equal to the name; SettleDirections may give an output port a
        // separate inner name.
        for (Net& n : m_d.nets)
            n.vhdlName = n.name;
        return true;
    }

    // Prefixes the message with the block and pin, so each bit-map error names where it came from.
    bool PinFail(const Qvz_Block& b, const Qvz_Pin& p, const QString& what) {
        return Fail(QString("block %1, pin %2: %3").arg(Q(b.GetName()), Q(p.GetName()), what));
    }

    bool BuildInstance(const Qvz_Block& b, Inst& inst) {
        inst.primitive = Q(b.GetPrimitiveName());
        inst.loc = Q(b.GetAttributeValue("LOC"));
        // LOC is checked here because it is written inside quoted strings and a constraints line,
        // where control or non-ASCII characters cannot stand.
        if (!IsPrintableAscii(inst.loc))
            return Fail(QString("block %1: LOC \"%2\" has characters that cannot be written")
                            .arg(Q(b.GetName()), Nm(inst.loc)));
        for (const auto& a : b.GetAttributes()) {
            if (SkipAttribute(a->GetName()))
                continue;
            // Parameters keep the block's attribute order, and VHDL's generic map and Verilog's #(
            // ) list follow it.
            ParamValue v = TypeOf(*a);
            if (!IsPrintableAscii(v.text))
                return Fail(QString("block %1: the value of attribute %2 has characters that "
                                    "cannot be written in a string")
                                .arg(Q(b.GetName()), v.name));
            inst.params.push_back(v);
        }
        for (const auto& p : b.GetPins()) {
            PinConn c;
            c.name = Q(p->GetName());
            c.width = std::max(1, p->GetWidth());
            c.dir = PinDir(*p);
            // Connect also marks the flags of every net the pin touches, which SettleDirections
            // depends on.
            if (!Connect(b, *p, inst.name, c))
                return false;
            // The reason is kept, made single-line, for every tie and every open pin; a tie on an
            // output pin has no pieces and so also counts as open.
            if (p->IsVcc() || p->IsGrounded() || c.pieces.empty())
                c.why = Nm(Q(p->GetReason()));
            inst.pins.push_back(c);
        }
        return true;
    }

    static QString Nm(const QString& s) { return Namer::Printable(s); }

    // Decides what feeds each bit of the pin: a tie, its bit maps, its
    // signal (all of it, or the low bits BUS_ONLY_USE_BITS names), or nothing.
    bool Connect(const Qvz_Block& b, const Qvz_Pin& p, const QString& instName, PinConn& c) {
        // Only a pure input may be tied or zero-filled. Output and inout pins must be driven into
        // a net instead.
        const bool input = c.dir == "in";
        if (p.IsVcc() || p.IsGrounded()) {
            // A constant cannot drive an output or bidirectional pin.
            if (input)
                c.pieces.push_back({c.width - 1, 0, p.IsVcc() ? Piece::One : Piece::Zero});
            return true;
        }
        std::vector<Piece> got;
        // Bit maps are attributes named with the prefix plus "<high>_<low>", with a value
        // "<signal>[<high>:<low>]". Example: prefix+"7_4" = "rxdata[15:12]" gives pin 7..4 from
        // signal bits 15..12, both four wide.
        if (p.HasPinSigBitProp()) {
            static const QRegularExpression value("^(.+)\\[([0-9]+):([0-9]+)\\]$");
            const int prefix = int(std::strlen(Qvz_Pin::kBitMapPrefix));
            for (const auto& nv : p.GetAttributes()) {
                if (!Qvz_Pin::IsBitMapName(nv.name))
                    continue;
                const QString range = Q(nv.name).mid(prefix);
                const QStringList hl = range.split('_');
                Piece pc;
                pc.kind = Piece::Bits;
                const QRegularExpressionMatch m = value.match(Q(nv.value));
                if (hl.size() != 2 || !ReadIndex(hl[0], pc.pinHi) || !ReadIndex(hl[1], pc.pinLo) ||
                    !m.hasMatch() || !ReadIndex(m.captured(2), pc.sigHi) ||
                    !ReadIndex(m.captured(3), pc.sigLo))
                    return PinFail(b, p,
                                   QString("bit map %1 = \"%2\" is not of the form "
                                           "%3<high>_<low> = <signal>[<high>:<low>]")
                                       .arg(Q(nv.name), Nm(Q(nv.value)), Qvz_Pin::kBitMapPrefix));
                // Looks the signal up among collected nets; CollectNets added every name
                // referenced this way.
                const auto net = m_netOf.find(m.captured(1));
                if (net == m_netOf.end())
                    return PinFail(b, p,
                                   QString("bit map %1 names signal \"%2\", which the "
                                           "design data does not have")
                                       .arg(Q(nv.name), Nm(m.captured(1))));
                pc.net = net->second;
                if (pc.pinHi < pc.pinLo || pc.sigHi < pc.sigLo ||
                    pc.pinHi - pc.pinLo != pc.sigHi - pc.sigLo)
                    return PinFail(b, p,
                                   QString("bit map %1 = %2: the two ranges must run "
                                           "downward and be equally wide")
                                       .arg(Q(nv.name), Nm(Q(nv.value))));
                if (pc.pinHi >= c.width)
                    return PinFail(b, p,
                                   QString("bit map %1 reaches past the pin's %2 bit(s)")
                                       .arg(Q(nv.name))
                                       .arg(c.width));
                if (pc.sigHi >= m_d.nets[std::size_t(pc.net)].width)
                    return PinFail(b, p,
                                   QString("bit map %1 = %2 reaches past the signal's %3 "
                                           "bit(s)")
                                       .arg(Q(nv.name), Nm(Q(nv.value)))
                                       .arg(m_d.nets[std::size_t(pc.net)].width));
                got.push_back(pc);
            }
            // Sorts from the highest pin bits down. After that, overlap shows as a piece whose top
            // reaches the previous piece's bottom. Example: maps 7..4 and 5..0 give 5 >= 4 and
            // fail, reporting bit 4.
            std::sort(got.begin(), got.end(),
                      [](const Piece& x, const Piece& y) { return x.pinLo > y.pinLo; });
            for (std::size_t i = 1; i < got.size(); ++i)
                if (got[i].pinHi >= got[i - 1].pinLo)
                    return PinFail(b, p,
                                   QString("two bit maps cover pin bit %1").arg(got[i - 1].pinLo));
        } else if (!p.GetSigName().IsEmpty()) {
            const auto net = m_netOf.find(Q(p.GetSigName()));
            if (net == m_netOf.end())
                return PinFail(b, p,
                               QString("its signal \"%1\" is not in the design data")
                                   .arg(Nm(Q(p.GetSigName()))));
            const Qvz_Signal& sig = *m_sigOf[std::size_t(net->second)];
            // A whole-signal connection feeds pin bits from 0 up. Example: an 8-bit pin on a
            // 16-bit signal with BUS_ONLY_USE_BITS of 4 gives pin 3..0 from signal 3..0, and pin
            // bits 7..4 are left to the gap filling below.
            int bits = std::min(c.width, m_d.nets[std::size_t(net->second)].width);
            const StringBase only = sig.GetAttributeValue("BUS_ONLY_USE_BITS");
            // A zero, negative or unreadable count leaves the width unlimited.
            if (!only.IsEmpty() && UT_STR::AToI(only) > 0)
                bits = std::min(bits, UT_STR::AToI(only));
            got.push_back({bits - 1, 0, Piece::Bits, net->second, bits - 1, 0});
        } else {
            return true; // open
        }
        // An out or inout pin drives the net and an in or inout pin reads it; inout also marks the
        // net bidirectional.
        for (const Piece& pc : got) {
            Net& n = m_d.nets[std::size_t(pc.net)];
            n.driven = n.driven || c.dir != "in";
            n.read = n.read || c.dir != "out";
            n.bidir = n.bidir || c.dir == "inout";
        }
        // Bits no map covers: inputs read 0, outputs go to a spare net.
        std::vector<Piece> all;
        // Walks down from the pin's top bit, filling each uncovered run before the next piece.
        // Example: an 8-bit output with one piece 5..2 gets gaps 7..6 and 1..0.
        int next = c.width - 1;
        std::vector<std::pair<int, int>> gaps;
        auto gap = [&](int hi, int lo) {
            if (input) {
                all.push_back({hi, lo, Piece::Zero});
            } else {
                gaps.push_back({hi, lo});
                all.push_back({hi, lo, Piece::Bits, -1});
            }
        };
        for (const Piece& pc : got) {
            if (pc.pinHi < next)
                gap(next, pc.pinHi + 1);
            all.push_back(pc);
            next = pc.pinLo - 1;
        }
        if (next >= 0)
            gap(next, 0);
        // All output gaps of one pin share one new spare net, sized to their total. In the example
        // above it is 4 bits wide: gap 7..6 takes spare bits 3..2 and gap 1..0 takes bits 1..0.
        // The net is marked driven and is declared as an internal Wire.
        if (!gaps.empty()) {
            int spare = 0;
            for (const auto& g : gaps)
                spare += g.first - g.second + 1;
            Net n;
            // An empty note keeps this internal name out of the header's rename list.
            n.name = n.vhdlName = m_names.Fresh(instName + "_" + c.name + "_open", "");
            n.width = spare;
            n.vector = spare > 1;
            n.driven = true;
            const int index = int(m_d.nets.size());
            m_d.nets.push_back(n);
            int top = spare - 1;
            for (Piece& pc : all)
                if (pc.kind == Piece::Bits && pc.net == -1) {
                    pc.net = index;
                    pc.sigHi = top;
                    pc.sigLo = top - pc.Width() + 1;
                    top = pc.sigLo - 1;
                }
        }
        c.pieces = all;
        return true;
    }

    // Ports without a direction code take it from the pins on them; VHDL-93
    // cannot read an output port, so one read inside gets an inner copy.
    void SettleDirections() {
        // Only ports are settled. A port with no direction code becomes inout if any inout pin
        // touches it, else out if some pin drives it, else in, which includes a port no pin
        // touches.
        for (Net& n : m_d.nets) {
            if (n.kind != Net::Port)
                continue;
            if (n.dir.isEmpty())
                n.dir = n.bidir ? "inout" : n.driven ? "out" : "in";
            // An output port that an input pin also reads gets an inner "_int" signal in VHDL.
            // Instances use that signal, and the writer copies it to the port; Verilog keeps using
            // the port itself.
            if (n.dir == "out" && n.read)
                n.vhdlName = m_names.Fresh(n.name + "_int", "");
        }
    }

    bool BuildComponents() {
        // Maps each primitive to its position in comps, so components keep the order in which
        // primitives first appear.
        std::map<QString, std::size_t> index;
        for (const Inst& inst : m_d.insts) {
            auto it = index.find(inst.primitive);
            if (it == index.end()) {
                it = index.emplace(inst.primitive, m_d.comps.size()).first;
                m_d.comps.push_back(Component{inst.primitive, 0, {}, {}});
            }
            Component& comp = m_d.comps[it->second];
            ++comp.instances;
            for (const ParamValue& v : inst.params) {
                auto p = std::find_if(comp.params.begin(), comp.params.end(),
                                      [&](const CompParam& x) { return x.name == v.name; });
                if (p == comp.params.end()) {
                    // The first instance's value is stored as the default source; a later instance
                    // only raises count and may widen the type.
                    comp.params.push_back({v.name, v.type, v, 1});
                } else {
                    ++p->count;
                    // Conflicting types widen to String. Example: one instance with "4" (Integer)
                    // and another with "TRUE" make the generic a string, and since both writers
                    // look the type up through TypeIn, every instance then writes "4" quoted.
                    if (p->type != v.type)
                        p->type = ParamType::String;
                }
            }
            for (const PinConn& c : inst.pins) {
                auto p = std::find_if(comp.ports.begin(), comp.ports.end(),
                                      [&](const CompPort& x) { return x.name == c.name; });
                // The first instance to show a pin fixes its direction and width; any later
                // mismatch fails the build.
                if (p == comp.ports.end()) {
                    comp.ports.push_back({c.name, c.dir, c.width});
                    p = comp.ports.end() - 1;
                } else if (p->dir != c.dir || p->width != c.width) {
                    return Fail(QString("instance %1: pin %2 of %3 differs in direction or width "
                                        "from the same pin of another instance")
                                    .arg(inst.name, c.name, inst.primitive));
                }
                // Only pins with pieces count as connected. A pin that is open, tied on a
                // non-input, or absent from an instance leaves connected below the instance count.
                if (!c.pieces.empty())
                    ++p->connected;
            }
        }
        return true;
    }

    const Qvz_WizData& m_data;
    Design& m_d;
    QString& m_error;
    Namer m_names;
    std::vector<const Qvz_Block*> m_blocks;
    std::vector<const Qvz_Signal*> m_sigOf;
    std::map<QString, int> m_netOf;
};

// ------------------------------------------------------------------ writing

QString Pad(const QString& s, int n) {
    // Pads to width n without cutting anything, so a longer name simply runs past the column.
    return s.leftJustified(n, ' ');
}

// Returns the merged type from the component, so every instance of a primitive spells the same
// parameter the same way.
ParamType TypeIn(const Design& d, const QString& primitive, const QString& param) {
    for (const Component& c : d.comps)
        if (c.primitive == primitive)
            for (const CompParam& p : c.params)
                if (p.name == param)
                    return p.type;
    return ParamType::String;
}

// Shared header lines; each writer adds its own comment prefix. Transceiver type and width come
// through Printable and fall back to "(none)" and "?" when empty.
QStringList HeaderLines(const Design& d, const QString& what) {
    QStringList l;
    l << QString("%1 generated by velomux-wizard %2.").arg(what, d.version);
    l << QString("Transceiver type: %1, data width: %2 byte(s).")
             .arg(Namer::Printable(d.summary.type.isEmpty() ? "(none)" : d.summary.type),
                  Namer::Printable(d.summary.dataWidth.isEmpty() ? "?" : d.summary.dataWidth));
    QStringList prims;
    for (const Component& c : d.comps)
        prims << QString("%1 x%2").arg(c.primitive).arg(c.instances);
    l << QString("Instances: %1.").arg(prims.join(", "));
    l << "Generated from the design data; change that and generate again rather than editing.";
    for (const QString& r : d.renamed)
        l << "Renamed: " + r;
    return l;
}

// --- Verilog

QString VlogString(const QString& s) {
    // Escapes backslash and double quote: a"b becomes "a\"b".
    QString o = "\"";
    for (QChar c : s) {
        if (c == '\\' || c == '"')
            o += '\\';
        o += c;
    }
    return o + "\"";
}

QString VlogParam(const ParamValue& v, ParamType type) {
    // Integer text is written as it stands, and Vector uses the literal kept in vlog.
    if (type == ParamType::Integer)
        return v.text;
    if (type == ParamType::Vector)
        return v.vlog;
    return VlogString(v.text);
}

QString VlogConst(int width, bool one) {
    const QString bit = one ? "1'b1" : "1'b0";
    // Example: width 3 with one set gives {3{1'b1}}; width 1 gives just 1'b1.
    return width == 1 ? bit : QString("{%1{%2}}").arg(width).arg(bit);
}

QString VlogBits(const Net& n, int hi, int lo) {
    // Example for an 8-bit net: 7..0 writes the bare name, 3..3 writes name[3], and 5..2 writes
    // name[5:2]. A one-bit vector still gets name[0], since the whole-net case needs width above
    // 1.
    if (!n.vector || (lo == 0 && hi == n.width - 1 && n.width > 1))
        return n.name;
    if (hi == lo)
        return QString("%1[%2]").arg(n.name).arg(hi);
    return QString("%1[%2:%3]").arg(n.name).arg(hi).arg(lo);
}

QString VlogRange(const Net& n) {
    // Example: width 8 gives "[7:0]"; a scalar net gives an empty string, so no range is printed.
    return n.vector ? QString("[%1:0]").arg(n.width - 1) : QString();
}

QString VlogPiece(const Design& d, const Piece& pc) {
    if (pc.kind == Piece::Bits)
        return VlogBits(d.nets[std::size_t(pc.net)], pc.sigHi, pc.sigLo);
    return VlogConst(pc.Width(), pc.kind == Piece::One);
}

QString VlogConnection(const Design& d, const PinConn& c) {
    // An empty result prints ".pin ()", leaving the pin unconnected.
    if (c.pieces.empty())
        return QString();
    if (c.pieces.size() == 1)
        return VlogPiece(d, c.pieces.front());
    // Pieces are already highest first, so the concatenation lines up with the pin's bit order.
    QStringList parts;
    for (const Piece& pc : c.pieces)
        parts << VlogPiece(d, pc);
    return "{" + parts.join(", ") + "}";
}

QByteArray WriteVerilog(const Design& d) {
    QString t;
    for (const QString& l : HeaderLines(d, "Verilog wrapper"))
        t += "// " + l + "\n";
    // With default_nettype none, a name used without a declaration is an error instead of an
    // implicit wire; it is set back to wire at the end of the file.
    t += "\n`default_nettype none\n\n";

    std::vector<const Net*> ports, wires, consts;
    for (const Net& n : d.nets)
        (n.kind == Net::Port ? ports : n.kind == Net::Wire ? wires : consts).push_back(&n);

    // Lines up port names in one column. When no port has a range, the shorter form below leaves
    // out the empty column.
    int rangeWidth = 0;
    for (const Net* n : ports)
        rangeWidth = std::max(rangeWidth, int(VlogRange(*n).size()));
    if (ports.empty()) {
        t += QString("module %1;\n").arg(d.module);
    } else {
        t += QString("module %1 (\n").arg(d.module);
        for (std::size_t i = 0; i < ports.size(); ++i) {
            const Net& n = *ports[i];
            const QString dir = n.dir == "in" ? "input" : n.dir == "out" ? "output" : "inout";
            QString line = QString("    %1 wire %2 %3")
                               .arg(Pad(dir, 6), Pad(VlogRange(n), rangeWidth), n.name);
            if (rangeWidth == 0)
                line = QString("    %1 wire %2").arg(Pad(dir, 6), n.name);
            t += line + (i + 1 < ports.size() ? ",\n" : "\n");
        }
        t += ");\n";
    }

    // Declares one group of nets with its ranges padded to a shared width. Spare nets are Wires,
    // so they appear under internal signals.
    auto declare = [&](const std::vector<const Net*>& nets, const char* title) {
        if (nets.empty())
            return;
        int w = 0;
        for (const Net* n : nets)
            w = std::max(w, int(VlogRange(*n).size()));
        t += QString("\n    // %1\n").arg(title);
        for (const Net* n : nets)
            t += (w ? QString("    wire %1 %2;\n").arg(Pad(VlogRange(*n), w), n->name)
                    : QString("    wire %1;\n").arg(n->name));
    };
    declare(wires, "Internal signals");
    declare(consts, "Constants");
    // Constant nets are driven here; instance pins that use them read the net instead of a
    // literal.
    for (const Net* n : consts)
        t += QString("    assign %1 = %2;\n")
                 .arg(n->name, VlogConst(n->width, n->kind == Net::Const1));

    for (const Inst& inst : d.insts) {
        t += "\n";
        // Placement is written as a Verilog attribute on the instance.
        if (!inst.loc.isEmpty())
            t += QString("    (* LOC = %1 *)\n").arg(VlogString(inst.loc));
        if (inst.params.empty()) {
            t += QString("    %1 %2 (\n").arg(inst.primitive, inst.name);
        } else {
            t += QString("    %1 #(\n").arg(inst.primitive);
            int w = 0;
            for (const ParamValue& v : inst.params)
                w = std::max(w, int(v.name.size()));
            for (std::size_t i = 0; i < inst.params.size(); ++i) {
                const ParamValue& v = inst.params[i];
                t += QString("        .%1 (%2)%3\n")
                         .arg(Pad(v.name, w), VlogParam(v, TypeIn(d, inst.primitive, v.name)),
                              i + 1 < inst.params.size() ? "," : "");
            }
            t += QString("    ) %1 (\n").arg(inst.name);
        }
        int w = 0;
        for (const PinConn& c : inst.pins)
            w = std::max(w, int(c.name.size()));
        for (std::size_t i = 0; i < inst.pins.size(); ++i) {
            const PinConn& c = inst.pins[i];
            t +=
                QString("        .%1 (%2)%3")
                    .arg(Pad(c.name, w), VlogConnection(d, c), i + 1 < inst.pins.size() ? "," : "");
            // The reason for a tie or an open pin follows the connection as a trailing comment.
            t += c.why.isEmpty() ? QString("\n") : "  // " + c.why + "\n";
        }
        t += "    );\n";
    }
    t += "\nendmodule\n\n`default_nettype wire\n";
    return t.toUtf8();
}

// --- VHDL

QString VhdlString(const QString& s) {
    // VHDL escapes a quote by doubling it: a"b becomes "a""b".
    QString o = "\"";
    for (QChar c : s) {
        if (c == '"')
            o += '"';
        o += c;
    }
    return o + "\"";
}

QString VhdlParam(const ParamValue& v, ParamType type) {
    if (type == ParamType::Integer)
        return v.text;
    if (type == ParamType::Vector)
        return "\"" + v.bits + "\"";
    return VhdlString(v.text);
}

const char* VhdlTypeName(ParamType t) {
    return t == ParamType::Integer ? "integer" : t == ParamType::Vector ? "bit_vector" : "string";
}

QString VhdlType(bool vector, int width) {
    // Example: width 8 gives std_logic_vector(7 downto 0).
    return vector ? QString("std_logic_vector(%1 downto 0)").arg(width - 1) : QString("std_logic");
}

QString VhdlBits(const Net& n, int hi, int lo) {
    // Unlike VlogBits, a single bit is tested before the full range, so a one-bit vector reads
    // name(0). The VHDL name is used, so reads of an output port go to its inner copy.
    if (!n.vector)
        return n.vhdlName;
    if (hi == lo)
        return QString("%1(%2)").arg(n.vhdlName).arg(hi);
    if (lo == 0 && hi == n.width - 1)
        return n.vhdlName;
    return QString("%1(%2 downto %3)").arg(n.vhdlName).arg(hi).arg(lo);
}

QString VhdlConst(int width, bool one, bool whole) {
    const QChar bit = one ? '1' : '0';
    if (width == 1)
        return QString("'%1'").arg(bit);
    // A whole pin takes an others aggregate. A slice association gets an explicit string of the
    // exact width instead, such as "000" for three bits.
    return whole ? QString("(others => '%1')").arg(bit) : "\"" + QString(width, bit) + "\"";
}

QString VhdlActual(const Design& d, const Piece& pc, bool whole) {
    if (pc.kind == Piece::Bits)
        return VhdlBits(d.nets[std::size_t(pc.net)], pc.sigHi, pc.sigLo);
    return VhdlConst(pc.Width(), pc.kind == Piece::One, whole);
}

// Formal and actual pairs of one pin: whole when one piece covers it, else
// one association per piece (VHDL-93 has no concatenated actuals).
std::vector<std::pair<QString, QString>> VhdlAssociations(const Design& d, const PinConn& c) {
    std::vector<std::pair<QString, QString>> out;
    if (c.pieces.empty()) {
        out.push_back({c.name, "open"});
        return out;
    }
    if (c.pieces.size() == 1) {
        out.push_back({c.name, VhdlActual(d, c.pieces.front(), true)});
        return out;
    }
    // Example: pieces 7..4 from rxdata 15..12 and a zero tie on 3..0 give "p(7 downto 4) =>
    // rxdata(15 downto 12)" and "p(3 downto 0) => "0000"".
    for (const Piece& pc : c.pieces) {
        const QString formal =
            pc.pinHi == pc.pinLo
                ? QString("%1(%2)").arg(c.name).arg(pc.pinHi)
                : QString("%1(%2 downto %3)").arg(c.name).arg(pc.pinHi).arg(pc.pinLo);
        out.push_back({formal, VhdlActual(d, pc, false)});
    }
    return out;
}

QByteArray WriteVhdl(const Design& d) {
    QString t;
    for (const QString& l : HeaderLines(d, "VHDL wrapper"))
        t += "-- " + l + "\n";
    t += "\nlibrary ieee;\nuse ieee.std_logic_1164.all;\n\n";

    std::vector<const Net*> ports, wires, consts;
    for (const Net& n : d.nets)
        (n.kind == Net::Port ? ports : n.kind == Net::Wire ? wires : consts).push_back(&n);

    // Port names are padded into a column, and direction is padded to 5, the length of "inout".
    t += QString("entity %1 is\n").arg(d.module);
    if (!ports.empty()) {
        int w = 0;
        for (const Net* n : ports)
            w = std::max(w, int(n->name.size()));
        t += "  port (\n";
        for (std::size_t i = 0; i < ports.size(); ++i) {
            const Net& n = *ports[i];
            t += QString("    %1 : %2 %3%4\n")
                     .arg(Pad(n.name, w), Pad(n.dir, 5), VhdlType(n.vector, n.width),
                          i + 1 < ports.size() ? ";" : "");
        }
        t += "  );\n";
    }
    t += QString("end entity %1;\n\n").arg(d.module);
    t += QString("architecture structure of %1 is\n").arg(d.module);

    // Each primitive is declared once as a component, with the generics and ports merged from all
    // its instances.
    for (const Component& c : d.comps) {
        t += QString("\n  component %1\n").arg(c.primitive);
        if (!c.params.empty()) {
            int w = 0;
            for (const CompParam& p : c.params)
                w = std::max(w, int(p.name.size()));
            t += "    generic (\n";
            for (std::size_t i = 0; i < c.params.size(); ++i) {
                const CompParam& p = c.params[i];
                // A generic some instance leaves out needs a default to fall back on.
                const QString def =
                    p.count < c.instances ? " := " + VhdlParam(p.first, p.type) : QString();
                t += QString("      %1 : %2%3%4\n")
                         .arg(Pad(p.name, w), VhdlTypeName(p.type), def,
                              i + 1 < c.params.size() ? ";" : "");
            }
            t += "    );\n";
        }
        if (!c.ports.empty()) {
            int w = 0;
            for (const CompPort& p : c.ports)
                w = std::max(w, int(p.name.size()));
            t += "    port (\n";
            for (std::size_t i = 0; i < c.ports.size(); ++i) {
                const CompPort& p = c.ports[i];
                // VHDL-93 refuses an open input without a default.
                const QString def = p.dir == "in" && p.connected < c.instances
                                        ? (p.width > 1 ? " := (others => '0')" : " := '0'")
                                        : "";
                t += QString("      %1 : %2 %3%4%5\n")
                         .arg(Pad(p.name, w), Pad(p.dir, 5), VhdlType(p.width > 1, p.width), def,
                              i + 1 < c.ports.size() ? ";" : "");
            }
            t += "    );\n";
        }
        t += "  end component;\n";
    }

    // Output ports read inside, whose VHDL name differs, are declared as signals before the wires
    // and constants.
    std::vector<const Net*> inner;
    for (const Net* n : ports)
        if (n->vhdlName != n->name)
            inner.push_back(n);
    int w = 0;
    for (const auto* list : {&wires, &consts, &inner})
        for (const Net* n : *list)
            w = std::max(w, int(n->vhdlName.size()));
    if (!wires.empty() || !consts.empty() || !inner.empty())
        t += "\n";
    for (const auto* list : {&inner, &wires, &consts})
        for (const Net* n : *list)
            t += QString("  signal %1 : %2;\n")
                     .arg(Pad(n->vhdlName, w), VhdlType(n->vector, n->width));

    if (d.anyLoc) {
        // Declares the LOC attribute once, then specifies it on each placed instance's label; this
        // is why Build reserved the name.
        t += "\n  attribute LOC : string;\n";
        for (const Inst& inst : d.insts)
            if (!inst.loc.isEmpty())
                t += QString("  attribute LOC of %1 : label is %2;\n")
                         .arg(inst.name, VhdlString(inst.loc));
    }

    t += "\nbegin\n";
    if (!consts.empty() || !inner.empty())
        t += "\n";
    // Constant signals are driven by concurrent assignments; instance pins then associate with the
    // signal.
    for (const Net* n : consts) {
        const QString bit = n->kind == Net::Const1 ? "'1'" : "'0'";
        t += QString("  %1 <= %2;\n").arg(n->vhdlName, n->vector ? "(others => " + bit + ")" : bit);
    }
    for (const Net* n : inner)
        t += QString("  %1 <= %2;\n").arg(n->name, n->vhdlName);

    for (const Inst& inst : d.insts) {
        // Instances name the component declared above, rather than using an entity instantiation.
        t += QString("\n  %1 : %2\n").arg(inst.name, inst.primitive);
        if (!inst.params.empty()) {
            int pw = 0;
            for (const ParamValue& v : inst.params)
                pw = std::max(pw, int(v.name.size()));
            t += "    generic map (\n";
            for (std::size_t i = 0; i < inst.params.size(); ++i) {
                const ParamValue& v = inst.params[i];
                t += QString("      %1 => %2%3\n")
                         .arg(Pad(v.name, pw), VhdlParam(v, TypeIn(d, inst.primitive, v.name)),
                              i + 1 < inst.params.size() ? "," : "");
            }
            t += "    )\n";
        }
        std::vector<std::pair<QString, QString>> assoc;
        // whys runs parallel to assoc, so every slice association of one pin repeats that pin's
        // reason.
        std::vector<QString> whys; // beside the association of a tied or open pin
        for (const PinConn& c : inst.pins)
            for (auto& a : VhdlAssociations(d, c)) {
                assoc.push_back(a);
                whys.push_back(c.why);
            }
        // With no pins, the instance ends right after its generic map, or directly after its label
        // line.
        if (!assoc.empty()) {
            int aw = 0;
            for (const auto& a : assoc)
                aw = std::max(aw, int(a.first.size()));
            t += "    port map (\n";
            // The comma comes before the trailing comment, so the comment never swallows a
            // separator.
            for (std::size_t i = 0; i < assoc.size(); ++i)
                t += QString("      %1 => %2%3%4\n")
                         .arg(Pad(assoc[i].first, aw), assoc[i].second,
                              i + 1 < assoc.size() ? "," : "",
                              whys[i].isEmpty() ? QString() : "  -- " + whys[i]);
            t += "    )";
        }
        t += ";\n";
    }
    t += QString("\nend architecture structure;\n");
    return t.toUtf8();
}

// --- constraints

QString SiteText(const QString& loc) {
    // Sites made only of these characters are written bare; any other site is quoted. Example: "A
    // B" becomes "A B" in quotes, with any backslash or quote escaped.
    static const QRegularExpression plain("^[A-Za-z0-9_.:/\\[\\]-]+$");
    if (plain.match(loc).hasMatch())
        return loc;
    QString o = "\"";
    for (QChar c : loc) {
        if (c == '\\' || c == '"')
            o += '\\';
        o += c;
    }
    return o + "\"";
}

QByteArray WriteConstraints(const Design& d) {
    QString t;
    for (const QString& l : HeaderLines(d, "Placement constraints"))
        t += "# " + l + "\n";
    // The header and this line are written even when no instance is placed, leaving a file without
    // place lines.
    t += QString("# One line per placed instance of module %1: place <instance> <site>\n")
             .arg(d.module);
    int w = 0;
    for (const Inst& inst : d.insts)
        if (!inst.loc.isEmpty())
            w = std::max(w, int(inst.name.size()));
    // Only placed instances get a line, using their final, possibly renamed, names, so the lines
    // match the generated module.
    for (const Inst& inst : d.insts)
        if (!inst.loc.isEmpty())
            t += QString("place %1 %2\n").arg(Pad(inst.name, w), SiteText(inst.loc));
    return t.toUtf8();
}

} // namespace

bool IsHdlIdentifier(const QString& name) {
    // The shape check runs first, so the keyword set is only searched for names already of
    // identifier form.
    return HasPlainShape(name) && !IsKeyword(name);
}

bool GenerateHdl(const Qvz_WizData& data, const QString& module, const QString& version,
                 HdlTexts& out, QString& error) {
    // The Design lives only for this call. The outputs are written only after a successful build,
    // so on failure out is left as it was and error holds the reason.
    Design d;
    d.version = version;
    Builder builder(data, d, error);
    if (!builder.Build(module))
        return false;
    out.verilog = WriteVerilog(d);
    out.vhdl = WriteVhdl(d);
    out.constraints = WriteConstraints(d);
    return true;
}

} // namespace VelomuxHost
