#pragma once
// A dialog built from its designer form (Ui), named and modal as asked; its
// languageChange sets the designed texts again. The page forms and the
// bonding page's dialogs are made this way.

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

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

protected:
    // Puts the designed OK (and Cancel) buttons into a standard button box
    // where OK was, so they sit in the platform's order; their connections
    // and names stay.
    void UseButtonBox(QPushButton* ok, QPushButton* cancel = nullptr) {
        QBoxLayout* row = ok ? BoxHolding(layout(), ok) : nullptr;
        if (!row)
            return;
        const int at = row->indexOf(ok);
        auto* box = new QDialogButtonBox(this);
        box->setObjectName("buttonBox");
        for (QPushButton* b : {ok, cancel})
            if (b)
                if (QBoxLayout* from = BoxHolding(layout(), b))
                    from->removeWidget(b);
        box->addButton(ok, QDialogButtonBox::AcceptRole);
        if (cancel)
            box->addButton(cancel, QDialogButtonBox::RejectRole);
        row->insertWidget(at, box, 1);
    }

private:
    static QBoxLayout* BoxHolding(QLayout* layout, QWidget* w) {
        if (!layout)
            return nullptr;
        if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(w) >= 0)
            return box;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            QLayout* inner = item->layout()   ? item->layout()
                             : item->widget() ? item->widget()->layout()
                                              : nullptr;
            if (QBoxLayout* found = BoxHolding(inner, w))
                return found;
        }
        return nullptr;
    }
};
