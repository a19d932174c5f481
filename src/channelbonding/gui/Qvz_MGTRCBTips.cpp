// The Receiver Channel Bonding form's tooltips: what each input writes, as
// WidgetsToData and the page's WriteWizData write it.

#include "Qvz_AttrNames.h"
#include "Qvz_MGTRCBGui.h"

// Each row names a form control by its object name, then an attribute (for example "LANE_ID" as a
// plain string, or null for the placement button). Some rows add a value and a text. The radio
// buttons share QVZ_CHAN_BOND_PRIMARY_ROW and differ only by "1" and "0".
const Qvz_MGTControlTips::Table& Qvz_MGTRCBGui::ControlTips() const {
    using namespace Qvz_Attr;
    // The table is a function-local static, built on the first call. The reference returned stays
    // valid for the rest of the program.
    static const Qvz_MGTControlTips::Table table = {
        {"sbCBondNum", QVZ_CHAN_BOND_NUMBER, nullptr,
         "How many transceivers are bonded, this one included; 0 bonds none."},
        {"IDC_RADIO_PRIMARY_ROW_TOP", QVZ_CHAN_BOND_PRIMARY_ROW, "1"},
        {"IDC_RADIO_PRIMARY_ROW_BOTTOM", QVZ_CHAN_BOND_PRIMARY_ROW, "0"},
        {"IDC_BUTTON_VIEW_PLACEMENT", nullptr, nullptr,
         "Shows where the bonded transceivers will be placed and which one is the master."},
        {"IDC_BUTTON_LANE_ID", "LANE_ID", nullptr,
         "Sets the 11-bit LANE_ID of each bonded transceiver."},
        {"IDC_CHECK_CHAN_BOND_ONE_SHOT", CHAN_BOND_ONE_SHOT, "FALSE"},
        {"sbCBondLimit", CHAN_BOND_LIMIT},
        {"cbSeqLen", CHAN_BOND_SEQ_LEN},
        {"sbCBondOffset", CHAN_BOND_OFFSET},
        {"sbCBondWait", CHAN_BOND_WAIT},
        {"IDC_EDIT_CHAN_BOND_SEQ_1_MASK", CHAN_BOND_SEQ_1_MASK},
        {"IDC_EDIT_CHAN_BOND_SEQ_2_MASK", CHAN_BOND_SEQ_2_MASK},
        {"IDC_EDIT_CHAN_BOND_SEQ_1_1", CHAN_BOND_SEQ_1_1},
        {"IDC_EDIT_CHAN_BOND_SEQ_1_2", CHAN_BOND_SEQ_1_2},
        {"IDC_EDIT_CHAN_BOND_SEQ_1_3", CHAN_BOND_SEQ_1_3},
        {"IDC_EDIT_CHAN_BOND_SEQ_1_4", CHAN_BOND_SEQ_1_4},
        {"IDC_CHECK_CHAN_BOND_SEQ_2_USE", CHAN_BOND_SEQ_2_USE, "TRUE"},
        {"IDC_EDIT_CHAN_BOND_SEQ_2_1", CHAN_BOND_SEQ_2_1},
        {"IDC_EDIT_CHAN_BOND_SEQ_2_2", CHAN_BOND_SEQ_2_2},
        {"IDC_EDIT_CHAN_BOND_SEQ_2_3", CHAN_BOND_SEQ_2_3},
        {"IDC_EDIT_CHAN_BOND_SEQ_2_4", CHAN_BOND_SEQ_2_4},
    };
    return table;
}
