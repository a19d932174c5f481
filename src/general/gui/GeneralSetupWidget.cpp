/*
 * Builds the General Setup form from its designer description and numbers the buttons of every
 * radio button group listed below. Each group's buttons get ids 0, 1, 2 and so on, so that
 * `idClicked` and id lookups see the same ids on every build of the form.
 */
#include "GeneralSetupWidget.h"

#include <QButtonGroup>

GeneralSetupWidget::GeneralSetupWidget(QWidget* parent, const char* name, Qt::WindowFlags fl)
    : QWidget(parent, fl) {
    if (name)
        setObjectName(QString::fromUtf8(name));
    setupUi(this);
    // Button ids follow the order in which the buttons were made.
    QButtonGroup* const groups[] = {
        bgRefClkSelectionGT3Buttons, bgREFCLKButtons,   bgStaticControlButtons, bgBREFCLKButtons,
        bgStaticControlBButtons,     bgTXRefButtons,    bgRXRefButtons,         bgGT11ModeButtons,
        buttonGrpSingleMGTButtons,   bgImpedenceButtons};
    for (QButtonGroup* g : groups) {
        const QList<QAbstractButton*> buttons = g->buttons();
        // Button i of a group gets id i. For example, the third button of `bgTXRefButtons` gets id
        // 2.
        for (int i = 0; i < buttons.size(); ++i)
            g->setId(buttons[i], i);
    }
}

GeneralSetupWidget::~GeneralSetupWidget() = default;

void GeneralSetupWidget::languageChange() {
    retranslateUi(this);
}
