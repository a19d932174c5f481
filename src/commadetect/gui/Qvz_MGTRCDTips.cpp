// The Receiver Comma Detect form's tooltips: what each input writes, as
// WidgetsToData and the page's WriteWizData write it.

#include "Qvz_AttrNames.h"
#include "Qvz_MGTRCDGui.h"

// Each row links a form control to one attribute it writes and, for checkboxes and radio buttons,
// the value it writes. A control that writes two attributes has two rows; for example,
// rbDisablePCD sets QVZX_ONLY_PCOMMA_CTRL to DISABLE and PCOMMA_DETECT to FALSE. The first
// cbDisableCD row has no attribute, only a description.
const Qvz_MGTControlTips::Table& Qvz_MGTRCDGui::ControlTips() const {
    using namespace Qvz_Attr;
    // A function-local static, so the table is built once and the returned reference stays valid
    // for every caller.
    static const Qvz_MGTControlTips::Table table = {
        {"cbDisableCD", nullptr, nullptr,
         "Turns comma alignment and comma detection off; the comma settings below are cleared."},
        {"cbDisableCD", QVZX_ONLY_TURNOFF_COMMA, "TRUE"},
        {"lePCV", PCOMMA_10B_VALUE},
        {"lePCV", PCOMMA_32B_VALUE},
        {"rbDynamicPCD", QVZX_ONLY_PCOMMA_CTRL, "DYNAMIC"},
        {"rbDynamicPCD", PCOMMA_DETECT, "TRUE"},
        {"rbAlwaysPCD", QVZX_ONLY_PCOMMA_CTRL, "ALWAYS"},
        {"rbAlwaysPCD", PCOMMA_DETECT, "TRUE"},
        {"rbDisablePCD", QVZX_ONLY_PCOMMA_CTRL, "DISABLE"},
        {"rbDisablePCD", PCOMMA_DETECT, "FALSE"},
        {"cbPComma", DEC_PCOMMA_DETECT, "TRUE"},
        {"leMCV", MCOMMA_10B_VALUE},
        {"leMCV", MCOMMA_32B_VALUE},
        {"rbDynamicMCD", QVZX_ONLY_MCOMMA_CTRL, "DYNAMIC"},
        {"rbDynamicMCD", MCOMMA_DETECT, "TRUE"},
        {"rbAlwaysMCD", QVZX_ONLY_MCOMMA_CTRL, "ALWAYS"},
        {"rbAlwaysMCD", MCOMMA_DETECT, "TRUE"},
        {"rbDisableMCD", QVZX_ONLY_MCOMMA_CTRL, "DISABLE"},
        {"rbDisableMCD", MCOMMA_DETECT, "FALSE"},
        {"cbMComma", DEC_MCOMMA_DETECT, "TRUE"},
        {"leCommaMask", COMMA_10B_MASK},
        {"cbVComma", DEC_VALID_COMMA_ONLY, "TRUE"},
        {"cbAlign", ALIGN_COMMA_WORD},
        {"cbAlignMSB", ALIGN_COMMA_MSB, "TRUE"},
    };
    return table;
}
