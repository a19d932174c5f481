// The General Setup form's tooltips: what each input writes, as
// SaveGUIToPage and the page's WriteWizData write it.

#include "Qvz_AttrNames.h"
#include "Qvz_MGTGeneralSetupGui.h"

// Each row ties a form control, by its object name, to an attribute and, for switches, to the
// value it selects. For example, `rbUseREFCLK` gives `REF_CLK_V_SEL` "0" and `rbUseBREFCLK` gives
// "1", as `SaveGUIToPage` writes them. `cbMGTWidth` has four rows, one per width attribute it
// sets, and only the first carries the text.
const Qvz_MGTControlTips::Table& Qvz_MGTGeneralSetupGui::ControlTips() {
    using namespace Qvz_Attr;
    // A function-local static: built on the first call and returned by reference from then on.
    // Combo rows have no value, since their value is the chosen item, and carry a text instead.
    static const Qvz_MGTControlTips::Table table = {
        {"cbTransceiver", nullptr, nullptr,
         "The kind of link: chooses the transceiver block that the wizard configures."},
        {"cbMGTWidth", RX_DATA_WIDTH, nullptr, "The data width in bytes."},
        {"cbMGTWidth", TX_DATA_WIDTH},
        {"cbMGTWidth", QVZ_RX_DATA_WIDTH},
        {"cbMGTWidth", QVZ_TX_DATA_WIDTH},
        {"cbTX", QVZ_BOOL_TX_USE, "TRUE"},
        {"cbRX", QVZ_BOOL_RX_USE, "TRUE"},
        {"rbUseREFCLK", REF_CLK_V_SEL, "0"},
        {"rbUseBREFCLK", REF_CLK_V_SEL, "1"},
        {"cbUseREFCLK", QVZX_ONLY_USE_REFCLK, "TRUE"},
        {"cbUseBREFCLK", QVZX_ONLY_USE_BREFCLK, "TRUE"},
        {"rbDynamicControl", QVZX_ONLY_REFCLK_DYN, "DYNAMIC"},
        {"rbStaticControl", QVZX_ONLY_REFCLK_DYN, "STATIC"},
        {"rbREFCLK", QVZX_ONLY_REFCLK, "REFCLK"},
        {"rbREFCLK2", QVZX_ONLY_REFCLK, "REFCLK2"},
        {"rbDynamicControlB", QVZX_ONLY_BREFCLK_DYN, "DYNAMIC"},
        {"rbStaticControlB", QVZX_ONLY_BREFCLK_DYN, "STATIC"},
        {"rbBREFCLK", QVZX_ONLY_BREFCLK, "BREFCLK"},
        {"rbBREFCLK2", QVZX_ONLY_BREFCLK, "BREFCLK2"},
        {"rbTXREFCLK", TXABPMACLKSEL, "REFCLK1"},
        {"rbTXREFCLK2", TXABPMACLKSEL, "REFCLK2"},
        {"rbTXGREFCLK", TXABPMACLKSEL, "GREFCLK"},
        {"rbRXREFCLK", RXPMACLKSEL, "REFCLK1"},
        {"rbRXREFCLK2", RXPMACLKSEL, "REFCLK2"},
        {"rbRXGREFCLK", RXPMACLKSEL, "GREFCLK"},
        {"cbBypassPCS", QVZX_ONLY_BYPASS_PCS, "TRUE"},
        {"cbHalfRate", "SERDES_10B", "TRUE"},
        {"radioBothMGTs", QVZ_GT11_MODE, "DUAL"},
        {"radioSingleMGT", QVZ_GT11_MODE, "SINGLE"},
        {"radioA", QVZ_GT11_USE_B, "FALSE"},
        {"radioB", QVZ_GT11_USE_B, "TRUE"},
        {"cbPMASpeed", PMA_SPEED, nullptr, "The list offers the speeds of the chosen data width."},
        {"cbEnablePMA", QVZX_ONLY_ENABLE_PMA, "TRUE"},
        {"rb50Ohms", "TERMINATION_IMP", "50"},
        {"rb75Ohms", "TERMINATION_IMP", "75"},
    };
    return table;
}
