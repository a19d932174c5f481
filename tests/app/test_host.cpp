// The velomux-wizard program as a user or script runs it: arguments in, exit
// status, messages and the files written (or left alone) out.

#include "Design.h"
#include "DialogDriver.h"
#include "HostRunner.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>

namespace {

const QByteArray kPrevious = "previous\n";
const QByteArray kDesign = ReadAll(VELOMUX_TARGETS "/gt11.json");          // small: quick to read
const QByteArray kDesignData = "{\n  \"format\": \"velomux-design-data\""; // how design data begins

// Hidden temporary files of an interrupted or failed write.
QStringList Leftovers(const QString& dir) {
    return QDir(dir).entryList({".*.tmp*"}, QDir::Files | QDir::Hidden | QDir::System);
}

// "MODE EXIT_CODE ok|- FAILED_PAGE|-", then "[FLAGS] TEXT" per message; ""
// when there is no report.
std::string Report(const QString& path) {
    const QJsonObject o = ReadJson(path);
    EXPECT_TRUE(o.isEmpty() || (o["format"] == "velomux-run-report" && o["version"] == 1));
    QString s = o["mode"].toString() + " " + o["exit_code"].toVariant().toString() +
                (o["ok"].toBool() ? " ok " : " - ") + o["failed_page"].toString("-");
    for (const QJsonValue m : o["messages"].toArray())
        s += "\n" + QJsonDocument(m["flags"].toArray()).toJson(QJsonDocument::Compact) + " " +
             m["text"].toString();
    return o.isEmpty() ? "" : vt::Str(s);
}

// Every line of want is in text; one that begins with '!' must not be.
void ExpectLines(const QByteArray& text, const QString& want) {
    for (const QString& line : want.split('\n', Qt::SkipEmptyParts))
        EXPECT_NE(text.contains(line.mid(line.startsWith('!')).toUtf8()), line.startsWith('!'))
            << vt::Str(line + " in:\n" + text);
}

// Only a read-only mount stops root from writing; it is made in a mount
// namespace of this thread's own, so nothing else ever sees it.
bool MountReadOnly(const QByteArray& dir) {
    return !::unshare(CLONE_NEWNS) && !::mount("", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) &&
           !::mount(dir, dir, nullptr, MS_BIND, nullptr) &&
           !::mount(nullptr, dir, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
}

// In process unless said otherwise; pipes fed or drained while it runs.
enum How { Plain, Feed, FeedNothing, Drain, Cancel, Process, FullStdout, SizeLimit };

struct Row {
    QString run; // see data/runs.txt
    How how = Plain;
};

// The rows of data/runs.txt that have (sizeLimit) or lack the size-limit tag.
std::vector<Row> Rows(bool sizeLimit) {
    const char* const tags[] = {"",          "[feed] ",    "[feed-nothing] ", "[drain] ",
                                "[cancel] ", "[process] ", "[full-stdout] ",  "[size-limit] "};
    std::vector<Row> rows;
    for (const QString& line :
         QString::fromUtf8(ReadAll(VELOMUX_SOURCE_DIR "/tests/app/data/runs.txt")).split('\n')) {
        Row row{QString(line).replace("\\n", "\n")};
        for (int how = Feed; how <= SizeLimit; ++how)
            if (line.startsWith(tags[how]))
                row = {row.run.mid(int(std::strlen(tags[how]))), How(how)};
        if (!line.isEmpty() && !line.startsWith('#') && (row.how == SizeLimit) == sizeLimit)
            rows.push_back(row);
    }
    return rows;
}

// @d the design data (@k a symbolic and @h a hard link to it), @o a new
// output, @p an earlier one (mode 0640), @q one in a read-only folder, @r the
// report, @s settings (@g given ones), @v a design file, @t the folder, @f a
// named pipe, @x invalid JSON, @j a format fault, @n no active block, @e
// values that are not legal or cannot be written as HDL, @0 and @F null and
// full devices.
void RunRows(const std::vector<Row>& rows) {
    QTemporaryDir tmp;
    const QString t = tmp.path();
    std::map<QString, QString> at{{"@t", t}, {"@q", t + "/ro/q"}};
    for (const char* k :
         {"d", "h", "k", "o", "p", "r", "s", "g", "v", "f", "x", "j", "n", "e", "0", "F"})
        at[QString("@") + k] = t + "/" + k;
    QDir().mkpath(t + "/ro");
    WriteAll(at["@q"], kPrevious);
    const bool readOnly = MountReadOnly(QFile::encodeName(t + "/ro"));
    WriteAll(at["@x"], "{\"format\": \"velomux-design-data\",\n\n \"blocks\": [,]}");
    WriteAll(at["@j"], R"({"format": "velomux-design-data", "version": 1, "blocks": [{}]})");
    Qvz_WizData none = vt::Target("gt10");
    none.SetAllBlksIsActive(false);
    WriteAll(at["@n"], Qvz_DesignJson::Save(none));
    Qvz_WizData bad = vt::Target("gt10");
    vt::Edit(bad, "TX_BUFFER_USE.legal=;TX_BUFFER_USE=\xc3\xa9;RX_LOS_THRESHOLD=9999");
    WriteAll(at["@e"], Qvz_DesignJson::Save(bad));
    WriteAll(at["@g"], R"({"$schema": "s.json", "format": "velomux-settings", "version": 1,
        "target": "gt11", "block": {"primitive": "GT11_CUSTOM", "width": "2"},
        "attributes": [{"name": "CHAN_BOND_LIMIT", "value": "20"}]})");
    QFile::link(at["@d"], at["@k"]);
    ::mkfifo(QFile::encodeName(at["@f"]), 0644);
    if (::mknod(QFile::encodeName(at["@0"]), S_IFCHR | 0666, makedev(1, 3)) != 0)
        at["@0"] = "/dev/null", at["@F"] = "/dev/full";
    ::mknod(QFile::encodeName(at["@F"]), S_IFCHR | 0666, makedev(1, 7));
    const QMap<QChar, QByteArray> was{
        {'d', kDesign}, {'h', kDesign}, {'k', kDesign}, {'p', kPrevious}, {'q', kPrevious}};
    const auto sub = [&](QString s) {
        for (const auto& [key, path] : at)
            s.replace(key, path);
        return s;
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(vt::Str(row.run));
        const QStringList f = sub(row.run).split(QRegularExpression(" *\\| *"));
        const QStringList args =
            QString(f[0]).replace("''", "").split(' ').replaceInStrings("~", " ");
        if (!readOnly && f[0].contains(at["@q"]))
            continue;
        for (const char* f : {"@o", "@r", "@s", "@v", "@d", "@h"})
            QFile::remove(at[f]);
        WriteAll(at["@d"], kDesign);
        ::link(QFile::encodeName(at["@d"]), QFile::encodeName(at["@h"]));
        WriteAll(at["@p"], kPrevious);
        ::chmod(QFile::encodeName(at["@p"]), 0640);

        QByteArray piped;
        const QByteArray fifo = QFile::encodeName(at["@f"]), full = QFile::encodeName(at["@F"]);
        // Room for the whole design: the program writes it all, then it is read.
        const int drain = row.how == Drain ? ::open(fifo, O_RDWR | O_NONBLOCK) : -1;
        ::fcntl(drain, F_SETPIPE_SZ, 1 << 20);
        std::thread pipe([&] {
            if (row.how == Feed || row.how == FeedNothing) {
                const int fd = ::open(fifo, O_WRONLY); // once the program reads
                if (row.how == Feed &&
                    ::write(fd, kDesign.constData(), kDesign.size()) != kDesign.size())
                    ADD_FAILURE() << "cannot feed the pipe";
                ::close(fd);
            }
        });
        DialogDriver driver({[] { Click("buttonCancel"); }});
        if (row.how == Cancel)
            driver.Start();
        const ProcessOptions child{60000, [how = row.how, full] {
                                       std::signal(SIGXFSZ, SIG_DFL);
                                       const rlimit limit{4096, 4096};
                                       if (how == SizeLimit)
                                           setrlimit(RLIMIT_FSIZE, &limit);
                                       if (how == FullStdout)
                                           ::dup2(::open(full, O_WRONLY), 1);
                                   }};
        const HostResult r = row.how < Process ? RunHost(args) : RunProcess(args, child);
        pipe.join();
        piped.resize(1 << 20);
        piped.resize(std::max<ssize_t>(0, ::read(drain, piped.data(), piped.size())));
        ::close(drain);

        EXPECT_EQ(r.exitCode, f.value(1).section(' ', 0, 0).toInt()) << r.err.toStdString();
        ExpectLines(r.err, f.value(2));
        ExpectLines(r.out, f.value(3));
        QString changed;
        for (const QChar c : QString("dhkopqrsv")) {
            const QByteArray now = ReadAll(at[QString("@") + c]);
            if (QFile::exists(at[QString("@") + c]) && now != was.value(c)) {
                changed += c;
                EXPECT_TRUE(!QString("dhkop").contains(c) || now.startsWith(kDesignData))
                    << vt::Str(c);
            }
        }
        EXPECT_EQ(changed, f.value(1).section(' ', 1));
        EXPECT_EQ(Report(at["@r"]), vt::Str(f.value(4)));
        EXPECT_TRUE(row.how != Drain || piped.startsWith(kDesignData));
        EXPECT_TRUE(QFileInfo(at["@k"]).isSymLink());
        EXPECT_EQ(QFileInfo(at["@p"]).permissions(), QFileDevice::Permissions(0x6640)); // rw-r-----
    }
    EXPECT_EQ(Leftovers(t) + Leftovers(t + "/ro"), QStringList());
    ::umount2(QFile::encodeName(t + "/ro"), MNT_DETACH);
}

TEST(Host, ProgramRuns) {
    // Nobody ever writes to this pipe: that run waits its while beside the others.
    QTemporaryDir tmp;
    ::mkfifo(QFile::encodeName(tmp.filePath("fifo")), 0644);
    QProcess silent;
    silent.start(VELOMUX_WIZARD_EXE, {"--check", tmp.filePath("fifo")});
    RunRows(Rows(false));
    ASSERT_TRUE(silent.waitForFinished(20000));
    EXPECT_EQ(silent.exitCode(), 3);
    EXPECT_TRUE(silent.readAllStandardError().contains(": cannot read: nobody wrote to this pipe "
                                                       "within 5 seconds"));
}

TEST(Host, SizeLimitKeepsEarlierFiles) {
    RunRows(Rows(true));
}

// A signal in the middle of a write (the program stopped while its temporary
// file exists) ends the run with 128 + the signal, the earlier file as it was
// and no temporary file left.
TEST(Host, SignalsEndTheRunAndLeaveNoTemporaryFile) {
    QTemporaryDir tmp;
    const QString out = tmp.filePath("o");
    WriteAll(tmp.filePath("d"), ReadAll(VELOMUX_TARGETS "/gt10.json")); // long to write
    // Spawned by hand, so that the test sees the program stop.
    QByteArray a[] = {VELOMUX_WIZARD_EXE, "--check", "-o", QFile::encodeName(out),
                      QFile::encodeName(tmp.filePath("d"))};
    char* argv[] = {a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(), nullptr};
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        int status = 0;
        bool caught = false;
        // Again when the write ended before the program could be stopped.
        for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
            WriteAll(out, kPrevious);
            pollfd created{::inotify_init1(IN_CLOEXEC), POLLIN, 0};
            ::inotify_add_watch(created.fd, QFile::encodeName(tmp.path()), IN_CREATE);
            pid_t pid = -1;
            ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
            if (::poll(&created, 1, 60000) == 1 && !::kill(pid, SIGSTOP))
                ::waitpid(pid, &status, WUNTRACED);
            caught = WIFSTOPPED(status) && !Leftovers(tmp.path()).isEmpty();
            ::kill(pid, caught ? sig : SIGCONT);
            ::kill(pid, SIGCONT);
            ::waitpid(pid, &status, 0);
            ::close(created.fd);
        }
        ASSERT_TRUE(caught && WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        EXPECT_EQ(ReadAll(out), kPrevious);
        EXPECT_EQ(Leftovers(tmp.path()), QStringList());
    }
}

} // namespace
