// The Receiver Channel Bonding page: what its batch step writes and says,
// where bonded transceivers go, and its form with the placement and LANE_ID
// dialogs. Data width 4 throughout; names and '~' as in Bonding.h.

#include "Bonding.h"
#include "DialogDriver.h"
#include "GuiRig.h"
#include "Qvz_MGTRCBConfig11Dialog.h"
#include "Qvz_MGTRCBConfigDialog.h"
#include "Qvz_MGTRCBGui.h"
#include "Qvz_MGTRCBLaneIDDialog.h"
#include "Qvz_MGTRCBPlacement.h"

#include <QMessageBox>
#include <QSignalBlocker>
#include <QSpinBox>

#include <set>
#include <sstream>

using bt::K;
using bt::Sample;
using bt::TargetOf;
using bt::TypeOf;

namespace {

constexpr int kPage = Qvz_MGTWizMain::kChannelBonding;

const std::string kRange = "The allowable range for the ";
const std::string kRange20 = kRange + "number of channel bonded transceivers is between 0 and "
                                      "20, excluding 1.";
// A mask the sequence length does not allow, up to the end of its reason,
// and the endings on reading and (refused) on writing.
std::string Bad(const char* seq, const char* mask, const char* zeros) {
    return std::string("The mask for channel bonding sequence ") + seq + " (~SEQ_" + seq +
           "_MASK=" + mask + ") is not valid.  It can have only " + zeros +
           " (the length of the channel bonding sequence";
}
const std::string kRead = " (~SEQ_LEN)).", kWrite = ").  Please change the value to be valid.";
std::string BothBad(const char* mask1, const char* mask2, const char* zeros) {
    return std::string("The masks for channel bonding sequence 1 (~SEQ_1_MASK=") + mask1 +
           ") and sequence 2 (~SEQ_2_MASK=" + mask2 + ") are not valid.  They each can have only " +
           zeros + " (the length of the channel bonding sequence (~SEQ_LEN)).";
}
std::string Use1(const char* len, const char* mask) {
    return std::string("  The wizard will use the default length ") + len +
           " and the ~SEQ_1_MASK default " + mask + " instead of the current values.";
}
const std::string kBoth =
    "  The wizard will use the default length 1 and defaults for both ~SEQ_1_MASK (0111) and "
    "~SEQ_2_MASK (1101) instead of the current values.";

struct Rig : vt::GuiRig<Qvz_MGTRCBGui> {
    explicit Rig(Qvz_WizData d) : GuiRig(std::move(d), kPage) { gui->onActive(); }
    QSpinBox* Number() const { return W<QSpinBox>("sbCBondNum"); }
};

// The modal dialog on show, if it is a T.
template <class T> T* Shown() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

// The number, its range and whether it can be changed, the edge names, then
// one letter per control: e(nabled), d(isabled) or h(idden).
std::string Controls(const Rig& g) {
    std::ostringstream out;
    const QSpinBox* n = g.Number();
    out << n->value() << " in " << n->minimum() << ".." << n->maximum()
        << (n->isEnabled() && g.Enabled("IDC_STATIC_CHAN_BOND_NUM") ? " " : " fixed ")
        << vt::Str(g.W<QAbstractButton>("IDC_RADIO_PRIMARY_ROW_TOP")->text() + "/" +
                   g.W<QAbstractButton>("IDC_RADIO_PRIMARY_ROW_BOTTOM")->text());
    std::istringstream names(
        K("| IDC_BUTTON_VIEW_PLACEMENT IDC_BUTTON_LANE_ID | gbChanBond IDC_CHECK_~ONE_SHOT "
          "sbCBondLimit cbSeqLen sbCBondOffset sbCBondWait IDC_EDIT_~SEQ_1_MASK "
          "IDC_EDIT_~SEQ_2_MASK | IDC_STATIC_~SEQ IDC_EDIT_~SEQ_1_1 IDC_EDIT_~SEQ_1_4 | "
          "IDC_CHECK_~SEQ_2_USE IDC_EDIT_~SEQ_2_1 IDC_EDIT_~SEQ_2_4"));
    for (std::string name; names >> name;)
        out << (name == "|" ? ' ' : "hde"[g.Shown(name.c_str()) ? 1 + g.Enabled(name.c_str()) : 0]);
    return out.str();
}

// The locations a placement dialog ticks or labels, then how many of its
// boxes are shown and enabled.
template <class Dialog> std::string Grid(Dialog* d) {
    std::string out;
    int shown = 0, enabled = 0;
    for (int x = 0; x <= 12; ++x)
        for (int y = 0; y <= 18; ++y)
            if (const QCheckBox* box = d ? d->CheckBox(x, y) : nullptr) {
                const std::string role = vt::Str(d->RoleLabel(x, y)->text());
                if (box->isChecked() || !role.empty())
                    out += "X" + std::to_string(x) + "Y" + std::to_string(y) +
                           (box->isChecked() ? "=" : "?") + role + " ";
                shown += !box->isHidden();
                enabled += box->isEnabled();
            }
    if (d)
        d->accept();
    return d ? out + "shown " + std::to_string(shown) + " enabled " + std::to_string(enabled) : "";
}

} // namespace

TEST(BondingStep, WritesCheckedSettings) {
    const struct {
        const char* block;
        const char* edits;
        const char* changes;
        std::string messages = "";
        bool ok = true;
    } rows[] = {
        // The master's role and place (the copies are made at finish); no
        // mask check on GT; GT11 writes sized literals.
        {"gt", "QVZ_~NUMBER=4;~SEQ_LEN=1;~SEQ_1_MASK=0000", "~MODE=MASTER; +LOC=GT_X5Y1"},
        {"gt10", "QVZ_~NUMBER=20;QVZ_~PRIMARY_ROW=X;~ONE_SHOT=TRUE;~SEQ_2_USE=TRUE",
         "QVZ_~PRIMARY_ROW=0; ~MODE=MASTER; +LOC=GT10_X5Y0"},
        {"gt11", "QVZ_~NUMBER=2;~SEQ_1_3=0101;~SEQ_2_4=4'b000001111",
         "~MODE=MASTER; ~SEQ_1_3=4'b0101; ~SEQ_2_4=4'b1111; +LOC=GT11_X1Y6"},
        // No bonding: no role, no place. XAUI always bonds its four lanes.
        {"gt", "QVZ_BOOL_RX_USE=FALSE;QVZ_~NUMBER=4;~MODE=MASTER", "QVZ_~NUMBER=0; ~MODE=OFF"},
        {"XAUI", "QVZ_~NUMBER=0", "QVZ_~NUMBER=4; ~MODE=MASTER; +LOC=GT10_X5Y1"},
        {"gt", "QVZ_~NUMBER=1;~WAIT=0", "", kRange20, false},
        {"gt10", "QVZ_~NUMBER=21", "", kRange20, false},
        {"gt11", "QVZ_~NUMBER=5", "QVZ_~NUMBER=4; ~MODE=MASTER; +LOC=GT11_X1Y6",
         "Because dual GT11s will be generated, the number of channel bonded transceivers must be "
         "an even number.  The current number of 5 has been changed to be 4."},
        // Ranges come from the legal values, the last one deciding; a limit
        // out of range and a length not legal fall back to their defaults.
        {"gt10", "~LIMIT=40;~LIMIT.default=12;~SEQ_LEN=3;~SEQ_LEN.default=2",
         "~LIMIT=12; ~SEQ_LEN=2"},
        {"gt10", "~LIMIT.legal=;~LIMIT=32;~LIMIT.default=32;~WAIT=0", "",
         kRange + "maximum number of bytes a slave receiver can read is between 0 and 31.", false},
        {"gt10", "~WAIT.legal=;~WAIT=16;~OFFSET=99", "",
         kRange + "minimum number of RXUSRCLK cycles is between 1 and 15.", false},
        {"gt10", "~OFFSET.legal=2..9|7;~OFFSET=8", "",
         kRange + "offset from channel bonding sequence is between 7 and 7.", false},
        // Locked sequences and switches take their defaults, masks do not.
        {"gt10",
         "~SEQ_1_3=11111111111;~SEQ_1_3.default=11'b00000000111;~SEQ_1_3.editable=0;"
         "~SEQ_1_MASK=1011;~SEQ_1_MASK.editable=0;~SEQ_2_USE=TRUE;"
         "~SEQ_2_USE.default=FALSE;~SEQ_2_USE.editable=0",
         "~SEQ_2_USE=FALSE; ~SEQ_1_3=00000000111"},
        // Infiniband lanes (not GT11) carry their LANE_ID in two characters.
        {"Infiniband", "LANE_ID=00000000011", "~SEQ_1_2=00000000011; ~SEQ_2_2=00000000011"},
        {"gt11", "MGT_DISPLAY_NAME=Infiniband;~MODE=MASTER;~SEQ_1_2=0",
         "~MODE=NONE; ~SEQ_1_2=1'b0"},
        // Masks against the sequence length: on reading, bad masks fall back
        // to the defaults; on writing, they refuse.
        {"gt10", "~SEQ_LEN=2;~SEQ_LEN.default=4;~SEQ_1_MASK=0001;~SEQ_1_MASK.default=4'b1110",
         "~SEQ_LEN=4; ~SEQ_1_MASK=1110", Bad("1", "0001", "2 zeros") + kRead + Use1("4", "1110")},
        {"gt10", "~SEQ_LEN=2;~SEQ_1_MASK=0001;~SEQ_2_MASK=1100;~SEQ_2_MASK.default=1101",
         "~SEQ_LEN=1; ~SEQ_1_MASK=0111; ~SEQ_2_MASK=1101",
         Bad("1", "0001", "2 zeros") + kRead + kBoth},
        {"gt10", "~SEQ_LEN=2;~SEQ_1_MASK=0011;~SEQ_2_MASK=1000;~SEQ_2_MASK.default=1101",
         "~SEQ_LEN=1; ~SEQ_1_MASK=0111; ~SEQ_2_MASK=1101",
         Bad("2", "1000", "2 zeros") + kRead + kBoth},
        {"gt10", "~SEQ_1_MASK=0000;~SEQ_1_MASK.default=4'b0000", "",
         Bad("1", "0000", "1 zero") + kRead + Use1("1", "0000") +
             "\nerror: " + Bad("1", "0000", "1 zero") + kWrite,
         false},
        {"gt10", "~SEQ_2_MASK=0011;~SEQ_2_MASK.default=0011", "",
         Bad("2", "0011", "1 zero") + kRead + "\nerror: " + Bad("2", "0011", "1 zero") + kWrite,
         false},
        {"gt10",
         "~SEQ_LEN=2;~SEQ_1_MASK=0001;~SEQ_1_MASK.default=0000;~SEQ_2_MASK=0000;"
         "~SEQ_2_MASK.default=0000",
         "",
         BothBad("0001", "0000", "2 zeros") +
             "  The wizard will use the defaults (0000 and 0000, respectively, using default "
             "length 1) instead of the current values.\nerror: The masks for channel bonding "
             "sequences 1 "
             "and 2 (~SEQ_1_MASK(=0000) and ~SEQ_2_MASK(=0000)) are not valid.  They each can have "
             "only 1 zero (the length of the channel bonding sequence (~SEQ_LEN)).  Please change "
             "the mask values to be valid.",
         false},
    };
    for (const auto& r : rows)
        vt::ExpectStep(kPage, {TargetOf(r.block), TypeOf(r.block), "4", K(r.edits), K(r.changes),
                               K(r.messages), r.ok});
}

// Without an active block, or on a device that cannot bond, the page does
// nothing; without design data it reports an internal error.
TEST(BondingStep, RefusalsAndNothingToBondOn) {
    vt::Run run(vt::Target("gt10"));
    ASSERT_TRUE(run.Page(Qvz_MGTWizMain::kGeneralSetup)->DoBatchPage());
    vt::Edit(run.data, K("~SEQ_1_MASK=0000;~SEQ_1_MASK.default=0000"));
    auto* page = static_cast<Qvz_MGTRCB*>(run.Page(kPage));
    EXPECT_FALSE(page->DoBatchPage());
    run.sink.messages.clear();
    run.main.m_maxBondGT10 = 0;
    EXPECT_TRUE(page->DoBatchPage() && page->WriteWizData(true));
    run.data.SetAllBlksIsActive(false);
    EXPECT_FALSE(page->DoBatchPage() || page->WriteWizData(true));
    Qvz_MGTWizMain bare("t", false);
    bare.SetMessageSink(&run.sink);
    bare.Prepare();
    page = static_cast<Qvz_MGTRCB*>(bare.GetPage(kPage));
    EXPECT_FALSE(page->DoBatchPage() || page->WriteWizData(true));
    EXPECT_EQ(run.Messages(),
              "The design data has no active transceiver block.\n"
              "The design data has no active transceiver block.\n"
              "Tessel Wizard internal data error.\nTessel Wizard internal data error.");
}

// Whatever the maximum, family and primary row: every position has a site
// of its own on the two rows, and each two-hop slave is fed by an earlier
// one-hop slave.
TEST(Placement, SitesAreDistinctAndChainsFeedForward) {
    for (int c = 0; c < 3 * 41 * 2; ++c) { // family, maximum 0..40, primary row
        const int m = c / 6;
        const Qvz_MGTRCBPlacement p(Qvz_Family(c % 3 + 1), m, c / 3 % 2);
        std::set<std::pair<int, int>> sites;
        for (int i = 0; i <= m; i += i == 0 ? 2 : 1) {
            SCOPED_TRACE("case " + std::to_string(c) + " position " + std::to_string(i));
            const int row = c % 3 == 2 ? p.LocX(i) : p.LocY(i); // GT11 swaps X and Y
            const int column = c % 3 == 2 ? p.LocY(i) : p.LocX(i);
            EXPECT_TRUE((row == 0 || row == 1) && column >= 0 && column <= m / 2);
            EXPECT_TRUE(sites.insert({row, column}).second);
            if (i > 0 && p.BondMode(i) == "SLAVE_2_HOPS") {
                const int k = p.Feeder(i);
                EXPECT_TRUE(k >= 2 && k < i && p.BondMode(k) == "SLAVE_1_HOP") << k;
            }
        }
    }
}

// Controls: placement, LANE_IDs | the group, repeat, limit, length, offset,
// wait, masks 1 and 2 | sequence 1 (box, 1_1, 1_4) | sequence 2 (check box,
// 2_1, 2_4). Clicks go to the second sequence's check box.
TEST(BondingForm, ControlsFollowNumberNameAndAttributes) {
    const std::tuple<const char*, const char*, int, const char*> rows[] = {
        {"Infiniband", "", 0, "0 in 0..20 Top/Bottom dd dddddddd ddd ddd"},
        {"Infiniband", "QVZ_~NUMBER=2", 0, "2 in 0..20 Top/Bottom ee eeedeedd ddd ddd"},
        {"gt10", "QVZ_~NUMBER=2;~SEQ_2_4.editable=0", 1,
         "2 in 0..20 Top/Bottom eh eeeeeeee eee eed"},
        {"gt10", "QVZ_~NUMBER=2", 2, "2 in 0..20 Top/Bottom eh eeeeeeed eee edd"},
        {"gt10",
         "QVZ_~NUMBER=2;-~ONE_SHOT;~LIMIT.editable=0;-~SEQ_LEN;-~OFFSET;~WAIT.editable=0;"
         "-~SEQ_1_MASK;~SEQ_2_MASK.editable=0;~SEQ_2_USE=TRUE",
         0, "2 in 0..20 Top/Bottom eh eddhhdhd eee eee"},
        {"XAUI", "QVZ_~NUMBER=0", 0, "4 in 4..4 fixed Top/Bottom eh eeedeedd ddd ddd"},
        {"gt11", "QVZ_GT11_MODE=SINGLE;MGT_DISPLAY_NAME=Infiniband;QVZ_~NUMBER=2", 0,
         "2 in 0..24 fixed &Right/&Left eh eeeehhed ddd ddd"},
    };
    for (const auto& [block, edits, clicks, controls] : rows) {
        Rig g(Sample(block, edits));
        for (int i = 0; i < clicks; ++i)
            g.Click("IDC_CHECK_CHAN_BOND_SEQ_2_USE");
        EXPECT_EQ(Controls(g), controls) << block << " {" << edits << "}";
    }
}

// The spin box skips 1, moves GT11s in pairs and wraps at both ends; each
// step shows the number ("x": placement disabled).
TEST(BondingForm, NumberStaysLegal) {
    for (const auto& [target, max, steps] : {std::tuple{"gt10", 20, "+2 +3 -2 -0x -20 +0x"},
                                             std::tuple{"gt11", 13, "+2 +4 -2 -0x -12 +0x"}}) {
        Qvz_WizData d = vt::Target(target);
        d.Target().maxBondGT10 = d.Target().maxBondGT11 = max;
        Rig g(d);
        std::istringstream in(steps);
        std::string shown;
        for (std::string step; in >> step;) {
            step[0] == '+' ? g.Number()->stepUp() : g.Number()->stepDown();
            shown += (shown.empty() ? "" : " ") + step.substr(0, 1) +
                     std::to_string(g.Number()->value()) +
                     (g.Enabled("IDC_BUTTON_VIEW_PLACEMENT") ? "" : "x");
        }
        EXPECT_EQ(shown, steps) << target;
    }
}

// View Placement shows the form's number and edge in the family's grid, and
// refuses a number the page could not write.
TEST(BondingForm, PlacementDialogShowsTheFormsSettings) {
    const std::tuple<const char*, const char*, int, std::string> rows[] = {
        {"gt10", "IDC_RADIO_PRIMARY_ROW_BOTTOM", 12,
         "X0Y0=S2 X1Y0=S2 X2Y0=S2 X3Y0=S1 X4Y0=S1 X4Y1=S2 X5Y0=M X5Y1=S1 X6Y0=S1 X7Y0=S1 X8Y0=S2 "
         "X9Y0=S2 shown 20 enabled 0"},
        {"gt11", "IDC_RADIO_PRIMARY_ROW_TOP", 2, "X1Y5=S1 X1Y6=M shown 36 enabled 36"},
        {"gt10", "IDC_RADIO_PRIMARY_ROW_TOP", 1, kRange20},
    };
    for (const auto& [block, edge, number, shown] : rows) {
        Rig g(Sample(block, "QVZ_~NUMBER=4"));
        g.Click(edge);
        const QSignalBlocker quiet(number == 1 ? g.Number() : nullptr); // 1 is no step
        g.Number()->setValue(number);
        std::string seen;
        QTimer::singleShot(0, [&] {
            seen = Grid(Shown<Qvz_MGTRCBConfigDialog>()) + Grid(Shown<Qvz_MGTRCBConfig11Dialog>());
        });
        g.Click("IDC_BUTTON_VIEW_PLACEMENT");
        QCoreApplication::processEvents();
        EXPECT_EQ(seen + g.Messages(), shown) << block;
    }
}

// LANE_IDs come from the lanes' blocks, are edited in their dialog, and reach
// the page only through OK.
TEST(BondingForm, LaneIdsRoundTrip) {
    Qvz_WizData d = Sample("Infiniband", "QVZ_~NUMBER=4;LANE_ID=00000000011");
    Qvz_Block* lane3 = d.CopyBlock(d.GetActiveBlock(), "GT10_INFINIBAND_4_INST3");
    lane3->SetIsUsed(false);
    lane3->SetAttributeValue("LANE_ID", "00000000101");
    Rig g(d);
    std::string seen;
    auto dialog = Shown<Qvz_MGTRCBLaneIDDialog>;
    auto edit = [&](const char* lane2) {
        return [&seen, dialog, lane2] {
            for (int k : {1, 3, 4, 5})
                seen += dialog()->Entry(k)->isHidden() ? "hidden "
                                                       : vt::Str(dialog()->Entry(k)->text()) + " ";
            for (auto [k, text] : {std::pair{1, "11111111111"}, {2, lane2}, {4, "00000000111"}})
                dialog()->Entry(k)->setText(text);
            dialog()->pbOK->click();
        };
    };
    auto refused = [&] { // the box OK opens over the dialog
        QMessageBox* box = Shown<QMessageBox>();
        seen += vt::Str(box->windowTitle() + ": " + box->text()) + " / ";
        box->accept();
    };
    auto cancel = [&] { dialog()->pbCancel->click(); };
    DialogDriver driver({edit("0101"), refused, cancel, edit("00000000010")});
    driver.Start();
    g.Click("IDC_BUTTON_LANE_ID"); // cancelled after a refused OK
    g.Click("IDC_BUTTON_LANE_ID");
    EXPECT_TRUE(driver.Done() && !driver.TimedOut());
    EXPECT_EQ(
        seen,
        "00000000011 00000000101 00000000000 hidden Lane ID Configuration: Please enter a valid "
        "11-bit binary value for LANE_ID #2 / 00000000011 00000000101 00000000000 hidden ");
    EXPECT_TRUE(g.gui->onNext());
    EXPECT_EQ(g.Value("LANE_ID") + " " + g.Value("CHAN_BOND_SEQ_1_2"), "11111111111 11111111111");
}

// Back writes what the form holds but refused entries, without the master's
// role; Finish checks and writes as Next does.
TEST(BondingForm, BackWritesPartlyFinishFully) {
    Rig g(Sample("gt10", "QVZ_~NUMBER=4;~SEQ_LEN=3;~SEQ_LEN.default=2"));
    EXPECT_EQ(g.Current("cbSeqLen") + g.Value("CHAN_BOND_SEQ_LEN"), "22");
    const vt::Snapshot before = vt::Attributes(g.Block());
    for (const char* name : {"IDC_RADIO_PRIMARY_ROW_BOTTOM", "IDC_CHECK_CHAN_BOND_ONE_SHOT",
                             "IDC_CHECK_CHAN_BOND_SEQ_2_USE"})
        g.Click(name);
    g.Pick("cbSeqLen", "4");
    for (auto [spin, n] : {std::pair{"sbCBondLimit", 20}, {"sbCBondOffset", 5}, {"sbCBondWait", 3}})
        g.W<QSpinBox>(spin)->setValue(n);
    g.Type("IDC_EDIT_CHAN_BOND_SEQ_1_MASK", "1011");
    g.Type("IDC_EDIT_CHAN_BOND_SEQ_1_3", "01");
    g.Type("IDC_EDIT_CHAN_BOND_SEQ_2_4", "00000000111");
    EXPECT_TRUE(g.gui->onBack());
    EXPECT_EQ(vt::Changes(before, vt::Attributes(g.Block())),
              K("QVZ_~PRIMARY_ROW=0; ~ONE_SHOT=TRUE; ~LIMIT=20; ~OFFSET=5; ~WAIT=3; ~SEQ_LEN=4; "
                "~SEQ_2_USE=TRUE; ~SEQ_2_4=00000000111; ~SEQ_1_MASK=1011"));
    EXPECT_TRUE(g.gui->onFinish()); // 1_3 holds two bits: the page stays
    g.Type("IDC_EDIT_CHAN_BOND_SEQ_1_3", "00000000001");
    EXPECT_FALSE(g.gui->onFinish());
    EXPECT_EQ(g.Messages() + " " + g.Value("CHAN_BOND_MODE") + " " + g.Value("LOC"),
              "Please enter a valid 11-bit binary value for channel bonding sequence 1_3 MASTER "
              "GT10_X5Y0");
    Rig g11(Sample("gt11", "QVZ_~NUMBER=3")); // dual GT11s: a window run does not round
    EXPECT_TRUE(g11.gui->onFinish());
    EXPECT_EQ(g11.Messages(), "Because dual GT11s will be generated, the number of channel bonded "
                              "transceivers must be an even number.");
}
