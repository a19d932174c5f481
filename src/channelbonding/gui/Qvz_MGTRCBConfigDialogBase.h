#pragma once
// Form of the placement dialog of GT and GT10: two rows of twelve locations.

#include "Qvz_MGTDesignedDialog.h"
#include "ui_Qvz_MGTRCBConfigDialogBase.h"

class Qvz_MGTRCBConfigDialogBase : public Qvz_MGTDesignedDialog<Ui::Qvz_MGTRCBConfigDialogBase> {
public:
    using Qvz_MGTDesignedDialog::Qvz_MGTDesignedDialog;
};
