#pragma once
// Form of the placement dialog of GT and GT10: two rows of twelve locations.

#include "Qvz_MGTRCBDialogBase.h"
#include "ui_Qvz_MGTRCBConfigDialogBase.h"

class Qvz_MGTRCBConfigDialogBase : public Qvz_MGTRCBDialogBase<Ui::Qvz_MGTRCBConfigDialogBase> {
public:
    using Qvz_MGTRCBDialogBase::Qvz_MGTRCBDialogBase;
};
