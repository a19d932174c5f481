/*
 * Fills a read-only grid of check boxes and role labels from the placement of a bonding number.
 * The constructor looks up each location's check box and label by object name once. DataToWidgets
 * then clears the whole grid and asks Qvz_MGTRCBPlacement where each position from 0 to
 * m_maxCBondNum sits. It shows those check boxes, ticks the ones up to m_cbondNum and labels their
 * roles. m_cbondNum, m_maxCBondNum and m_primaryRowBottom must be set before DataToWidgets runs.
 */
#include "Qvz_MGTRCBConfigDialog.h"

#include "Qvz_MGTRCBPlacement.h"

#include <QCheckBox>
#include <QLabel>

Qvz_MGTRCBConfigDialog::Qvz_MGTRCBConfigDialog(QWidget* parent, const char* name, bool modal,
                                               Qt::WindowFlags fl)
    : Qvz_MGTRCBConfigDialogBase(parent, name, modal, fl) {
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // The name puts the column before the row: column 11, row 0 gives the suffix "110" and
            // the index 0 * 12 + 11 = 11. A name the form lacks leaves a null pointer, which every
            // later use checks.
            const QString xy = QString("%1%2").arg(col).arg(row);
            m_checks[row * kColumns + col] = findChild<QCheckBox*>("IDC_CHECK_CONFIG_" + xy);
            m_labels[row * kColumns + col] = findChild<QLabel*>("IDC_STATIC_CONFIG_" + xy);
        }
    connect(pbOK, &QPushButton::clicked, this, &QDialog::accept);
    UseButtonBox(pbOK);
}

Qvz_MGTRCBConfigDialog::~Qvz_MGTRCBConfigDialog() = default;

QString Qvz_MGTRCBConfigDialog::RoleLabelText(const Port::StringBase& mode, int i, int cbondNum) {
    // Positions beyond the bonding number get an empty label, so locations that are shown but not
    // used stay blank.
    if (i > cbondNum)
        return QString();
    if (mode.Compare("MASTER", Port::CompareExact) == 0)
        return "M";
    if (mode.Compare("SLAVE_1_HOP", Port::CompareExact) == 0)
        return "S1";
    if (mode.Compare("SLAVE_2_HOPS", Port::CompareExact) == 0)
        return "S2";
    return QString();
}

QCheckBox* Qvz_MGTRCBConfigDialog::CheckBox(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row > 1)
        return nullptr;
    return m_checks[row * kColumns + column];
}

QLabel* Qvz_MGTRCBConfigDialog::RoleLabel(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row > 1)
        return nullptr;
    return m_labels[row * kColumns + column];
}

void Qvz_MGTRCBConfigDialog::DataToWidgets() {
    for (int k = 0; k < kLocations; ++k) {
        m_states[k] = false;
        if (m_checks[k]) {
            m_checks[k]->setVisible(false);
            m_checks[k]->setEnabled(false);
        }
        // A second load must not keep the roles of the first.
        if (m_labels[k])
            m_labels[k]->clear();
    }
    // GT and GT10 place alike; the family only matters for LOC texts.
    const Qvz_MGTRCBPlacement placement(Qvz_Family::GT, m_maxCBondNum, m_primaryRowBottom);
    // Position 1 never gets a location here. Positions that the placement puts outside the two
    // rows are dropped. Shown boxes beyond m_cbondNum stay unticked.
    for (int i = 0; i <= m_maxCBondNum; ++i) {
        if (i == 1)
            continue;
        const int col = placement.Column(i);
        const int row = placement.Row(i);
        if (col < 0 || col >= kColumns || row < 0 || row > 1)
            continue;
        const int k = row * kColumns + col;
        m_states[k] = i <= m_cbondNum;
        if (m_labels[k])
            m_labels[k]->setText(RoleLabelText(placement.BondMode(i), i, m_cbondNum));
        if (m_checks[k])
            m_checks[k]->setVisible(true);
    }
    // Ticks are set in a separate pass once every state is known. Hidden boxes are set too and
    // always get false.
    for (int k = 0; k < kLocations; ++k)
        if (m_checks[k])
            m_checks[k]->setChecked(m_states[k]);
}
