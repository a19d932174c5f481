// The finish routine: how every pin of the active block is decided, and the
// bonded copies placed, wired and withdrawn again when the user goes back.

#include "Bonding.h"
#include "GeneralRig.h"

#include <sstream>

using bt::K;
using bt::Sample;

namespace {

// One row of the pin-decision table: which target and type to load, the edits to make, and what
// the pins must look like after finishing. Each row is run by ExpectFinish.
struct Finish {
    const char* target;    // "gt10" or "gt11/XAUI" (a type); '*' after: all pins outputs
    std::string text;      // "EDITS => EXPECT": edits before the page reads the block; what
                           // ExpectPins finds after finishing, going back and finishing again
    const char* late = ""; // edits after the page has read the block
    // Non-null also removes the channel-bonding page before finishing. An empty string expects the
    // finish to succeed without that page, and any other text is the one message expected.
    const char* bonding = nullptr; // without a bonding page: the message
    // A row that sets this is checked against a separate run where the same edits were made before
    // its only finish.
    const char* then = "";         // edits before finishing again: as if made before the first
};

// Finishes the row's block, leaves the summary, applies `then`, finishes again, and checks the
// pins after that second finish. This way every row also checks that a repeated finish does not
// drift.
void ExpectFinish(const Finish& r) {
    // Failures name the row, since every row runs through this one function.
    SCOPED_TRACE(std::string(r.target) + " " + r.text);
    // "gt11/XAUI*" becomes ["gt11", "XAUI"]. "gt10*" becomes ["gt10"], and value(1) on it yields
    // an empty string, which is passed as a null type.
    const QStringList target = QString(r.target).remove('*').split('/');
    // find("=>") + 3 skips the arrow and the space after it. For "=> TXBYPASS8B10B:1 …" the arrow
    // is at 0, so the expectation starts at index 3 and the edits before it are empty.
    const std::string type = target.value(1).toStdString(),
                      expect = r.text.substr(r.text.find("=>") + 3);
    // The third argument is the width, fixed at "4" for every row. Row edits such as
    // QVZ_RX_DATA_WIDTH=1 change it afterwards.
    Qvz_WizData d = vt::Target(target[0].toStdString(), type.empty() ? nullptr : type.c_str(), "4");
    // Unconnected outputs stay so; unconnected inputs are grounded at the end.
    gt::Edit(d, (QString(r.target).endsWith('*') ? "pin:*.dir=OUT;" : "") +
                    r.text.substr(0, r.text.find("=>")));
    // When `then` is set, the run gets a copy so that d stays intact for the reference run below.
    // Moving it instead would leave that run editing moved-from data.
    vt::Run run(*r.then ? Qvz_WizData(d) : std::move(d));
    // The same block pointer is read after the second finish, so the comparisons see whatever the
    // routine did to this block object.
    Qvz_Block* b = run.Block();
    // These edits land after the run's pages have read the block. Only one row uses them, to move
    // pins onto other signals and a map.
    gt::Edit(run.data, r.late);
    // Taking the page out leaves a null slot in m_pPages, which is the case the finish routine
    // must report. `gone` keeps the page alive until the function returns.
    std::unique_ptr<Qvz_WizPage> gone =
        r.bonding ? std::move(run.main.m_pPages[Qvz_MGTWizMain::kChannelBonding]) : nullptr;
    // The finish should succeed with no bonding field, or with an empty one, and fail when a
    // message is expected. For example, bonding "" gives !*r.bonding true, so success is expected.
    EXPECT_EQ(run.main.EnterSummary(), !r.bonding || !*r.bonding);
    // The messages must match exactly, so any extra warning fails the row.
    EXPECT_EQ(run.Messages(), r.bonding ? r.bonding : "");
    // Finishing again changes nothing, or what `then` changed before it.
    const Qvz_Block first(*b);
    // Leaving the summary comes first so that `then` edits data the next finish reads from the
    // start.
    run.main.LeaveSummary();
    gt::Edit(run.data, r.then);
    run.main.EnterSummary();
    // `then` must give the same block as a single finish where those edits came before the first
    // one.
    if (*r.then) {
        // d still holds the freshly loaded target plus the row's edits, because the run above was
        // given a copy.
        gt::Edit(d, r.then);
        vt::Run once(std::move(d));
        // Only the block is compared here, so the return value of this finish is not checked.
        once.main.EnterSummary();
        // The block is looked up by name, because the two runs own separate data.
        EXPECT_TRUE(*once.data.GetNamedBlock(b->GetName()) == *b);
    } else {
        // With nothing changed in between, the second finish must leave the block exactly as the
        // first did.
        EXPECT_TRUE(first == *b);
    }
    // Pins are checked after the second finish, so each expectation holds for a re-entered summary
    // too.
    gt::ExpectPins(run.data, b, expect.c_str());
}

// A window run taken to the summary: General Setup and this page written,
// then the finish routine that makes the copies. A name renames the block
// first.
struct Finished : vt::Run {
    // Runs in window mode over the sample block with `setup` applied. The order is General Setup's
    // batch step, then `edits`, the optional rename, and finally the bonding page and the summary.
    Finished(const char* block, const char* setup, const char* edits, const char* name)
        : Run(Sample(block, setup), Qvz_RunMode::Window) {
        // General Setup writes first, so the bonding edits below build on what that page decided.
        EXPECT_TRUE(Page(Qvz_MGTWizMain::kGeneralSetup)->DoBatchPage()) << Messages();
        // Edits go through K, as do the fact keys and the expected strings, so both sides of each
        // comparison use the same form.
        vt::Edit(data, K(edits));
        // The rename comes before base is recorded, so '@' keys resolve against the new name. The
        // Infiniband row renames to "LANE_A" and checks "@=used".
        if (name)
            Block()->SetName(name);
        // base is taken before the copies exist, so "@2" always means the base name plus "2",
        // whatever the master is called later.
        base = Block()->GetName().str();
        // Both the bonding page's step and entering the summary must succeed, and entering the
        // summary runs the finish routine that places the copies.
        EXPECT_TRUE(Page(Qvz_MGTWizMain::kChannelBonding)->DoBatchPage() && main.EnterSummary())
            << Messages();
    }
    // One fact by key: "@2" whether block base+"2" is in use, "@2.LOC" its
    // attribute, "@2:CHBONDI" the net of its pin ("gnd"/"vcc" for ties, "-"
    // when open), "@2:TXDATA.NAME" an attribute of that pin, "$NAME" a
    // signal: width, bus, external direction, bits used, unused.
    std::string Fact(std::string key) const {
        // "$CHANBOND_M_S1_OUT" might read "5 bus unused". A '$' key whose signal is missing falls
        // through to the block lookup below and ends as "<absent>", as "$TXDATA_GND_BLK2" does.
        if (const Qvz_Signal* s = key[0] == '$' ? data.GetNamedSignal(key.substr(1)) : nullptr)
            return std::to_string(s->GetWidth()) + (s->IsBus() ? " bus" : "") +
                   (s->IsExternal() ? " ext " + s->GetDirection().str() : "") +
                   (s->HasAttribute("BUS_ONLY_USE_BITS")
                        ? " use" + s->GetAttributeValue("BUS_ONLY_USE_BITS").str()
                        : "") +
                   (s->IsUsed() ? "" : " unused");
        // With base "GT10_CUSTOM_INST", "@2" becomes "GT10_CUSTOM_INST2", and a bare "@" is the
        // base name itself.
        key = key[0] == '@' ? base + key.substr(1) : key;
        // sep is the first '.' or ':' after the block name, and dot is a '.' after it. For
        // "@2:TXDATA.NAME", sep is the colon and dot separates the pin from its attribute.
        const std::size_t sep = key.find_first_of(".:"), dot = key.find('.', sep + 1);
        const Qvz_Block* b = data.GetNamedBlock(key.substr(0, sep));
        // A key without '.' or ':' asks only whether the block exists and is in use.
        if (!b || sep == std::string::npos)
            return !b ? "<absent>" : b->IsUsed() ? "used" : "unused";
        // An attribute the block leaves empty reads as "", as in "@2.LOC=".
        if (key[sep] == '.')
            return b->GetAttributeValue(key.substr(sep + 1)).str();
        // When there is no second dot, the pin name runs to the end of the key.
        const Qvz_Pin* p = b->GetNamedPin(key.substr(sep + 1, dot - sep - 1));
        // A missing pin reads "<absent>". A pin key with a dot returns that pin attribute's value,
        // which can be empty for a bit map that was removed.
        if (!p || dot != std::string::npos)
            return p ? p->GetAttributeValue(key.substr(dot + 1)).str() : "<absent>";
        // The signal name is joined with "gnd"/"vcc", so a tied pin with no signal reads just
        // "gnd" or "vcc".
        const std::string net =
            p->GetSigName().str() + (p->IsGrounded() ? "gnd" : "") + (p->IsVcc() ? "vcc" : "");
        // "-" stands for a pin that is neither on a signal nor tied.
        return net.empty() ? "-" : net;
    }
    // The facts of the keys of "key=value; ..." as they are now.
    std::string Facts(const char* expected) const {
        // Rebuilt in the same "key=value; key=value" form as the expected text, so the test
        // compares two strings and a mismatch shows every fact side by side.
        std::string out;
        std::istringstream in(K(expected));
        // Items are split on ';', and every item after the first keeps the one space that follows
        // it.
        for (std::string item; std::getline(in, item, ';');) {
            // For " @1=used", the key starts at 1 and its length is find('=') minus the leading
            // space, 3 − 1 = 2, giving "@1". The expected value after '=' is dropped and asked for
            // afresh.
            item = item.substr(item.find_first_not_of(' '), item.find('=') - (item[0] == ' '));
            // "; " restores the separator, so a fully matching row reproduces K(expected) exactly.
            out += (out.empty() ? "" : "; ") + item + "=" + Fact(item);
        }
        return out;
    }
    // Also the root that keys starting with '@' expand against.
    std::string base; // the master's name when the copies were made
};

// The message a finish gives when the bonding page has been taken away. Rows passing it also
// expect the summary to fail.
const char* const kNoBonding = "Internal Error:  Qvz_MGTRCB page pointer is null\n";

} // namespace

// Every row covers one rule group, and ExpectFinish also checks a second finish for each one.
TEST(FinalizePins, DecidesEveryPin) {
    // A '*' target first makes all pins outputs, so pins the routine leaves open show as '-'
    // rather than being grounded.
    const Finish rows[] = {
        // Reference clocks.
        {"gt10*", "QVZX_ONLY_PCOMMA_CTRL=DISABLE;QVZX_ONLY_MCOMMA_CTRL=DYNAMIC => "
                  "REFCLK:REFCLK_OUT/1 REFCLKSEL:REFCLKSEL_OUT/1 REFCLKBSEL:0 BREFCLKPIN:- "
                  "BREFCLKNIN:- PMAINIT:0 PMAREGADDR:0 CHBONDI:- ENCHANSYNC:- TXFORCECRCERR:- "
                  "RXCHECKINGCRC:- RXCOMMADET:RXCOMMADET_OUT/1 ENPCOMMAALIGN:0 "
                  "ENMCOMMAALIGN:ENMCOMMAALIGN_OUT/1"},
        {"gt10*", "QVZX_ONLY_USE_REFCLK=FALSE;QVZX_ONLY_USE_BREFCLK=TRUE;"
                  "QVZX_ONLY_ENABLE_PMA=TRUE => REFCLK:- REFCLK2:- REFCLKSEL:REFCLKSEL_OUT/1 "
                  "REFCLKBSEL:1 BREFCLKPIN:BREFCLKPIN_OUT/1 PMAINIT:PMAINIT_OUT/1"},
        {"gt10*", "QVZX_ONLY_REFCLK_DYN=STATIC;QVZX_ONLY_REFCLK=REFCLK2;"
                  "QVZX_ONLY_USE_BREFCLK=TRUE => REFCLK:0 REFCLK2:REFCLK2_OUT/1 REFCLKSEL:1 "
                  "REFCLKBSEL:REFCLKBSEL_OUT/1"},
        {"gt10*",
         "QVZX_ONLY_REFCLK_DYN=STATIC;QVZ_RX_DATA_WIDTH=1;pin:TXKERR.width=1 => "
         "REFCLK:REFCLK_OUT/1 REFCLK2:0 REFCLKSEL:0 $TXKERR_OUT:1beOu TXDATA:TXDATA_OUT/8"},
        {"gt/FibreChannel*", "REF_CLK_V_SEL=1;QVZX_ONLY_BREFCLK_DYN=STATIC;"
                             "QVZX_ONLY_BREFCLK=BREFCLK2;QVZ_BOOL_TX_USE=FALSE => REFCLK:- "
                             "REFCLK2:- REFCLKSEL:1 BREFCLK:0 BREFCLK2:BREFCLK2_OUT/1 CONFIGOUT:- "
                             "CONFIGIN:0 CONFIGENABLE:0 ENPCOMMAALIGN:ENPCOMMAALIGN_OUT/1 "
                             "TXPOLARITY:- TXBUFERR:-"},
        {"gt/Custom*", "REF_CLK_V_SEL=x;QVZX_ONLY_BREFCLK_DYN=STATIC;QVZ_BOOL_TX_USE=FALSE => "
                       "REFCLK:REFCLK_OUT/1 REFCLKSEL:REFCLKSEL_OUT/1 BREFCLK:- BREFCLK2:0 "
                       "ENPCOMMAALIGN:1 TXPOLARITY:- TXKERR:-"},
        {"gt11", "QVZX_ONLY_REFCLK_DYN=STATIC;QVZ_CHAN_BOND_NUMBER=3;pin:-COMBUSIN;pin:-COMBUSOUT "
                 "=> CHBONDO:- REFCLK2:REFCLK2_IN/1 COMBUSIN:~COMBUSOUT_BLK2/16 "
                 "COMBUSOUT:~COMBUSOUT/16 TXDATAWIDTH:[1_1=VCCa[0:0],0_0=GNDa[0:0]] $GNDa:10u "
                 "$VCCa:11u RXMCLK:RXMCLK_OUT/1 TXINTDATAWIDTH:1 RXINTDATAWIDTH:1 TXBYPASS8B10B:0"},
        // Bonding.
        {"gt10*", "QVZ_CHAN_BOND_NUMBER=1;CHAN_BOND_MODE=MASTER => CHBONDO:- "
                  "CHBONDDONE:CHBONDDONE_OUT/1 ENCHANSYNC:ENCHANSYNC_OUT/1"},
        {"gt10*", "QVZ_CHAN_BOND_NUMBER=4;CHAN_BOND_MODE=MASTER;CLK_CORRECT_USE=FALSE;"
                  "@sig=CHANBOND_M_S1 => CHBONDO:~CHANBOND_M_S1/5 $CHANBOND_M_S1:5bu "
                  "$CHANBOND_M_S1_OUT:none CHBONDDONE:CHBONDDONE_OUT/1 "
                  "RXCLKCORCNT:RXCLKCORCNT_OUT/3"},
        {"gt10*", "QVZ_CHAN_BOND_NUMBER=4;CHAN_BOND_MODE=OFF;CLK_CORRECT_USE=FALSE => CHBONDO:- "
                  "CHBONDDONE:- RXCLKCORCNT:RXCLKCORCNT_OUT/3"},
        {"gt10", "QVZ_CHAN_BOND_NUMBER=2;CHAN_BOND_MODE=MASTER => CHBONDO:~CHANBOND_M_S1_OUT/5", "",
         kNoBonding},
        {"gt11", "QVZ_BOOL_RX_USE=FALSE => TXDATA:TXDATA_IN/32", "", kNoBonding},
        {"gt10", "QVZ_CHAN_BOND_NUMBER=1;CHAN_BOND_MODE=MASTER => TXDATA:TXDATA_IN/32", "", ""},
        // Directions.
        {"gt10*", "QVZ_BOOL_RX_USE=FALSE;QVZ_CHAN_BOND_NUMBER=4;QVZX_ONLY_DECODING=DYNAMIC => "
                  "RXN:RXN_OUT/1 RXP:RXP_OUT/1 CHBONDO:- LOOPBACK:- RXRECCLK:- "
                  "RXUSRCLK2:RXUSRCLK2_OUT/1 RXDEC8B10BUSE:- RXDESCRAM64B66BUSE:- "
                  "@QVZ_CHAN_BOND_NUMBER:0"},
        {"gt10*", "QVZ_BOOL_TX_USE=FALSE => TXN:TXN_OUT/1 TXP:TXP_OUT/1 TXOUTCLK:- "
                  "TXUSRCLK:TXUSRCLK_OUT/1 LOOPBACK:- TXBYPASS8B10B:0 TXENC8B10BUSE:- "
                  "TXFORCECRCERR:- TXKERR:-"},
        {"gt10*", "QVZ_BOOL_TX_USE=FALSE;QVZ_BOOL_RX_USE=FALSE => RXN:- RXP:- TXN:- TXP:- "
                  "TXUSRCLK2:TXUSRCLK2_OUT/1 RXUSRCLK:RXUSRCLK_OUT/1"},
        // PCS bypass.
        {"gt10*", "QVZX_ONLY_BYPASS_PCS=TRUE;QVZX_ONLY_ENCODING=DYNAMIC;QVZ_BOOL_RX_USE=FALSE;"
                  "QVZ_RX_DATA_WIDTH=99 => RXCOMMADET:- TXFORCECRCERR:- TXBYPASS8B10B:1 "
                  "RXRECCLK:- $TXDATA_IN:40beIu $TXDATA_GND:32b0u $RXDATA_OUT:80beOu"},
        {"gt/Custom*", "QVZX_ONLY_BYPASS_PCS=TRUE;QVZ_BOOL_RX_USE=FALSE;QVZ_BOOL_TX_USE=FALSE => "
                       "RXRECCLK:RXRECCLK_OUT/1 RXPOLARITY:RXPOLARITY_OUT/1 "
                       "TXPOLARITY:TXPOLARITY_OUT/1 RXCOMMADET:-"},
        {"gt11*", "QVZX_ONLY_BYPASS_PCS=TRUE;QVZ_RX_DATA_WIDTH=1;QVZ_BOOL_TX_USE=FALSE => "
                  "RXCRCPD:0 RXCRCOUT:- TXCRCPD:- RXDATAWIDTH:0 $TXDATA_IN:40beIu"},
        // Coding.
        {"gt/FibreChannel", "QVZ_BOOL_RX_USE=FALSE;QVZX_ONLY_ENCODING=DISABLE => RXRECCLK:- "
                            "RXDATA:- TXCHARISK:TXCHARISK_IN/4 TXBYPASS8B10B:1 $TXDATA_IN:40beIu"},
        {"gt10*", "QVZX_ONLY_ENCODING=DISABLE;QVZX_ONLY_DECODING=DISABLE;QVZ_TX_DATA_WIDTH=;"
                  "pin:-RXCHARISK => TXBYPASS8B10B:1 TXENC8B10BUSE:0 TXENC64B66BUSE:0 TXKERR:- "
                  "TXCHARISK:- RXDEC8B10BUSE:0 RXNOTINTABLE:- RXDISPERR:- RXIGNOREBTF:0 TXDATA:- "
                  "RXDATA:- $TXDATA_IN:none $RXDATA_OUT:none"},
        {"gt10*", "QVZX_ONLY_ENCODING=STATIC;QVZX_ONLY_ENC_STATIC=64B66B;"
                  "QVZX_ONLY_DECODING=STATIC;QVZX_ONLY_DEC_STATIC=64B66B => TXBYPASS8B10B:1 "
                  "TXENC8B10BUSE:0 TXGEARBOX64B66BUSE:1 RXDEC8B10BUSE:0 RXDEC64B66BUSE:1 "
                  "RXBLOCKSYNC64B66BUSE:1"},
        {"gt10*", "QVZX_ONLY_ENCODING=DYNAMIC;QVZX_ONLY_DECODING=DYNAMIC;RX_CRC_USE=x => "
                  "TXBYPASS8B10B:TXBYPASS8B10B_OUT/4 TXENC8B10BUSE:TXENC8B10BUSE_OUT/1 "
                  "TXENC64B66BUSE:TXENC64B66BUSE_OUT/1 RXDEC8B10BUSE:RXDEC8B10BUSE_OUT/1 "
                  "RXBLOCKSYNC64B66BUSE:RXBLOCKSYNC64B66BUSE_OUT/1 "
                  "RXNOTINTABLE:RXNOTINTABLE_OUT/4 RXCRCERR:RXCRCERR_OUT/1"},
        {"gt11*", "QVZX_ONLY_ENCODING=STATIC;QVZX_ONLY_ENC_STATIC=64B66B => "
                  "TXBYPASS8B10B:TXBYPASS8B10B_OUT/4 TXINTDATAWIDTH:[0_0=GNDa[0:0],1_1=VCCa[0:0]] "
                  "TXSCRAM64B66BUSE:1 TXENC8B10BUSE:0"},
        {"gt11*", "QVZX_ONLY_ENCODING=DISABLE;QVZX_ONLY_DECODING=DYNAMIC;"
                  "pin:TXINTDATAWIDTH.QVZ_PIN_TIE=0 => TXINTDATAWIDTH:- "
                  "RXINTDATAWIDTH:RXINTDATAWIDTH_OUT/2 TXDATA:TXDATA_OUT/32 RXDATA:RXDATA_OUT/32"},
        // GT11 CRC and width codes.
        {"gt11*",
         "QVZ_RXCRC_USE=TRUE;QVZ_RXCRC_DATAWIDTH=32;TX_CRC_USE=TRUE;"
         "QVZ_TXCRC_DATAWIDTH=64;QVZ_RX_DATA_WIDTH=2 => RXCRCPD:1 "
         "RXCRCOUT:RXCRCOUT_OUT/32 TXCRCPD:1 "
         "RXCRCDATAWIDTH:RXCRCDATAWIDTH_OUT/"
         "3[2_2=CRCDATAWIDTH_GND[0:0],1_1=CRCDATAWIDTH_VCC[0:0],0_0=CRCDATAWIDTH_VCC[0:0]] "
         "TXCRCDATAWIDTH:TXCRCDATAWIDTH_OUT/"
         "3[2_2=CRCDATAWIDTH_VCC[0:0],1_1=CRCDATAWIDTH_VCC[0:0],0_0=CRCDATAWIDTH_VCC[0:0]] "
         "RXDATAWIDTH:[1_1=GNDa[0:0],0_0=VCCa[0:0]] $CRCDATAWIDTH_GND:10u "
         "$CRCDATAWIDTH_VCC:11u"},
        {"gt11*",
         "QVZ_TXCRC_USE=TRUE;QVZ_RXCRC_USE=TRUE;QVZ_RXCRC_DATAWIDTH=56;"
         "pin:RXCRCDATAWIDTH.width=2;QVZ_RX_DATA_WIDTH=;QVZ_TXCRC_DATAWIDTH=8 => "
         "TXCRCPD:1 "
         "TXCRCDATAWIDTH:TXCRCDATAWIDTH_OUT/"
         "3[2_2=CRCDATAWIDTH_GND[0:0],1_1=CRCDATAWIDTH_GND[0:0],0_0=CRCDATAWIDTH_GND[0:0]] "
         "RXCRCDATAWIDTH:RXCRCDATAWIDTH_OUT/2[1_1=CRCDATAWIDTH_VCC[0:0],0_0=CRCDATAWIDTH_GND[0:0]] "
         "RXDATAWIDTH:1 TXDATAWIDTH:1 TXDATA:TXDATA_OUT/64"},
        {"gt11/XAUI*", "@drop=GT11_CUSTOM_INST => RXLOSSOFSYNC:- RXRUNDISP:- TXRUNDISP:- RXMCLK:- "
                       "RXCHARISK:RXCHARISK_OUT/4"},
        // Only data-width pins take their width from the library's Custom block.
        {"gt11/XAUI*", "pin:RXLOSSOFSYNC.width=3 => #RXLOSSOFSYNC:3"},
        // Comma alignment switched off, clock-correction count, ties of the pins' own.
        {"gt10", "QVZX_ONLY_TURNOFF_COMMA=TRUE;pin:RXREALIGN.dir=INOUT => ENPCOMMAALIGN:0 "
                 "ENMCOMMAALIGN:0 RXCHARISCOMMA:- RXCOMMADET:- RXLOSSOFSYNC:- RXCRCERR:- "
                 "RXREALIGN:RXREALIGN/1 $RXREALIGN:1eBu RXDISPERR:RXDISPERR_OUT/4"},
        {"gt10", "CLK_CORRECT_USE=FALSE;pin:TXPOLARITY.QVZ_PIN_TIE=0;"
                 "pin:POWERDOWN.QVZ_PIN_TIE=TRUE;pin:TXINHIBIT.QVZ_PIN_VCC_IN_DATAFILE=TRUE;"
                 "pin:TXBUFERR.QVZ_PIN_VCC_IN_DATAFILE=TRUE;"
                 "pin:RXBUFSTATUS.QVZ_PIN_GND_IN_DATAFILE=TRUE => RXCLKCORCNT:- TXPOLARITY:0 "
                 "POWERDOWN:- TXINHIBIT:0 TXBUFERR:- RXBUFSTATUS:- $TXPOLARITY_IN:none "
                 "REFCLKBSEL:0 CHBONDI:0"},
        // Ports: names, widths and buses.
        {"gt10",
         "QVZ_RX_DATA_WIDTH=2;pin:RXCHARISK.width=2;pin:TXKERR.width=1;@sig=TXUSRCLK => "
         "TXDATA:TXDATA_IN/16 $TXDATA_IN:16beIu(16) $RXCHARISK_OUT:2beOu $TXKERR_OUT:1eOu "
         "LOOPBACK:LOOPBACK_IN/2[0_0=PRE[0:0]] $POWERDOWN_IN:1eIu TXUSRCLK:TXUSRCLK/1 "
         "RXUSRCLK:USERCLK/1 $USERCLK:1eIu TXCHARDISPVAL:TXCHARDISPVAL_IN/2 $OTHER:none",
         "pin:RXUSRCLK.sig=USERCLK;pin:TXCHARDISPVAL.sig=OTHER;pin:LOOPBACK.map=PRE"},
        {"gt11/XAUI", "QVZ_RX_DATA_WIDTH=2;pin:TXKERR.width=3 => #TXKERR:8 $TXKERR_OUT:2beOu(2) "
                      "$TXDATA_IN:16beIu(16)"},
        // The 10-bit buses of a GT without coding, two bytes wide.
        {"gt/Custom",
         "RX_DATA_WIDTH=2;TX_DATA_WIDTH=2;QVZX_ONLY_ENCODING=DISABLE;"
         "QVZX_ONLY_DECODING=DISABLE;pin:TXDATA.width=12;pin:TXCHARDISPVAL.width=1;"
         "pin:RXDATA.width=17;pin:RXRUNDISP.width=3;@sig=RXDATA;"
         "@sig=TXCHARDISPVAL_IN => TXDATA:[7_0=TXDATA_IN[7:0],11_8=TXDATA_IN[13:10]] "
         "TXCHARDISPVAL:[0_0=TXDATA_IN[8:8]] "
         "TXCHARDISPMODE:[0_0=TXDATA_IN[9:9],1_1=TXDATA_IN[19:19],3_2=TXCHARDISPMODE_GND[1:0]] "
         "RXDATA:[7_0=RXDATA[7:0],15_8=RXDATA[17:10],16_16=RXDATA_float[0:0]] "
         "RXRUNDISP:[0_0=RXDATA[8:8],1_1=RXDATA[18:18],2_2=RXRUNDISP_float[0:0]] "
         "RXCHARISK:[0_0=RXDATA[9:9],1_1=RXDATA[19:19],3_2=RXCHARISK_float[1:0]] "
         "$TXDATA_IN:20beIu $TXCHARDISPMODE_GND:2b0u $RXDATA:20beIu "
         "$RXDATA_float:1bu $RXRUNDISP_float:1u $RXCHARISK_float:2bu "
         "$TXCHARDISPVAL_IN:1eI"},
        // Settings changed between two finishes.
        {"gt/Custom", "QVZX_ONLY_ENCODING=DISABLE => TXDATA:TXDATA_IN/32", "", nullptr,
         "QVZX_ONLY_ENCODING=DYNAMIC"},
        {"gt10", "=> TXBYPASS8B10B:1 RXDATA:- $RXDATA_OUT:32beO(32)", "", nullptr,
         "QVZX_ONLY_ENCODING=DISABLE;QVZ_BOOL_RX_USE=FALSE"},
        {"gt11", "pin:-COMBUSIN;pin:-COMBUSOUT => #COMBUSIN:0 TXDATA:- RXDATAWIDTH:-", "", nullptr,
         "@use=GT11_XAUI_4_INST"},
    };
    // Rows run in order on fresh data, so none depends on another.
    for (const Finish& r : rows)
        ExpectFinish(r);
}

// The finish must return true, leave no messages, and add nothing when there is no design data or
// no active block.
TEST(FinalizePins, WithoutDataOrActiveBlockDoesNothing) {
    Qvz_MGTWizMain main("w", false);
    // A General Setup page over a main that has loaded nothing.
    Qvz_MGTGeneralSetup alone(&main);
    // The batch step and the finish must both succeed and report nothing.
    EXPECT_TRUE(alone.DoBatchPage() && alone.FinalizePins() && main.GetMessages().empty());
    vt::Run run(vt::Target("gt11", nullptr));
    // Deactivating every block leaves the finish with no active block to decide.
    run.data.SetAllBlksIsActive(false);
    // Page 0 is taken to be General Setup, the page that owns FinalizePins.
    EXPECT_TRUE(static_cast<Qvz_MGTGeneralSetup*>(run.Page(0))->FinalizePins());
    // With no block to finish, no signal is made.
    EXPECT_TRUE(run.data.GetSignals().empty());
}

// Checks the copies, their chains, clocks and ports through Fact keys. The rows with `back` also
// check that leaving the summary withdraws the copies and that entering it again rebuilds the same
// design.
TEST(BondedCopies, PlacedWiredAndWithdrawn) {
    // Keys in facts and back use the '@'/'$' forms that Finished::Fact reads, and K expands them.
    const struct {
        const char* block;
        const char* setup;          // edits before General Setup reads the block
        const char* edits;          // edits before the bonding page's step
        const char* facts;          // once the summary is entered
        const char* back = nullptr; // once back from it
        const char* name = nullptr;
    } rows[] = {
        // Two rows of GT10s: one-hop slaves next to and across from the
        // master, two-hop slaves fed by them; far copies take the secondary
        // clocks; every other connected pin gets a port of its own.
        {"gt10", "QVZX_ONLY_USE_BREFCLK=TRUE", "QVZ_~NUMBER=12;~ONE_SHOT=TRUE",
         "@=<absent>; @1=used; @13=<absent>; @2.~ONE_SHOT=FALSE; @2.LOC=GT10_X4Y1; "
         "@2.~MODE=SLAVE_1_HOP; @2:CHBONDI=CHANBOND_M_S1_OUT; @2:CHBONDO=CHANBOND_S1_S2_OUT_BLK2; "
         "$CHANBOND_S1_S2_OUT_BLK2=5 bus ext O; @6.~MODE=SLAVE_2_HOPS; "
         "@6:CHBONDI=CHANBOND_S1_S2_OUT_BLK2; @6:CHBONDO=CHBONDO_BLK6; "
         "@7:CHBONDI=CHANBOND_S1_S2_OUT_BLK3; @10:CHBONDI=CHANBOND_S1_S2_OUT_BLK4; "
         "@11.~MODE=SLAVE_1_HOP; @11:CHBONDI=CHANBOND_M_S1_OUT; @10:BREFCLKPIN=BREFCLKPIN_IN; "
         "@11:BREFCLKPIN=BREFCLKPIN_SECONDARY; $BREFCLKNIN_SECONDARY=1 ext I; "
         "@11:REFCLK=REFCLK_IN; @2:TXDATA=TXDATA_IN_BLK2; $TXDATA_IN_BLK2=32 bus ext I use32; "
         "$RXRECCLK_OUT_BLK2=1 ext O; $RXCLKCORCNT_OUT_BLK2=3 bus ext O; @2:PMAINIT=gnd; "
         "@2:ENPCOMMAALIGN=vcc",
         "@=used; @1=<absent>; @2=unused; $CHANBOND_M_S1_OUT=5 bus unused; $ENCHANSYNC_IN=1 ext I "
         "unused; $CHBONDDONE_OUT=1 ext O unused; $TXDATA_IN_BLK2=32 bus ext I use32 unused"},
        // Bit-mapped pins move onto copies of their signals; constants stay.
        {"gt10", "QVZX_ONLY_BYPASS_PCS=TRUE", "QVZ_~NUMBER=2",
         "@1:TXDATA.QVZX_ONLY_PIN_SIG_BIT_15_8=TXDATA_IN[17:10]; "
         "@2:TXDATA.QVZX_ONLY_PIN_SIG_BIT_15_8=TXDATA_IN_BLK2[17:10]; "
         "@2:TXDATA.QVZX_ONLY_PIN_SIG_BIT_63_32=TXDATA_GND[31:0]; @2:TXDATA=TXDATA_GND; "
         "$TXDATA_IN_BLK2=40 bus ext I; $TXDATA_GND_BLK2=<absent>; $RXDATA_float_BLK2=32 bus"},
        // The other GT11 of a single pair: idle but on the tile bus.
        {"gt11", "QVZ_GT11_MODE=SINGLE", "",
         "@1.GT11_MODE=B; @2.GT11_MODE=DONT_CARE; @2.LOC=; @3=<absent>; @2:TXDATA=gnd; "
         "@2:RXDATA=-; @2:CHBONDI=gnd; @2:TXDATAWIDTH.QVZX_ONLY_PIN_SIG_BIT_1_1=; "
         "@1:TXDATAWIDTH.QVZX_ONLY_PIN_SIG_BIT_1_1=VCCa[0:0]; @1:COMBUSOUT=COMBUSOUT; "
         "@2:COMBUSIN=COMBUSOUT; @2:COMBUSOUT=COMBUSOUT_BLK2; @1:COMBUSIN=COMBUSOUT_BLK2; "
         "$COMBUSOUT_BLK2=16 bus"},
        // A dual pair without bonding: the copy has its own ports but no chain.
        {"gt11", "", "", "@2.GT11_MODE=A; @2.LOC=; @2:CHBONDI=gnd; @2:CHBONDO=-"},
        // Dual pairs alternate from the master on; X and Y swap.
        {"gt11", "QVZ_GT11_MODE=SINGLE;QVZ_GT11_USE_B=FALSE;RXPMACLKSEL=REFCLK2", "QVZ_~NUMBER=14",
         "@1.QVZ_GT11_MODE=DUAL; @1.GT11_MODE=A; @2.GT11_MODE=B; @3.GT11_MODE=A; @2.LOC=GT11_X1Y5; "
         "@13.LOC=GT11_X0Y6; @12:REFCLK1=REFCLK1_IN; @13:REFCLK1=REFCLK1_SECONDARY; "
         "@12:REFCLK2=REFCLK2_IN; @13:REFCLK2=REFCLK2_SECONDARY; @13:GREFCLK=GREFCLK_IN; "
         "@3:COMBUSIN=COMBUSOUT_BLK4; @3:COMBUSOUT=COMBUSOUT_BLK3; @4:COMBUSIN=COMBUSOUT_BLK3; "
         "@11:CHBONDI=CHANBOND_S1_S2_OUT_BLK5; @14:CHBONDI=CHANBOND_S1_S2_OUT_BLK13; "
         "@2:TXDATAWIDTH=GNDa; @2:TXDATAWIDTH.QVZX_ONLY_PIN_SIG_BIT_1_1=VCCa[0:0]"},
        // GT: which BREFCLK goes secondary follows the clock choices.
        {"gt", "REF_CLK_V_SEL=1;RX_DATA_WIDTH=1", "QVZ_~NUMBER=11",
         "@10:BREFCLK=BREFCLK_IN; @11:BREFCLK=BREFCLK_SECONDARY; @11:BREFCLK2=BREFCLK2_SECONDARY; "
         "$TXDATA_IN_BLK2=8 bus ext I use8; $TXCHARISK_IN_BLK2=1 bus ext I use1"},
        {"gt", "REF_CLK_V_SEL=1;QVZX_ONLY_BREFCLK_DYN=STATIC;QVZX_ONLY_BREFCLK=BREFCLK2",
         "QVZ_~NUMBER=11", "@11:BREFCLK=gnd; @11:BREFCLK2=BREFCLK2_SECONDARY"},
        // Lanes get their own LANE_IDs; a name without INST stays.
        {"Infiniband", "", "QVZ_~NUMBER=3;LANE_ID=00000000011",
         "@=used; @1=<absent>; @.LANE_ID=00000000011; @2.LANE_ID=00000000000; "
         "@2.~SEQ_1_2=00000000000; @3.~SEQ_2_2=00000000000",
         nullptr, "LANE_A"},
    };
    // Each row starts a fresh window run from its sample.
    for (const auto& r : rows) {
        Finished f(r.block, r.setup, r.edits, r.name);
        // Faults show the row's block and setup, because several rows share a target.
        EXPECT_EQ(f.Facts(r.facts), K(r.facts)) << r.block << " {" << r.setup << "}";
        // Only rows that give `back` go on to test leaving and re-entering the summary.
        if (!r.back)
            continue;
        // Back (twice changes no more), then the summary again: the same
        // design, however often it is entered.
        const Qvz_WizData made = f.data;
        // Leaving twice must change no more than leaving once.
        f.main.LeaveSummary();
        f.main.LeaveSummary();
        // In the first row the master goes from "@=<absent>; @1=used" back to "@=used". Its copies
        // become unused rather than disappearing, and their chain signals are marked unused.
        EXPECT_EQ(f.Facts(r.back), K(r.back)) << r.block;
        // Two entries in a row must both succeed and rebuild data equal to the first finished
        // design.
        EXPECT_TRUE(f.main.EnterSummary() && f.main.EnterSummary() && f.data == made);
    }
}

// A pin of each rule group as the user reads it: outcome, then the setting
// that decided it (copies: their own wiring, or the master's reason).
TEST(FinalizePins, NamesTheReasonOfEachPin) {
    // Each row names a target, type, edits, a block by its full name, one of its pins, and the
    // explanation expected for that pin.
    const struct {
        const char *target, *type, *edits, *block, *pin, *expect;
    } rows[] = {
        {"gt10", "10G Custom", "", "GT10_CUSTOM_INST", "REFCLKBSEL", "tied 0: only REFCLK is used"},
        {"gt10", "10G Custom", "QVZX_ONLY_REFCLK_DYN=STATIC;QVZX_ONLY_REFCLK=REFCLK2",
         "GT10_CUSTOM_INST", "REFCLK", "tied 0: the reference clock is REFCLK2, chosen statically"},
        {"gt10", "10G Custom", "", "GT10_CUSTOM_INST", "PMAINIT",
         "tied 0: PMA register access is off"},
        {"gt10", "10G Custom", "QVZ_BOOL_RX_USE=FALSE", "GT10_CUSTOM_INST", "RXRECCLK",
         "unconnected: the receiver is off"},
        {"gt10", "10G Custom", "QVZX_ONLY_ENCODING=DYNAMIC", "GT10_CUSTOM_INST", "TXBYPASS8B10B",
         "port TXBYPASS8B10B_IN: encoding is dynamic"},
        {"gt10", "10G Custom", "QVZX_ONLY_ENCODING=STATIC;QVZX_ONLY_ENC_STATIC=64B66B",
         "GT10_CUSTOM_INST", "TXGEARBOX64B66BUSE", "tied 1: static 64B/66B encoding"},
        {"gt10", "10G Custom", "QVZX_ONLY_PCOMMA_CTRL=ALWAYS", "GT10_CUSTOM_INST", "ENPCOMMAALIGN",
         "tied 1: comma alignment is always on"},
        {"gt10", "10G Custom", "CLK_CORRECT_USE=FALSE", "GT10_CUSTOM_INST", "RXCLKCORCNT",
         "unconnected: neither clock correction nor channel bonding is used"},
        {"gt10", "10G Custom", "QVZX_ONLY_ENCODING=DISABLE", "GT10_CUSTOM_INST", "TXDATA",
         "wired bit by bit: no encoding on the transmitter: 10-bit data bus, width 2 bytes"},
        {"gt10", "10G Custom", "QVZ_CHAN_BOND_NUMBER=4", "GT10_CUSTOM_INST1", "CHBONDO",
         "internal CHANBOND_M_S1_OUT: channel bonding is on: feeds the bonding chain"},
        {"gt10", "10G Custom", "QVZ_CHAN_BOND_NUMBER=4", "GT10_CUSTOM_INST3", "CHBONDO",
         "port CHANBOND_S1_S2_OUT_BLK3: bonding chain output to the next copy"},
        {"gt", "Custom", "", "GT_CUSTOM_INST", "CHBONDDONE", "unconnected: channel bonding is off"},
        {"gt", "Custom", "", "GT_CUSTOM_INST", "RXCHECKINGCRC",
         "unconnected: no CRC on the receiver"},
        {"gt", "Custom", "QVZ_CHAN_BOND_NUMBER=4", "GT_CUSTOM_INST2", "CHBONDI",
         "internal CHANBOND_M_S1_OUT: bonding chain input: one hop from the master"},
        {"gt", "Custom", "QVZ_CHAN_BOND_NUMBER=4", "GT_CUSTOM_INST4", "REFCLK",
         "port REFCLK_IN: shares the master's clock"},
        {"gt11", "Custom", "QVZ_RXCRC_USE=TRUE", "GT11_CUSTOM_INST2", "RXCRCOUT",
         "port RXCRCOUT_OUT_BLK2: CRC on the receiver"},
        {"gt11", "Custom", "", "GT11_CUSTOM_INST1", "RXDATAWIDTH",
         "wired bit by bit: data width 2 bytes"},
        {"gt11", "Custom", "", "GT11_CUSTOM_INST1", "TXINTDATAWIDTH",
         "tied 1: static 8B/10B encoding"},
        {"gt11", "Custom", "", "GT11_CUSTOM_INST2", "COMBUSIN",
         "internal COMBUSOUT: the GT11 tile bus to the other transceiver of the pair"},
        {"gt11", "Custom", "QVZ_GT11_MODE=SINGLE", "GT11_CUSTOM_INST2", "TXDATA",
         "tied 0: the other GT11 of the pair is idle"},
        {"gt11", "XAUI", "", "GT11_XAUI_2_INST1", "RXLOSSOFSYNC",
         "unconnected: XAUI does not use this pin"},
    };
    // Each row is a separate batch run.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.target) + " " + r.type + " " + r.edits + " " + r.pin);
        // Width "2" is why the expected explanations say "width 2 bytes".
        Qvz_WizData d = vt::Target(r.target, r.type, "2");
        vt::Edit(d, r.edits);
        vt::Run run(std::move(d));
        // A run that does not complete makes the explanation meaningless, so the row stops here.
        ASSERT_EQ(run.main.RunBatchMode(), Qvz_RunCompleted) << run.Messages();
        // Copies are looked up by their numbered names, such as "GT10_CUSTOM_INST3", which exist
        // only when the edits bond enough channels.
        const Qvz_Block* b = run.data.GetNamedBlock(r.block);
        const Qvz_Pin* p = b ? b->GetNamedPin(r.pin) : nullptr;
        // A missing block or pin ends the test instead of dereferencing null.
        ASSERT_TRUE(p);
        // The text reads as the outcome ("tied 0", "port X", "internal X", "unconnected", "wired
        // bit by bit") followed by the setting or chain role behind it.
        EXPECT_EQ(Qvz_Summary::Explain(run.data, *p).toStdString(), r.expect);
    }
}
