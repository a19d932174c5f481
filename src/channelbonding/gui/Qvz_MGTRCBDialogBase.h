#pragma once
// What the bonding page's three designed dialogs share: a dialog built from
// its designer form (Ui), named and modal as asked, whose languageChange sets
// the designed texts again.

#include <QDialog>

template <class Ui> class Qvz_MGTRCBDialogBase : public QDialog, public Ui {
public:
    explicit Qvz_MGTRCBDialogBase(QWidget* parent = nullptr, const char* name = nullptr,
                                  bool modal = false, Qt::WindowFlags fl = {})
        : QDialog(parent, fl) {
        if (name)
            setObjectName(QString::fromUtf8(name));
        setModal(modal);
        Ui::setupUi(this);
    }

    void languageChange() { Ui::retranslateUi(this); }
};
