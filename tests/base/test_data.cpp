/*
 * Tests the string helpers, the design data model and its named list, and defines the two helpers
 * that the other test files declare and reuse. Parse turns JSON text into a Qvz_WizData, and
 * Fixture reads a file from the tests' data directory. The WizData test parses one design and then
 * works on it step by step, so each check depends on the writes that came before it. The
 * named-list test runs seeded random edits and compares every lookup with a linear scan.
 */
#include "Qvz_DesignJson.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <random>

// Design data from JSON; the short form, without the header, may write
// single quotes for double ones.
Qvz_WizData Parse(const QByteArray& text) {
    // Text that starts with '{' is passed through untouched, so full documents must already use
    // double quotes. Short text is wrapped in the format header and closing brace, and its single
    // quotes are then swapped. For example, "'blocks': []" becomes {"format":
    // "velomux-design-data", "version": 1, "blocks": []}.
    Qvz_WizData d;
    QString error;
    const QByteArray head = "{'format': 'velomux-design-data', 'version': 1, ";
    const QByteArray t =
        text.startsWith('{') ? text : QByteArray(head + text + "}").replace('\'', '"');
    // EXPECT rather than ASSERT: a failed load marks the test failed and prints the loader's
    // message, but still returns whatever d holds so the caller goes on.
    EXPECT_TRUE(Qvz_DesignJson::Load(t, "t", d, error)) << error.toStdString();
    return d;
}

// The path is rooted at the VELOMUX_SOURCE_DIR macro. A file that will not open is reported by
// name without stopping the test.
QByteArray Fixture(const char* name) {
    QFile f(QString(VELOMUX_SOURCE_DIR "/tests/base/data/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// AToI skips leading whitespace, takes one optional sign, and stops at the first non-digit. Input
// with no digits gives 0, and overflow clamps to INT_MAX or INT_MIN.
TEST(Strings, DecimalValuesComparisonsAndSlices) {
    // clang-format off
    const std::pair<const char*, int> values[] = {{"0", 0}, {" \t\n\r\v\f17", 17}, {"-8", -8},
        {"+5", 5}, {"12abc", 12}, {"abc", 0}, {"-", 0}, {"+-3", 0}, {"0009", 9},
        {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX}, {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN}};
    // clang-format on
    for (const auto& [text, value] : values)
        EXPECT_EQ(UT_STR::AToI(text), value) << text;
    // Compare returns zero only on an exact match, so a trailing space counts as a difference.
    // GetIndexOfString gives the first match ("Custom" at 4), or size_t(-1) when there is none.
    for (int type : {0, 1}) // both are exact and case-sensitive
        EXPECT_TRUE(!StringBase("T").Compare("T", type) && StringBase("T").Compare("t", type) &&
                    StringBase("T").Compare(StringBase("T "), type) &&
                    StringBase("10G Custom Custom").GetIndexOfString("Custom", type) == 4 &&
                    StringBase("10G").GetIndexOfString(StringBase("g"), type) == size_t(-1));
    StringBase s, n, abc("abc");
    // Format returns the new length: "4'b0101" is 7 characters.
    EXPECT_EQ(s.Format("%d'b%s", 4, "0101"), 7);
    (((s += 'x') += StringBase("y")) += "z") += static_cast<const char*>(nullptr);
    // clang-format off
    const std::pair<StringBase, const char*> slices[] = {{s, "4'b0101xyz"}, {n = 'q', "q"},
        {n = nullptr, ""}, {abc.Mid(5), ""}, {abc.Mid(1), "bc"}, {abc.Mid(1, 1), "b"},
        {abc.Mid(3, 1), ""}, {abc.Left(2), "ab"}, {abc.Right(5), "abc"}, {abc.Right(1), "c"},
        {UT_STR::IToA(-42), "-42"}, {(s.Truncate(3), s.Truncate(9), s), "4'b"}};
    // clang-format on
    for (const auto& [got, want] : slices)
        EXPECT_EQ(got, want) << want;
    // SetAt past the end grows the array and fills the gap with empty strings. A negative index is
    // ignored, and GetAt out of range reads as "".
    Qvz_StrArray a{"b"};
    a.SetAt(3, "d");
    a.SetAt(-1, "x");
    EXPECT_TRUE(a.GetSize() == 4 && a.GetAt(2) == "" && a.GetAt(3) == "d" && a.GetAt(4) == "" &&
                a.GetAt(-1) == "");
    // {"b", "", "", "d"} sorts to {"", "", "b", "d"}, so empty entries come first.
    a.Sort();
    EXPECT_TRUE(a.GetAt(2) == "b" && a.GetAt(3) == "d");
}

TEST(WizData, WritesAddReplaceAndCopyTheWayPagesRelyOn) {
    Qvz_WizData d = Parse(R"('blocks': [{'name': 'A', 'primitive': 'GT10_X', 'attributes': [
        {'name': 'X', 'value': '1', 'default': '0', 'editable': false, 'legal': ['0']}],
        'pins': [{'name': 'P', 'direction': 'IN', 'signal': 'S', 'grounded': true}]},
        {'name': 'C', 'primitive': 'GT_X', 'used': true}], 'signals': [{'name': 'GND', 'width': 8}])");
    Qvz_Block *a = d.GetNamedBlock("A"), *c = d.GetNamedBlock("C");
    Qvz_Attribute* x = a->GetNamedAttribute("X");
    // Adding an existing name returns the same attribute and changes only its value. Its default,
    // editability and legal values stay as loaded.
    EXPECT_EQ(a->AddAttribute("X", "2"), x);
    // An unknown name is appended as a new editable attribute whose default is the given value.
    // Removing a missing name and deleting null both leave the size at 2.
    a->SetAttributeValue("NEW", "v");
    a->RemoveAttribute("MISSING");
    a->DeleteAttribute(nullptr);
    const Qvz_Attribute* added = a->GetAttributes().back().get();
    EXPECT_TRUE(x->GetValue() == "2" && x->GetDefaultValue() == "0" && !x->IsEditable() &&
                x->GetLegalValues().Contains("0") && a->GetAttributes().size() == 2);
    EXPECT_TRUE(added->GetName() == "NEW" && added->GetDefaultValue() == "v" &&
                added->IsEditable() && !added->IsChanged() && added->GetLegalValues().IsEmpty());
    Qvz_Pin* p = a->GetNamedPin("P");
    Qvz_Pin stranger("P", "IN");
    // A pin the block does not own is left alone, and AddPin on an existing name keeps its
    // original direction.
    a->DeletePin(&stranger);
    EXPECT_TRUE(a->AddPin("P", "OUT") == p && p->GetDirection() == "IN" &&
                a->GetPins().size() == 1);
    // Bit properties are kept per pin bit range. The second call for 15:8 replaces the first
    // call's value with R[1:0], and the 7:0 call adds a second attribute named for that range.
    p->SetPinSigBitProp("S", 15, 8, 17, 10);
    p->SetPinSigBitProp("R", 15, 8, 1, 0);
    p->SetPinSigBitProp("S", 7, 0, 7, 0);
    EXPECT_EQ(p->GetAttributes()[0].value + p->GetAttributes()[1].name,
              "R[1:0]QVZX_ONLY_PIN_SIG_BIT_7_0");
    // Copying onto an existing name fills that block in place and keeps it used. AddBlock with a
    // taken name returns nullptr instead.
    EXPECT_TRUE(d.CopyBlock(a, "C") == c && c->GetNamedPin("P")->HasPinSigBitProp() && c->IsUsed());
    EXPECT_EQ(d.AddBlock(std::make_unique<Qvz_Block>("C", "GT_Y", Qvz_Family::GT)), nullptr);
    Qvz_Block* copy = d.CopyBlock(a, "A2");
    EXPECT_EQ(copy, d.GetBlocks().back().get());
    // Clearing signals drops the signal name and bit properties but keeps the ground flag.
    // ClearAllConnections clears both ground and Vcc.
    a->ClearAllPinSignals();
    EXPECT_TRUE(p->GetSigName() == "" && !p->HasPinSigBitProp() && p->IsGrounded());
    EXPECT_EQ(copy->GetNamedPin("P")->GetSigName(), "S") << "copies are deep";
    p->SetIsVcc(true);
    p->ClearAllConnections();
    EXPECT_TRUE(!p->IsGrounded() && !p->IsVcc());

    Qvz_Signal* gnd = d.GetNamedSignal("GND");
    // Adding a known signal returns the existing one and marks it used, without making it
    // external. Adding one by value keeps its width of 8.
    EXPECT_TRUE(d.AddSignal("GND", true, "I") == gnd && gnd->IsUsed() && !gnd->IsExternal());
    d.SetAllSigsIsActive(false);
    EXPECT_TRUE(d.AddSignal(Qvz_Signal("GND")) == gnd && gnd->IsUsed() && gnd->GetWidth() == 8);
    Qvz_Signal* in = d.AddSignal("IN", true, "I");
    EXPECT_TRUE(in->IsUsed() && in->IsExternal() && in->GetDirection() == "I");
    // Only C is marked used in the JSON, so it is the active block. Once every block is set
    // active, A, the first in the list, is returned.
    EXPECT_EQ(d.GetActiveBlock(), c);
    d.SetAllBlksIsActive(true);
    EXPECT_TRUE(a->HasAttrWPrefix("NE") && !a->HasAttrWPrefix("EW"));
    // Primitive lookup needs the whole name to match: "GT" does not find "GT_X".
    EXPECT_TRUE(d.GetActiveBlock() == a && d.GetPrimitiveBlock("GT_X") == c &&
                !d.GetPrimitiveBlock("GT"));
    // Keys left out of a file read as what hosts and pages make by default.
    Qvz_WizData made;
    // Comparing Save output shows that a block, pin, attribute and signal built in code match the
    // same items parsed with their optional keys left out.
    made.AddBlock(std::make_unique<Qvz_Block>("B", "GT11_X", Qvz_Family::GT11))->AddPin("P", "IN");
    made.GetNamedBlock("B")->AddAttribute("A", "v");
    made.AppendNewSignal(std::make_unique<Qvz_Signal>("S"));
    EXPECT_EQ(Qvz_DesignJson::Save(
                  Parse("'blocks': [{'name': 'B', 'primitive': 'GT11_X', "
                        "'attributes': [{'name': 'A', 'value': 'v'}], 'pins': "
                        "[{'name': 'P', 'direction': 'IN'}]}], 'signals': [{'name': 'S'}]")),
              Qvz_DesignJson::Save(made));
    int lo = 0, hi = 0; // ranges are two decimal integers
    // Each end of a range needs at least one digit and may carry a sign. An extra dot or a letter
    // fails both checks.
    for (const char* bad : {"1..", "a..3", "1...3", "-..3"})
        EXPECT_FALSE(Qvz_Attribute::GetRangeValues(bad, lo, hi) ||
                     Qvz_Attribute::IsValueRange(bad));
    EXPECT_TRUE(Qvz_Attribute::GetRangeValues("-4..+4", lo, hi) && lo == -4 && hi == 4);
    EXPECT_TRUE(Qvz_Attribute::IsValueRange("1..99999999999"));
}

// After random appends, renames (through the item and by assignment),
// erasures, copies and moves over pools of names that repeat, every name
// must find what a search from the front finds.
TEST(NamedList, LookupsAlwaysAgreeWithASearchFromTheFront) {
    using List = Qvz_NamedList<Qvz_Signal>;
    // A pool of 4 repeats names constantly, while 2000 rarely does. Seeding from the pool size
    // keeps every run reproducible.
    for (const int pool : {4, 40, 2000}) {
        std::mt19937 rng(12345u + unsigned(pool));
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        auto name = [&] { return StringBase("S" + std::to_string(pick(pool))); };
        // Names are "S<n>", and parsing from the second character gives n. The first item seen for
        // each n in list order is what Find must return.
        auto check = [&](const List& list) {
            std::vector<Qvz_Signal*> first(pool);
            for (const auto& p : list.All())
                if (Qvz_Signal*& f = first[UT_STR::AToI(p->GetName().c_str() + 1)]; !f)
                    f = p.get();
            for (int n = 0; n < pool; ++n)
                ASSERT_EQ(list.Find("S" + std::to_string(n)), first[n]) << n << " of " << pool;
        };
        List list, stranger;
        for (int step = 0; step < 1000; ++step) {
            // op 0-3 appends, 4-5 renames through the item, 6 assigns over it, 7-8 erases, and 9
            // copies or moves the list. An empty list always appends.
            const int op = pick(10), size = int(list.Size());
            Qvz_Signal* item = size ? list.All()[size_t(pick(size))].get() : nullptr;
            if (op < 4 || !item) {
                auto s = std::make_unique<Qvz_Signal>(name());
                if (pick(2) == 0) {
                    list.Append(std::move(s));
                } else {
                    // Appends only a new name; the list may be unindexed.
                    const bool taken =
                        std::any_of(list.All().begin(), list.All().end(),
                                    [&](const auto& p) { return p->GetName() == s->GetName(); });
                    // AppendIfNew must return nullptr exactly when the name is already present.
                    ASSERT_EQ(list.AppendIfNew(std::move(s)) == nullptr, taken);
                    if (pick(8) == 0)
                        list.Reserve(list.Size() + size_t(pool));
                }
            } else if (op < 6) {
                item->SetName(name());
            } else if (op == 6) {
                *item = Qvz_Signal(name());
            } else if (op < 9) {
                // Erasing an item from a list that never held it must not disturb either list.
                stranger.Erase(item);
                list.Erase(item);
            } else if (pick(2) == 0) {
                const List copy(list);
                // Renaming a copy of an item must not touch the list's index.
                Qvz_Signal(*item).SetName(name()); // a copy belongs to no list
                list = copy;
            } else {
                list = List(std::move(list));
            }
            // Checks every 1 + pool/100 steps: every step for pools 4 and 40, and every 21st step
            // for 2000.
            if (step % (1 + pool / 100) == 0)
                check(list);
        }
    }
}
