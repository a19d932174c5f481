#pragma once
// A dialog built from its designer form (Ui), named and modal as asked; its
// languageChange sets the designed texts again. The page forms and the
// bonding page's dialogs are made this way.

#include <QDialog>

template <class Ui> class Qvz_MGTDesignedDialog : public QDialog, public Ui {
public:
    explicit Qvz_MGTDesignedDialog(QWidget* parent = nullptr, const char* name = nullptr,
                                   bool modal = false, Qt::WindowFlags fl = {})
        : QDialog(parent, fl) {
        if (name)
            setObjectName(QString::fromUtf8(name));
        setModal(modal);
        Ui::setupUi(this);
    }

    void languageChange() { Ui::retranslateUi(this); }
};
