// The Receiver Clock Correction form's tooltips: what each input writes, as
// WidgetsToData and the page's WriteWizData write it.

#include "Qvz_AttrNames.h"
#include "Qvz_MGTRCCGui.h"

const Qvz_MGTControlTips::Table& Qvz_MGTRCCGui::ControlTips() const {
    using namespace Qvz_Attr;
    static const Qvz_MGTControlTips::Table table = {
        {"cbEnable", CLK_CORRECT_USE, "TRUE"},
        {"cbKeepIdle", CLK_COR_KEEP_IDLE, "TRUE"},
        {"IDC_CHECK_CLK_COR_SEQ_DROP", CLK_COR_SEQ_DROP, "TRUE"},
        {"cbInsertIdleFlag", CLK_COR_INSERT_IDLE_FLAG, "TRUE"},
        {"IDC_CHECK_CLK_COR_8B10B_DE", CLK_COR_8B10B_DE, "TRUE"},
        {"sbRepeatWait", CLK_COR_REPEAT_WAIT},
        {"cbSeqLen", CLK_COR_SEQ_LEN},
        {"IDC_EDIT_CLK_COR_SEQ_1_1", CLK_COR_SEQ_1_1},
        {"IDC_EDIT_CLK_COR_SEQ_1_2", CLK_COR_SEQ_1_2},
        {"IDC_EDIT_CLK_COR_SEQ_1_3", CLK_COR_SEQ_1_3},
        {"IDC_EDIT_CLK_COR_SEQ_1_4", CLK_COR_SEQ_1_4},
        {"IDC_CHECK_CLK_COR_SEQ_2_USE", CLK_COR_SEQ_2_USE, "TRUE"},
        // At length 8 the second row holds elements 5 to 8 of the one sequence.
        {"IDC_EDIT_CLK_COR_SEQ_2_1", CLK_COR_SEQ_2_1},
        {"IDC_EDIT_CLK_COR_SEQ_2_2", CLK_COR_SEQ_2_2},
        {"IDC_EDIT_CLK_COR_SEQ_2_3", CLK_COR_SEQ_2_3},
        {"IDC_EDIT_CLK_COR_SEQ_2_4", CLK_COR_SEQ_2_4},
        {"IDC_EDIT_CLK_COR_SEQ_1_MASK", CLK_COR_SEQ_1_MASK},
        {"IDC_EDIT_CLK_COR_SEQ_2_MASK", CLK_COR_SEQ_2_MASK},
        {"sbMin", CLK_COR_MIN_LAT},
        {"sbMax", CLK_COR_MAX_LAT},
    };
    return table;
}
