#pragma once
// Design data for tests: the embedded sample targets, made ready the way the
// program makes them for --type/--width, edited in a short text form, and
// run through one page's batch step or a whole run in process.
//
// Edits (on the active block), separated by ';':
//   NAME=VALUE            set the value (the attribute is added when missing)
//   -NAME                 remove the attribute
//   NAME.default=VALUE    the default value
//   NAME.legal=A|B|C      the legal values (empty after '=': none)
//   NAME.editable=0       the editable flag (0 or 1)
//   pin:NAME.width=N      a pin's width; pin:-NAME removes the pin
// Changes (what a step did to the active block's attributes), in block
// order, separated by "; ": NAME=VALUE changed, +NAME=VALUE added, -NAME
// removed.

#include "Qvz_DesignJson.h"
#include "Qvz_MGTWizMain.h"
#include "Qvz_Messages.h"
#include "Qvz_WizPage.h"
#include "TestApp.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vt {

inline std::string Str(const QString& s) {
    return s.toStdString();
}

// The sample target of that name (gt, gt10, gt11), as loaded from its file.
inline Qvz_WizData Target(const std::string& name) {
    static std::map<std::string, Qvz_WizData> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        Qvz_WizData d;
        QString err;
        const QString path = QDir(VELOMUX_TARGETS).filePath(QString::fromStdString(name) + ".json");
        EXPECT_TRUE(Qvz_DesignJson::LoadFile(path, d, err)) << Str(err);
        it = cache.emplace(name, std::move(d)).first;
    }
    return it->second;
}

// Makes the block of type and width the only active one, as --type/--width
// do; a null type keeps the target's own active block.
inline void Choose(Qvz_WizData& d, const char* type, const char* width) {
    if (!type)
        return;
    Qvz_MGTWizMain finder("t", false);
    finder.SetWizData(&d);
    Qvz_Block* b = finder.GetBlock(&d, type, width, false);
    if (!b)
        b = finder.GetBlock(&d, type, width, true);
    ASSERT_NE(b, nullptr) << type << " " << width;
    d.SetAllBlksIsActive(false);
    b->SetIsUsed(true);
    Qvz_Attribute* w =
        b->GetNamedAttribute(b->SupportsMGT3() ? "RX_DATA_WIDTH" : "QVZ_RX_DATA_WIDTH");
    if (w && w->GetLegalValues().Contains(width))
        w->SetValue(width);
}

inline Qvz_WizData Target(const std::string& name, const char* type, const char* width = "4") {
    Qvz_WizData d = Target(name);
    Choose(d, type, width);
    return d;
}

inline void Edit(Qvz_WizData& d, const std::string& edits) {
    Qvz_Block* b = d.GetActiveBlock();
    ASSERT_NE(b, nullptr);
    for (QString e : QString::fromStdString(edits).split(';', Qt::SkipEmptyParts)) {
        e = e.trimmed();
        const int eq = e.indexOf('=');
        const QString lhs = eq < 0 ? e : e.left(eq);
        const StringBase value = StringBase::FromQString(eq < 0 ? QString() : e.mid(eq + 1));
        if (lhs.startsWith("pin:")) {
            const QString pin = lhs.mid(4).section('.', 0, 0);
            if (pin.startsWith('-')) {
                b->DeletePin(b->GetNamedPin(StringBase::FromQString(pin.mid(1))));
                continue;
            }
            Qvz_Pin* p = b->GetNamedPin(StringBase::FromQString(pin));
            ASSERT_NE(p, nullptr) << Str(e);
            p->SetWidth(value.ToQString().toInt());
            continue;
        }
        if (lhs.startsWith('-')) {
            b->RemoveAttribute(StringBase::FromQString(lhs.mid(1)));
            continue;
        }
        const StringBase name = StringBase::FromQString(lhs.section('.', 0, 0));
        const QString field = lhs.section('.', 1);
        Qvz_Attribute* a = b->GetNamedAttribute(name);
        if (!a)
            a = b->AddAttribute(name, field.isEmpty() ? value : StringBase());
        if (field.isEmpty()) {
            a->SetValue(value);
        } else if (field == "default") {
            a->SetDefaultValue(value);
        } else if (field == "editable") {
            a->SetEditable(value.str() == "1");
        } else if (field == "legal") {
            a->GetLegalValues() = Qvz_StrArray();
            for (const QString& v : value.ToQString().split('|', Qt::SkipEmptyParts))
                a->GetLegalValues().Add(StringBase::FromQString(v));
        } else {
            ADD_FAILURE() << "unknown edit " << Str(e);
        }
    }
}

using Snapshot = std::vector<std::pair<std::string, std::string>>;

inline Snapshot Attributes(const Qvz_Block* b) {
    Snapshot s;
    if (b)
        for (const auto& a : b->GetAttributes())
            s.emplace_back(a->GetName().str(), a->GetValue().str());
    return s;
}

inline std::string Changes(const Snapshot& before, const Snapshot& after) {
    std::map<std::string, std::string> old(before.begin(), before.end()),
        now(after.begin(), after.end());
    std::string out;
    auto add = [&out](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    for (const auto& [name, value] : after) {
        auto it = old.find(name);
        if (it == old.end())
            add("+" + name + "=" + value);
        else if (it->second != value)
            add(name + "=" + value);
    }
    for (const auto& [name, value] : before)
        if (!now.count(name))
            add("-" + name);
    return out;
}

// Each message on a line of its own, as standard error shows it ("error: "
// when the first flag is set; the other two flags, never set by the pages,
// would show as " [2]" and " [3]").
inline std::string Join(const std::vector<Qvz_Message>& messages) {
    std::string out;
    for (const Qvz_Message& m : messages)
        out += std::string(out.empty() ? "" : "\n") + (m.flag1 ? "error: " : "") + m.text.str() +
               (m.flag2 ? " [2]" : "") + (m.flag3 ? " [3]" : "");
    return out;
}

// A wizard main in batch mode over its own copy of the data, its pages made.
struct Run {
    explicit Run(Qvz_WizData d, Qvz_RunMode mode = Qvz_RunMode::Batch) : data(std::move(d)) {
        TestApp();
        main.SetWizData(&data);
        main.SetRunMode(mode);
        main.SetMessageSink(&sink);
        main.Prepare();
    }
    Qvz_WizPage* Page(int slot) const { return main.GetPage(slot); }
    Qvz_Block* Block() const { return data.GetActiveBlock(); }
    std::string Value(const char* name) const {
        const Qvz_Attribute* a = Block() ? Block()->GetNamedAttribute(name) : nullptr;
        return a ? a->GetValue().str() : "<absent>";
    }
    std::string Messages() const { return Join(sink.messages); }

    Qvz_WizData data;
    Qvz_RecordingSink sink;
    Qvz_MGTWizMain main{"Velomux Wizard", false};
};

// One row of a page table: the block of type/width on a target, edited
// (after General Setup has written it, for the later pages), then the
// page's batch step.
struct StepRow {
    const char* target;
    const char* type; // null: the target's own active block
    const char* width;
    const char* edits;
    const char* changes;       // what the page's step does to the attributes
    const char* messages = ""; // as vt::Join gives them
    bool ok = true;
};

inline void ExpectStep(int slot, const StepRow& r) {
    SCOPED_TRACE(std::string(r.target) + " " + (r.type ? r.type : "-") + "/" + r.width + " {" +
                 r.edits + "}");
    // General Setup reads the block as it is made; the other pages read it
    // in their step, after General Setup has written it.
    const bool general = slot == Qvz_MGTWizMain::kGeneralSetup;
    Qvz_WizData d = Target(r.target, r.type, r.width);
    if (general)
        Edit(d, r.edits);
    Snapshot before = Attributes(d.GetActiveBlock());
    Run run(std::move(d));
    if (!general) {
        ASSERT_TRUE(run.Page(Qvz_MGTWizMain::kGeneralSetup)->DoBatchPage()) << run.Messages();
        Edit(run.data, r.edits);
        before = Attributes(run.Block());
    }
    EXPECT_EQ(run.Page(slot)->DoBatchPage(), r.ok) << run.Messages();
    EXPECT_EQ(Changes(before, Attributes(run.Block())), r.changes);
    EXPECT_EQ(run.Messages(), r.messages);
}

} // namespace vt
