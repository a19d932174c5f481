/*
 * Runs the wizard program from a command line. Run hands the arguments to RunProgram, which has
 * Parse fill an Options record and reject bad combinations. It then checks that no output names an
 * input, loads an optional settings file and the design data (a file or an embedded sample
 * target), and either lists types, validates with --check, or applies the command-line choices and
 * runs the wizard in batch or window mode. After a completed run it may explain a name, generate
 * HDL and write the design data, HDL files and settings, stopping at the first failure, while the
 * report is attempted whatever the status. Out and Err are shared streams that everything here
 * writes through and that Run flushes last.
 */
#include "Host.h"

#include "HdlWriter.h"
#include "Qvz_AttrNames.h"
#include "Qvz_DesignJson.h"
#include "Qvz_MGTWizMain.h"
#include "Qvz_SettingsJson.h"
#include "Qvz_Summary.h"
#include "SafeWrite.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace VelomuxHost {
namespace {

// One form per line, "or:" before the others: the man page is made from this.
const char* const kUsage =
    "Usage: velomux-wizard [--batch] [OPTION]... [DESIGN]\n"
    "  or:  velomux-wizard --check [--target NAME] [-o FILE | --in-place] [HDL OPTION]... "
    "[DESIGN]\n"
    "  or:  velomux-wizard --batch --explain NAME [OPTION]... [DESIGN]\n"
    "  or:  velomux-wizard --list-types [--target NAME] [DESIGN]\n"
    "  or:  velomux-wizard --list-targets | --help | --version\n";

// Printed after kUsage by --help; the option pairings and exit statuses it states are the ones
// Parse and RunProgram check and return, so a change on either side needs the other kept in step.
const char* const kHelp =
    "Configures one multi-gigabit serial transceiver of an FPGA design: reads design data\n"
    "(library blocks of transceiver primitives), runs the configuration wizard on the active\n"
    "block, and writes the finished design data (attributes, ports, ties, signals and bonded\n"
    "copies) for a design generator.\n"
    "\n"
    "Arguments:\n"
    "  DESIGN               a design-data file (JSON). Without it, the embedded sample\n"
    "                       target named by --target is used.\n"
    "\n"
    "Options:\n"
    "  --batch              run without windows: every page checks and writes its settings,\n"
    "                       then the run finishes. Without it the wizard dialog opens.\n"
    "  --target NAME        embedded sample target to use without DESIGN (default gt10;\n"
    "                       see --list-targets).\n"
    "  --type TYPE          make the block of this transceiver type (MGT_DISPLAY_NAME) the\n"
    "                       active block before the run.\n"
    "  --width N            with --type: the data width in bytes (default 4).\n"
    "  --settings FILE      apply a settings file before the run: make its block the\n"
    "                       active one and set its attribute values.\n"
    "  --set NAME=VALUE     set an attribute of the active block before the run\n"
    "                       (repeatable, applied in order after --type or --settings).\n"
    "                       Values of --set and settings files must be among the\n"
    "                       attribute's legal values; fixed attributes cannot be set.\n"
    "  -o, --output FILE    write the finished design data to FILE ('-' for standard\n"
    "                       output). Written only when the run completes, atomically.\n"
    "  --in-place           write the finished design data back to DESIGN (as -o DESIGN\n"
    "                       does); without DESIGN nothing is written.\n"
    "  --report FILE        write a JSON run report (outcome, failed page, messages,\n"
    "                       every pin's outcome and reason, the attributes changed).\n"
    "  --explain NAME       with --batch: print why pin NAME of the active block and its\n"
    "                       copies became what it is, or the history of attribute NAME\n"
    "                       of the active block (its value before and after the run,\n"
    "                       and the page that wrote it last).\n"
    "  --save-settings FILE write the choices of a completed run as a small settings\n"
    "                       file (the block and the values that differ from its\n"
    "                       defaults), for --settings to replay.\n"
    "  --check              load and validate the design data, write it normalized to -o\n"
    "                       if given; run no page. Values of the active block outside\n"
    "                       their legal values are noted. With the HDL options it\n"
    "                       generates the design files from an already finished design.\n"
    "  --list-targets       list the embedded sample targets.\n"
    "  --list-types         list the transceiver types (--type values) of the target or\n"
    "                       of DESIGN, one per line.\n"
    "  -h, --help           show this help.\n"
    "  -v, --version        show the version.\n"
    "\n"
    "HDL options (the design files; written like -o):\n"
    "  --verilog FILE       write a Verilog wrapper that instantiates the configured\n"
    "                       transceiver(s): one port per external signal, ties, bit maps,\n"
    "                       attributes as parameters.\n"
    "  --vhdl FILE          write the same wrapper in VHDL (VHDL-93).\n"
    "  --constraints FILE   write the placement (LOC) of each placed instance.\n"
    "  --module NAME        name of the top module or entity (default: the target's file\n"
    "                       name, else velomux_xcvr).\n"
    "\n"
    "Exit status:\n"
    "  0 completed, 1 refused or cancelled, 2 usage error, 3 input error (also a --set or\n"
    "  settings value that is not allowed; nothing is written), 4 the output or the report\n"
    "  could not be written, 129/130/143 ended by SIGHUP/SIGINT/SIGTERM (nothing more is\n"
    "  written; a file being written is left as it was).\n"
    "\n"
    "Examples:\n"
    "  velomux-wizard --batch --type OC48 --width 2 -o design.json --report run.json\n"
    "Why a pin became what it is:\n"
    "  velomux-wizard --batch --type OC48 --width 2 --explain TXBYPASS8B10B\n"
    "Keep the configuration, then regenerate the design from it:\n"
    "  velomux-wizard --batch --set QVZ_CHAN_BOND_NUMBER=4 --save-settings xcvr.json\n"
    "  velomux-wizard --batch --settings xcvr.json -o design.json --verilog xcvr.v\n";

// An embedded sample target: name is what --target takes and what LoadDesign turns into a resource
// path; description is shown only by --list-targets.
struct Target {
    const char* name;
    const char* description;
};
// The names accepted by --target and by a settings file's target; KnownTarget and ListTargets both
// scan this array, so an added entry also needs a matching ':/targets/<name>.json' resource for
// LoadDesign.
const Target kTargets[] = {
    {"gt", "a device with first-family (GT) transceivers"},
    {"gt10", "a device with GT10 transceivers"},
    {"gt11", "a device with GT11 transceiver pairs"},
};

// Function-local static: one stream per process, created on first use, so all standard-output text
// shares one buffer that WriteAtomically and Run can flush.
QTextStream& Out() {
    static QTextStream s(stdout);
    return s;
}
// Same shared-buffer pattern as Out; callers flush after each message so it appears before the
// program exits.
QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

// Prints the message, the usage forms and a pointer to --help on standard error and returns the
// usage status, so callers can simply return its result.
int UsageError(const QString& message) {
    Err() << "velomux-wizard: " << message << "\n" << kUsage << "Try 'velomux-wizard --help'.\n";
    Err().flush();
    return kExitUsage;
}

// Like UsageError but without the usage text: for files that fail to load or values that are not
// allowed, returning the input status.
int InputError(const QString& message) {
    Err() << "velomux-wizard: " << message << "\n";
    Err().flush();
    return kExitInput;
}

// Writes bytes to path atomically ('-': standard output). False leaves any
// earlier file at path as it was.
bool WriteAtomically(const QString& path, const QByteArray& bytes, QString& error) {
    // The summary so far goes out before anything written to standard output.
    Out().flush();
    return SafeWrite::WriteFile(path, bytes, error);
}

// Builds the --report document from the run's outcome. exitCode decides both 'ok' and whether pins
// are listed, so a refused run or one whose design write failed still reports its messages and
// changes but an empty pin array.
QByteArray ReportJson(Qvz_RunMode mode, int exitCode, const Qvz_WizMain& wiz) {
    QJsonObject o;
    o["format"] = "velomux-run-report";
    o["version"] = 1;
    o["mode"] = mode == Qvz_RunMode::Batch ? "batch" : "window";
    o["ok"] = exitCode == kExitCompleted;
    o["exit_code"] = exitCode;
    // An empty title means no page refused; it is written as JSON null rather than an empty
    // string.
    const auto failed = wiz.GetFailedPageTitle();
    o["failed_page"] =
        failed.IsEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(failed.ToQString());
    QJsonArray messages;
    for (const auto& m : wiz.GetMessages()) {
        QJsonObject jm;
        jm["text"] = m.text.ToQString();
        // The three flags of each message are copied in order as a three-element array.
        jm["flags"] = QJsonArray{m.flag1, m.flag2, m.flag3};
        messages.append(jm);
    }
    o["messages"] = messages;
    // Every pin of the active block and its copies, as finishing left it and
    // why; empty when the run did not finish.
    QJsonArray pins;
    const Qvz_WizData* data = wiz.GetWizData();
    // data is null when the wizard was given none; the IsUsed test below keeps unused library
    // blocks out of the list.
    if (data && exitCode == kExitCompleted)
        for (const auto& b : data->GetBlocks()) {
            if (!b->IsUsed())
                continue;
            for (const auto& p : b->GetPins()) {
                const QString outcome = Qvz_Summary::OutcomeOf(*data, *p);
                QJsonObject jp;
                jp["block"] = b->GetName().ToQString();
                jp["pin"] = p->GetName().ToQString();
                jp["outcome"] = outcome;
                // A signal name is reported only for outcomes that connect to one; 'tie' reports
                // the level instead (1 for VCC, else 0), and every other outcome gets null for
                // both.
                jp["signal"] = outcome == "port" || outcome == "internal"
                                   ? QJsonValue(p->GetSigName().ToQString())
                                   : QJsonValue(QJsonValue::Null);
                jp["tie"] = outcome == "tie" ? QJsonValue(p->IsVcc() ? 1 : 0)
                                             : QJsonValue(QJsonValue::Null);
                jp["reason"] = p->GetReason().ToQString();
                pins.append(jp);
            }
        }
    o["pins"] = pins;
    QJsonArray changes;
    const Qvz_Block* active = data ? data->GetActiveBlock() : nullptr;
    for (const auto& c : wiz.ChangesOfActiveBlock()) {
        QJsonObject jc;
        jc["block"] = active->GetName().ToQString();
        jc["attribute"] = c.attribute;
        // The change record uses the text '(new)' for an attribute with no earlier value; the
        // report turns that into JSON null.
        jc["before"] = c.before == "(new)" ? QJsonValue(QJsonValue::Null) : QJsonValue(c.before);
        jc["after"] = c.after;
        jc["page"] = c.page;
        changes.append(jc);
    }
    o["changes"] = changes;
    // Indented, so the report is readable by hand as well as by scripts.
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// The parsed command line. An empty string means 'not given' for every file option, which is why
// Parse refuses an explicitly empty file name; target and width carry defaults, so targetGiven and
// widthGiven record whether the user actually set them.
struct Options {
    bool batch = false;
    bool check = false;
    bool listTypes = false;
    // Used when neither --target nor DESIGN is given; RunProgram replaces it with a settings
    // file's target when --target was not set.
    QString target = "gt10";
    bool targetGiven = false;
    QString type;
    // Default data width for --type; Parse refuses --width without --type.
    QString width = "4";
    bool widthGiven = false;
    // Each raw NAME=VALUE in command-line order; Parse checks that '=' is present and not first.
    QStringList sets;
    QString settings;
    QString output;
    QString report;
    QString saveSettings;
    QString explain;
    // The positional design-data path; empty means the embedded target is loaded.
    QString design;
    QString verilog;
    QString vhdl;
    QString constraints;
    QString module;
    // True when any design file is asked for; --module is accepted only when this holds.
    bool WantsHdl() const {
        return !verilog.isEmpty() || !vhdl.isEmpty() || !constraints.isEmpty();
    }
};

// Exact, case-sensitive match against the kTargets names.
bool KnownTarget(const QString& name) {
    for (const auto& t : kTargets)
        if (name == QLatin1String(t.name))
            return true;
    return false;
}

// A given DESIGN path wins; otherwise the target name picks an embedded resource, e.g. target gt11
// loads ':/targets/gt11.json'.
bool LoadDesign(const Options& opt, Qvz_WizData& data, QString& error) {
    if (!opt.design.isEmpty())
        return Qvz_DesignJson::LoadFile(opt.design, data, error);
    return Qvz_DesignJson::LoadFile(":/targets/" + opt.target + ".json", data, error);
}

// Makes the block of --type/--width active (the width set when it is one of
// its legal ones, as choosing it in the form would), applies the settings,
// then --set; false with a message on an input error.
bool ApplyChoices(const Options& opt, const Qvz_Settings* settings, Qvz_MGTWizMain& wiz,
                  Qvz_WizData& data, QString& error) {
    if (!opt.type.isEmpty()) {
        const StringBase type = StringBase::FromQString(opt.type);
        const StringBase width = StringBase::FromQString(opt.width);
        // The call is repeated with its last argument true only when the first form finds no
        // block; a null from both is an input error.
        Qvz_Block* block = wiz.GetBlock(&data, type, width, false);
        if (!block)
            block = wiz.GetBlock(&data, type, width, true);
        if (!block) {
            error = QString("no block of type \"%1\" on this target").arg(opt.type);
            return false;
        }
        // Clears the active flag on all blocks before marking the chosen one used, so a block that
        // was active in the loaded data does not stay so alongside it.
        data.SetAllBlksIsActive(false);
        block->SetIsUsed(true);
        // The width is written only when it is one of the width attribute's legal values; an
        // unlisted width leaves the attribute unchanged without an error.
        if (Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Choices::WidthAttribute(*block)))
            if (a->GetLegalValues().Contains(width))
                a->SetValue(width);
    }
    // Settings come after --type (Parse forbids both together) and before --set, so a --set entry
    // overrides a settings value for the same attribute.
    if (settings && !Qvz_Choices::ApplySettings(*settings, opt.settings, data, error))
        return false;
    for (const QString& s : opt.sets) {
        // Parse guarantees eq is at least 1, so name is never empty; the value may be, e.g. 'A='
        // asks for an empty value, which Refusal judges like any other.
        const int eq = s.indexOf('=');
        const StringBase name = StringBase::FromQString(s.left(eq));
        const StringBase value = StringBase::FromQString(s.mid(eq + 1));
        // Looked up per entry; with neither --type nor settings this is the active block of the
        // loaded design.
        Qvz_Block* block = data.GetActiveBlock();
        if (!block) {
            error = QString("--set %1: the design data has no active block").arg(s);
            return false;
        }
        // A non-empty text means the value is refused; the first refused entry stops the loop with
        // earlier entries already set in data, and RunProgram then writes nothing.
        const QString why = Qvz_Choices::Refusal(*block, name, value);
        if (!why.isEmpty()) {
            error = QString("--set %1: %2").arg(s, why);
            return false;
        }
        block->GetNamedAttribute(name)->SetValue(value);
    }
    return true;
}

// The types --type finds a block for: the display names of the blocks of
// the target's families, each once, in the data's order.
int ListTypes(const Qvz_WizData& data) {
    // The target says which transceiver families the device has; a block is offered when it
    // supports at least one of them.
    const Qvz_Target& target = data.Target();
    QStringList types;
    for (const auto& b : data.GetBlocks()) {
        const bool offered = (b->SupportsMGT3() && target.supportsGT) ||
                             (b->SupportsMGT10() && target.supportsGT10) ||
                             (b->SupportsMGT11() && target.supportsGT11);
        // Falls back to QVZ_OLD_DISPLAY_NAME when MGT_DISPLAY_NAME is empty; a block with neither
        // is not listed.
        StringBase name = b->GetAttributeValue(Qvz_Attr::MGT_DISPLAY_NAME);
        if (name.IsEmpty())
            name = b->GetAttributeValue(Qvz_Attr::QVZ_OLD_DISPLAY_NAME);
        // The contains test keeps the first occurrence of each name, so the order is that of the
        // first offered block per name; the linear lookup makes the listing quadratic in the
        // number of names.
        if (offered && !name.IsEmpty() && !types.contains(name.ToQString()))
            types << name.ToQString();
    }
    for (const QString& t : types)
        Out() << t << "\n";
    // Always the completed status: an empty list prints nothing and still succeeds.
    return kExitCompleted;
}

// Writes the design files asked for, each atomically.
bool WriteHdl(const Options& opt, const HdlTexts& hdl, QString& error) {
    // Pairs each option's path with its generated text, in the order Verilog, VHDL, constraints;
    // an empty path skips that file, and the first failed write stops the rest, leaving earlier
    // files written.
    const std::pair<const QString*, const QByteArray*> files[] = {
        {&opt.verilog, &hdl.verilog}, {&opt.vhdl, &hdl.vhdl}, {&opt.constraints, &hdl.constraints}};
    for (const auto& f : files)
        if (!f.first->isEmpty() && !WriteAtomically(*f.first, *f.second, error))
            return false;
    return true;
}

// Lists only the requested output files, one aligned line each; the design-data output line is
// printed separately after a run.
void PrintFiles(const Options& opt) {
    if (!opt.saveSettings.isEmpty())
        Out() << "Settings:      " << opt.saveSettings << "\n";
    if (!opt.verilog.isEmpty())
        Out() << "Verilog:       " << opt.verilog << "\n";
    if (!opt.vhdl.isEmpty())
        Out() << "VHDL:          " << opt.vhdl << "\n";
    if (!opt.constraints.isEmpty())
        Out() << "Constraints:   " << opt.constraints << "\n";
}

// Edits between a and b (letters, digits; case ignored).
int Distance(const QString& a, const QString& b) {
    // Levenshtein distance with one rolling row: row[j] holds the distance between the first i
    // characters of a and the first j of b, and diagonal keeps the previous row's value at j-1.
    // Example: 'TXBYPASS' and 'txbypas' give 1, one deletion, since case is ignored.
    std::vector<int> row(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            const bool same = a[i - 1].toUpper() == b[j - 1].toUpper();
            // Deletion, insertion or substitution, whichever is cheapest; a matching character
            // costs nothing on the diagonal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// What --explain prints for name: each pin of that name on the active block
// and its copies, and the attribute's history on the active block. False,
// with text naming the close matches, when there is neither.
bool Explain(const Qvz_WizMain& wiz, const QString& name, QString& text) {
    // Dereferences the wizard's data without a check; RunProgram calls this only after a completed
    // run over data it set.
    const Qvz_WizData& data = *wiz.GetWizData();
    const Qvz_Block* active = data.GetActiveBlock();
    const StringBase key = StringBase::FromQString(name);
    QStringList known;
    // Pins of every used block are searched and also collected as candidates for the close-match
    // list.
    for (const auto& b : data.GetBlocks()) {
        if (!b->IsUsed())
            continue;
        for (const auto& p : b->GetPins()) {
            known << p->GetName().ToQString();
            if (p->GetName() == key)
                text += QString("%1 of %2: %3\n")
                            .arg(name, b->GetName().ToQString(), Qvz_Summary::Explain(data, *p));
        }
    }
    // The attribute part looks only at the active block; when the name changed several times, the
    // last recorded change wins because each match overwrites history.
    if (const Qvz_Attribute* a = active ? active->GetNamedAttribute(key) : nullptr) {
        QString history = QString("%1 of %2: %3, unchanged by this run\n")
                              .arg(name, active->GetName().ToQString(), a->GetValue().ToQString());
        for (const auto& c : wiz.ChangesOfActiveBlock())
            if (c.attribute == name)
                history = QString("%1 of %2: %3 -> %4, written last by %5\n")
                              .arg(name, active->GetName().ToQString(), c.before, c.after, c.page);
        text += history;
    }
    if (!text.isEmpty())
        return true;
    // Attribute names join the candidates only on a miss, just before matching.
    if (active)
        for (const auto& a : active->GetAttributes())
            known << a->GetName().ToQString();
    known.removeDuplicates();
    std::vector<std::pair<int, QString>> near;
    for (const QString& k : known) {
        const int d = Distance(name, k);
        // A candidate is close when it is within max(2, length/3) edits or contains the name.
        // Example: 'TXBYPASS' (8 characters) allows 2 edits, so 'TXBYPASS8B10B', 5 edits away, is
        // kept only because it contains the name.
        if (d <= std::max(2, int(name.size()) / 3) || k.contains(name, Qt::CaseInsensitive))
            near.push_back({d, k});
    }
    // Pairs sort by distance, then by name, so of equally near names the lower-sorting come first,
    // and at most the five nearest are named.
    std::sort(near.begin(), near.end());
    QStringList names;
    for (std::size_t i = 0; i < near.size() && i < 5; ++i)
        names << near[i].second;
    text = QString("--explain %1: no pin or attribute of that name on the active block%2")
               .arg(name, names.isEmpty() ? QString() : "; close: " + names.join(", "));
    return false;
}

// arg(name, -5) left-aligns each name in a five-character field so the descriptions line up.
int ListTargets() {
    for (const auto& t : kTargets)
        Out() << QString("%1  %2\n").arg(t.name, -5).arg(t.description);
    return kExitCompleted;
}

// Parses args into opt; returns -1 to go on, else an exit status.
int Parse(const QStringList& args, Options& opt) {
    QCommandLineParser p;
    // Lets single-dash words such as -help parse as long options rather than as bundled letters.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption batch("batch"), check("check"), list("list-targets");
    const QCommandLineOption listTypes("list-types"), inPlace("in-place");
    const QCommandLineOption help(QStringList{"h", "help"}), version(QStringList{"v", "version"});
    const QCommandLineOption target("target", "", "NAME"), type("type", "", "TYPE");
    const QCommandLineOption width("width", "", "N"), set("set", "", "NAME=VALUE");
    const QCommandLineOption output(QStringList{"o", "output"}, "", "FILE"),
        report("report", "", "FILE");
    const QCommandLineOption settings("settings", "", "FILE"),
        saveSettings("save-settings", "", "FILE");
    const QCommandLineOption verilog("verilog", "", "FILE"), vhdl("vhdl", "", "FILE");
    const QCommandLineOption constraints("constraints", "", "FILE"), module("module", "", "NAME");
    const QCommandLineOption explain("explain", "", "NAME");
    p.addOptions({batch, check,       list,     help,      version, target,       type,
                  width, set,         settings, output,    report,  saveSettings, verilog,
                  vhdl,  constraints, module,   listTypes, inPlace, explain});
    // Unknown options and missing values are reported with Qt's own error text as usage errors.
    if (!p.parse(args))
        return UsageError(p.errorText());
    // Help, version and --list-targets answer at once, before any pairing of the other options is
    // checked.
    if (p.isSet(help)) {
        Out() << kUsage << "\n" << kHelp;
        return kExitCompleted;
    }
    if (p.isSet(version)) {
        Out() << "velomux-wizard " << VELOMUX_VERSION << "\n";
        return kExitCompleted;
    }
    if (p.isSet(list))
        return ListTargets();
    // QCommandLineParser accepts a repeated option and value() keeps the last; these single-valued
    // options are refused instead, so no earlier value is dropped unnoticed. names().last() is the
    // long name, e.g. 'output' for -o/--output.
    for (const QCommandLineOption* single :
         {&target, &type, &width, &settings, &output, &report, &saveSettings, &verilog, &vhdl,
          &constraints, &module, &explain})
        if (p.values(*single).size() > 1)
            return UsageError(QString("--%1 given more than once").arg(single->names().last()));
    opt.listTypes = p.isSet(listTypes);
    // optionNames lists every option given, so any other option, even --batch, makes --list-types
    // a usage error.
    for (const QString& name : p.optionNames())
        if (opt.listTypes && name != "list-types" && name != "target")
            return UsageError("--list-types takes only --target or a design-data file");
    opt.batch = p.isSet(batch);
    opt.check = p.isSet(check);
    opt.targetGiven = p.isSet(target);
    if (opt.targetGiven)
        opt.target = p.value(target);
    opt.type = p.value(type);
    opt.widthGiven = p.isSet(width);
    if (opt.widthGiven)
        opt.width = p.value(width);
    opt.sets = p.values(set);
    opt.settings = p.value(settings);
    opt.output = p.value(output);
    opt.report = p.value(report);
    opt.saveSettings = p.value(saveSettings);
    opt.verilog = p.value(verilog);
    opt.vhdl = p.value(vhdl);
    opt.constraints = p.value(constraints);
    opt.module = p.value(module);
    opt.explain = p.value(explain);
    // --explain reads the result of a completed batch run, so it is refused in window mode.
    if (p.isSet(explain) && !opt.batch)
        return UsageError("--explain goes with --batch");
    if (p.isSet(explain) && opt.explain.isEmpty())
        return UsageError("--explain needs a pin or attribute name");
    const QStringList pos = p.positionalArguments();
    if (pos.size() > 1)
        return UsageError("give at most one design-data file");
    if (!pos.isEmpty())
        opt.design = pos.first();
    // Desktop launchers open a file to be saved where it came from.
    if (p.isSet(inPlace) && p.isSet(output))
        return UsageError("give either -o or --in-place, not both");
    // --in-place copies the design path into output; with no DESIGN that path is empty, so nothing
    // is written.
    if (p.isSet(inPlace))
        opt.output = opt.design;

    // --check runs no page, so every option that affects or records a run is refused with it.
    if (opt.check && (opt.batch || p.isSet(type) || opt.widthGiven || !opt.sets.isEmpty() ||
                      p.isSet(report) || p.isSet(settings) || p.isSet(saveSettings)))
        return UsageError(
            "--check takes only --target, -o, the HDL options and a design-data file");
    // The settings file names its own block, which --type would contradict.
    if (p.isSet(type) && p.isSet(settings))
        return UsageError("give either --type or --settings: the settings file names the block");
    if (p.isSet(type) && opt.type.isEmpty())
        return UsageError("--type needs a transceiver type");
    if (opt.widthGiven && opt.type.isEmpty())
        return UsageError("--width goes with --type");
    if (opt.widthGiven && opt.width.trimmed().isEmpty())
        return UsageError("--width needs a data width");
    // indexOf gives -1 for no '=' and 0 for a leading one; both are refused, e.g. 'QVZ_X' and
    // '=4'.
    for (const QString& s : opt.sets)
        if (s.indexOf('=') <= 0)
            return UsageError(QString("--set expects NAME=VALUE, got \"%1\"").arg(s));
    if (p.isSet(output) && opt.output.isEmpty())
        return UsageError("-o needs a file name");
    for (const QCommandLineOption* file :
         {&report, &settings, &saveSettings, &verilog, &vhdl, &constraints})
        if (p.isSet(*file) && p.value(*file).isEmpty())
            return UsageError(QString("--%1 needs a file name").arg(file->names().last()));
    // --module only names the HDL top, so it is refused when no HDL file is asked for.
    if (p.isSet(module) && !opt.WantsHdl())
        return UsageError("--module goes with --verilog, --vhdl or --constraints");
    if (p.isSet(module) && !IsHdlIdentifier(opt.module))
        return UsageError(QString("--module \"%1\": give a plain identifier (a letter, then "
                                  "letters, digits and single underscores) that is no keyword "
                                  "of Verilog or VHDL")
                              .arg(opt.module));
    // Two outputs on one file (or both on standard output) would overwrite or interleave.
    QStringList files;
    // Absolute paths make 'a.json' and './a.json' count as one file; '-' is kept as is, so two
    // outputs to standard output also collide.
    for (const QString& f :
         {opt.output, opt.report, opt.saveSettings, opt.verilog, opt.vhdl, opt.constraints}) {
        // Devices such as /dev/null may take several outputs.
        if (f.isEmpty() ||
            (f != "-" && QFileInfo(f).exists() && !QFileInfo(f).isFile() && !QFileInfo(f).isDir()))
            continue;
        const QString key = f == "-" ? f : QFileInfo(f).absoluteFilePath();
        if (files.contains(key))
            return UsageError(QString("\"%1\" is given for two outputs").arg(f));
        files << key;
    }
    // The explanation goes to standard output, which an output named '-' would share.
    if (!opt.explain.isEmpty() && files.contains("-"))
        return UsageError("--explain prints to standard output: write the outputs to files");
    // A design file carries its own data, so a target given with it would go unused; naming both
    // is refused.
    if (opt.targetGiven && !opt.design.isEmpty())
        return UsageError("give either --target or a design-data file, not both");
    // The default gt10 is in kTargets, so only an explicit --target can fail here.
    if (opt.design.isEmpty() && !KnownTarget(opt.target))
        return UsageError(QString("unknown target \"%1\" (see --list-targets)").arg(opt.target));
    // -1 is never an exit status, so RunProgram reads it as 'go on'.
    return -1;
}

} // namespace

// Scans the raw arguments, skipping the program name, for options that never open the dialog, so
// the caller can choose a GUI or a core application before Parse runs. Scanning stops at '--',
// after which words are positional.
bool WantsWindow(const QStringList& args) {
    for (const QString& a : args.mid(1)) {
        if (a == "--")
            break;
        if (a == "--batch" || a == "--check" || a == "--list-targets" || a == "--list-types" ||
            a == "--help" || a == "-h" || a == "--version" || a == "-v")
            return false;
    }
    return true;
}

namespace {

int RunProgram(const QStringList& args) {
    Options opt;
    // A non-negative result is already the status of a finished action or a usage error.
    const int parsed = Parse(args, opt);
    if (parsed >= 0)
        return parsed;
    // The report must not overwrite the design data it reports on.
    if (!opt.report.isEmpty() && !opt.output.isEmpty() &&
        SafeWrite::SameFile(opt.report, opt.output))
        return UsageError("--report and -o name the same file");
    // No output may overwrite what the run reads; only -o may replace the
    // design data and --save-settings the settings file, with their kind.
    const std::pair<const QString*, const char*> outputs[] = {
        {&opt.output, "-o"},
        {&opt.report, "--report"},
        {&opt.saveSettings, "--save-settings"},
        {&opt.verilog, "--verilog"},
        {&opt.vhdl, "--vhdl"},
        {&opt.constraints, "--constraints"}};
    // The pointer comparisons pick out the one option that may name each input: -o for the design
    // and --save-settings for the settings file.
    for (const auto& [file, name] : outputs) {
        if (file->isEmpty())
            continue;
        if (file != &opt.output && !opt.design.isEmpty() && SafeWrite::SameFile(*file, opt.design))
            return UsageError(QString("%1 names the design-data file").arg(name));
        if (file != &opt.saveSettings && !opt.settings.isEmpty() &&
            SafeWrite::SameFile(*file, opt.settings))
            return UsageError(QString("%1 names the settings file").arg(name));
    }

    QString error;
    Qvz_Settings settings;
    // The settings file is loaded before the design because its target can choose which embedded
    // target LoadDesign reads.
    if (!opt.settings.isEmpty()) {
        if (!Qvz_SettingsJson::LoadFile(opt.settings, settings, error))
            return InputError(error);
        // The sample target the settings were made on, unless told otherwise.
        const QString target = settings.target.ToQString();
        // Applies only when neither DESIGN nor --target was given, and only for a name in
        // kTargets; an empty target keeps the default.
        if (!target.isEmpty() && opt.design.isEmpty() && !opt.targetGiven) {
            if (!KnownTarget(target))
                return InputError(
                    QString("%1: $.target: unknown sample target \"%2\" (see --list-targets)")
                        .arg(opt.settings, target));
            opt.target = target;
        }
    }
    Qvz_WizData data;
    if (!LoadDesign(opt, data, error))
        return InputError(error);
    // Listing types needs the loaded data but no choices, pages or outputs.
    if (opt.listTypes)
        return ListTypes(data);

    // When any file output goes to standard output, the summaries below are left out so they do
    // not mix with that data; the report is not part of this test.
    const bool toStdout = opt.output == "-" || opt.saveSettings == "-" || opt.verilog == "-" ||
                          opt.vhdl == "-" || opt.constraints == "-";
    // --check writes the loaded data through Qvz_DesignJson::Save and HDL from it; illegal values
    // are only notes on standard error and do not change the status.
    if (opt.check) {
        for (const QString& note : Qvz_Choices::IllegalValues(data))
            Err() << "note: " << note << "\n";
        HdlTexts hdl;
        // HDL is generated before anything is written, so a generation error leaves every output
        // untouched.
        if (opt.WantsHdl() && !GenerateHdl(data, opt.module, VELOMUX_VERSION, hdl, error))
            return InputError(error);
        if (!opt.output.isEmpty() &&
            !WriteAtomically(opt.output, Qvz_DesignJson::Save(data), error)) {
            Err() << "velomux-wizard: " << error << "\n";
            return kExitOutput;
        }
        if (!WriteHdl(opt, hdl, error)) {
            Err() << "velomux-wizard: " << error << "\n";
            return kExitOutput;
        }
        if (!toStdout) {
            Out() << QString("Design data is valid: %1 block(s), %2 signal(s).\n")
                         .arg(data.GetBlocks().size())
                         .arg(data.GetSignals().size());
            PrintFiles(opt);
        }
        return kExitCompleted;
    }

    // The settings a run leaves are what it changed of the design as given.
    Qvz_WizData input;
    // Copied only when --save-settings needs a design from before any command-line choice to
    // compare the result with.
    if (!opt.saveSettings.isEmpty())
        input = data;
    Qvz_MGTWizMain wiz("Velomux Wizard", false);
    wiz.SetWizData(&data);
    // Tracking starts before ApplyChoices so what the command line sets is among the tracked
    // changes that the report and --explain show.
    wiz.StartTracking();
    if (!ApplyChoices(opt, opt.settings.isEmpty() ? nullptr : &settings, wiz, data, error))
        return InputError(error);
    wiz.NoteWrites("the command line");

    const Qvz_RunMode mode = opt.batch ? Qvz_RunMode::Batch : Qvz_RunMode::Window;
    // A window run needs a QApplication; a process started as a core application (see WantsWindow)
    // is refused here.
    if (mode == Qvz_RunMode::Window && !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return UsageError("the wizard dialog needs a GUI application; use --batch");
    // Batch runs tell the user on standard error, window runs in message
    // boxes over the dialog; the report records both alike.
    Qvz_StderrSink stderrSink;
    // Both sinks and the help window are built on every run but attached only for the mode in use;
    // as locals declared after wiz they stay alive through wiz.Run.
    Qvz_MessageBoxSink boxSink(&wiz);
    Qvz_HelpWindow help(&wiz);
    if (mode == Qvz_RunMode::Window) {
        wiz.SetMessageSink(&boxSink);
        wiz.SetHelpHandler(&help);
    } else {
        wiz.SetMessageSink(&stderrSink);
    }
    wiz.SetRunMode(mode);
    // Any result other than Qvz_RunCompleted counts as refused or cancelled.
    int status = wiz.Run() == Qvz_RunCompleted ? kExitCompleted : kExitRefused;
    // An unknown name writes nothing, as other usage errors do.
    QString explained;
    // Explain runs before any file is written, so an unknown name ends with a usage error and no
    // outputs.
    if (status == kExitCompleted && !opt.explain.isEmpty() && !Explain(wiz, opt.explain, explained))
        return UsageError(explained);

    // The design files come from the finished data; when they cannot be made,
    // nothing at all is written, so the outputs never disagree.
    HdlTexts hdl;
    // Each later step runs only while status is still completed, so the first failure skips the
    // rest; the order is HDL generation, design data, HDL files, settings.
    if (status == kExitCompleted && opt.WantsHdl() &&
        !GenerateHdl(data, opt.module, VELOMUX_VERSION, hdl, error)) {
        Err() << "velomux-wizard: " << error << "\n";
        status = kExitInput;
    }
    if (status == kExitCompleted && !opt.output.isEmpty() &&
        !WriteAtomically(opt.output, Qvz_DesignJson::Save(data), error)) {
        Err() << "velomux-wizard: " << error << "\n";
        status = kExitOutput;
    }
    if (status == kExitCompleted && !WriteHdl(opt, hdl, error)) {
        Err() << "velomux-wizard: " << error << "\n";
        status = kExitOutput;
    }
    if (status == kExitCompleted && !opt.saveSettings.isEmpty()) {
        Qvz_Settings made;
        // The schema comes from the loaded settings, default-constructed when none were given; the
        // target is recorded only for an embedded target, since a design file has no name to
        // replay.
        made.schema = settings.schema;
        if (opt.design.isEmpty())
            made.target = StringBase::FromQString(opt.target);
        // input is the design before any choice and data the finished one; made is filled from the
        // two.
        Qvz_Choices::SettingsOf(input, data, made);
        if (!WriteAtomically(opt.saveSettings, Qvz_SettingsJson::Save(made), error)) {
            Err() << "velomux-wizard: " << error << "\n";
            status = kExitOutput;
        }
    }
    // Written whatever the status, so a refused or failed run still leaves a report; a failure
    // here turns the status into the output status.
    if (!opt.report.isEmpty() &&
        !WriteAtomically(opt.report, ReportJson(mode, status, wiz), error)) {
        Err() << "velomux-wizard: " << error << "\n";
        status = kExitOutput;
    }
    // Tells why a refused run wrote nothing: a named page refused, the finish could not complete,
    // or else the run was cancelled.
    if (status == kExitRefused && !wiz.GetFailedPageTitle().IsEmpty())
        Err() << "velomux-wizard: refused at page \"" << wiz.GetFailedPageTitle().ToQString()
              << "\"; nothing written.\n";
    else if (status == kExitRefused)
        Err() << (wiz.EndedIncomplete()
                      ? "velomux-wizard: the ports, pins and bonded copies could not be completed; "
                        "nothing written.\n"
                      : "velomux-wizard: cancelled; nothing written.\n");
    // The summary goes out only on success and only when standard output carries no data;
    // explained comes first and is empty unless --explain matched.
    if (status == kExitCompleted && !toStdout) {
        Out() << explained << Qvz_Summary::Of(data).ToText(true);
        Out() << "Output:        "
              << (opt.output.isEmpty() ? QString("(none; use -o FILE)") : opt.output) << "\n";
        PrintFiles(opt);
    }
    return status;
}

} // namespace

// Entry point for the caller: runs the program and flushes both shared streams before returning
// the status.
int Run(const QStringList& args) {
    const int status = RunProgram(args);
    // Everything out before the caller goes on (it may write to the same streams).
    Out().flush();
    Err().flush();
    return status;
}

} // namespace VelomuxHost
