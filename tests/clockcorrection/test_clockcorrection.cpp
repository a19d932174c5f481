// Receiver Clock Correction: what its batch step writes and says, and the
// form logic of its controller in a window run.

#include "PageChecks.h"
#include "Qvz_MGTRCC.h"
#include "Qvz_MGTRCCGui.h"
#include "Qvz_MGTRCCWidget.h"

namespace {
// Wizard page index of the clock correction step, shared by the batch rows, the
// ExpectRefusedWithoutData check and every Rig in this file.
constexpr int kSlot = Qvz_MGTWizMain::kClockCorrection;
using Rig = PageRig<Qvz_MGTRCCGui, kSlot>;
// Object names of the four labels in the second sequence row, read together in
// LengthEightContinuesTheFirstSequence to see whether that row shows sequence 2 or continues
// sequence 1.
const char* const kRow2 = "IDC_STATIC_CLK_COR_SEQ_2_1 IDC_STATIC_CLK_COR_SEQ_2_2 "
                          "IDC_STATIC_CLK_COR_SEQ_2_3 IDC_STATIC_CLK_COR_SEQ_2_4";
} // namespace

// Each row sets up a block of the named family, applies the attribute edits (a leading "-" drops
// an attribute, and ".legal", ".default" and ".editable" set its properties), runs the batch step,
// and compares what it wrote and the messages it gave; a trailing false expects the step to
// refuse.
TEST(ClockCorrection, BatchStep) {
    // Expected when the minimum latency is not below the maximum; it is used by the gt10 row that
    // only raises CLK_COR_MIN_LAT to 36.
    const char* const equal = "The Maximum Latency (CLK_COR_MAX_LAT) value must be greater than "
                              "the Minimum Latency (CLK_COR_MIN_LAT) value.  The wizard cannot "
                              "continue.";
    // Field order: family, optional second name, a third field always "4", edits, expected written
    // changes, expected messages, and the refusal flag; rows without a message stop after the
    // changes.
    const vt::StepRow rows[] = {
        // GT11 writes sized binary literals, the others bare digits; the
        // receive buffer is turned on for clock correction.
        {"gt11", nullptr, "4",
         "CLK_COR_SEQ_1_1=00000000001; CLK_COR_SEQ_1_2=2'b0101; CLK_COR_SEQ_2_4=8'b01; "
         "CLK_COR_SEQ_2_MASK=0111; RX_BUFFER_USE=FALSE; CLK_CORRECT_USE=true; CLK_COR_MAX_LAT= "
         "021; "
         "CLK_COR_MAX_LAT.legal=21..30; CLK_COR_MIN_LAT=20; CLK_COR_MIN_LAT.legal=5..20",
         "RX_BUFFER_USE=TRUE; CLK_CORRECT_USE=FALSE; CLK_COR_SEQ_1_1=11'b00000000001; "
         "CLK_COR_SEQ_1_2=2'b01; CLK_COR_SEQ_2_4=2'b01; CLK_COR_SEQ_2_MASK=4'b0111; "
         "CLK_COR_MAX_LAT=21"},
        {"gt10", nullptr, "4",
         "CLK_COR_SEQ_1_1=11'b00000000001; CLK_COR_SEQ_1_MASK=4'b1100; RX_BUFFER_USE=false; "
         "CLK_COR_SEQ_DROP=TRUE; CLK_COR_8B10B_DE=FALSE; CLK_COR_SEQ_2_USE=TRUE; "
         "CLK_COR_MIN_LAT=3; CLK_COR_MAX_LAT=48; CLK_COR_REPEAT_WAIT=0",
         "CLK_COR_SEQ_1_1=00000000001; CLK_COR_SEQ_1_MASK=1100"},
        // The first family has no mask check.
        {"gt", "Custom", "4",
         "CLK_COR_SEQ_2_1=11'b11111111111; CLK_COR_KEEP_IDLE=TRUE; -RX_BUFFER_USE; "
         "-CLK_COR_SEQ_1_4; "
         "CLK_COR_REPEAT_WAIT=31; CLK_COR_SEQ_LEN=1; CLK_COR_SEQ_1_MASK=0000",
         "CLK_COR_SEQ_2_1=11111111111"},
        // A length the block does not offer falls back to its default.
        {"gt10", nullptr, "4", "CLK_COR_SEQ_LEN=5; CLK_COR_SEQ_LEN.default=4", "CLK_COR_SEQ_LEN=4"},
        // Ranges: the last range among the legal values, else 0..31 / 0..63.
        {"gt", "Custom", "4", "CLK_COR_REPEAT_WAIT=32; CLK_COR_REPEAT_WAIT.legal=", "",
         "The allowable range for the minimum number of RXUSRCLK cycles is between 0 and 31.",
         false},
        {"gt10", nullptr, "4", "CLK_COR_MAX_LAT=64; CLK_COR_MAX_LAT.legal=", "",
         "The allowable range for the maximum clock correction latency is between 0 and 63.",
         false},
        {"gt10", nullptr, "4", "CLK_COR_MIN_LAT=1; CLK_COR_MIN_LAT.legal=TRUE|2..40|x", "",
         "The allowable range for the minimum clock correction latency is between 2 and 40.",
         false},
        {"gt10", nullptr, "4", "CLK_COR_MIN_LAT=36", "", equal, false},
        // Masks with more "0" than the length are replaced by the defaults
        // when read, and refused when still so at the write.
        {"gt11", nullptr, "4",
         "CLK_COR_SEQ_LEN.default=1; CLK_COR_SEQ_1_MASK=4'b1000; "
         "CLK_COR_SEQ_1_MASK.default=4'b1110; "
         "CLK_COR_SEQ_2_MASK=4'b1100; CLK_COR_SEQ_2_MASK.default=4'b1101",
         "CLK_COR_SEQ_LEN=1; CLK_COR_SEQ_1_MASK=4'b1110; CLK_COR_SEQ_2_MASK=4'b1101",
         "The CLK_COR_SEQ_1_MASK value of 1000 is not valid.  It can have only 2 zeros (the length "
         "of the clock correction sequence).  The wizard will use the default length 1 and "
         "defaults for both CLK_COR_SEQ_1_MASK (1110) and CLK_COR_SEQ_2_MASK (1101) instead of "
         "the current values."},
        // Refused at the write: only the repeat wait has been written.
        {"gt11", nullptr, "4",
         "CLK_COR_SEQ_LEN.default=1; CLK_COR_SEQ_1_MASK=0000; CLK_COR_SEQ_1_MASK.default=4'b1100; "
         "CLK_COR_SEQ_2_MASK=0000; CLK_COR_SEQ_2_MASK.default=4'b0011; CLK_COR_REPEAT_WAIT= 5",
         "CLK_COR_REPEAT_WAIT=5",
         "The CLK_COR_SEQ_1_MASK(=0000) and CLK_COR_SEQ_2_MASK(=0000) values are not valid.  They "
         "each can have only 2 zeros (the length of the clock correction sequence).  The wizard "
         "will use the defaults (1100 and 0011, respectively, using default length 1) instead of "
         "the current values.\nerror: "
         "The CLK_COR_SEQ_1_MASK(=1100) and CLK_COR_SEQ_2_MASK(=0011) values are not valid.  They "
         "each can have only 1 zero (the length of the clock correction sequence).  Please change "
         "the mask values to be valid.",
         false},
        {"gt10", nullptr, "4",
         "CLK_COR_SEQ_LEN.default=1; CLK_COR_SEQ_1_MASK=1000; CLK_COR_SEQ_1_MASK.default=0011", "",
         "The CLK_COR_SEQ_1_MASK value of 1000 is not valid.  It can have only 2 zeros (the length "
         "of the clock correction sequence).  The wizard will use the default length 1 and the "
         "CLK_COR_SEQ_1_MASK default 0011 instead of the current values.\nerror: "
         "The CLK_COR_SEQ_1_MASK value of 0011 is not valid.  It can have only 1 zero (the length "
         "of the clock correction sequence).  Please change the value to be valid.",
         false},
        {"gt10", nullptr, "4",
         "CLK_COR_SEQ_LEN.default=1; CLK_COR_SEQ_1_MASK=1100; CLK_COR_SEQ_1_MASK.default=1110; "
         "CLK_COR_SEQ_2_MASK=1000; CLK_COR_SEQ_2_MASK.default=1100",
         "",
         "The CLK_COR_SEQ_2_MASK value of 1000 is not valid.  It can have only 2 zeros (the length "
         "of the clock correction sequence).  The wizard will use the default length 1 and "
         "defaults for both CLK_COR_SEQ_1_MASK (1110) and CLK_COR_SEQ_2_MASK (1100) instead of "
         "the current values.\nerror: "
         "The CLK_COR_SEQ_2_MASK value of 1100 is not valid.  It can have only 1 zero (the length "
         "of the clock correction sequence).  Please change the value to be valid.",
         false},
    };
    // Every row is checked against the same slot, so a failure in one row does not stop the rest.
    for (const vt::StepRow& r : rows)
        vt::ExpectStep(kSlot, r);
    // The step type itself is checked on the same slot for the case its helper name gives, with no
    // wizard data at all.
    ExpectRefusedWithoutData<Qvz_MGTRCC>(kSlot);
}

TEST(ClockCorrectionGui, ActivationLoadsTheFormAndNextWritesIt) {
    // Ranges come from the legal lists: "TRUE|10..40" gives sbMin 10..40 (the last range found),
    // and the empty legal list for CLK_COR_MAX_LAT gives the 0..63 fallback.
    Rig t(Edited("gt10",
                 "CLK_COR_MIN_LAT=20; CLK_COR_MIN_LAT.legal=TRUE|10..40; CLK_COR_MAX_LAT=44; "
                 "CLK_COR_MAX_LAT.legal=; CLK_COR_REPEAT_WAIT=12; CLK_COR_SEQ_DROP=TRUE; "
                 "CLK_COR_8B10B_DE=FALSE; CLK_COR_KEEP_IDLE=TRUE; CLK_COR_SEQ_2_MASK=0111"));
    // Spin boxes read as "range=value", so "0..31=12" is sbRepeatWait at 12 within the
    // first-family-style 0..31 default because REPEAT_WAIT has no legal list here.
    EXPECT_EQ(Texts(t, "sbRepeatWait sbMin sbMax cbSeqLen IDC_EDIT_CLK_COR_SEQ_1_2 "
                       "IDC_EDIT_CLK_COR_SEQ_2_MASK"),
              "0..31=12|10..40=20|0..63=44|2 of 4|00010110101|0111");
    // Every box toggled: what Next writes shows what was loaded too.
    const char* const boxes = "cbEnable cbKeepIdle cbInsertIdleFlag IDC_CHECK_CLK_COR_SEQ_2_USE "
                              "IDC_CHECK_CLK_COR_SEQ_DROP IDC_CHECK_CLK_COR_8B10B_DE";

    // Snapshot taken after loading, so Changes below lists only what onNext writes.
    const vt::Snapshot before = vt::Attributes(t.Block());
    // Clicking each box once inverts it: CLK_COR_KEEP_IDLE loaded TRUE, so after the click Next
    // writes FALSE, and CLK_COR_8B10B_DE goes from FALSE to TRUE.
    for (const QString& b : QString(boxes).split(' '))
        t.Click(b.toUtf8().constData());
    t.W<QSpinBox>("sbRepeatWait")->setValue(7);
    // Min 30 and max 40 keep the maximum above the minimum, so onNext accepts them.
    t.W<QSpinBox>("sbMin")->setValue(30);
    t.W<QSpinBox>("sbMax")->setValue(40);
    t.Pick("cbSeqLen", "4");
    // Typed on a gt10 block, the sequence is written as bare digits, with no sized literal prefix.
    t.Type("IDC_EDIT_CLK_COR_SEQ_1_1", "11111111111");
    // 1110 has a single zero, within the length 4 picked above, so the mask passes the write
    // check.
    t.Type("IDC_EDIT_CLK_COR_SEQ_2_MASK", "1110");
    // On refusal the collected messages are printed to show why.
    EXPECT_TRUE(t.gui->onNext()) << t.Messages();
    // Only attributes that differ from the snapshot appear, in the order the page writes them.
    EXPECT_EQ(vt::Changes(before, vt::Attributes(t.Block())),
              "CLK_CORRECT_USE=FALSE; CLK_COR_KEEP_IDLE=FALSE; CLK_COR_INSERT_IDLE_FLAG=TRUE; "
              "CLK_COR_REPEAT_WAIT=7; CLK_COR_SEQ_LEN=4; CLK_COR_SEQ_2_USE=TRUE; "
              "CLK_COR_SEQ_1_1=11111111111; CLK_COR_SEQ_2_MASK=1110; "
              "CLK_COR_MIN_LAT=30; CLK_COR_MAX_LAT=40; CLK_COR_SEQ_DROP=FALSE; "
              "CLK_COR_8B10B_DE=TRUE");
    // languageChange restores the designed combo contents, replacing the list the activation
    // built.
    t.gui->Form()->languageChange(); // back to the designed list
    EXPECT_EQ(Texts(t, "cbSeqLen"), "XX of 1");
}

// Rows start from a fresh Rig each, so no state carries between them.
TEST(ClockCorrectionGui, FamilyAndAttributesDecideWhatIsShown) {
    // FormStates reports only controls named here; any other control is ignored in the result.
    const char* const all = "cbEnable cbKeepIdle cbInsertIdleFlag sbRepeatWait cbSeqLen "
                            "IDC_EDIT_CLK_COR_SEQ_1_1 IDC_CHECK_CLK_COR_SEQ_2_USE "
                            "IDC_STATIC_CLK_COR_SEQ_2_1 IDC_EDIT_CLK_COR_SEQ_2_2 gbMask "
                            "IDC_EDIT_CLK_COR_SEQ_1_MASK IDC_EDIT_CLK_COR_SEQ_2_MASK sbMin sbMax "
                            "IDC_CHECK_CLK_COR_SEQ_DROP IDC_CHECK_CLK_COR_8B10B_DE";
    // In the gt row, editable=0 disables a control, and dropping CLK_COR_SEQ_2_USE hides its box;
    // the mask, latency, drop and 8B10B controls are hidden for that family without any edit.
    const char* const rows[][3] = {
        // target, edits, states
        {"gt",
         "CLK_COR_REPEAT_WAIT.editable=0; CLK_COR_KEEP_IDLE.editable=0; "
         "CLK_COR_INSERT_IDLE_FLAG.editable=0; CLK_CORRECT_USE.editable=0; -CLK_COR_SEQ_2_USE",
         "hidden: IDC_CHECK_CLK_COR_SEQ_2_USE gbMask IDC_EDIT_CLK_COR_SEQ_1_MASK "
         "IDC_EDIT_CLK_COR_SEQ_2_MASK sbMin sbMax IDC_CHECK_CLK_COR_SEQ_DROP "
         "IDC_CHECK_CLK_COR_8B10B_DE; disabled: cbEnable cbKeepIdle cbInsertIdleFlag sbRepeatWait "
         "IDC_STATIC_CLK_COR_SEQ_2_1 IDC_EDIT_CLK_COR_SEQ_2_2"},
        // Length 8: the second row continues the first, by its attributes.
        {"gt10", "CLK_COR_SEQ_LEN=8; CLK_COR_SEQ_2_2.editable=0",
         "hidden: sbRepeatWait IDC_CHECK_CLK_COR_SEQ_2_USE; disabled: IDC_EDIT_CLK_COR_SEQ_2_2 "
         "IDC_EDIT_CLK_COR_SEQ_2_MASK"},
        {"gt11",
         "CLK_COR_SEQ_2_USE=TRUE; -CLK_CORRECT_USE; CLK_COR_SEQ_LEN.editable=0; "
         "CLK_COR_SEQ_1_1.editable=0; CLK_COR_SEQ_2_2.editable=0; CLK_COR_MIN_LAT.editable=0; "
         "-CLK_COR_MAX_LAT; -CLK_COR_SEQ_DROP; CLK_COR_8B10B_DE.editable=0; "
         "CLK_COR_SEQ_1_MASK.editable=0",
         "hidden: cbEnable cbKeepIdle cbInsertIdleFlag sbRepeatWait IDC_CHECK_CLK_COR_SEQ_DROP; "
         "disabled: cbSeqLen IDC_EDIT_CLK_COR_SEQ_1_1 IDC_EDIT_CLK_COR_SEQ_2_2 "
         "IDC_EDIT_CLK_COR_SEQ_1_MASK sbMin sbMax IDC_CHECK_CLK_COR_8B10B_DE"},
    };
    // The edits are streamed on failure so the failing row can be told apart.
    for (const auto& r : rows)
        EXPECT_EQ(FormStates(Rig(Edited(r[0], r[1])), all), r[2]) << r[1];
}

TEST(ClockCorrectionGui, LengthEightContinuesTheFirstSequence) {
    // With length 8 the second row's labels continue sequence 1, from 1_5 to 1_8.
    Rig t(Edited("gt10", "CLK_COR_SEQ_LEN=8"));
    EXPECT_EQ(Texts(t, kRow2), "1_5|1_6|1_7|1_8");
    // Picking length 4 gives row 2 its own labels again and shows the second sequence box; the
    // row's first entry stays disabled.
    t.Pick("cbSeqLen", "4");
    EXPECT_EQ(Texts(t, kRow2) +
                  FormStates(t, "IDC_CHECK_CLK_COR_SEQ_2_USE IDC_EDIT_CLK_COR_SEQ_2_1"),
              "2_1|2_2|2_3|2_4hidden:; disabled: IDC_EDIT_CLK_COR_SEQ_2_1");
    // Without the attribute the list offers the page's own length.
    EXPECT_EQ(Texts(Rig(Edited("gt10", "-CLK_COR_SEQ_LEN")), "cbSeqLen"), "4 of 1");
}

TEST(ClockCorrectionGui, SecondSequenceBox) {
    const char* const seq2 = "IDC_STATIC_CLK_COR_SEQ_2_1 IDC_EDIT_CLK_COR_SEQ_2_1 "
                             "IDC_EDIT_CLK_COR_SEQ_2_3 IDC_EDIT_CLK_COR_SEQ_2_4 "
                             "IDC_STATIC_CLK_COR_SEQ_2_MASK IDC_EDIT_CLK_COR_SEQ_2_MASK";
    // The false argument leaves the page unactivated until onActive is called below.
    Rig t(Edited("gt11", "CLK_COR_SEQ_2_4.editable=0; -CLK_COR_SEQ_2_3"), false);
    // Before the page is shown the box moves nothing.
    t.W("IDC_EDIT_CLK_COR_SEQ_2_MASK")->setEnabled(false);
    // The box is clicked before activation, and the mask entry disabled by hand stays disabled.
    t.Click("IDC_CHECK_CLK_COR_SEQ_2_USE");
    EXPECT_FALSE(t.Enabled("IDC_EDIT_CLK_COR_SEQ_2_MASK"));
    // Activation applies the block, disabling all six second-sequence controls named in seq2.
    t.gui->onActive();
    EXPECT_EQ(FormStates(t, seq2), "hidden:; disabled: " + std::string(seq2));
    // Disabled entries are not checked, but written as they are.
    t.Type("IDC_EDIT_CLK_COR_SEQ_2_1", "012");
    // Next succeeds even though "012" is not binary, because disabled entries skip the check.
    EXPECT_TRUE(t.gui->onNext()) << t.Messages();
    // On GT11 the written value gets a sized prefix from the text length: three characters give
    // "3'b012".
    EXPECT_EQ(t.Value("CLK_COR_SEQ_2_1"), "3'b012");
    // The box switches the row by its attributes; a control without one is left alone.
    t.W("IDC_EDIT_CLK_COR_SEQ_2_3")->setEnabled(true);
    // Switching on enables the row except IDC_EDIT_CLK_COR_SEQ_2_4, whose attribute is not
    // editable.
    t.Click("IDC_CHECK_CLK_COR_SEQ_2_USE");
    EXPECT_EQ(FormStates(t, seq2), "hidden:; disabled: IDC_EDIT_CLK_COR_SEQ_2_4");
    // Switching off disables every control with an attribute; IDC_EDIT_CLK_COR_SEQ_2_3 is not
    // listed, since it has none and keeps its manual enable.
    t.Click("IDC_CHECK_CLK_COR_SEQ_2_USE");
    EXPECT_EQ(FormStates(t, seq2), "hidden:; disabled: IDC_STATIC_CLK_COR_SEQ_2_1 "
                                   "IDC_EDIT_CLK_COR_SEQ_2_1 IDC_EDIT_CLK_COR_SEQ_2_4 "
                                   "IDC_STATIC_CLK_COR_SEQ_2_MASK IDC_EDIT_CLK_COR_SEQ_2_MASK");
}

TEST(ClockCorrectionGui, RefusedWritesAndTheLatencyWindow) {
    // The read replaces the mask, with a note; then two refused writes, of
    // which only the mask refusal is an error.
    Rig t(Edited("gt10", "CLK_COR_SEQ_1_MASK=1000; CLK_COR_SEQ_1_MASK.default=0011; "
                         "CLK_COR_SEQ_LEN.default=2"));
    // 36 against the block's maximum is refused with a plain message that is not marked as an
    // error.
    t.W<QSpinBox>("sbMin")->setValue(36);
    EXPECT_FALSE(t.gui->onNext());
    // 28 clears the latency refusal; the mask 0000 has four zeros against length 2, so the second
    // refusal comes from the mask.
    t.W<QSpinBox>("sbMin")->setValue(28);
    t.Type("IDC_EDIT_CLK_COR_SEQ_1_MASK", "0000");
    EXPECT_FALSE(t.gui->onNext());
    // Messages accumulate in order: the read-time replacement note, the latency note, then the
    // mask error prefixed "error: ".
    EXPECT_EQ(t.Messages(),
              "The CLK_COR_SEQ_1_MASK value of 1000 is not valid.  It can have only 2 zeros (the "
              "length of the clock correction sequence).  The wizard will use the default length 2 "
              "and the CLK_COR_SEQ_1_MASK default 0011 instead of the current values.\n"
              "Please enter a Maximum Latency value that is greater than the Minimum Latency "
              "value.\nerror: The CLK_COR_SEQ_1_MASK value of 0000 is not valid.  It can have only "
              "2 zeros (the length of the clock correction sequence).  Please change the value to "
              "be valid.");
    // Not connected to the spin boxes: each keeps the latency window open by one.
    t.gui->OnMaxChanged(20);
    // OnMinChanged(15) raises sbMax's lower bound to 16; its value 36 is above that and stays
    // unchanged.
    t.gui->OnMinChanged(15);
    EXPECT_EQ(Texts(t, "sbMin sbMax"), "3..19=19|16..48=36");
}
