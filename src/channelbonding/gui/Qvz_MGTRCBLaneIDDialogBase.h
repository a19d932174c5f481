#pragma once
// Form of the LANE_ID dialog: 24 entries and a spare pair the dialog hides.

#include "Qvz_MGTDesignedDialog.h"
#include "ui_Qvz_MGTRCBLaneIDDialogBase.h"

class Qvz_MGTRCBLaneIDDialogBase : public Qvz_MGTDesignedDialog<Ui::Qvz_MGTRCBLaneIDDialogBase> {
public:
    using Qvz_MGTDesignedDialog::Qvz_MGTDesignedDialog;
};
