// The design files made from finished design data: the lines that carry the
// mapping rules, the designs refused, and real HDL tools reading the output.

#include "Design.h"
#include "HdlWriter.h"
#include "HostRunner.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace VelomuxHost;

// Every name and value handed to the design data goes through this conversion to the library's
// string type.
StringBase S(const QString& s) {
    return StringBase::FromQString(s);
}

// The design a batch run of the type on the sample target finishes, with
// bond channel-bonded transceivers.
Qvz_WizData Finished(const QString& target, const QString& type, const QString& width, int bond) {
    // The target, type and width arrive as QStrings and are converted before vt::Target builds the
    // sample target they name.
    vt::Run run(vt::Target(vt::Str(target), vt::Str(type).c_str(), vt::Str(width).c_str()));
    // The bond count is written before the run so the batch run sees it, e.g. bond 2 gives the
    // edit "QVZ_CHAN_BOND_NUMBER=2".
    vt::Edit(run.data, "QVZ_CHAN_BOND_NUMBER=" + std::to_string(bond));
    // A run that does not complete fails the expectation with the run's messages attached, but the
    // data is still returned.
    EXPECT_EQ(run.main.Run(), Qvz_RunCompleted) << run.Messages();
    return run.data;
}

// Edits of finished design data, separated by "; ". On the first used block
// (the Nth with "N:" before the edit):
//   NAME=VALUE                      an attribute (added when missing)
//   pin:P=SIGNAL|vcc|gnd|vcc+gnd|open  a pin's one connection (pins are added)
//   pin:P[H_L]=SIG[h:l]             a bit map; pin:P.dir=D a direction
//   copy:NAME                       a used copy of the block, on no signal
// and on the design: sig:NAME=[I|O|B|ext] [WIDTH] [bus] [c0] [c1] [unused]
// [ATTR:VALUE] (a signal, added when missing); file=NAME (the target's file).
void HdlEdit(Qvz_WizData& d, const QString& edits) {
    // Edits are split only at "; ", so a value may hold a bare ';' or spaces; empty pieces are
    // dropped.
    for (QString e : edits.split("; ", Qt::SkipEmptyParts)) {
        // The used blocks are listed again for each edit, so a used block added by an earlier edit
        // counts for later "N:" prefixes.
        std::vector<Qvz_Block*> used;
        for (const auto& b : d.GetBlocks())
            if (b->IsUsed())
                used.push_back(b.get());
        // A one-digit prefix picks the Nth used block, e.g. "2:X=five" picks used[1]; without a
        // prefix the first is taken. An N past the used count makes at() throw.
        Qvz_Block* b = used.at(e[1] == ':' ? e[0].digitValue() - 1 : 0);
        // The prefix is stripped only after the block is chosen, so the parsing below sees a plain
        // edit.
        e.remove(QRegularExpression("^[0-9]:"));
        // The right side is everything after the first '=', e.g. "sig:ZEROS=c0 ext 8" gives lhs
        // "sig:ZEROS" and rhs "c0 ext 8".
        const QString lhs = e.section('=', 0, 0), rhs = e.section('=', 1);
        // The name runs from the first ':' to a '.' or '[': "pin:TXDATA[15_8]" gives "TXDATA",
        // "pin:PMABUS.dir" gives "PMABUS". A plain attribute edit yields an empty name.
        const QString name = lhs.section(':', 1).section(QRegularExpression("[.\\[]"), 0, 0);
        // Each pin edit adds the pin as "IN" before acting on it, and a non-null p is what sends
        // the edit to the pin branches below.
        Qvz_Pin* p = lhs.startsWith("pin:") ? b->AddPin(S(name), "IN") : nullptr;
        if (lhs == "file") {
            d.Target().fileName = S(rhs);
        } else if (lhs.startsWith("copy:")) {
            // The copy's pins are cleared so the copy sits on no signal.
            d.CopyBlock(b, S(name))->ClearAllPinSignals();
        } else if (lhs.startsWith("sig:")) {
            Qvz_Signal* s = d.AddSignal(S(name), false, "");
            // Every token is run through all of the checks below, so one token such as "8" sets
            // the width and also refreshes the flags.
            for (const QString& t : rhs.split(' ', Qt::SkipEmptyParts)) {
                // A token with ':' becomes a signal attribute, e.g. "BUS_ONLY_USE_BITS:2".
                if (t.contains(':'))
                    s->SetAttributeValue(S(t.section(':', 0, 0)), S(t.section(':', 1)));
                else if (t[0].isDigit())
                    s->SetWidth(t.toInt());
                else if (QString("I O B ext").contains(t))
                    s->SetIsExternal(true, S(t == "ext" ? "" : t));
                // The flag is ORed so a later token cannot clear it, and it is set again with the
                // current width, so a width token after "bus" still reaches it.
                s->SetIsBus(s->IsBus() || t == "bus", s->GetWidth());
                s->SetIsConst0(s->IsConst0() || t == "c0");
                s->SetIsConst1(s->IsConst1() || t == "c1");
                s->SetIsUsed(t != "unused");
            }
        } else if (!p) {
            // Any other edit is a block attribute and may have an empty value, as with "H=".
            b->SetAttributeValue(S(lhs), S(rhs));
        } else if (lhs.contains('[')) {
            // "pin:TXDATA[15_8]=TXDATA_IN[17:10]" stores "TXDATA_IN[17:10]" under kBitMapPrefix +
            // "15_8"; chopped(1) drops the closing ']'.
            p->SetAttributeValue(S(Qvz_Pin::kBitMapPrefix + lhs.section('[', 1).chopped(1)),
                                 S(rhs));
        } else if (lhs.endsWith(".dir")) {
            p->SetDirection(S(rhs));
        } else {
            // Clearing first makes each connection edit replace whatever the pin had.
            p->ClearAllConnections();
            // "vcc+gnd" both starts with vcc and ends with gnd, so it sets both flags. "open"
            // leaves the pin with no connection, and any other text is taken as a signal name.
            p->SetIsVcc(rhs.startsWith("vcc"));
            p->SetIsGrounded(rhs.endsWith("gnd"));
            if (rhs != "open" && !p->IsVcc() && !p->IsGrounded())
                p->SetSigName(S(rhs));
        }
    }
}

// Every line of want is in the Verilog ("v "), the VHDL ("h ") or the
// constraints ("c "), or, after '!', not; '|' stands for a line break.
void ExpectHdl(const HdlTexts& hdl, const QString& want) {
    // The array order matches the letters "vhc" that pick a file below.
    QString files[] = {hdl.verilog, hdl.vhdl, hdl.constraints};
    for (QString& f : files)
        f.replace(QRegularExpression(" +"), " "); // blanks only align
    for (const QString& line : want.split('\n', Qt::SkipEmptyParts)) {
        // Each line starts with a letter and a blank, so a '!' can only be the third character.
        const bool absent = line[2] == '!';
        const QString& in = files[QString("vhc").indexOf(line[0])];
        // The prefix and any '!' are skipped and '|' becomes a newline, so multi-line text can be
        // matched. Lines without '!' must be found and lines with it must not.
        EXPECT_NE(in.contains(line.mid(2 + absent).replace('|', '\n')), absent)
            << vt::Str(line + "\n" + in);
    }
}

// Every case the mapping rules single out, on two bonded transceivers and a
// third instance; the expectations below name them.
const char* const kTricky =
    "A=4'b1100; B=10'h17C; C=0011; D=36; E=-2147483647; F=2147483648; H=; I=4'hFF; "
    "TXPLLNDIVSEL=1100; K=1100; L=a\"b\\c; M=4'h0F; N=-2147483648; 1:X=5; 2:X=five; 2:Y=7; "
    "pin:TXCRCPD=vcc+gnd; pin:TXCRCOUT=gnd; pin:TXDATA[15_8]=TXDATA_IN[17:10]; "
    "pin:TXDATA[3_0]=TXDATA_IN[3:0]; pin:RXDATA[40_33]=RXDATA_OUT[7:0]; pin:TXCRCINIT=open; "
    "pin:TXCRCINIT[0_0]=RXP_IN[0:0]; pin:TXCRCRESET[0_0]=RXP_IN[0:0]; "
    "sig:TXCHARISK_IN=BUS_ONLY_USE_BITS:2; 2:pin:TXCRCRESET=open; 2:pin:TXCRCIN=open; "
    "sig:ZEROS=c0 ext 8; pin:TXCRCIN=ZEROS; sig:PMA_IO=B 4; pin:RXCRCDATAWIDTH=PMA_IO; "
    "sig:Q_OUT=ext; pin:RXCRCOUT=Q_OUT; sig:Q_IN=ext; pin:RXCRCCLK=Q_IN; pin:PMABUS.dir=INOUT; "
    "2:pin:PMABUS.dir=INOUT; sig:Q_BI=ext; pin:PMABUS=Q_BI; sig:RXN_IN=bus; "
    "sig:CHANBOND_M_S1_OUT=ext; sig:SPARE=I unused; sig:signal=I; sig:signal_1=I; "
    "pin:TXCRCCLK=signal; pin:RXCRCINTCLK=signal_1; sig:reg=I; pin:TXCRCINTCLK=reg; "
    "sig:9 lives!=I; pin:RXCRCPD=9 lives!; sig:txp_out=I; pin:TXCRCDATAVALID=txp_out; "
    "2:LOC=X 1\"\\; copy:process; file=my top";

// Two bonded GT11 transceivers, finished.
const Qvz_WizData& Bonded() {
    // The static batch run happens once per test program. Callers copy the result, so their edits
    // never reach the shared design.
    static const Qvz_WizData d = Finished("gt11", "Custom", "4", 2);
    return d;
}

TEST(Hdl, TheLinesThatCarryTheRules) {
    Qvz_WizData d = Bonded();
    // Working on a copy of the bonded design keeps the shared design unchanged.
    HdlEdit(d, kTricky);
    HdlTexts hdl;
    QString error;
    // An empty module name falls back to the design's file name ("my top", renamed my_top), and
    // "9.9" appears in the Verilog header line.
    ASSERT_TRUE(GenerateHdl(d, "", "9.9", hdl, error)) << vt::Str(error);
    ExpectHdl(
        hdl,
        // Typing: vectors as written or as bits, integers, else strings.
        "v .A (4'b1100)\nh A => \"1100\"\nh A : bit_vector\nv .B (10'h17C)\nh B => \"0101111100\"\n"
        "v .C (4'b0011)\nh C => \"0011\"\nv .D (36)\nh D : integer\nh D => 36\nv .E (-2147483647)\n"
        "v .F (\"2147483648\")\nh F : string\nv .H (\"\")\nv .I (\"4'hFF\")\n"
        "v .TXPLLNDIVSEL (1100)\nh TXPLLNDIVSEL : integer\nv .K (4'b1100)\nv .L (\"a\\\"b\\\\c\")\n"
        "h L => \"a\"\"b\\c\"\nv .M (4'h0F)\nh M => \"1111\"\nv .N (\"-2147483648\")\n"
        // One type per primitive; a generic some instance lacks has a default.
        "v .X (\"5\")\nv .X (\"five\")\nh X : string;\nh Y : integer := 7\nv !.MGT_DISPLAY_NAME\n"
        "v !.QVZ_\nv !.LOC (\nh !LOC =>\n"
        // Pins.
        "v .TXCRCPD (1'b1)\nh TXCRCPD => '1'\nv .TXCRCOUT ()\nh TXCRCOUT => open\n"
        "v .TXDATA ({{48{1'b0}}, TXDATA_IN[17:10], {4{1'b0}}, TXDATA_IN[3:0]})\n"
        "h TXDATA(63 downto 16) => \"0000\nh TXDATA(15 downto 8) => TXDATA_IN(17 downto 10)\n"
        "h TXDATA(7 downto 4) => \"0000\"\nv .RXDATA ({GT11_CUSTOM_INST1_RXDATA_open[55:33], "
        "RXDATA_OUT[7:0], GT11_CUSTOM_INST1_RXDATA_open[32:0]})\n"
        "v wire [55:0] GT11_CUSTOM_INST1_RXDATA_open;\nh RXDATA(32 downto 0) => "
        "GT11_CUSTOM_INST1_RXDATA_open(32 downto 0)\nv .TXCRCINIT (RXP_IN)\n"
        "h TXCRCINIT => RXP_IN,\nv .TXCHARISK ({{6{1'b0}}, TXCHARISK_IN[1:0]})\n"
        "v .TXCHARISK ({{4{1'b0}}, TXCHARISK_IN_BLK2})\nv .TXCRCRESET (1'b0)\n"
        "h TXCRCRESET : in std_logic := '0';\nh TXCRCIN : in std_logic_vector(63 downto 0) := "
        "(others => '0');\nh TXENC8B10BUSE : in std_logic;\n"
        // Ports and signals.
        "v assign ZEROS = {8{1'b0}};\nh ZEROS <= (others => '0');\nv wire [7:0] ZEROS;\n"
        "v !input wire [7:0] ZEROS\nv assign VCCa = 1'b1;\nh VCCa <= '1';\n"
        "v inout wire [3:0] PMA_IO,\nh PMA_IO : inout std_logic_vector(3 downto 0);\n"
        "v .RXCRCDATAWIDTH (PMA_IO[2:0])\nv output wire Q_OUT,\nv input wire Q_IN,\n"
        "v inout wire Q_BI,\nh PMABUS : inout std_logic\nv input wire [0:0] RXN_IN,\n"
        "v .RXN (RXN_IN[0])\nh RXN => RXN_IN(0)\nh RXN_IN : in std_logic_vector(0 downto 0)\n"
        "v output wire [4:0] CHANBOND_M_S1_OUT,\nh CHANBOND_M_S1_OUT <= CHANBOND_M_S1_OUT_int;\n"
        "h CHBONDO => CHANBOND_M_S1_OUT_int\nh signal CHANBOND_M_S1_OUT_int : std_logic_vector(4 "
        "downto 0);\nv !SPARE\n"
        // Names.
        "v // Renamed: signal \"signal\" -> signal_2\nv input wire signal_2,\n"
        "v .RXCRCINTCLK (signal_1)\nh reg_1 : in std_logic;\nv .RXCRCPD (n_9_lives)\n"
        "v input wire txp_out_1\nv // Renamed: instance \"process\" -> process_1\n"
        "v module my_top (\nh entity my_top is\nv // Renamed: module \"my top\" -> my_top\n"
        // Placement and headers.
        "v (* LOC = \"GT11_X1Y6\" *)\nh attribute LOC of process_1 : label is \"GT11_X1Y6\";\n"
        "v (* LOC = \"X 1\\\"\\\\\" *)\nh label is \"X 1\"\"\\\";\n"
        "c place GT11_CUSTOM_INST1 GT11_X1Y6|place GT11_CUSTOM_INST2 \"X 1\\\"\\\\\"|place "
        "process_1 GT11_X1Y6\nv // Verilog wrapper generated by velomux-wizard 9.9.\n"
        "h -- Transceiver type: Custom, data width: 4 byte(s).\nc # Instances: GT11_CUSTOM x3.\n"
        "c # One line per placed instance of module my_top: place <instance> <site>\n");

    // No signals, no ports, no placement, no file name.
    d = vt::Target("gt10");
    // With no file name, the module takes the name velomux_xcvr, as the expectations below show.
    d.Target().fileName = "";
    ASSERT_TRUE(GenerateHdl(d, "", "1", hdl, error)) << vt::Str(error);
    ExpectHdl(hdl, "v module velomux_xcvr;\nv .REFCLK ()\nh entity velomux_xcvr is|end entity\n"
                   "h !attribute LOC\nv !// Renamed");
}

TEST(Hdl, UnsoundDesignsAreRefused) {
    // "EDITS => ERROR"; "module=NAME" asks for that name.
    const QString rows[] = {
        "pin:TXDATA[64_57]=TXDATA_IN[7:0] => SIG_BIT_64_57 reaches past the pin's 64 bit(s)",
        "pin:TXDATA[15_0]=TXDATA_IN[40:25] => = TXDATA_IN[40:25] reaches past the signal's 32",
        "pin:TXDATA[9_8]=TXDATA_IN[1:0]; pin:TXDATA[8_1]=TXDATA_IN[7:0] => maps cover pin bit 8",
        "pin:TXDATA[15_0]=TXDATA_IN[7:0] => the two ranges must run downward and be equally wide",
        "pin:TXDATA[0_7]=TXDATA_IN[0:7] => the two ranges must run downward and be equally wide",
        "pin:TXDATA[15]=X => SIG_BIT_15 = \"X\" is not of the form "
        "QVZX_ONLY_PIN_SIG_BIT_<high>_<low> = <signal>[<high>:<low>]",
        "pin:TXDATA[7_0]=NOPE[7:0] => names signal \"NOPE\", which the design data does not have",
        "pin:RXP=NOPE => block GT11_CUSTOM_INST1, pin RXP: its signal \"NOPE\" is not in the",
        "sig:GNDa=c1 => signal GNDa is both constant 0 and constant 1",
        "pin:signal=open => block GT11_CUSTOM_INST1: pin \"signal\" is not an identifier in both",
        "txpllndivsel=3 => attribute \"txpllndivsel\" clashes with another name that differs",
        "pin:RXP.dir=OUT => GT11_CUSTOM_INST2: pin RXP of GT11_CUSTOM differs in direction",
        "LOC=\x01 => block GT11_CUSTOM_INST1: LOC \" \" has characters that cannot be written",
        "module=LOC => the top module cannot be named LOC when instances are placed",
        "module=GT11_CUSTOM => primitive \"GT11_CUSTOM\" cannot be written as a module name",
    };
    for (const QString& row : rows) {
        SCOPED_TRACE(vt::Str(row));
        // section(" => ", 1) returns everything after the first separator, so the expected message
        // is a fragment that the error must contain.
        const QString edits = row.section(" => ", 0, 0), message = row.section(" => ", 1);
        // Each row starts from a fresh copy of the bonded design.
        Qvz_WizData d = Bonded();
        const bool module = edits.startsWith("module=");
        if (!module)
            HdlEdit(d, edits);
        HdlTexts hdl;
        QString error;
        // A "module=" row applies no edit and passes its text after the seven-character prefix,
        // e.g. "LOC", as the module name.
        EXPECT_FALSE(GenerateHdl(d, module ? edits.mid(7) : "", "1", hdl, error));
        EXPECT_TRUE(error.contains(message)) << vt::Str(error);
    }
}

// Each family unbonded at its narrowest width and bonded at its widest as far
// as its types allow (GT11 bonded: the tricky design): the tools must read
// them without a warning.
TEST(Hdl, ToolsReadTheDesignFiles) {
    // Any one missing tool skips the whole test, since every step needs all three.
    for (const char* tool : {"iverilog", "verilator", "ghdl"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    // Each config is "family type width bond", with '~' standing for a blank inside a type. The
    // empty entry splits into one item and selects the tricky design.
    const QString configs[] = {"gt Ethernet 1 0",      "gt Custom 4 20", "gt10 OC48 2 0",
                               "gt10 10G~Custom 8 20", "gt11 XAUI 4 0",  ""};
    QTemporaryDir tmp;
    // The three analysis commands start with the stubs and gather every design file, so each tool
    // reads all designs in one call.
    QStringList steps{"iverilog -g2005 -o /dev/null stubs.v",
                      "verilator --lint-only -Wno-MULTITOP stubs.v", "ghdl -a --std=93c stubs.vhd"};
    // Keyed by primitive name, emplace keeps the first declaration seen for each primitive across
    // all designs.
    std::map<QString, QString> components;
    // The non-greedy body with dot-matches-all captures each declaration up to its own "end
    // component;".
    static const QRegularExpression component("\n  component (\\w+)\n(.*?)  end component;",
                                              QRegularExpression::DotMatchesEverythingOption);
    for (const QString& config : configs) {
        const QStringList c = QString(config).split(' ').replaceInStrings("~", " ");
        Qvz_WizData d = Bonded();
        if (c.size() == 4)
            d = Finished(c[0], c[1], c[2], c[3].toInt());
        else
            HdlEdit(d, QString(kTricky).replace("4'h0F", "4'hF")); // a digit too many
        // Each earlier design added one elaboration step, so the names run top0, top1 and so on:
        // three steps give top0, four give top1.
        const QString top = QString("top%1").arg(steps.size() - 3);
        HdlTexts hdl;
        QString error;
        ASSERT_TRUE(GenerateHdl(d, top, "1", hdl, error)) << vt::Str(error);
        WriteAll(tmp.filePath(top + ".v"), hdl.verilog);
        WriteAll(tmp.filePath(top + ".vhd"), hdl.vhdl);
        steps[0] += " " + top + ".v", steps[1] += " " + top + ".v", steps[2] += " " + top + ".vhd";
        // Each top is elaborated on its own after all files are analysed.
        steps << "ghdl -e --std=93c " + top;
        for (const auto& m : component.globalMatch(QString::fromUtf8(hdl.vhdl)))
            components.emplace(m.captured(1), m.captured(2));
    }
    // Black boxes of the primitives, made from the component declarations:
    // Verilog modules and VHDL entities with the same generics and ports.
    QString v, h;
    // Each generic becomes a Verilog parameter with default 0, whatever its VHDL type.
    static const QRegularExpression generic("^ +(\\w+) *: (integer|string|bit_vector)",
                                            QRegularExpression::MultilineOption);
    // Group 4 is the high index of a vector, e.g. "TXDATA : in std_logic_vector(63 downto 0)"
    // becomes "input wire [63:0] TXDATA"; "in" and "out" gain "put".
    static const QRegularExpression port(
        "^ +(\\w+) *: (in|out|inout) +std_logic(_vector\\((\\d+))?",
        QRegularExpression::MultilineOption);
    for (const auto& [name, body] : components) {
        QStringList params, ports;
        for (const auto& m : generic.globalMatch(body))
            params << "parameter " + m.captured(1) + " = 0";
        for (const auto& m : port.globalMatch(body))
            ports << QString(m.captured(2) == "inout" ? "inout" : m.captured(2) + "put") +
                         " wire " + (m.captured(4).isEmpty() ? "" : "[" + m.captured(4) + ":0] ") +
                         m.captured(1);
        v += QString("module %1 #(%2) (%3);\nendmodule\n")
                 .arg(name, params.join(", "), ports.join(", "));
        // The VHDL stub reuses the captured generics and ports as they stand, with an empty
        // architecture.
        h += QString("library ieee;\nuse ieee.std_logic_1164.all;\nentity %1 is\n%2end entity;\n"
                     "architecture stub of %1 is\nbegin\nend architecture;\n")
                 .arg(name, body);
    }
    WriteAll(tmp.filePath("stubs.v"), v.toUtf8());
    WriteAll(tmp.filePath("stubs.vhd"), h.toUtf8());
    for (const QString& step : steps) {
        QProcess p;
        p.setWorkingDirectory(tmp.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        // startCommand splits the step into the program and its arguments.
        p.startCommand(step);
        // Each tool gets at most 120000 ms, two minutes.
        const bool done = p.waitForFinished(120000);
        const QByteArray log = p.readAll();
        // "arning" matches both "Warning" and "warning". Only the first 3000 bytes of the log are
        // printed.
        EXPECT_TRUE(done && p.exitCode() == 0 && !log.contains("arning"))
            << vt::Str(step + "\n" + log.left(3000));
    }
}

} // namespace
