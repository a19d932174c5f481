/*
 * Tests the design JSON reader and writer, the settings reader applied to a target, and the design
 * summary. Inputs come from the Parse and Fixture helpers in test_data.cpp. Malformed cases are
 * read from fixture lines of the form "input => expected error". The fast loader is compared
 * against the reference loader, saved data must load back equal, and the summary's text and HTML
 * are checked against fixtures and substrings.
 */
#include "Qvz_DesignJson.h"
#include "Qvz_SettingsJson.h"
#include "Qvz_Summary.h"

#include <QList>
#include <gtest/gtest.h>

// Defined in test_data.cpp. Short JSON gets the format header, and the loader's error is reported
// as a test failure.
Qvz_WizData Parse(const QByteArray& text);

QByteArray Fixture(const char* name);

// Design data (a failed load keeps what was there) and settings files, the
// ones that read applied to the sample target gt10.
TEST(DesignJson, RefusesMalformedInputNamingWhereItIs) {
    // finished is the baseline for design cases, and gt10 is the target that settings cases are
    // applied to.
    const Qvz_WizData finished = Parse(Fixture("finished.json"));
    QString error; // one for all cases, as a host reading file after file would
    Qvz_WizData gt10;
    ASSERT_TRUE(Qvz_DesignJson::LoadFile(VELOMUX_TARGETS "/gt10.json", gt10, error));
    for (const bool settings : {false, true}) {
        for (const QByteArray& line :
             Fixture(settings ? "malformed-settings.txt" : "malformed.txt").split('\n')) {
            // Lines starting with '#', and lines without the " => " separator, are skipped.
            const qsizetype at = line.indexOf(" => ");
            if (line.startsWith('#') || at < 0)
                continue;
            // A literal \n in the fixture becomes a newline, so one line can hold multi-line
            // input.
            const QByteArray text = line.left(at).replace("\\n", "\n").replace('\'', '"');
            // Each case starts from a fresh copy, so an earlier case cannot change a later one.
            Qvz_WizData d = settings ? gt10 : finished;
            Qvz_Settings s;
            bool read = false;
            // An '@' prefix means the rest is a path passed to LoadFile. For settings,
            // ApplySettings runs only if Load succeeded.
            if (text.startsWith('@'))
                read = Qvz_DesignJson::LoadFile(text.mid(1), d, error);
            else if (settings)
                read = Qvz_SettingsJson::Load(text, "in.json", s, error) &&
                       Qvz_Choices::ApplySettings(s, "in.json", d, error);
            else
                read = Qvz_DesignJson::Load(text, "in.json", d, error);
            EXPECT_FALSE(read);
            // at + 4 skips the four-character separator, and the error must match the remaining
            // text exactly.
            EXPECT_EQ(error.toStdString(), line.mid(at + 4).toStdString());
            // Only design loads must leave the data as it was; a settings case may have partly
            // applied.
            EXPECT_TRUE(settings || d == finished)
                << "a failed load keeps what was there: " << line.data();
        }
    }
}

// Text the fast parser leaves to Qt's (a byte order mark before the text or a
// string, lone surrogates, numbers with a fraction or exponent) still loads,
// as the reference does; so do keys in any order.
TEST(DesignJson, ReadsWhatTheFastParserLeavesAlikeWithTheReference) {
    const QByteArray head = "{'format': 'velomux-design-data', 'version': 1, ";
    for (QByteArray text :
         {head + "'signals': [{'name': 'S', 'width': 2.0}, {'name': 'T', 'width': 3e0}]}",
          head + "'signals': [{'name': 'a\\ud800b\\uDC00c\\ud83d\\ude00'}]}",
          head + "'target': {'file_name': '\\u00e9t\\u00e9'}}",
          head + "'signals': [{'name': '\\ufeffS'}]}",
          head + "'signals': [{'name': '\xEF\xBB\xBFS'}]}", "\xEF\xBB\xBF" + head + "'blocks': []}",
          QByteArray(
              "{'signals': [{'attributes': [{'value': 'v', 'name': 'k'}], 'bus': true, 'width': 8, "
              "'direction': 'O', 'external': true, 'name': 'S'}], 'blocks': [{'pins': [{'width': "
              "4, "
              "'attributes': [{'value': 'v', 'name': 'a'}], 'direction': 'I', 'name': 'P'}], "
              "'attributes': [{'legal': ['x'], 'default': 'd', 'value': 'x', 'name': 'A'}, "
              "{'value': "
              "'y', 'name': 'B', 'editable': false}], 'used': true, 'primitive': 'GT10_X', 'name': "
              "'B1'}], 'target': {'max_bond': {'GT11': 3}, 'families': ['GT11', 'GT']}, 'version': "
              "1, "
              "'format': 'velomux-design-data'}")}) {
        text.replace('\'', '"');
        Qvz_WizData fast, reference;
        QString error, referenceError;
        EXPECT_TRUE(Qvz_DesignJson::LoadReference(text, "in.json", reference, referenceError))
            << referenceError.toStdString();
        // The fast loader must succeed wherever the reference does and produce equal data.
        EXPECT_TRUE(Qvz_DesignJson::Load(text, "in.json", fast, error)) << error.toStdString();
        EXPECT_TRUE(fast == reference) << text.toStdString();
    }
}

TEST(DesignJson, SavedDataReadsBackTheSameAndRepairsBadText) {
    std::vector<Qvz_WizData> designs = {Parse(Fixture("finished.json")), Qvz_WizData(),
                                        Qvz_WizData()};
    // Setting a schema checks that this field also survives the round trip.
    designs[0].SetSchema("design-data.schema.json");
    QString error;
    ASSERT_TRUE(Qvz_DesignJson::LoadFile(VELOMUX_TARGETS "/gt11.json", designs[1], error));
    // Latin-1 bytes and a cut-off UTF-8 sequence are not valid UTF-8 file names.
    for (const char* bad : {"Latin-1 \xe9t\xe9", "cut \xe2\x82"})
        designs.emplace_back().Target().fileName = bad;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const bool bad = i > 2;
        Qvz_WizData back;
        ASSERT_TRUE(Qvz_DesignJson::Load(Qvz_DesignJson::Save(designs[i]), "saved", back, error));
        const std::string file = back.Target().fileName.str();
        // The valid designs (indexes 0-2) load back equal. The two bad ones do not, because their
        // invalid bytes come back as U+FFFD (EF BF BD).
        EXPECT_EQ(back == designs[i], !bad) << file;
        EXPECT_EQ(file.find("\xef\xbf\xbd") != std::string::npos, bad) << file;
        // Saving the reloaded data gives the same text as the first save, so the replacement
        // happens on the first save.
        EXPECT_EQ(Qvz_DesignJson::Save(back), Qvz_DesignJson::Save(designs[i])) << file;
    }
}

TEST(Summary, TellsWhatTheDesignHoldsForTheHost) {
    Qvz_WizData d = Parse(Fixture("finished.json"));
    // Angle brackets in a reason check that the HTML output escapes them.
    d.GetNamedBlock("M")->GetNamedPin("POWERDOWN")->SetReason("power <saving>");
    const Qvz_Summary s = Qvz_Summary::Of(d);
    // Each pin's reason stands beside it; a pin without one has an empty cell.
    EXPECT_TRUE(
        s.ToHtml(true).contains("<td>POWERDOWN</td><td>1</td><td>power &lt;saving&gt;</td>") &&
        s.ToHtml(true).contains("<td>UNUSED</td><td></td>"));
    // The full and brief text forms must match their fixtures byte for byte.
    EXPECT_EQ(s.ToText(false).toStdString(), Fixture("summary.txt").toStdString());
    EXPECT_EQ(s.ToText(true).toStdString(), Fixture("summary-brief.txt").toStdString());
    const QString html = s.ToHtml(true);
    EXPECT_TRUE(
        html.contains("<th>Transceiver type</th><td>10G &lt;Custom&gt;</td>") &&
        html.contains(
            "<td>C</td><td>X4Y1</td><td>slave, one hop from the master (SLAVE_1_HOP)</td>"));
    EXPECT_TRUE(!s.ToHtml(false).contains("TXDATA") &&
                s.ToHtml(false).contains("not be completed"));
    // Data with no active block gives a single explanatory line.
    EXPECT_EQ(Qvz_Summary::Of(Qvz_WizData()).ToText(false), "No transceiver block is active.\n");
    d.SetAllBlksIsActive(false);
    d.GetNamedBlock("G")->SetIsUsed(true); // a GT block known by its old display name
    // With only G active, the summary takes its type and data width from that block.
    EXPECT_EQ((Qvz_Summary::Of(d).type + Qvz_Summary::Of(d).dataWidth).toStdString(), "Old1");
}
