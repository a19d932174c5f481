#pragma once
// What the wizard main and its pages both know: the pages' slots and titles,
// which library block a transceiver type and width name, and the name a
// block's primitive goes by. The wizard main offers them to hosts; the pages
// use them from here, below the main that makes them.

#include "Qvz_MGTPageSlots.h"
#include "Qvz_WizData.h"

class Qvz_WizMain;

namespace Qvz_MGTBlocks {

// Title of a page slot, "" outside its range.
const char* PageTitle(int slot);

// The first block, in the data's order, of a family the wizard main's target
// offers whose display name (or old display name) is displayName and, unless
// anyWidth, a "Custom" type or a first-family target, whose data width is
// dataWidth. Null when none is.
Qvz_Block* Find(const Qvz_WizMain& main, Qvz_WizData* data, const StringBase& displayName,
                const StringBase& dataWidth, bool anyWidth);

// The primitive's name, with "_" and the data width after it on the first
// family (but for GT_CUSTOM); "" for null.
StringBase PrimitiveName(const Qvz_Block* block);

} // namespace Qvz_MGTBlocks
