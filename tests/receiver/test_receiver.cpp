/*
 * Tests the receiver page's batch step and its form for the gt, gt10 and gt11 sample targets.
 * kSteps rows run through vt::ExpectStep: General Setup's batch step, then the row's edits, then
 * the receiver step. Each row's attribute changes, messages and result are compared. The form
 * tests pass pf::FormRow rows to pf::ExpectForm for Qvz_MGTRXGui. The macros spell out groups of
 * widget object names and the exact message texts the page reports. FormLists opens the form
 * directly to check a spin box range taken from legal values and the lists restored by
 * languageChange.
 */
#include "FormTable.h"
#include "Qvz_MGTRXGui.h"
#include "Qvz_MGTRXWidget.h"

namespace {

// Every test here addresses the receiver slot of the wizard main.
constexpr int kPage = Qvz_MGTWizMain::kReceiver;

// The edits empty the legal values of the 8B/10B and 64B/66B encoding attributes.
#define NO_8B_64B "QVZ_PMASPD_ENC_8B10B.legal=;QVZ_PMASPD_ENC_64B66B.legal="

// The full message is built by literal concatenation. For example, RANGE("SH_CNT_MAX", "1 and
// 255") ends "attribute SH_CNT_MAX is between 1 and 255.".
#define RANGE(name, bounds) "The allowable range for the attribute " name " is between " bounds "."
// This is the message expected when the invalid increment exceeds the threshold, as in the
// 16-over-8 row. It must match the page's text character for character.
#define THRESHOLD                                                                                  \
    "The value of RX_LOS_THRESHOLD must be at least as big as the value of RX_LOS_INVLID_INCR."
// The name lists are joined with spaces. COUNTERS is the tail of SYNC8, without the 8B group box
// and the loss-of-sync check box.
#define DECODING "gbDecoding rbDisableDecoding rbDDC rbSDC rb8BDecoding rb64BDecoding"
#define SYNC8                                                                                      \
    "gb8BSynchronization cbLossOfSync IDC_STATIC_RX_LOS_INVALID_INCR cbRXIncr "                    \
    "IDC_STATIC_RX_LOS_THRESHOLD cbRXThreshold"
#define COUNTERS "IDC_STATIC_RX_LOS_INVALID_INCR cbRXIncr IDC_STATIC_RX_LOS_THRESHOLD cbRXThreshold"
#define SYNC64                                                                                     \
    "gb64BSynchronization IDC_STATIC_SH_CNT_MAX sbSHMax IDC_STATIC_SH_INVALID_CNT_MAX "            \
    "sbSHInvalidMax"
// These are the CRC widgets other than the cbCRC and cbUseCRC check boxes and the group boxes.
#define CRC "labelCRCwidth cbRxCRCwidth checkboxRatio labelCRCinit leCRCinit"

// GT10_CUSTOM's PMA_SPEED stands at its default 0_32, which allows every
// decoding; 2_32 allows none and 8B/10B, 4_32 none and 64B/66B, 5_32 only
// 64B/66B.
const vt::StepRow kSteps[] = {
    {GT10, "QVZX_ONLY_DECODING=DISABLE;RX_DECODE_USE=TRUE", "RX_DECODE_USE=FALSE"},
    {GT10, "QVZX_ONLY_DECODING=DISABLE;QVZ_PMASPD_ENC_NONE.legal=", "QVZX_ONLY_DECODING=STATIC"},
    // Only a decoder the user may switch on and off counts as switched off.
    {GT10, "QVZX_ONLY_DECODING=DYNAMIC;RX_DECODE_USE=FALSE;RX_DECODE_USE.editable=0",
     "RX_DECODE_USE=TRUE"},
    {GT10, "RX_DECODE_USE=FALSE", "QVZX_ONLY_DECODING=DISABLE"},
    {GT10, "QVZX_ONLY_DECODING=DYNAMIC;" NO_8B_64B, "QVZX_ONLY_DECODING=DISABLE"},
    // Dynamic decoding cut down by the speed turns static with the static choice as it was.
    {GT10, "QVZX_ONLY_DECODING=DYNAMIC;PMA_SPEED=4_32", "QVZX_ONLY_DECODING=STATIC"},
    {GT10, NO_8B_64B, "QVZX_ONLY_DECODING=DISABLE"},
    {GT10, "PMA_SPEED=4_32", "QVZX_ONLY_DEC_STATIC=64B66B"},
    {GT10, "PMA_SPEED=2_32;QVZX_ONLY_DEC_STATIC=64B66B", "QVZX_ONLY_DEC_STATIC=8B10B"},
    {GT10, "QVZX_ONLY_DECODING=SOMETHING;QVZX_ONLY_DEC_STATIC=8b10b;PMA_SPEED=4_32",
     "QVZX_ONLY_DECODING=STATIC; QVZX_ONLY_DEC_STATIC=64B66B"},
    // RX_DECODE_USE is written along with the decoding setting only.
    {GT10, "-QVZX_ONLY_DECODING;RX_DECODE_USE=TRUE;-QVZX_ONLY_DEC_STATIC", ""},
    // A device with first-family transceivers has no dynamic decoding.
    {GT_CUSTOM, "QVZX_ONLY_DECODING=DYNAMIC", "QVZX_ONLY_DECODING=STATIC"},
    // Loss of sync: the increment may reach the threshold, compared as numbers.
    {GT10, "RX_LOS_INVALID_INCR=8;RX_LOS_THRESHOLD=8", ""},
    {GT10, "RX_LOS_INVALID_INCR=64;RX_LOS_THRESHOLD=512", ""},
    {GT10, "RX_LOS_INVALID_INCR=16;RX_LOS_THRESHOLD=8", "", THRESHOLD, false},
    {GT10, "RX_LOS_INVALID_INCR=;RX_LOS_THRESHOLD=;RX_LOSS_OF_SYNC_FSM=yes",
     "RX_LOS_INVALID_INCR=1; RX_LOS_THRESHOLD=4; RX_LOSS_OF_SYNC_FSM=FALSE"},
    // Sync-header counters: their range from the legal values, checked first.
    {GT10, "SH_CNT_MAX=0;SH_INVALID_CNT_MAX=0", "", RANGE("SH_CNT_MAX", "1 and 255"), false},
    {GT10, "SH_CNT_MAX=256", "", RANGE("SH_CNT_MAX", "1 and 255"), false},
    {GT10, "SH_INVALID_CNT_MAX=33;SH_INVALID_CNT_MAX.legal=2..32;RX_LOS_INVALID_INCR=128", "",
     RANGE("SH_INVALID_CNT_MAX", "2 and 32"), false},
    {GT10, "SH_CNT_MAX=255;SH_INVALID_CNT_MAX=+1", "SH_INVALID_CNT_MAX=1"},
    {GT10, "SH_CNT_MAX=300;SH_CNT_MAX.legal=1..10|7|400..5", ""},
    // Eight characters or no number: the default value stands in.
    {GT10,
     "SH_CNT_MAX=00000005;SH_CNT_MAX.default=48;SH_INVALID_CNT_MAX=;SH_INVALID_CNT_MAX.default=24",
     "SH_CNT_MAX=48; SH_INVALID_CNT_MAX=24"},
    {GT10, "SH_CNT_MAX= 7;SH_INVALID_CNT_MAX=7x", "SH_CNT_MAX=7; SH_INVALID_CNT_MAX=16"},
    {GT10, "SH_CNT_MAX=abc;SH_CNT_MAX.default=def", "", RANGE("SH_CNT_MAX", "1 and 255"), false},
    // The two CRC switches are separate.
    {GT11,
     "RX_CRC_USE=TRUE;RXCRCCLOCKDOUBLE=true;RXCRCINITVAL=0000ABCD;QVZ_RXCRC_DATAWIDTH=;"
     "RXAFEEQ=9'b000000101",
     "QVZ_RXCRC_DATAWIDTH=8; RXCRCCLOCKDOUBLE=FALSE; RXCRCINITVAL=32'h0000ABCD"},
    // RXAFEEQ shorter than its fixed prefix: a short binary literal or digits.
    {GT11, "RXAFEEQ=3'b110", "RXAFEEQ=9'b000000110"},
    {GT11, "RXAFEEQ=1", "RXAFEEQ=9'b000000001"},
    {GT11, "RXAFEEQ=", "RXAFEEQ=9'b000000000"},
    {GT11, "RXAFEEQ=4'b1010", "RXAFEEQ=9'b000000000"},
    {GT11, "RXAFEEQ=1x", "RXAFEEQ=9'b000000000"},
    {GT11, "RXAFEEQ=9'b000000", ""},
};

// ExpectStep builds each row from a fresh copy of the cached sample target, so rows do not affect
// each other.
TEST(ReceiverPage, BatchStep) {
    for (const vt::StepRow& r : kSteps)
        vt::ExpectStep(kPage, r);
}

// With empty data, the batch step and the form creation both fail with the internal data error.
// After the clear, that error is the only message left.
TEST(ReceiverPage, NeedsDataAndAnActiveBlock) {
    vt::Run empty{Qvz_WizData()};
    empty.sink.messages.clear(); // General Setup's
    EXPECT_FALSE(empty.Page(kPage)->DoBatchPage());
    EXPECT_FALSE(empty.Page(kPage)->CreateGuiDlg(nullptr));
    EXPECT_EQ(empty.Messages(), "Tessel Wizard internal data error.");
    // This main never receives SetWizData, and its receiver step still reports success.
    Qvz_MGTWizMain bare("w", false); // without design data there is nothing to do
    bare.Prepare();
    EXPECT_TRUE(bare.GetPage(kPage)->DoBatchPage());
}

// Every widget name the rows use appears in the list passed as the last argument.
TEST(ReceiverGui, DecodingAndSynchronization) {
    const pf::FormRow rows[] = {
        {GT10, "", "", "", SYNC64},
        {GT10, "", "rb64BDecoding", "", SYNC8, "QVZX_ONLY_DEC_STATIC=64B66B"},
        {GT10, "", "rbDDC", "", "rb8BDecoding rb64BDecoding", "QVZX_ONLY_DECODING=DYNAMIC"},
        {GT10, "", "rbDisableDecoding", "", "rb8BDecoding rb64BDecoding " SYNC8 " " SYNC64},
        {GT10, "", "rbDDC cbLossOfSync", "", "rb8BDecoding rb64BDecoding " COUNTERS},
        {GT10, "RX_LOS_THRESHOLD.editable=0", "", "",
         "IDC_STATIC_RX_LOS_THRESHOLD cbRXThreshold " SYNC64},
        {GT10, "-SH_CNT_MAX;-RX_LOS_THRESHOLD", "",
         "IDC_STATIC_RX_LOS_THRESHOLD cbRXThreshold " SYNC64, ""},
        {GT10, "-SH_INVALID_CNT_MAX", "", "IDC_STATIC_SH_INVALID_CNT_MAX sbSHInvalidMax",
         "gb64BSynchronization IDC_STATIC_SH_CNT_MAX sbSHMax"},
        {GT10, "PMA_SPEED=2_32", "", "", "rbDDC rb64BDecoding " SYNC64},
        {GT10, "PMA_SPEED=4_32", "", "", "rbDDC rb8BDecoding " SYNC8},
        {GT10, "PMA_SPEED=5_32", "", "", DECODING " " SYNC8},
        {GT10, "QVZ_PMASPD_ENC_NONE.legal=;" NO_8B_64B, "", "",
         "rb8BDecoding rb64BDecoding " SYNC8 " " SYNC64},
        {GT10, NO_8B_64B, "", "", DECODING " " SYNC8 " " SYNC64},
        {GT10, "QVZX_ONLY_BYPASS_PCS=TRUE", "", "", DECODING " " SYNC64},
        // Zephine and 10GFC primitives go by the editable flags, whatever their speed allows.
        {"gt10", "Zephine", "4", "-PMA_SPEED", "", "", DECODING " " SYNC64},
        {"gt10", "PCI Express", "4", "", "", "", SYNC64},
        {"gt10", "FibreChannel", "4", "-PMA_SPEED", "", "", DECODING " " SYNC8},
        // The device's families count, not the block's.
        {GT_CUSTOM, "", "", "rb64BDecoding " SYNC64, "rbDDC rb8BDecoding"},
        {GT_CUSTOM, "", "", SYNC64, "", nullptr, 2},
        {GT11, "", "", "", SYNC64},
        {GT11, "", "rbDDC", "", "rb8BDecoding rb64BDecoding"},
        {GT11, "QVZX_ONLY_BYPASS_PCS=TRUE", "", "", DECODING " " SYNC64},
        {GT11, "QVZX_ONLY_DEC_STATIC.editable=0", "", "", "rb8BDecoding rb64BDecoding " SYNC64},
    };
    // Each row gets its own form, opened with the row's target, type and edits.
    for (const pf::FormRow& r : rows)
        pf::ExpectForm<Qvz_MGTRXGui>(kPage, r, DECODING " " SYNC8 " " SYNC64);
}

// In the GT10 row, PCS bypass lists the equalization and CRC widgets alongside every CRC control
// except cbCRC.
TEST(ReceiverGui, CrcAndEqualization) {
    const pf::FormRow rows[] = {
        {GT11, "", "", "cbCRC", CRC},
        {GT11, "", "cbUseCRC", "cbCRC", "", "QVZ_RXCRC_USE=TRUE"},
        {GT11,
         "QVZ_RXCRC_USE=TRUE;QVZ_RXCRC_USE.editable=0;RXCRCINITVAL.editable=0;-RXCRCCLOCKDOUBLE;"
         "RX_CRC_USE=TRUE",
         "", "checkboxRatio", "cbUseCRC labelCRCinit leCRCinit"},
        {GT11, "-QVZ_RXCRC_USE;-RXAFEEQ;RX_CRC_USE=TRUE;RX_CRC_USE.editable=0", "",
         "gbEqualization gbCRC cbUseCRC " CRC, "cbCRC"},
        {GT10, "QVZX_ONLY_BYPASS_PCS=TRUE", "", "gbEqualization gbCRC cbUseCRC " CRC, "cbCRC"},
    };
    // The last argument names every CRC and equalization widget the rows refer to.
    for (const pf::FormRow& r : rows)
        pf::ExpectForm<Qvz_MGTRXGui>(kPage, r, "cbCRC gbEqualization gbCRC cbUseCRC " CRC);
}

// In the first row, leRXAFEEQ=011 is written as RXAFEEQ=9'b000000011, zero-padded to nine bits.
// leCRCinit=0badF00d becomes 32'h0badF00d with its letter case kept.
TEST(ReceiverGui, NextWritesTheForm) {
    const pf::FormRow rows[] = {
        {GT11, "",
         "leRXAFEEQ=011 cbUseCRC leCRCinit=0badF00d cbRxCRCwidth=16 checkboxRatio cbRXIncr=8 "
         "cbRXThreshold=8 cbLossOfSync rb64BDecoding sbSHMax=200 sbSHInvalidMax=32",
         "", "",
         "RX_LOS_INVALID_INCR=8; RX_LOS_THRESHOLD=8; RX_LOSS_OF_SYNC_FSM=FALSE; "
         "QVZX_ONLY_DEC_STATIC=64B66B; QVZ_RXCRC_USE=TRUE; QVZ_RXCRC_DATAWIDTH=16; "
         "RXCRCCLOCKDOUBLE=TRUE; RXCRCINITVAL=32'h0badF00d; RXAFEEQ=9'b000000011; SH_CNT_MAX=200; "
         "SH_INVALID_CNT_MAX=32"},
        {GT_CUSTOM, "RX_CRC_USE=TRUE", "cbCRC rbDisableDecoding", "", "",
         "RX_DECODE_USE=FALSE; QVZX_ONLY_DECODING=DISABLE; RX_CRC_USE=FALSE"},
        // The form shows what the block holds.
        {GT11,
         "RXAFEEQ=9'b000000101;RXCRCINITVAL=32'hDEADBEEF;QVZ_RXCRC_USE=TRUE;RXCRCCLOCKDOUBLE=TRUE;"
         "QVZ_RXCRC_DATAWIDTH=16;RX_LOS_INVALID_INCR=2;RX_LOS_THRESHOLD=8;SH_CNT_MAX=40;"
         "SH_INVALID_CNT_MAX=20;QVZX_ONLY_DEC_STATIC=64B66B;RX_LOSS_OF_SYNC_FSM=FALSE",
         "", "", "", ""},
        {GT10, "QVZX_ONLY_DECODING=DYNAMIC", "", "", "", ""},
        {GT10, "QVZX_ONLY_DECODING=DISABLE", "", "", "", ""},
        // An empty list keeps the value.
        {GT11, "QVZ_RXCRC_DATAWIDTH.legal=;-RX_LOS_INVALID_INCR;-RX_LOS_THRESHOLD", "", "", "", ""},
    };
    // Rows with an empty expected change list check that opening the form and pressing Next leaves
    // the block as it was.
    for (const pf::FormRow& r : rows)
        pf::ExpectForm<Qvz_MGTRXGui>(kPage, r);
}

TEST(ReceiverGui, FormLists) {
    // The legal values are written high to low, but the spin box still gets minimum 2 and maximum
    // 32.
    auto g = pf::Open<Qvz_MGTRXGui>(kPage, GT11, "SH_INVALID_CNT_MAX.legal=32..2");
    g->gui->onActive();
    QSpinBox* counter = g->W<QSpinBox>("sbSHInvalidMax");
    EXPECT_EQ(std::make_pair(counter->minimum(), counter->maximum()), std::make_pair(2, 32));
    // After languageChange, the CRC width list is empty, the increment list has one item, and the
    // threshold shows 512.
    g->gui->Form()->languageChange(); // back to the designed lists
    EXPECT_EQ(g->W<QComboBox>("cbRxCRCwidth")->count(), 0);
    EXPECT_EQ(g->W<QComboBox>("cbRXIncr")->count(), 1);
    EXPECT_EQ(g->Current("cbRXThreshold"), "512");
}

} // namespace
