/*
 * Tests the transmitter page in two ways. Batch steps run a table of sample blocks and edits
 * through vt::ExpectStep. GUI rows build the page's controller with pf::ExpectForm, activate it,
 * run a short click-and-type script, and compare which named controls are hidden or disabled. When
 * a row sets its changes field, the test also presses Next and compares what it writes against the
 * block as it stood before activation. The macros below name the control groups that the rows
 * share.
 */
#include "FormTable.h"
#include "Qvz_MGTTXWidget.h"
#include "Qvz_MGTTransmitterGui.h"

namespace {

// The transmitter page's slot, passed to Run::Page, pf::Open and pf::ExpectForm.
constexpr int kPage = Qvz_MGTWizMain::kTransmitter;

// Empties the legal lists of both the 8B/10B and 64B/66B PMA-speed attributes. It is pasted into
// ';'-separated edit strings by literal concatenation.
#define NO_8B_64B "QVZ_PMASPD_ENC_8B10B.legal=;QVZ_PMASPD_ENC_64B66B.legal="

// Both arguments must be string literals, since the message is built by adjacent-literal
// concatenation.
#define MOVED(from, to)                                                                            \
    "The previous selection " from " is no longer a valid choice, based on the current "           \
    "PMA_SPEED setting.  The encoding setting has been changed to " to "."

// Controls that every GT10 row below expects hidden; GT11 rows hide only the first two, and the
// first-family rows hide gbEmphasis.
#define NOT_GT "gbPre gbOVS gbEmphasis"
// The encoding group and all of its radio buttons, which rows expect disabled together when no
// encoding choice is left, e.g. with a bypassed PCS or PMA_SPEED=5_32.
#define ALL_OFF "gbEncoding rbDisableEncoding rbDEC rbSEC rbEnable8B10B rbEnable64"
// The primitive's own CRC labels and lists, which the GT11 rows expect hidden.
#define PRIM_CRC                                                                                   \
    "IDC_STATIC_CRC_FORMAT cbCRCFormat IDC_STATIC_TX_CRC_FORCE_VALUE leCRCValue "                  \
    "IDC_STATIC_CRC_START_OF_PKT cbSOP IDC_STATIC_CRC_END_OF_PKT cbEOP"
// The wizard's own CRC controls. GT10 rows expect them hidden along with DRIVERS; GT11 rows show
// them.
#define OWN_CRC "labelCRCwidth cbCRCwidth checkboxRatio labelCRCinit leCRCinit"
#define DRIVERS "labelPreTap lePreTapDac leDatTapDac labelPostTap lePostTapDac"

// GT10_CUSTOM's PMA_SPEED stands at its default 0_32, which allows every
// encoding; 2_32 allows none and 8B/10B, 4_32 none and 64B/66B, 5_32 only
// 64B/66B.
const vt::StepRow kSteps[] = {
    // The first family has no dynamic encoding; a buffer switched off goes on.
    {GT_CUSTOM, "TX_BUFFER_USE=FALSE;QVZX_ONLY_TX_8B10B_USE=TRUE;QVZX_ONLY_ENCODING=DYNAMIC",
     "TX_BUFFER_USE=TRUE; QVZX_ONLY_ENCODING=STATIC; -QVZX_ONLY_TX_8B10B_USE"},
    // Values the page does not check go back as they are; empty ones take the page's own.
    {GT_CUSTOM,
     "TX_BUFFER_USE=false;TX_CRC_FORCE_VALUE=101;CRC_FORMAT=BOGUS;CRC_END_OF_PKT=;-TX_PREEMPHASIS",
     "CRC_END_OF_PKT=K29_7"},
    // The slider's range comes from the legal values; the text follows the slider.
    {GT_CUSTOM, "TX_PREEMPHASIS=7;TX_DIFF_CTRL=", "TX_PREEMPHASIS=3; TX_DIFF_CTRL=500"},
    {GT_CUSTOM, "TX_PREEMPHASIS= +2", ""},
    {GT_CUSTOM, "TX_PREEMPHASIS=2x", "TX_PREEMPHASIS=0"},
    {GT_CUSTOM, "TX_PREEMPHASIS=", "TX_PREEMPHASIS=0"},
    {GT_CUSTOM, "TX_PREEMPHASIS=0;TX_PREEMPHASIS.legal=3..1", "TX_PREEMPHASIS=1"},
    {GT_CUSTOM, "TX_PREEMPHASIS=5;TX_PREEMPHASIS.legal=0..3|X|4..6", ""},
    {GT_CUSTOM, "TX_PREEMPHASIS=5;TX_PREEMPHASIS.legal=", "TX_PREEMPHASIS=3"},
    // First-family settings are not the GT10's; missing attributes stay missing.
    {GT10,
     "TX_PREEMPHASIS=7;TX_DIFF_CTRL=;TX_CRC_USE=TRUE;-QVZX_ONLY_ENCODING;-QVZX_ONLY_ENC_STATIC;"
     "-TX_BUFFER_USE",
     ""},
    {GT_CUSTOM, "CRC_START_OF_PKT=;CRC_END_OF_PKT=K28_7", "CRC_START_OF_PKT=K27_7"},
    {GT_FIBRE, "CRC_START_OF_PKT=;CRC_END_OF_PKT=", ""},
    // The wizard's own CRC switch wins over the primitive's.
    {GT11, "TX_CRC_USE=TRUE;TXCRCCLOCKDOUBLE=YES", "TXCRCCLOCKDOUBLE=FALSE; TX_CRC_USE=FALSE"},
    {GT11, "QVZ_TXCRC_USE=TRUE;TX_CRC_USE=FALSE", "TX_CRC_USE=TRUE"},
    {GT11,
     "QVZ_TXCRC_DATAWIDTH=;TXCRCINITVAL=ABC;TXPRE_TAP_DAC=1;TXDAT_TAP_DAC=10;TXPOST_TAP_DAC=3'b100;"
     "TXPRE_TAP_PD=FALSE",
     "QVZ_TXCRC_DATAWIDTH=8; TXCRCINITVAL=12'hABC; TXPRE_TAP_DAC=1'b1; TXDAT_TAP_DAC=2'b10"},
    // Encoding against what the PMA speed allows.
    {GT10, "QVZX_ONLY_ENCODING=DISABLE", ""},
    {GT10, "QVZX_ONLY_ENCODING=DISABLE;QVZX_ONLY_ENC_STATIC=64B66B;QVZ_PMASPD_ENC_NONE.legal=",
     "QVZX_ONLY_ENCODING=STATIC; QVZX_ONLY_ENC_STATIC=8B10B"},
    {GT10,
     "QVZX_ONLY_ENCODING=DISABLE;QVZX_ONLY_ENC_STATIC=64B66B;QVZ_PMASPD_ENC_NONE.legal=;"
     "PMA_SPEED=2_32",
     "QVZX_ONLY_ENCODING=STATIC; QVZX_ONLY_ENC_STATIC=8B10B",
     MOVED("to Disable Encoding", "Static 8B/10B Encoding")},
    {GT10, "QVZX_ONLY_ENCODING=DISABLE;PMA_SPEED=5_32",
     "QVZX_ONLY_ENCODING=STATIC; QVZX_ONLY_ENC_STATIC=64B66B",
     MOVED("to Disable Encoding", "Static 64B/66B Encoding")},
    {GT10, "QVZX_ONLY_ENCODING=DYNAMIC", ""},
    {GT10, "QVZX_ONLY_ENCODING=DYNAMIC;PMA_SPEED=2_32;QVZ_PMASPD_ENC_8B10B.legal=",
     "QVZX_ONLY_ENCODING=DISABLE", MOVED("Dynamic Encoding control", "Disable Encoding")},
    {GT10, "QVZX_ONLY_ENCODING=DYNAMIC;" NO_8B_64B, "QVZX_ONLY_ENCODING=DISABLE"},
    {GT10, "QVZX_ONLY_ENCODING=DYNAMIC;QVZX_ONLY_ENC_STATIC=64B66B;PMA_SPEED=2_32",
     "QVZX_ONLY_ENCODING=STATIC; QVZX_ONLY_ENC_STATIC=8B10B",
     MOVED("Dynamic Encoding control", "Static 8B/10B Encoding")},
    {GT10, "QVZX_ONLY_ENCODING=DYNAMIC;PMA_SPEED=4_32",
     "QVZX_ONLY_ENCODING=STATIC; QVZX_ONLY_ENC_STATIC=64B66B",
     MOVED("Dynamic Encoding control", "Static 64B/66B Encoding")},
    {GT10, "PMA_SPEED=2_32;QVZ_PMASPD_ENC_8B10B.legal=", "QVZX_ONLY_ENCODING=DISABLE",
     MOVED("Static Encoding control", "Disable encoding")},
    {GT10, "QVZ_PMASPD_ENC_8B10B.legal=", "QVZX_ONLY_ENC_STATIC=64B66B",
     MOVED("Static 8B/10B Encoding control", "Static 64B/66B Encoding control")},
    {GT10, "QVZX_ONLY_ENC_STATIC=64B66B;QVZ_PMASPD_ENC_64B66B.legal=", "QVZX_ONLY_ENC_STATIC=8B10B",
     MOVED("Static 64B/66B Encoding control", "Static 8B/10B Encoding control")},
    {GT10, "QVZX_ONLY_ENCODING=SOMETHING;QVZX_ONLY_ENC_STATIC=8b10b;PMA_SPEED=4_32",
     "QVZX_ONLY_ENCODING=STATIC; QVZX_ONLY_ENC_STATIC=64B66B"},
    {GT10, "QVZX_ONLY_BYPASS_PCS=TRUE;QVZX_ONLY_ENCODING=DYNAMIC;PMA_SPEED=5_32",
     "QVZX_ONLY_ENCODING=DISABLE"},
};

// Every kSteps row runs inside this one test against the transmitter slot.
TEST(TransmitterPage, BatchStep) {
    for (const vt::StepRow& r : kSteps)
        vt::ExpectStep(kPage, r);
}

TEST(TransmitterPage, NeedsDataAndAnActiveBlock) {
    // An empty Qvz_WizData has no active block, so the read and the write each refuse.
    vt::Run empty{Qvz_WizData()};
    empty.sink.messages.clear(); // General Setup's
    EXPECT_FALSE(empty.Page(kPage)->DoBatchPage());
    EXPECT_FALSE(empty.Page(kPage)->CreateGuiDlg(nullptr));
    // The read and the write each say why they refuse.
    EXPECT_EQ(empty.Messages(), "The design data has no active transceiver block.\n"
                                "The design data has no active transceiver block.");
    // The sink is declared before bare, so it is destroyed after it and outlives the main object
    // that points at it.
    Qvz_RecordingSink sink;
    Qvz_MGTWizMain bare("w", false); // without design data
    bare.SetMessageSink(&sink);
    bare.Prepare();
    // Without design data, each refusal reports the internal data error rather than the missing
    // block.
    EXPECT_FALSE(bare.GetPage(kPage)->DoBatchPage());
    EXPECT_EQ(vt::Join(sink.messages),
              "Tessel Wizard internal data error.\nTessel Wizard internal data error.");
}

TEST(TransmitterGui, EncodingChoices) {
    // GT10_CUSTOM goes by its PMA speed; the Zephine and 10GFC primitives, whatever
    // their speed allows, and the other families go by the editable flags.
    const pf::FormRow rows[] = {
        {GT_CUSTOM, "", "", "gbEmphasis rbEnable64", "rbDEC rbEnable8B10B"},
        {"gt", "Ethernet", "4", "QVZX_ONLY_ENCODING.editable=1", "", "gbEmphasis rbEnable64",
         "rbDisableEncoding rbDEC rbEnable8B10B"},
        {GT10, "", "", NOT_GT, ""},
        {GT10, "", "rbDEC", NOT_GT, "rbEnable8B10B rbEnable64", "QVZX_ONLY_ENCODING=DYNAMIC"},
        {GT10, "QVZX_ONLY_BYPASS_PCS=TRUE", "", NOT_GT, ALL_OFF},
        {GT10, "PMA_SPEED=2_32", "", NOT_GT, "rbDEC rbEnable64"},
        {GT10, "PMA_SPEED=4_32", "", NOT_GT, "rbDEC rbEnable8B10B"},
        {GT10, "PMA_SPEED=5_32", "", NOT_GT, ALL_OFF},
        {GT10, "QVZ_PMASPD_ENC_NONE.legal=;" NO_8B_64B, "", NOT_GT, "rbEnable8B10B rbEnable64"},
        {GT10, NO_8B_64B, "", NOT_GT, ALL_OFF},
        {"gt10", "PCI Express", "4", "", "", NOT_GT, ""},
        {"gt10", "Zephine", "4", "-PMA_SPEED", "", NOT_GT, ALL_OFF},
        {"gt10", "FibreChannel", "4", "-PMA_SPEED", "", NOT_GT, ALL_OFF},
        {GT11, "", "", "gbPre gbOVS", ""},
        {GT11, "", "rbDEC", "gbPre gbOVS", "rbEnable8B10B rbEnable64"},
        {GT11, "QVZX_ONLY_ENC_STATIC.editable=0", "", "gbPre gbOVS", "rbEnable8B10B rbEnable64"},
    };
    // Hidden and disabled states are read only for the controls in NOT_GT and ALL_OFF. Any other
    // control's state does not affect these rows.
    for (const pf::FormRow& r : rows)
        pf::ExpectForm<Qvz_MGTTransmitterGui>(kPage, r, NOT_GT " " ALL_OFF);
}

TEST(TransmitterGui, CrcAndDriverControls) {
    // GT10 blocks keep the primitive's CRC attributes until General Setup writes.
    const pf::FormRow rows[] = {
        {GT10, "CRC_END_OF_PKT.editable=0", "", OWN_CRC " " DRIVERS, PRIM_CRC},
        {GT10, "CRC_END_OF_PKT.editable=0", "cbCRC", OWN_CRC " " DRIVERS,
         "IDC_STATIC_CRC_END_OF_PKT cbEOP"},
        {GT10, "QVZX_ONLY_BYPASS_PCS=TRUE;TX_CRC_USE=TRUE", "", OWN_CRC " " DRIVERS, "cbCRC"},
        {GT_CUSTOM, "-TX_CRC_USE", "", "gbCRC cbCRC " PRIM_CRC " " OWN_CRC " " DRIVERS, ""},
        {GT11, "TXPRE_TAP_PD=FALSE", "", PRIM_CRC, OWN_CRC " labelPreTap lePreTapDac"},
        {GT11, "QVZ_TXCRC_USE=TRUE", "cbPreDriver cbPostDriver", PRIM_CRC,
         "labelPreTap lePreTapDac labelPostTap lePostTapDac"},
        {GT11, "QVZ_TXCRC_USE.editable=0;TX_CRC_USE=TRUE", "", PRIM_CRC, "cbCRC " OWN_CRC},
    };
    // The names list covers both CRC groups and the driver taps, so a row's hidden and disabled
    // strings are read from the same fixed set in that order.
    for (const pf::FormRow& r : rows)
        pf::ExpectForm<Qvz_MGTTransmitterGui>(kPage, r,
                                              "gbCRC cbCRC " PRIM_CRC " " OWN_CRC " " DRIVERS);
}

// Every row passes an empty string as changes, never null, so Next is always pressed. An empty
// expectation means that Next changed nothing.
TEST(TransmitterGui, NextWritesTheForm) {
    const pf::FormRow rows[] = {
        {GT_CUSTOM, "",
         "sPre=2 cbOVS=800 cbCRC cbCRCFormat=ETHERNET cbSOP=K28_5 cbEOP=K28_7 "
         "leCRCValue=00001111 rbDisableEncoding",
         "", "",
         "TX_PREEMPHASIS=2; TX_DIFF_CTRL=800; TX_CRC_USE=TRUE; CRC_FORMAT=ETHERNET; "
         "CRC_START_OF_PKT=K28_5; CRC_END_OF_PKT=K28_7; TX_CRC_FORCE_VALUE=00001111; "
         "QVZX_ONLY_ENCODING=DISABLE"},
        {GT11, "",
         "cbCRC cbCRCwidth=16 checkboxRatio leCRCinit=0badF00d rbEnable64 cbPreDriver "
         "leDatTapDac=11111 lePostTapDac=00001",
         "", "",
         "QVZ_TXCRC_USE=TRUE; QVZ_TXCRC_DATAWIDTH=16; TXCRCCLOCKDOUBLE=TRUE; "
         "TXCRCINITVAL=32'h0badF00d; QVZX_ONLY_ENC_STATIC=64B66B; TXPRE_TAP_PD=FALSE; "
         "TXDAT_TAP_DAC=5'b11111; TXPOST_TAP_DAC=5'b00001"},
        // The form shows what the block holds.
        {GT_CUSTOM,
         "TX_PREEMPHASIS=2;TX_DIFF_CTRL=600;TX_CRC_USE=TRUE;CRC_FORMAT=INFINIBAND;"
         "CRC_START_OF_PKT=K28_5;CRC_END_OF_PKT=K28_7;TX_CRC_FORCE_VALUE=00001111",
         "", "", "", ""},
        {GT11,
         "QVZ_TXCRC_USE=TRUE;TXCRCCLOCKDOUBLE=TRUE;TXCRCINITVAL=32'hDEADBEEF;"
         "QVZ_TXCRC_DATAWIDTH=16;QVZX_ONLY_ENC_STATIC=64B66B;TXPRE_TAP_PD=FALSE;"
         "TXPRE_TAP_DAC=5'b00011;TXDAT_TAP_DAC=5'b10101",
         "", "", "", ""},
        {GT10, "QVZX_ONLY_ENCODING=DYNAMIC", "", "", "", ""},
        {GT10, "QVZX_ONLY_ENCODING=DISABLE", "", "", "", ""},
        // A format the list lacks takes the default; an empty list keeps the value.
        {GT_CUSTOM, "CRC_FORMAT=BOGUS", "", "", "", "CRC_FORMAT=USER_MODE"},
        {GT11, "QVZ_TXCRC_DATAWIDTH.legal=", "", "", "", ""},
        {GT_FIBRE, "-TX_PREEMPHASIS;-TX_DIFF_CTRL", "", "", "", ""},
        // The slider keeps to the range of the legal values.
        {GT_CUSTOM, "TX_PREEMPHASIS=2;TX_PREEMPHASIS.legal=2..1", "sPre=0", "", "",
         "TX_PREEMPHASIS=1"},
    };
    // Rows are opened without a names list, so Which yields "" for both states. Only the changes
    // field is checked.
    for (const pf::FormRow& r : rows)
        pf::ExpectForm<Qvz_MGTTransmitterGui>(kPage, r);
}

TEST(TransmitterGui, ActivationAndLanguageChange) {
    // pf::Open is used instead of ExpectForm so the controller can be activated and its lists read
    // step by step; device stays 0, so the target's own families apply.
    auto g = pf::Open<Qvz_MGTTransmitterGui>(kPage, GT_CUSTOM,
                                             "CRC_FORMAT=BOGUS;TX_DIFF_CTRL.legal=500|600");
    g->gui->onActive(); // a format the list lacks takes the default at once
    EXPECT_EQ(g->Value("CRC_FORMAT"), "USER_MODE");
    // After this call the lists show their designed contents, not the block's legal values. cbOVS
    // counts 5 although TX_DIFF_CTRL.legal offers only 500 and 600.
    g->gui->Form()->languageChange(); // back to the designed lists
    std::string counts;
    // Each count is followed by a blank, so the expected string ends with one.
    for (const char* name : {"cbOVS", "cbCRCFormat", "cbSOP", "cbEOP", "cbCRCwidth"})
        counts += std::to_string(g->W<QComboBox>(name)->count()) + " ";
    EXPECT_EQ(counts, "5 4 11 12 0 ");
    // After the reset, cbEOP's current text is K28_0.
    EXPECT_EQ(g->Current("cbEOP"), "K28_0");
}

} // namespace
