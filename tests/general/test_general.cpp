// The General Setup page's batch step: what it reads, writes, resets and
// enables; and the finish routine that decides the pins.

#include "GeneralRig.h"
#include "Wg_Wizard.h"

#include <map>

using gt::Each;

namespace {

// Expected message when the step cannot find the data it needs; the row that also drops
// GT10_CUSTOM_INST expects it twice, joined by a newline.
const char* const kDataError = "Tessel Wizard internal data error";
// The GT pins that carry one bit per byte.
const char* const kPerByte = "TXCHARISK TXCHARDISPMODE TXCHARDISPVAL TXBYPASS8B10B TXKERR "
                             "TXRUNDISP RXCHARISK RXCHARISCOMMA RXDISPERR RXNOTINTABLE RXRUNDISP";
// Expected pin-width changes for a GT data width given in bytes: TXDATA and RXDATA carry 8 bits
// per byte, and every kPerByte pin carries one bit per byte. For example, GtPins(2) expects
// TXDATA=16, RXDATA=16 and each per-byte pin =2. The 8192 row expects 65536-bit data pins, while
// the 8193 row expects no pin changes at all.
std::string GtPins(int bytes) {
    // The "=N" suffix is built once so that the same width goes on every per-byte pin.
    const std::string w = "=" + std::to_string(bytes);
    return "pin:TXDATA=" + std::to_string(8 * bytes) + "; pin:RXDATA=" + std::to_string(8 * bytes) +
           "; " + Each(kPerByte, "pin:", w.c_str(), "; ");
}
// What every GT10 write drops from the sample blocks, and every GT11 write.
const std::string k10 = "; " +
                        Each("ALIGN_COMMA_MSB CHAN_BOND_WAIT CHAN_BOND_OFFSET CRC_FORMAT "
                             "CRC_START_OF_PKT CRC_END_OF_PKT RX_CRC_USE TX_CRC_USE "
                             "TX_CRC_FORCE_VALUE CLK_COR_REPEAT_WAIT CLK_COR_KEEP_IDLE "
                             "CLK_COR_INSERT_IDLE_FLAG",
                             "-", "", "; ") +
                        "; -pin:TXFORCECRCERR; -pin:RXCHECKINGCRC; -pin:RXCRCERR";
// Removals expected from every GT11 write, so every gt11 row appends this to its expected changes.
const std::string k11 = "; -COMMA_32B_MASK; -RX_LOS_INVALID_INCR; -RX_LOS_THRESHOLD";
// Extra removals expected from GT10 Zephine, Infiniband, XAUI, PCI Express and OC rows; the
// FibreChannel, Ethernet and ZephineX rows expect kComma instead, and 10G Custom expects neither.
const std::string kSh = "; -SH_CNT_MAX; -SH_INVALID_CNT_MAX";
// Comma-handling attributes that the GT10 FibreChannel, Ethernet and ZephineX rows expect to be
// removed.
const std::string kComma = "; -ALIGN_COMMA_WORD; -COMMA_10B_MASK; -CLK_COR_8B10B_DE; "
                           "-DEC_MCOMMA_DETECT; -DEC_PCOMMA_DETECT; -DEC_VALID_COMMA_ONLY";
// Channel-bonding and clock-correction attribute names. The OC192 and OC48 rows set each one to 1
// and expect all of them removed, and two GT11 rows delete them all to see how the mode and the
// enabled pages react.
const char* const kOc =
    "CHAN_BOND_LIMIT CHAN_BOND_MODE CHAN_BOND_NUMBER CHAN_BOND_ONE_SHOT CHAN_BOND_SEQ_1_1 "
    "CHAN_BOND_SEQ_1_2 CHAN_BOND_SEQ_1_3 CHAN_BOND_SEQ_1_4 CHAN_BOND_SEQ_1_MASK "
    "CHAN_BOND_SEQ_2_1 CHAN_BOND_SEQ_2_2 CHAN_BOND_SEQ_2_3 CHAN_BOND_SEQ_2_4 "
    "CHAN_BOND_SEQ_2_MASK CHAN_BOND_SEQ_2_USE CHAN_BOND_SEQ_LEN DEC_8B10B_SEL "
    "CLK_COR_8B10B_DE CLK_COR_MAX_LAT CLK_COR_MIN_LAT CLK_COR_SEQ_1_1 CLK_COR_SEQ_1_2 "
    "CLK_COR_SEQ_1_3 CLK_COR_SEQ_1_4 CLK_COR_SEQ_1_MASK CLK_COR_SEQ_2_1 CLK_COR_SEQ_2_2 "
    "CLK_COR_SEQ_2_3 CLK_COR_SEQ_2_4 CLK_COR_SEQ_2_MASK CLK_COR_SEQ_2_USE CLK_COR_SEQ_DROP "
    "CLK_COR_SEQ_LEN CLK_CORRECT_USE";

// One row of the table: the target family, block type and width to build, the edits applied before
// the step, and everything the step must leave behind.
struct Step {
    const char *target, *type, *width; // type null: the target's own active block
    std::string edits;
    // Attribute and pin changes on the block active after the step, in any
    // order; "@NAME" when that is another block than before, "@none" when
    // none is active.
    std::string changes;
    // The run's messages; rows that expect more than one join them with a newline, and empty means
    // no message at all.
    std::string messages = "";
    // A non-null value also makes the run a Window run; null makes it a Batch run, and then every
    // page's enable state must come back unchanged.
    const char* pages = nullptr; // 1..5 enabled after a window run's write
    // The value DoBatchPage must return; only rows whose data the step refuses expect false.
    bool ok = true;
};

// Builds the target data, applies the row's edits and snapshots the relevant blocks. It then runs
// the General Setup batch step against a shared wizard and compares the block changes, messages,
// signal use and page enables with the row.
void ExpectStep(const Step& r) {
    // Labels every failure with the row, e.g. "gt FibreChannel/4 {RX_DATA_WIDTH=8193}", using "-"
    // for a null type.
    SCOPED_TRACE(std::string(r.target) + " " + (r.type ? r.type : "-") + "/" + r.width + " {" +
                 r.edits + "}");
    Qvz_WizData d = vt::Target(r.target, r.type, r.width);
    gt::Edit(d, r.edits);
    // Snapshots every used block and any block the expected changes name with "@", because the
    // step may switch to a block that was not in use. A block missing here is later diffed against
    // a default Snapshot, since operator[] inserts one.
    std::map<const Qvz_Block*, vt::Snapshot> before;
    for (const auto& b : d.GetBlocks())
        if (b->IsUsed() || r.changes.find("@" + b->GetName().str()) != std::string::npos)
            before[b.get()] = gt::State(b.get());
    // Name of the block that was active before the step, or empty when none was, so that a switch
    // can be reported as "@NAME".
    const std::string was = d.GetActiveBlock() ? d.GetActiveBlock()->GetName().str() : "";
    // The data is moved into the run, so from here on it is read only through run.
    vt::Run run(std::move(d), r.pages ? Qvz_RunMode::Window : Qvz_RunMode::Batch);
    // Each page starts opposite to what it should end as, so that every one
    // must be decided; a batch run leaves them all, and page 0 is never touched.
    static Wg_Wizard& wizard = *new Wg_Wizard; // never destroyed, as the application
    // start[i] holds the state that page i is enabled with; its leading "0" keeps page 0 disabled.
    std::string start = "0", end;
    // Covers all six pages. Each pass appends the state for the next page, so page i reads a
    // character appended one pass earlier.
    for (int i = 0; i < 6; ++i) {
        const QString title = Qvz_MGTWizMain::PageTitle(i);
        // The wizard is static, so its pages are created on the first row only and reused by every
        // later row.
        if (!wizard.findPage(title)) {
            auto* page = new Wg_WizardPage(&wizard);
            page->setPageName(title);
            wizard.addPage(page);
        }
        // This character is for page i+1; nothing is appended at i=5, so start stays six
        // characters long. A batch run gives "010101", and pages "10110" give "001001".
        start += i == 5 ? "" : r.pages ? (r.pages[i] == '1' ? "0" : "1") : i % 2 ? "0" : "1";
        // Every row resets every page here, so no enable state carries over from an earlier row.
        wizard.enablePage(title, start[i] == '1');
    }
    // The step reaches the wizard only through m_pWizard, so that pointer must be set before the
    // step runs.
    run.main.m_pWizard = &wizard;
    EXPECT_EQ(run.Page(Qvz_MGTWizMain::kGeneralSetup)->DoBatchPage(), r.ok);
    // The block that is active after the step, or null when the step left none active.
    const Qvz_Block* now = run.Block();
    // With no active block left, the only change reported is "@none".
    std::string changes = now ? vt::Changes(before[now], gt::State(now)) : "@none";
    // The new block's name is appended when it differs from the old one, including when none was
    // active before and was is therefore empty.
    if (now && now->GetName().str() != was)
        changes += "; @" + now->GetName().str();
    // Both sides are sorted so that the order of entries does not matter, as Step allows.
    EXPECT_EQ(gt::Sorted(changes), gt::Sorted(r.changes));
    EXPECT_EQ(run.Messages(), r.messages);
    // No signal may be left in use after the step, whatever the edits set up.
    for (const auto& s : run.data.GetSignals())
        EXPECT_FALSE(s->IsUsed()) << s->GetName().str();
    for (int i = 0; i < 6; ++i)
        end += wizard.isPageEnabled(Qvz_MGTWizMain::PageTitle(i)) ? '1' : '0';
    // After a Window run, page 0 must stay disabled and pages 1 to 5 must match the row. After a
    // Batch run, the states must be exactly as set, e.g. "010101".
    EXPECT_EQ(end, r.pages ? "0" + std::string(r.pages) : start);
}

} // namespace

TEST(GeneralSetup, ReadsWritesResetsAndEnables) {
    // Expected removal of every kOc name, shared by the OC192 and OC48 rows.
    const std::string oc = "; " + Each(kOc, "-", "", "; ");
    // Value expected in clock-correction sequence slots that the width leaves unused.
    const std::string zeros = "00000000000*";
    // Default values for the first two sequence slots. Width 1 keeps only slot 1 and zeroes the
    // rest, width 2 keeps slots 1 and 2, and width 4 repeats D2 in slots 3 and 4 and raises
    // CLK_COR_SEQ_LEN from 1 to 4.
    const std::string zephine = "CLK_COR_SEQ_1_1.default=D1;CLK_COR_SEQ_1_2.default=D2";
    // The width-2 pair expected from the gt10 10G Custom rows.
    const std::string widths2 = "QVZ_TX_DATA_WIDTH=2; PMA_SPEED=0_16";
    const Step rows[] = {
        // Missing or odd values read as the page's choices and are written back.
        {"gt", "FibreChannel", "2",
         "QVZ_CHAN_BOND_NUMBER=4;-QVZ_BOOL_TX_USE;QVZ_BOOL_RX_USE=no;SERDES_10B=yes;"
         "QVZX_ONLY_BYPASS_PCS=yes;-QVZX_ONLY_BREFCLK;-QVZX_ONLY_REFCLK_DYN;@sig=S",
         "TX_DATA_WIDTH=2; +QVZ_BOOL_TX_USE=TRUE; QVZ_BOOL_RX_USE=TRUE; SERDES_10B=FALSE; "
         "QVZX_ONLY_BYPASS_PCS=FALSE; +QVZX_ONLY_BREFCLK=; +QVZX_ONLY_REFCLK_DYN=; "
         "QVZ_CHAN_BOND_NUMBER=0; " +
             GtPins(2),
         "", "10110"},
        {"gt", "Ethernet", "4", "QVZ_CHAN_BOND_NUMBER=4", "QVZ_CHAN_BOND_NUMBER=0", "", "10110"},
        {"gt", "Custom", "2", "QVZ_CHAN_BOND_NUMBER=4;-SERDES_10B;-TERMINATION_IMP;-REF_CLK_V_SEL",
         "TX_DATA_WIDTH=2", "", "11111"},
        {"gt", "Infiniband", "4", "QVZ_CHAN_BOND_NUMBER=4;QVZ_BOOL_TX_USE=FALSE", "", "", "00111"},
        // Data pins follow widths that design data can hold.
        {"gt", "FibreChannel", "4", "RX_DATA_WIDTH=8192", "TX_DATA_WIDTH=8192; " + GtPins(8192)},
        {"gt", "FibreChannel", "4", "RX_DATA_WIDTH=8193", "TX_DATA_WIDTH=8193"},
        {"gt", "FibreChannel", "4", "@file=GT_FIBRE_CHAN_4", "",
         "The name of a Velomux transceiver primitive you selected is the same as your file "
         "name.  This will cause an error during synthesis.  Please select a different "
         "transceiver, or cancel out from the wizard and choose another file name."},
        {"gt", "Custom", "4", "QVZ_BOOL_TX_USE=FALSE;QVZ_BOOL_RX_USE=FALSE", "",
         "Please select transmitter mode and/or receiver mode.", nullptr, false},
        {"gt10", "Ethernet", "4", "@as=X/GT11_X;MGT_DISPLAY_NAME=Other;@sig=S", "@none", kDataError,
         nullptr, false},
        // Without an active block the family's default type is looked up.
        {"gt", nullptr, "4", "@none", "@GT_FIBRE_CHAN_INST"},
        {"gt10", nullptr, "4", "@none", "@GT10_CUSTOM_INST" + k10},
        {"gt11", nullptr, "4", "@none", "@GT11_CUSTOM_INST" + k11},
        {"gt10", nullptr, "4", "@none;@drop=GT10_CUSTOM_INST", "@none",
         std::string(kDataError) + "\n" + kDataError, nullptr, false},
        // Old attribute names.
        {"gt10", "10G Custom", "4",
         "-QVZ_BOOL_RX_USE;BOOL_RX_USE=TRUE;BOOL_TX_USE=FALSE;CHAN_BOND_NUMBER=3;"
         "CHAN_BOND_PRIMARY_ROW=0;RX_DATA_WIDTH=2;TX_DATA_WIDTH=1",
         "-BOOL_RX_USE; -BOOL_TX_USE; -CHAN_BOND_NUMBER; -CHAN_BOND_PRIMARY_ROW; -RX_DATA_WIDTH; "
         "-TX_DATA_WIDTH; +QVZ_BOOL_RX_USE=TRUE; QVZ_BOOL_TX_USE=FALSE; QVZ_RX_DATA_WIDTH=2; " +
             widths2 + "; QVZ_CHAN_BOND_NUMBER=3; QVZ_CHAN_BOND_PRIMARY_ROW=0" + k10,
         "", "01111"},
        // PMA speeds are checked against the width's list, else PMA_SPEED's.
        {"gt10", "10G Custom", "2", "QVZX_ONLY_USE_REFCLK=x;QVZX_ONLY_ENABLE_PMA=on",
         widths2 + "; QVZX_ONLY_USE_REFCLK=TRUE; QVZX_ONLY_ENABLE_PMA=TRUE" + k10},
        {"gt10", "10G Custom", "4",
         "PMA_SPEED=0_64;-QVZ_PMA_SPEED_4;-QVZX_ONLY_ENABLE_PMA;QVZX_ONLY_USE_REFCLK=FALSE;"
         "QVZX_ONLY_USE_BREFCLK=TRUE",
         k10},
        // Obsolete and replaced primitives.
        {"gt10", "Zephine", "4", "@as=Z8/GT10_ZEPHINE_8", "@GT10_ZEPHINE_4_INST" + k10 + kSh,
         "The primitive GT10_ZEPHINE_8 is obsolete.  The wizard will use GT10_ZEPHINE_4 "
         "instead."},
        {"gt10", "Zephine", "4", "@as=Z8/GT10_ZEPHINE_8;@drop=GT10_ZEPHINE_4_INST",
         "@GT10_CUSTOM_INST; QVZX_ONLY_USE_REFCLK=FALSE; QVZX_ONLY_REFCLK_DYN=; QVZX_ONLY_REFCLK=" +
             k10,
         kDataError},
        {"gt10", "PCI Express", "2",
         "@as=OLD/GT10_3GIO_2;MGT_DISPLAY_NAME=PCI 3GIO;QVZ_BOOL_RX_USE=FALSE;ONLY_OLD=1",
         "@GT10_PCI_EXPRESS_2_INST; QVZ_BOOL_RX_USE=FALSE" + k10 + kSh,
         "The primitive GT10_3GIO_2 has been changed to GT10_PCI_EXPRESS_2.  The wizard will use "
         "GT10_PCI_EXPRESS_2 instead.",
         "10000"},
        {"gt10", "PCI Express", "2", "@as=GT10_3GIO_X/GT10_OTHER;RX_DATA_WIDTH=1",
         "@GT10_PCI_EXPRESS_1_INST; QVZ_PMASPD_ENC_8B10B=0_16; QVZ_RX_DATA_WIDTH=2; "
         "QVZ_TX_DATA_WIDTH=2" +
             k10 + kSh,
         "The primitive GT10_OTHER has been changed to GT10_PCI_EXPRESS_1.  The wizard will use "
         "GT10_PCI_EXPRESS_1 instead."},
        {"gt10", "PCI Express", "2", "@as=OLD/GT10_3GIO_2;QVZ_RX_DATA_WIDTH=8",
         "QVZ_TX_DATA_WIDTH=8" + k10 + kSh},
        {"gt10", "PCI Express", "2", "@as=OLD/GT10_3GIO_2;-QVZ_RX_DATA_WIDTH",
         "+QVZ_RX_DATA_WIDTH=; QVZ_TX_DATA_WIDTH=" + k10 + kSh},
        {"gt11", "XAUI", "2", "@as=2X/GT11_XAUI_2;@drop=GT11_XAUI_2_INST;-TXABPMACLKSEL",
         "@GT2X" + k11},
        // GT11 modes; clock correction needs CLK_COR attributes.
        {"gt11", "Custom", "4",
         "QVZ_GT11_MODE=SINGLE;CHAN_BOND_MODE=OFF;QVZ_GT11_USE_B=x;QVZ_CHAN_BOND_NUMBER=4",
         "CHAN_BOND_MODE=NONE; QVZ_GT11_USE_B=TRUE; QVZ_CHAN_BOND_NUMBER=0" + k11, "", "11110"},
        {"gt11", "Custom", "4", "QVZ_GT11_MODE=SINGLE;QVZ_GT11_USE_B=FALSE;" + Each(kOc, "-"),
         "+CHAN_BOND_MODE=NONE" + k11, "", "11100"},
        {"gt11", "Custom", "4",
         "QVZ_GT11_MODE=single;-CHAN_BOND_MODE;-QVZ_GT11_USE_B;QVZ_CHAN_BOND_NUMBER=4",
         "QVZ_GT11_MODE=DUAL; +QVZ_GT11_USE_B=TRUE" + k11, "", "11111"},
        {"gt11", "Custom", "4", "QVZ_CHAN_BOND_NUMBER=4;" + Each(kOc, "-"), k11, "", "11101"},
        {"gt11", "Custom", "4", "QVZ_BOOL_RX_USE=FALSE;QVZ_CHAN_BOND_NUMBER=4",
         "QVZ_CHAN_BOND_NUMBER=0" + k11, "", "10000"},
        // PCS bypass resets what the block has; bonding and clock correction go.
        {"gt", "Custom", "4",
         "ALIGN_COMMA_MSB=X;CHAN_BOND_MODE=X;RX_CRC_USE=X;TX_CRC_USE=X;-RX_BUFFER_USE;"
         "QVZX_ONLY_BYPASS_PCS=TRUE;QVZ_CHAN_BOND_NUMBER=4",
         "+QVZX_ONLY_TX_8B10B_USE=FALSE; ALIGN_COMMA_MSB=FALSE; CHAN_BOND_MODE=OFF; "
         "CLK_CORRECT_USE=FALSE; COMMA_10B_MASK=0000000000; DEC_MCOMMA_DETECT=FALSE; "
         "DEC_PCOMMA_DETECT=FALSE; MCOMMA_DETECT=FALSE; PCOMMA_DETECT=FALSE; RX_CRC_USE=FALSE; "
         "RX_DECODE_USE=FALSE; TX_CRC_USE=FALSE; RX_LOSS_OF_SYNC_FSM=FALSE; QVZ_CHAN_BOND_NUMBER=0",
         "", "11100"},
        // The Zephine clock-correction sequence follows the data width.
        {"gt", "Zephine", "1", zephine,
         "TX_DATA_WIDTH=1; CLK_COR_SEQ_LEN=1; CLK_COR_SEQ_1_1=D1*; CLK_COR_SEQ_1_2=" + zeros +
             "; CLK_COR_SEQ_1_3=" + zeros + "; CLK_COR_SEQ_1_4=" + zeros + "; " + GtPins(1),
         "", "10111"},
        {"gt", "Zephine", "2", zephine,
         "TX_DATA_WIDTH=2; CLK_COR_SEQ_LEN=2; CLK_COR_SEQ_1_1=D1*; CLK_COR_SEQ_1_2=D2*; "
         "CLK_COR_SEQ_1_3=" +
             zeros + "; CLK_COR_SEQ_1_4=" + zeros + "; " + GtPins(2)},
        {"gt", "Zephine", "4", zephine + ";CLK_COR_SEQ_LEN=1",
         "CLK_COR_SEQ_LEN=4; CLK_COR_SEQ_1_1=D1*; CLK_COR_SEQ_1_2=D2*; CLK_COR_SEQ_1_3=D2*; "
         "CLK_COR_SEQ_1_4=D2*"},
        // GT10 drops what it never uses (by type, too) and fixes some pin widths.
        {"gt10", "Zephine", "1",
         "pin:CHBONDI.width=4;pin:CHBONDO.width=4;pin:RXINTDATAWIDTH.width=1;"
         "pin:TXINTDATAWIDTH.width=1",
         "pin:TXKERR=1+DATAWIDTH; pin:CHBONDI=5; pin:CHBONDO=5; pin:RXINTDATAWIDTH=2; "
         "pin:TXINTDATAWIDTH=2" +
             k10 + kSh},
        {"gt10", "Infiniband", "4", "", k10 + kSh},
        {"gt10", "XAUI", "4", "", k10 + kSh},
        {"gt10", "OC192", "4", Each(kOc, "", "=1") + ";QVZ_CHAN_BOND_NUMBER=4",
         "QVZ_CHAN_BOND_NUMBER=0" + k10 + kSh + oc, "", "11100"},
        {"gt10", "OC48", "2",
         Each(kOc, "", "=1") +
             ";QVZ_CHAN_BOND_NUMBER=4;MGT_DISPLAY_NAME=;QVZ_OLD_DISPLAY_NAME=OC48",
         "QVZ_CHAN_BOND_NUMBER=0" + k10 + kSh + oc, "", "11100"},
        {"gt10", "FibreChannel", "4", "QVZ_CHAN_BOND_NUMBER=4", k10 + kComma, "", "10111"},
        {"gt10", "Ethernet", "8", "QVZ_CHAN_BOND_NUMBER=4", k10 + kComma, "", "10111"},
        {"gt10", "ZephineX", "4", "QVZ_CHAN_BOND_NUMBER=4",
         k10 + kComma + "; -MCOMMA_10B_VALUE; -MCOMMA_DETECT; -PCOMMA_10B_VALUE; -PCOMMA_DETECT",
         "", "10111"},
        // GT11 drops and converts old value forms.
        {"gt11", "Custom", "4",
         "RXRECCLK2_USE_SYNC=1;TXOUTCLK2_USE_SYNC=1;QVZX_ONLY_GT11_CLK=1;"
         "TXFDCAL_CLOCK_DIVIDE=2'b000;RXFDCAL_CLOCK_DIVIDE=2'b00;TXPLLNDIVSEL=4'h5;"
         "RXPLLNDIVSEL=x4'b;CLK_COR_SEQ_1_MASK=4'1100",
         "-RXRECCLK2_USE_SYNC; -TXOUTCLK2_USE_SYNC; -QVZX_ONLY_GT11_CLK; "
         "RXFDCAL_CLOCK_DIVIDE=NONE; RXPLLNDIVSEL=20; CLK_COR_SEQ_1_MASK=4'b1100" +
             k11},
    };
    // Each row builds fresh data; only the wizard and its pages are shared, and their enable
    // states are reset inside ExpectStep.
    for (const Step& r : rows)
        ExpectStep(r);
}
