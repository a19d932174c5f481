#pragma once
// Form of the GT11 placement dialog: two columns of eighteen locations.

#include "Qvz_MGTDesignedDialog.h"
#include "ui_Qvz_MGTRCBConfig11DialogBase.h"

class Qvz_MGTRCBConfig11DialogBase
    : public Qvz_MGTDesignedDialog<Ui::Qvz_MGTRCBConfig11DialogBase> {
public:
    using Qvz_MGTDesignedDialog::Qvz_MGTDesignedDialog;
};
