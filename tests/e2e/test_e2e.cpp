// Whole runs on the embedded sample targets and the examples: what they
// leave must be design data a generator can use as it is.

#include "Design.h"
#include "DialogDriver.h"
#include "HostRunner.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QJsonArray>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using vt::Str;

std::string TypeOf(const Qvz_Block& b) {
    return b.GetAttributeValue("MGT_DISPLAY_NAME").str();
}

// In the legal list or one of its ranges, or a sized literal whose digits
// hold just its size (those are written in place of the listed forms).
bool Legal(const Qvz_Attribute& a) {
    static const QRegularExpression sized("^([0-9]+)'(b[01]+|h[0-9A-Fa-f]+)$");
    const QString v = a.GetValue().ToQString();
    if (const QRegularExpressionMatch m = sized.match(v); m.hasMatch()) {
        const int size = m.captured(1).toInt(), digits = int(m.captured(2).size()) - 1;
        const int bits = m.captured(2)[0] == 'b' ? 1 : 4; // per digit
        return size <= bits * digits && size > bits * (digits - 1);
    }
    static const QRegularExpression decimal("^-?[0-9]+$");
    const bool number = decimal.match(v).hasMatch();
    const int n = v.toInt();
    for (const StringBase& e : a.GetLegalValues().Items()) {
        int low = 0, high = 0;
        if (Qvz_Attribute::GetRangeValues(e, low, high) ? number && n >= low && n <= high
                                                        : e == a.GetValue())
            return true;
    }
    return a.GetLegalValues().IsEmpty();
}

// Every value of the placed blocks is legal; every pin is tied, on a signal
// the data has, wired bit by bit onto such signals, or (outputs only) left
// open; every external signal in use is as wide as its pins use it and has
// their direction (an output when an output pin drives it). One line per fault.
std::string Faults(const Qvz_WizData& d) {
    static const QRegularExpression map(
        R"(^QVZX_ONLY_PIN_SIG_BIT_(\d+)_(\d+)=([^[]+)\[(\d+):(\d+)\]$)");
    std::string faults;
    auto fault = [&faults](const std::string& f) { faults += f + "\n"; };
    std::map<std::string, std::pair<int, std::string>> use; // width its pins use, their directions
    auto uses = [&use](const std::string& s, int width, const char* dir) {
        use[s] = {std::max(use[s].first, width), use[s].second + dir};
    };
    for (const auto& b : d.GetBlocks()) {
        if (!b->IsUsed())
            continue;
        for (const auto& a : b->GetAttributes())
            if (!Legal(*a))
                fault(b->GetName().str() + ": " + a->GetName().str() + "=" + a->GetValue().str());
        for (const auto& p : b->GetPins()) {
            const std::string at = b->GetName().str() + "." + p->GetName().str();
            if (p->GetReason().IsEmpty())
                fault(at + ": no reason");
            const bool in = p->GetDirection() == "IN";
            const char* dir = in ? "I" : p->GetDirection() == "OUT" ? "O" : "B";
            std::vector<int> bits(p->GetWidth());
            std::set<std::string> mapped;
            for (const Qvz_NameValue& nv : p->GetAttributes()) {
                if (!Qvz_Pin::IsBitMapName(nv.name))
                    continue;
                const auto m = map.match((nv.name + "=" + nv.value).ToQString());
                const int ph = m.captured(1).toInt(), pl = m.captured(2).toInt();
                const int sh = m.captured(4).toInt(), sl = m.captured(5).toInt();
                const Qvz_Signal* s = d.GetNamedSignal(StringBase::FromQString(m.captured(3)));
                if (!s || pl > ph || ph - pl != sh - sl || ph >= p->GetWidth() ||
                    sh >= s->GetWidth()) {
                    fault(at + ": map " + nv.name.str() + "=" + nv.value.str());
                    continue;
                }
                for (int i = pl; i <= ph; ++i)
                    if (bits[i]++)
                        fault(at + ": a bit mapped twice");
                mapped.insert(s->GetName().str());
                uses(s->GetName().str(), sh + 1, dir);
            }
            if (in && !mapped.empty() && std::count(bits.begin(), bits.end(), 0))
                fault(at + ": input bits left out of its maps");
            const Qvz_Signal* s = d.GetNamedSignal(p->GetSigName());
            if (!p->GetSigName().IsEmpty() && !s)
                fault(at + ": no signal " + p->GetSigName().str());
            if (s && !mapped.count(s->GetName().str()) && !s->IsConst0() && !s->IsConst1()) {
                const StringBase only = s->GetAttributeValue("BUS_ONLY_USE_BITS");
                uses(s->GetName().str(), only.IsEmpty() ? p->GetWidth() : UT_STR::AToI(only), dir);
            }
            const bool tied = p->IsGrounded() || p->IsVcc() ||
                              !p->GetAttributeValue("QVZ_PIN_TIE").IsEmpty() ||
                              p->GetAttributeValue("QVZ_PIN_GND_IN_DATAFILE") == "TRUE" ||
                              p->GetAttributeValue("QVZ_PIN_VCC_IN_DATAFILE") == "TRUE";
            if (in && !tied && !s && mapped.empty())
                fault(at + ": input left floating");
        }
    }
    for (const auto& s : d.GetSignals()) {
        if (!s->IsUsed() || !s->IsExternal())
            continue;
        const std::string name = s->GetName().str(), dir = s->GetDirection().str();
        const auto& [width, by] = use[name]; // by: the directions of its pins
        const char* want = by.find('B') != by.npos ? "B" : by.find('O') != by.npos ? "O" : "I";
        if (by.empty() || width != s->GetWidth() || dir != want)
            fault("port " + name + " " + dir + std::to_string(s->GetWidth()) + ": its pins " + by +
                  std::to_string(width));
    }
    return faults;
}

// Every type at every width the target offers (read from the target, so a
// type added there is covered at once).
template <typename Fn> void ForEveryTypeAndWidth(const Qvz_WizData& target, Fn fn) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& b : target.GetBlocks()) {
        const char* widthName = b->SupportsMGT3() ? "RX_DATA_WIDTH" : "QVZ_RX_DATA_WIDTH";
        for (const StringBase& width : b->GetNamedAttribute(widthName)->GetLegalValues().Items())
            if (seen.insert({TypeOf(*b), width.str()}).second)
                fn(*b, width.str());
    }
}

// The arguments of the README's main command.
QStringList MainCommand() {
    const QString script = QString::fromUtf8(ReadAll(VELOMUX_SOURCE_DIR "/scripts/run-example.sh"));
    return QRegularExpression(R"(args=\((--batch .*) -o "\$design")")
        .match(script)
        .captured(1)
        .split(' ');
}

int Copies(const Qvz_WizData& d) {
    int used = 0;
    for (const auto& b : d.GetBlocks())
        used += b->IsUsed();
    return used - 1;
}

} // namespace

// Every type at every width, both directions used, as loaded and bonded at
// the family's largest number.
TEST(EveryType, RunsFinishWithEveryPinDecidedAndEveryValueLegal) {
    const struct {
        const char* target;
        int bonded; // the runs that placed copies (a GT11 pair always does)
    } targets[] = {{"gt", 9}, {"gt10", 24}, {"gt11", 18}};
    for (const auto& t : targets) {
        int bonded = 0;
        ForEveryTypeAndWidth(vt::Target(t.target), [&](const Qvz_Block& b, const std::string& w) {
            const std::string bond =
                ";QVZ_CHAN_BOND_NUMBER=" +
                b.GetNamedAttribute("QVZ_CHAN_BOND_NUMBER")->GetLegalValues().Items().back().str();
            const char* widthName = b.SupportsMGT3() ? "RX_DATA_WIDTH" : "QVZ_RX_DATA_WIDTH";
            std::vector<std::string> runs = {"", bond};
            if (b.SupportsMGT11()) // a pair bonds in dual mode only
                runs = {";QVZ_GT11_MODE=SINGLE", "", ";QVZ_GT11_MODE=DUAL" + bond};
            for (const std::string& edits : runs) {
                SCOPED_TRACE(std::string(t.target) + " " + TypeOf(b) + "/" + w + edits);
                Qvz_WizData d = vt::Target(t.target, TypeOf(b).c_str(), w.c_str());
                vt::Edit(d, "QVZ_BOOL_TX_USE=TRUE;QVZ_BOOL_RX_USE=TRUE" + edits);
                vt::Run run(std::move(d));
                ASSERT_EQ(run.main.RunBatchMode(), Qvz_RunCompleted) << run.Messages();
                EXPECT_EQ(run.Messages(), "");
                EXPECT_EQ(run.Value("MGT_DISPLAY_NAME"), TypeOf(b));
                EXPECT_EQ(run.Value(widthName), w);
                // A per-byte port follows the width (fixed codings wire it bit by bit).
                const Qvz_Signal* k = run.data.GetNamedSignal("RXCHARISK_OUT");
                EXPECT_EQ(k ? k->GetWidth() : std::stoi(w), std::stoi(w));
                const int n = std::stoi(run.Value("QVZ_CHAN_BOND_NUMBER"));
                EXPECT_EQ(Copies(run.data), std::max(n - 1, b.SupportsMGT11() ? 1 : 0));
                bonded += Copies(run.data) > 0;
                EXPECT_EQ(Faults(run.data), "");
            }
        });
        EXPECT_EQ(bonded, t.bonded) << t.target;
    }
}

// The examples as a user runs them; the legacy ones move to the block that
// supersedes theirs and say so.
TEST(Examples, RunToTheirBlockWithTheirNote) {
    const struct {
        const char* file;
        const char* primitive;
        int copies;
        const char* note;
    } examples[] = {
        {"gt-custom-bonded4.json", "GT_CUSTOM", 3, ""},
        {"gt10-ethernet-2byte.json", "GT10_10GE_2", 0, ""},
        {"gt11-dual-bonded.json", "GT11_CUSTOM", 3, ""},
        {"gt10-legacy-3gio.json", "GT10_PCI_EXPRESS_2", 3,
         "The primitive GT10_3GIO_2 has been changed to GT10_PCI_EXPRESS_2.  The wizard will use "
         "GT10_PCI_EXPRESS_2 instead."},
        {"gt10-legacy-zephine8.json", "GT10_ZEPHINE_4", 0,
         "The primitive GT10_ZEPHINE_8 is obsolete.  The wizard will use GT10_ZEPHINE_4 instead."},
    };
    const QDir dir(VELOMUX_SOURCE_DIR "/examples");
    EXPECT_EQ(dir.entryList({"*.json"}).size(), std::size(examples));
    for (const auto& e : examples) {
        SCOPED_TRACE(e.file);
        Qvz_WizData d;
        QString err;
        ASSERT_TRUE(Qvz_DesignJson::LoadFile(dir.filePath(e.file), d, err)) << Str(err);
        vt::Run run(std::move(d));
        EXPECT_EQ(run.main.RunBatchMode(), Qvz_RunCompleted);
        EXPECT_EQ(run.Messages(), e.note);
        EXPECT_EQ(run.Block() ? run.Block()->GetPrimitiveName().str() : "", e.primitive);
        EXPECT_EQ(Copies(run.data), e.copies);
        EXPECT_EQ(Faults(run.data), "");
    }
}

// The README's main command prints the summary the README shows.
TEST(MainCommand, PrintsWhatTheReadmeShows) {
    QTemporaryDir tmp;
    const HostResult r = RunHost(MainCommand() + QStringList{"-o", tmp.filePath("design.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The README's block, unindented, from the primitive up to the output line.
    QString readme = QString::fromUtf8(ReadAll(VELOMUX_SOURCE_DIR "/README.md"));
    readme = readme.mid(readme.indexOf("    Primitive:"));
    readme = readme.left(readme.indexOf("    Output:")).replace("\n    ", "\n").mid(4);
    EXPECT_EQ(Str(QString::fromUtf8(r.out).section("Output:", 0, 0)), Str(readme));
}

namespace {

// A run with choices saved with --save-settings, then the settings replayed
// as a batch run on input: both write the same design data, Verilog, VHDL
// and constraints, byte for byte.
void ExpectReplayWritesTheSame(const QStringList& run, const QStringList& input = {}) {
    // In memory where there is some: the runs sync every file they write.
    QTemporaryDir tmp(QFileInfo("/dev/shm").isWritable() ? "/dev/shm/velomux-XXXXXX" : QString());
    const QString settings = tmp.filePath("settings.json");
    const auto outputs = [&tmp](const QString& name) {
        return QString("-o %1.json --verilog %1.v --vhdl %1.vhd --constraints %1.place")
            .arg(tmp.filePath(name))
            .split(' ');
    };
    const HostResult first =
        RunHost(run + outputs("run") + QStringList{"--save-settings", settings});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const HostResult replay =
        RunHost(QStringList{"--batch", "--settings", settings} + input + outputs("replay"));
    ASSERT_EQ(replay.exitCode, 0) << replay.err.toStdString();
    for (const char* ext : {".json", ".v", ".vhd", ".place"})
        EXPECT_TRUE(ReadAll(tmp.filePath("run") + ext) == ReadAll(tmp.filePath("replay") + ext))
            << ext << "\n"
            << ReadAll(settings).toStdString();
}

// Changes the first of names shown on the page and open to the user: a
// button clicked, a list or spin box moved by the Down key.
QString Nudge(const std::vector<const char*>& names) {
    for (const char* name : names)
        for (QWidget* w : FindWizard()->findChildren<QWidget*>(name))
            if (w->isVisible() && w->isEnabled()) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    b->click();
                else
                    QApplication::sendEvent(w, &down);
                return name;
            }
    return "-";
}

// Drives the program's dialog: on each page up to the summary, nudges the
// first of names there, then Next; Finish on the summary. steps gets what
// was nudged on each page, then the page reached.
std::unique_ptr<DialogDriver> ToSummary(std::vector<const char*> names, QStringList& steps) {
    auto driver = std::make_unique<DialogDriver>(std::vector<DialogDriver::Step>{
        [names, &steps] {
            for (int i = 0; i < 8 && CurrentPageName() != "Summary"; ++i) {
                if (!names.empty())
                    steps << Nudge(names);
                Click("buttonNext");
            }
            steps << CurrentPageName();
        },
        [] { Click("buttonFinish"); }});
    driver->Start();
    return driver;
}

} // namespace

// A window run, Next on every page up to the summary and Finish there,
// writes what the batch run of the same choices writes, byte for byte. One
// that changes a value on each page replays from the settings it saved.
TEST(WindowRuns, WriteWhatTheBatchRunWritesAndReplayFromTheirSettings) {
    const char* const runs[] = {
        "--target gt --type Custom --width 2 --set QVZ_CHAN_BOND_NUMBER=20",
        "--target gt10 --type Infiniband --set QVZ_CHAN_BOND_NUMBER=20",
        "--target gt11 --type Custom --set QVZ_GT11_MODE=DUAL --set QVZ_CHAN_BOND_NUMBER=24",
    };
    QTemporaryDir tmp;
    const QString window = tmp.filePath("w"), batch = tmp.filePath("b"), report = tmp.filePath("r");
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        const QStringList choices = QString(run).split(' ');
        QStringList reached, nudged;
        auto driver = ToSummary({}, reached);
        ASSERT_EQ(RunHost(QStringList{"-o", window, "--report", report} + choices).exitCode, 0);
        EXPECT_EQ(Str(reached.join(' ')), "Summary");
        EXPECT_EQ(ReadJson(report)["messages"].toArray().size(), 0);
        ASSERT_EQ(RunHost(QStringList{"--batch", "-o", batch} + choices).exitCode, 0);
        EXPECT_TRUE(ReadAll(window) == ReadAll(batch));
        driver =
            ToSummary({"rb75Ohms", "cbPMASpeed", "rbTXREFCLK2", "cbOVS", "cbPreDriver", "cbAlign",
                       "cbRXThreshold", "cbLossOfSync", "sbRepeatWait", "sbMax", "sbCBondLimit"},
                      nudged);
        ExpectReplayWritesTheSame(choices);
        // Some types keep a page's values fixed.
        EXPECT_GE(nudged.size() - nudged.count("-"), 5) << Str(nudged.join(' '));
        EXPECT_EQ(Str(nudged.last()), "Summary");
    }
}

// Every type at every width of every sample target (bonded at the largest
// number where the block lets the user choose it; the settings name their
// target, so the replay gives none), the examples and the main command.
TEST(Settings, ReplayEveryTypeAndEveryExample) {
    for (const char* target : {"gt", "gt10", "gt11"})
        ForEveryTypeAndWidth(vt::Target(target), [&](const Qvz_Block& b, const std::string& w) {
            SCOPED_TRACE(std::string(target) + " " + TypeOf(b) + "/" + w);
            const Qvz_Attribute* bond = b.GetNamedAttribute("QVZ_CHAN_BOND_NUMBER");
            QStringList run = {"--batch", "--target", target, "--type", TypeOf(b).c_str()};
            run << "--width" << w.c_str();
            if (bond->IsEditable())
                run << "--set"
                    << "QVZ_CHAN_BOND_NUMBER=" + bond->GetLegalValues().Items().back().ToQString();
            ExpectReplayWritesTheSame(run);
        });
    for (const QString& file : QDir(VELOMUX_SOURCE_DIR "/examples").entryList({"*.json"})) {
        const QString path = VELOMUX_SOURCE_DIR "/examples/" + file;
        ExpectReplayWritesTheSame({"--batch", path}, {path});
    }
    ExpectReplayWritesTheSame(MainCommand());
}
