// The Receiver Setup form's tooltips: what each input writes, as
// WidgetsToData and the page's WriteWizData write it.

#include "Qvz_AttrNames.h"
#include "Qvz_MGTRXGui.h"

const Qvz_MGTControlTips::Table& Qvz_MGTRXGui::ControlTips() const {
    using namespace Qvz_Attr;
    // The table is built once, on the first call, and returned by reference. A control may have a
    // row for each attribute it stands for: rbSDC means STATIC in QVZX_ONLY_DECODING and TRUE in
    // RX_DECODE_USE. Rows without a value name only the attribute the control edits.
    static const Qvz_MGTControlTips::Table table = {
        {"rbDisableDecoding", QVZX_ONLY_DECODING, "DISABLE"},
        {"rbDisableDecoding", RX_DECODE_USE, "FALSE"},
        {"rbDDC", QVZX_ONLY_DECODING, "DYNAMIC"},
        {"rbDDC", RX_DECODE_USE, "TRUE"},
        {"rbSDC", QVZX_ONLY_DECODING, "STATIC"},
        {"rbSDC", RX_DECODE_USE, "TRUE"},
        {"rb8BDecoding", QVZX_ONLY_DEC_STATIC, "8B10B"},
        {"rb64BDecoding", QVZX_ONLY_DEC_STATIC, "64B66B"},
        {"cbLossOfSync", RX_LOSS_OF_SYNC_FSM, "TRUE"},
        {"cbRXIncr", RX_LOS_INVALID_INCR},
        {"cbRXThreshold", RX_LOS_THRESHOLD},
        {"sbSHMax", SH_CNT_MAX},
        {"sbSHInvalidMax", SH_INVALID_CNT_MAX},
        {"cbCRC", RX_CRC_USE, "TRUE"},
        {"leRXAFEEQ", RXAFEEQ},
        {"cbUseCRC", QVZ_RXCRC_USE, "TRUE"},
        {"cbRxCRCwidth", QVZ_RXCRC_DATAWIDTH},
        {"checkboxRatio", RXCRCCLOCKDOUBLE, "TRUE"},
        {"leCRCinit", RXCRCINITVAL},
    };
    return table;
}
