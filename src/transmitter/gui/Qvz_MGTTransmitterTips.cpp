// The Transmitter Setup form's tooltips: what each input writes, as
// WidgetsToData and the page's WriteWizData write it.

#include "Qvz_AttrNames.h"
#include "Qvz_MGTTransmitterGui.h"

// Each row names a form control, the attribute it writes and, for buttons and checkboxes, the
// value written when it is chosen. cbCRC has two rows because a block offers QVZ_TXCRC_USE or
// TX_CRC_USE, as UpdateCrcControls picks. The table is built once, on the first call.
const Qvz_MGTControlTips::Table& Qvz_MGTTransmitterGui::ControlTips() const {
    using namespace Qvz_Attr;
    static const Qvz_MGTControlTips::Table table = {
        {"rbDisableEncoding", QVZX_ONLY_ENCODING, "DISABLE"},
        {"rbDEC", QVZX_ONLY_ENCODING, "DYNAMIC"},
        {"rbSEC", QVZX_ONLY_ENCODING, "STATIC"},
        {"rbEnable8B10B", QVZX_ONLY_ENC_STATIC, "8B10B"},
        {"rbEnable64", QVZX_ONLY_ENC_STATIC, "64B66B"},
        {"sPre", TX_PREEMPHASIS},
        {"cbOVS", TX_DIFF_CTRL},
        {"cbCRC", TX_CRC_USE, "TRUE"},
        {"cbCRC", QVZ_TXCRC_USE, "TRUE"},
        {"cbCRCFormat", CRC_FORMAT},
        {"leCRCValue", TX_CRC_FORCE_VALUE},
        {"cbSOP", CRC_START_OF_PKT},
        {"cbEOP", CRC_END_OF_PKT},
        {"cbCRCwidth", QVZ_TXCRC_DATAWIDTH},
        {"checkboxRatio", TXCRCCLOCKDOUBLE, "TRUE"},
        {"leCRCinit", TXCRCINITVAL},
        {"cbPreDriver", TXPRE_TAP_PD, "TRUE"},
        {"lePreTapDac", "TXPRE_TAP_DAC"},
        {"leDatTapDac", "TXDAT_TAP_DAC"},
        {"cbPostDriver", "TXPOST_TAP_PD", "TRUE"},
        {"lePostTapDac", "TXPOST_TAP_DAC"},
    };
    return table;
}
