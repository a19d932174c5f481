#pragma once
// Runs the velomux-wizard program the way a user or script does: in this
// process through the host's own entry (cheap; standard output and error
// captured), or as a real process where the process itself matters
// (signals, limits, devices, the program's main).

#include "TestApp.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <unistd.h>

struct HostResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QJsonObject ReadJson(const QString& path) {
    return QJsonDocument::fromJson(ReadAll(path)).object();
}

// Options for a real process: a time limit and what the child sets up
// before it runs (limits, signal dispositions).
struct ProcessOptions {
    int timeoutMs = 120000;
    std::function<void()> childSetup;
};

inline HostResult RunProcess(const QStringList& args, const ProcessOptions& o = {}) {
    QProcess p;
    p.setProgram(VELOMUX_WIZARD_EXE);
    p.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    if (o.childSetup)
        p.setChildProcessModifier(o.childSetup);
    p.start();
    p.closeWriteChannel();
    if (!p.waitForFinished(o.timeoutMs))
        p.kill(), p.waitForFinished();
    HostResult r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

#ifdef VELOMUX_HOST_IN_PROCESS
#include "Host.h"

// The program's Run in this process, its standard output and error sent to
// files for the time of the run.
inline HostResult RunHost(QStringList args) {
    TestApp();
    QTemporaryFile out, err;
    out.open();
    err.open();
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(1), savedErr = dup(2);
    dup2(out.handle(), 1);
    dup2(err.handle(), 2);
    args.prepend("velomux-wizard");
    HostResult r;
    r.exitCode = VelomuxHost::Run(args);
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    r.out = ReadAll(out.fileName());
    r.err = ReadAll(err.fileName());
    return r;
}
#endif
