// A minimal host of the Velomux Wizard plug-in: it loads design data, runs
// the wizard on it in batch mode or as a dialog, and writes the finished
// design data. docs/plugin.md explains each step.
//
//   velomux-host [--dialog] DESIGN.json FINISHED.json
//
// Exit status: 0 written, 1 refused or cancelled, 2 usage, 3 unreadable
// design data, 4 the result could not be written.

#include <Qvz_DesignJson.h>
#include <Qvz_MGTWizMain.h>
#include <Qvz_Messages.h>
#include <Qvz_WizData.h>

#include <QApplication>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    const bool dialog = argc > 1 && std::strcmp(argv[1], "--dialog") == 0;
    if (argc != 3 + dialog) {
        std::fprintf(stderr, "usage: velomux-host [--dialog] DESIGN.json FINISHED.json\n");
        return 2;
    }
    // The dialog needs a GUI application; a batch run needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (dialog)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QString in = QString::fromLocal8Bit(argv[1 + dialog]);
    const QString out = QString::fromLocal8Bit(argv[2 + dialog]);

    // 1. The design data belongs to the host. The wizard changes it in
    //    place during the run and keeps no pointer to it afterwards.
    Qvz_WizData data;
    QString error;
    if (!Qvz_DesignJson::LoadFile(in, data, error)) {
        std::fprintf(stderr, "velomux-host: %s\n", qPrintable(error));
        return 3;
    }

    // 2. The wizard: made by the host, handed the data, the mode, and where
    //    its messages and help requests go (none of these is owned by it).
    Qvz_MGTWizMain wizard("Velomux Wizard", false);
    wizard.SetWizData(&data);
    Qvz_StderrSink printed;
    Qvz_MessageBoxSink boxes(&wizard);
    Qvz_HelpWindow help(&wizard);
    if (dialog) {
        wizard.SetRunMode(Qvz_RunMode::Window);
        wizard.SetMessageSink(&boxes);
        wizard.SetHelpHandler(&help);
    } else {
        wizard.SetRunMode(Qvz_RunMode::Batch);
        wizard.SetMessageSink(&printed);
    }

    // 3. The run. Only a completed run leaves finished data; after a refusal
    //    or Cancel the data must not be used (a refused batch run stops
    //    half-way through the pages).
    if (wizard.Run() != Qvz_RunCompleted) {
        std::fprintf(stderr, "velomux-host: refused or cancelled; nothing written\n");
        return 1;
    }

    // 4. Writing is the host's: the wizard writes no file of its own.
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(Qvz_DesignJson::Save(data)) < 0 ||
        !file.commit()) {
        std::fprintf(stderr, "velomux-host: %s: %s\n", qPrintable(out),
                     qPrintable(file.errorString()));
        return 4;
    }
    std::printf("Wrote %s\n", qPrintable(out));
    return 0;
}
