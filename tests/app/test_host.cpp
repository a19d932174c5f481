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

// "ARGS | EXIT WROTE | ERR | OUT | REPORT", trailing fields optional:
//  ARGS   split at blanks; '~' is a blank in an argument, '' an empty one
//  WROTE  which of d h k o p q r s v changed (see RunRows)
//  ERR    lines standard error holds; OUT the same of standard output
//  REPORT the run report (see Report); none when left out
struct Row {
    const char* run;
    How how = Plain;
};

const Row kRows[] = {
    {"--help | 0 | | Usage:\nExit status: 0 completed, 1 refused or cancelled, 2 usage error"},
    {"--version | 0 | | velomux-wizard "},
    {"--list-targets | 0 | | gt     a device with first-family (GT) transceivers\ngt10   a device "
     "with GT10 transceivers\ngt11   a device with GT11 transceiver pairs"},
    // Usage errors.
    {"--bogus | 2 | velomux-wizard: Unknown option 'bogus'.\nTry 'velomux-wizard --help'."},
    {"--batch --width 4 | 2 | velomux-wizard: --width goes with --type\nUsage:"},
    {"--batch --type '' | 2 | --type needs a transceiver type"},
    {"--batch --type OC48 --width '' | 2 | --width needs a data width"},
    {"--batch --set NOEQUALS | 2 | --set expects NAME=VALUE, got \"NOEQUALS\""},
    {"--batch --set =V | 2 | --set expects NAME=VALUE, got \"=V\""},
    {"--check --batch | 2 | --check takes only --target, -o, the HDL options and a design-data"},
    {"--check --type OC48 | 2 | --check takes only"},
    {"--check --width 4 | 2 | --check takes only"},
    {"--check --set A=1 | 2 | --check takes only"},
    {"--check --report @r | 2 | --check takes only"},
    {"--check --settings @s | 2 | --check takes only"},
    {"--batch --type OC48 --settings @s | 2 | give either --type or --settings: the settings"},
    {"--batch --save-settings '' | 2 | --save-settings needs a file name"},
    {"--batch @d @d | 2 | give at most one design-data file"},
    {"--batch --target gt12 | 2 | unknown target \"gt12\" (see --list-targets)"},
    {"--batch --target gt @d | 2 | give either --target or a design-data file, not both"},
    {"--target gt --target gt | 2 | --target given more than once"},
    {"--batch -o '' | 2 | -o needs a file name"},
    {"--batch --report '' | 2 | --report needs a file name"},
    {"--batch --vhdl '' | 2 | --vhdl needs a file name"},
    {"--batch --module top | 2 | --module goes with --verilog, --vhdl or --constraints"},
    {"--batch --constraints @v --module 2fast | 2 | --module \"2fast\": give a plain identifier"},
    {"--batch -o @o --report @t/./o | 2 | \"@t/./o\" is given for two outputs"},
    {"--batch -o - --verilog - | 2 | \"-\" is given for two outputs"},
    {"--batch -o @k --report @d @d | 2 | --report and -o name the same file"},
    {"--batch --report @k @d | 2 | --report names the design-data file"},
    {"--batch --verilog @d @d | 2 | --verilog names the design-data file"},
    {"--batch --settings @s -o @s | 2 | -o names the settings file"},
    {"-o --batch | 2 | the wizard dialog needs a GUI application; use --batch", Process},
    // Input errors: before the run nothing is written, not even the report.
    {"--batch --report @r @t/no | 3 | velomux-wizard: @t/no: cannot read: No such file or"},
    {"--batch @t | 3 | @t: is a directory, not a design-data file"},
    {"--check @x | 3 | @x:3:14: invalid JSON"},
    {"--check -o @p @j | 3 | @j: $.blocks[0]: missing required key \"name\""},
    {"--batch /dev/zero | 3 | /dev/zero: cannot read: not a regular file"},
    {"--check /proc/self/mem | 3 | /proc/self/mem: cannot read: Input/output error"},
    {"--check @f | 3 | @f: cannot read: nothing was written to this pipe", FeedNothing},
    {"--batch --type Nope | 3 | velomux-wizard: no block of type \"Nope\" on this target"},
    {"--batch --set NO=1 | 3 | --set NO=1: block GT10_CUSTOM_INST has no attribute NO"},
    {"--batch --set A=1 @n | 3 | --set A=1: the design data has no active block"},
    {"--batch --target gt --set RX_LOS_THRESHOLD=9999 -o @o --report @r --save-settings @s | 3 | "
     "--set RX_LOS_THRESHOLD=9999: RX_LOS_THRESHOLD cannot be \"9999\"; its legal values are 4, "
     "8, 16, 32, 64, 128, 256, 512"},
    {"--batch --set CHAN_BOND_LIMIT=32 | 3 | CHAN_BOND_LIMIT cannot be \"32\"; its legal values "
     "are 1 to 31"},
    {"--batch --set MGT_DISPLAY_NAME=X | 3 | --set MGT_DISPLAY_NAME=X: MGT_DISPLAY_NAME is fixed "
     "for this block (GT10_CUSTOM_INST) and cannot be set"},
    {"--batch --settings @t | 3 | @t: is a directory, not a settings file"},
    {"--check -o @o --verilog @v @n | 3 | the design data has no used block"},
    // Design files that cannot be made: the run is over, so the report is written.
    {"--batch -o @o --vhdl @v --report @r @e | 3 r | attribute TX_BUFFER_USE has characters that "
     "cannot be written in a string | | batch 3 - -"},
    // Completed and refused runs.
    {"--batch -o @o --report @r --save-settings @s | 0 ors | | Primitive:     GT10_CUSTOM "
     "(instance GT10_CUSTOM_INST)\nOutput:        @o\nSettings:      @s | batch 0 ok -"},
    {"--batch | 0 | | Output:        (none; use -o FILE)"},
    {"--batch -o - | 0 | | \"format\": \"velomux-design-data\"\n!Primitive:"},
    {"--batch --type OC48 | 0 | | GT10_OC48_4 (instance\nData width:    4 byte"},
    {"--batch --type OC48 --width 2 | 0 | | GT10_OC48_2 (\nData width:    2"},
    // No OC48 block of width 8: any width, and the illegal width is not set.
    {"--batch --type OC48 --width 8 | 0 | | GT10_OC48_2 (\nData width:    2"},
    {"--batch --type 10G~Custom --width 8 | 0 | | GT10_CUSTOM (\nData width:    8"},
    {"--batch --type OC48 --set QVZ_RX_DATA_WIDTH=2 | 0 | | Data width:    2"},
    // The target the settings name, their width, then --set; the schema is kept.
    {"--batch --settings @g --set QVZ_RX_DATA_WIDTH=1 | 0 | | GT11_CUSTOM (\nData width:    1"},
    {"--batch --settings @g --save-settings - | 0 | | \"$schema\": \"s.json\",\n\"target\": "
     "\"gt11\",\n\"width\": \"2\"}\n{\"name\": \"CHAN_BOND_LIMIT\", \"value\": \"20\"}"},
    {"--batch --set QVZ_RX_DATA_WIDTH=2 --set QVZ_RX_DATA_WIDTH=8 | 0 | | Data width:    8"},
    {"--batch --set CLK_COR_MIN_LAT=48 -o @o --verilog @v --report @r --save-settings @s | 1 r | "
     "note: The Maximum Latency (CLK_COR_MAX_LAT) value must be greater than the Minimum Latency "
     "(CLK_COR_MIN_LAT) value.  The wizard cannot continue.\nvelomux-wizard: refused at page "
     "\"Receiver Clock Correction Setup\"; nothing written. | !Primitive: | batch 1 - Receiver "
     "Clock Correction Setup\n[false,false,false] The Maximum Latency (CLK_COR_MAX_LAT) value "
     "must be greater than the Minimum Latency (CLK_COR_MIN_LAT) value.  The wizard cannot "
     "continue."},
    {"-o @o --report @r --save-settings @s | 1 r | velomux-wizard: cancelled; nothing written. | | "
     "window 1 - -",
     Cancel},
    {"--batch --type OC48 --verilog - --module link | 0 | | module link (\nGT10_OC48_4 #("},
    {"--batch --verilog @v | 0 v | | Verilog:       @v"},
    {"--check -o @o @d | 0 o | | Design data is valid: 3 block(s), 0 signal(s)."},
    {"--check -o - --target gt11 | 0 | | \"version\": 1\n!Design data"},
    {"--check @d --constraints @v | 0 v | | Constraints:   @v"},
    {"--check @e | 0 | note: GT10_CUSTOM_INST: RX_LOS_THRESHOLD is \"9999\", which is not among "
     "its legal values (4, 8, 16, 32, 64, 128, 256, 512)\n!TX_BUFFER_USE"},
    {"--check -o @o @f | 0 o", Feed},
    {"--check -o @f @d | 0", Drain},
    {"-o @0 --report @0 --batch | 0"},
    // Outputs that cannot be written.
    {"--batch -o @t/no/o --report @r | 4 r | velomux-wizard: @t/no/o: cannot write: the folder "
     "@t/no does not exist | | batch 4 - -"},
    {"--batch -o @o --report @t/no/r | 4 o | @t/no/r: cannot write"},
    {"--check -o @p/o @d | 4 | @p/o: cannot write: @p is not a folder"},
    {"--batch -o @t | 4 | velomux-wizard: @t: is a directory"},
    {"--batch -o /proc/velomux.json | 4 | /proc/velomux.json: cannot write: "},
    {"--batch -o @F | 4 | @F: cannot write: No space left on device"},
    {"--batch -o @o --report @F | 4 o | @F: cannot write: No space left on device"},
    {"--check --verilog @t/no/x.v @d | 4 | @t/no/x.v: cannot write"},
    {"--batch --vhdl @F --report @r | 4 r | @F: cannot write | | batch 4 - -"},
    {"--check -o @f @d | 4 | @f: cannot write: nobody reads from this pipe"},
    {"--check -o - | 4 | cannot write to standard output: No space left on device", FullStdout},
    {"--batch -o @q | 4 | @q: cannot write: Read-only file system"},
    {"--batch --set CLK_COR_MIN_LAT=48 --report @q | 4 | @q: cannot write: Read-only file system"},
    // The same file in and out: replaced whole, links kept.
    {"--batch -o @d @d | 0 dk"},
    {"--batch -o @k @d | 0 dk"},
    {"--batch -o @h @d | 0 h"},
    {"--batch -o @p @d | 0 p"},
};

// A file-size limit below the design's size, its signal left to kill a
// program that does not expect it: the write fails, the earlier file stays.
const Row kSizeLimitRows[] = {
    {"--batch -o @p @d | 4 | @p: cannot write: File too large", SizeLimit},
    {"--check -o @p @d | 4 | @p: cannot write: File too large", SizeLimit},
    {"--batch -o @d @d | 4 | @d: cannot write: File too large", SizeLimit},
    {"--batch -o @p --report @r @d | 4 r | | | batch 4 - -", SizeLimit},
};

// @d the design data (@k a symbolic and @h a hard link to it), @o a new
// output, @p an earlier one (mode 0640), @q one in a read-only folder, @r the
// report, @s settings (@g given ones), @v a design file, @t the folder, @f a
// named pipe, @x invalid JSON, @j a format fault, @n no active block, @e
// values that are not legal or cannot be written as HDL, @0 and @F null and
// full devices.
template <std::size_t N> void RunRows(const Row (&rows)[N]) {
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
        SCOPED_TRACE(row.run);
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
    RunRows(kRows);
    ASSERT_TRUE(silent.waitForFinished(20000));
    EXPECT_EQ(silent.exitCode(), 3);
    EXPECT_TRUE(silent.readAllStandardError().contains(": cannot read: nobody wrote to this pipe "
                                                       "within 5 seconds"));
}

TEST(Host, SizeLimitKeepsEarlierFiles) {
    RunRows(kSizeLimitRows);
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
