/*
 * Looks up what the wizard pages share: a page's title by slot, the first library block that fits
 * the target's families, display name and width, and the name a block's primitive goes by.
 */
#include "Qvz_MGTBlocks.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTText.h"
#include "Qvz_WizMain.h"

using namespace Qvz_MGTText;

namespace Qvz_MGTBlocks {

const char* PageTitle(int slot) {
    // The table has exactly kPageCount entries, so any slot outside 0 to kPageCount-1 falls
    // through to "".
    static const char* const kTitles[Qvz_MGTPageSlots::kPageCount] = {
        "General Setup",
        "Transmitter Setup",
        "Receiver Comma Detect Setup",
        "Receiver Setup",
        "Receiver Clock Correction Setup",
        "Receiver Channel Bonding Setup"};
    return slot >= 0 && slot < Qvz_MGTPageSlots::kPageCount ? kTitles[slot] : "";
}

Qvz_Block* Find(const Qvz_WizMain& main, Qvz_WizData* data, const StringBase& displayName,
                const StringBase& dataWidth, bool anyWidth) {
    if (!data)
        return nullptr;
    // The width is compared only when a width is wanted, the name is no "Custom" type and the
    // target offers no first family, so a first-family target matches on its name alone.
    const bool testWidth = !anyWidth && !Has(displayName, "Custom") && !main.m_supportsMGT3;
    for (const auto& b : data->GetBlocks()) {
        // A block passes when any one of its families is also offered by the target; for example,
        // a block of the first and second families fits a target offering either.
        const bool familyOk = (b->SupportsMGT3() && main.m_supportsMGT3) ||
                              (b->SupportsMGT10() && main.m_supportsMGT10) ||
                              (b->SupportsMGT11() && main.m_supportsMGT11);
        if (!familyOk)
            continue;
        StringBase shown = b->GetAttributeValue(Qvz_Attr::MGT_DISPLAY_NAME);
        // A block without a current display name is matched on its old one instead.
        if (shown.IsEmpty())
            shown = b->GetAttributeValue(Qvz_Attr::QVZ_OLD_DISPLAY_NAME);
        if (!Is(shown, displayName))
            continue;
        if (testWidth && !Is(b->GetAttributeValue(Qvz_Attr::QVZ_RX_DATA_WIDTH), dataWidth))
            continue;
        return b.get();
    }
    return nullptr;
}

StringBase PrimitiveName(const Qvz_Block* block) {
    if (!block)
        return StringBase();
    StringBase name = block->GetPrimitiveName();
    // For example, a first-family primitive P whose RX_DATA_WIDTH is 2 is named "P_2"; GT_CUSTOM
    // and every other family keep the bare name.
    if (block->SupportsMGT3() && !Is(name, "GT_CUSTOM")) {
        name += "_";
        name += block->GetAttributeValue(Qvz_Attr::RX_DATA_WIDTH);
    }
    return name;
}

} // namespace Qvz_MGTBlocks
