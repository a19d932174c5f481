#include "Wg_WizardPage.h"

Wg_WizardPage::Wg_WizardPage(QWidget* parent) : QObject(parent), m_parent(parent) {}

Wg_WizardPage::~Wg_WizardPage() = default;

void Wg_WizardPage::setPageWidget(QWidget* widget) {
    if (m_widget.get() == widget)
        return;
    // A form made as a child of some widget would have that widget as a
    // second owner.
    if (widget && widget->parent())
        widget->setParent(nullptr);
    m_widget.reset(widget);
}
