/*
 * Routes wizard messages to standard error or to a modal message box, and shows help pages from
 * the library's resources in a single non-modal dialog that later calls reuse. Both the box and
 * the help window are parented to the wizard dialog of the main when there is one. Without a Qt
 * GUI application, message boxes fall back to standard error and help does nothing.
 */
#include "Qvz_Messages.h"

#include "Qvz_WizMain.h"
#include "Wg_Wizard.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdio>

namespace {

QWidget* DialogOf(const Qvz_WizMain* main) {
    // A null main gives no parent, so boxes and windows open top-level.
    return main ? main->GetWizard() : nullptr;
}

// Message boxes and windows need a GUI application; a console host has none.
bool HaveGui() {
    // False for a plain QCoreApplication (console run) or when no application exists yet.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void Qvz_StderrSink::Show(const Qvz_Message& message) {
    std::fprintf(stderr, "%s%s\n", message.flag1 ? "error: " : "note: ", message.text.c_str());
    std::fflush(stderr);
}

void Qvz_MessageBoxSink::Show(const Qvz_Message& message) {
    if (!HaveGui()) {
        Qvz_StderrSink().Show(message);
        return;
    }
    QWidget* parent = DialogOf(m_pMain);
    // The title is the parent's title, else the main's name, else empty.
    const QString title =
        parent ? parent->windowTitle() : (m_pMain ? m_pMain->GetName().ToQString() : QString());
    // Refusals and notes alike get the warning icon; internal errors the
    // critical one. The bonding page's LANE_ID dialog uses the same.
    QMessageBox box(message.flag1 ? QMessageBox::Critical : QMessageBox::Warning, title,
                    message.text.ToQString(), QMessageBox::Ok, parent);
    box.setObjectName("wizardMessage");
    box.exec();
}

Qvz_HelpWindow::~Qvz_HelpWindow() {
    // Deleting a null pointer does nothing, so an already closed window is fine here.
    delete m_window.data();
}

QString Qvz_HelpWindow::PageOf(const Port::StringBase& key) {
    // Keys are plain names; anything else must not reach into other resources.
    static const QRegularExpression plain("^[a-z0-9_]+$");
    const QString k = key.ToQString();
    // The anchored pattern refuses "../x", upper case and the empty key, which then get the "no
    // help" page.
    if (!plain.match(k).hasMatch())
        return QString();
    const QString path = ":/help/" + k + ".html";
    return QFile::exists(path) ? path : QString();
}

void Qvz_HelpWindow::Open(const Port::StringBase& key) {
    if (!HaveGui())
        return;
    QWidget* parent = DialogOf(m_pMain);
    // If the wizard dialog has changed, the old window is deleted and rebuilt under the new one;
    // the QPointer clears itself on deletion.
    if (m_window && m_window->parentWidget() != parent)
        delete m_window.data();
    if (!m_window) {
        m_window = new QDialog(parent);
        m_window->setObjectName("helpWindow");
        // Closing frees the dialog and clears m_window, so the next Open rebuilds it.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->resize(640, 560);
        auto* layout = new QVBoxLayout(m_window);
        m_browser = new QTextBrowser(m_window);
        m_browser->setObjectName("helpBrowser");
        m_browser->setOpenExternalLinks(true);
        layout->addWidget(m_browser);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_window);
        QObject::connect(buttons, &QDialogButtonBox::rejected, m_window.data(), &QDialog::close);
        layout->addWidget(buttons);
    }
    const QString page = PageOf(key);
    if (page.isEmpty()) {
        m_browser->setHtml(QString("<p>No help is available for \"%1\".</p>")
                               .arg(key.ToQString().toHtmlEscaped()));
        m_window->setWindowTitle("Help");
    } else {
        // ":/help/k.html" becomes the URL "qrc:/help/k.html"; the title comes from the loaded
        // page.
        m_browser->setSource(QUrl("qrc" + page));
        const QString title = m_browser->documentTitle();
        m_window->setWindowTitle(title.isEmpty() ? QString("Help") : "Help: " + title);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool Qvz_HelpWindow::IsOpen() const {
    return m_window && m_window->isVisible();
}

QDialog* Qvz_HelpWindow::Window() const {
    return m_window;
}
