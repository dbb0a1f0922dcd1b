/*
 * Checks that LogField, a reader of one named field, gives for each record the same value,
 * presence and raw bytes as the record's own lookup by name. The records differ in field order and
 * tag case, some lack fields, and one holds UTF-8. A table of raw byte cases then checks
 * trimmedAscii() and isBlankValue(): ASCII bytes are trimmed as they are, and non-ASCII bytes give
 * no trimmed view but are still judged blank or not.
 */
#include "QsoFixture.h"

#include "core/log/AdifReader.h"
#include "core/log/LogField.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row of the table. When trimmed is nullopt, trimmedAscii() must give nothing, because the
// bytes are not ASCII.
struct RawCase
{
    const char *bytes;
    std::optional<const char *> trimmed; // what trimmedAscii() gives
    bool blank;
};

} // namespace

TEST(LogField, ReadsWhatTheRecordReadsInEveryLayoutAndText)
{
    // Records of three layouts in one text, the same field at other places
    // or missing, and then records each of a text of their own.
    AdifLog log = parseAdif("<EOH>"
                            "<CALL:6>DL1ABC <BAND:3>20m <EOR>"
                            "<BAND:3>40M <call:7> g4xyz <EOR>"
                            "<BAND:3>15m <EOR>"
                            "<CALL:4>K1AB <BAND:3>20m <EOR>"
                            "<CALL:6>DL\xC3\x84"
                            "BC <EOR>");
    // These records are added after parsing, with fields in another order and one with neither
    // CALL nor BAND, so the same LogField objects are also used on records from no parsed text.
    log.records << qso({{"BAND", "10m"}, {"CALL", "VK2ABC"}}) << qso({{"CALL", "JA1AAA"}}) << qso({{"MODE", "CW"}});
    LogField call(QLatin1StringView("CALL"));
    LogField band(QLatin1StringView("BAND"));
    // No record holds this field, so every record must report it absent with empty raw bytes.
    LogField none(QLatin1StringView("SUBMODE"));
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        const QsoRecord &record = log.records.at(i);
        for (LogField *field : {&call, &band}) {
            const QLatin1StringView name(field == &call ? "CALL" : "BAND");
            EXPECT_EQ(field->value(record), record.value(name)) << "record " << i << " " << name.data();
            EXPECT_EQ(field->isIn(record), record.indexOf(name) >= 0) << "record " << i;
            const qsizetype k = record.indexOf(name);
            // A record without the field must give an empty view, not bytes of some other field.
            EXPECT_EQ(field->raw(record), k < 0 ? QByteArrayView() : record.rawValueAt(k)) << "record " << i;
        }
        EXPECT_FALSE(none.isIn(record));
        EXPECT_TRUE(none.raw(record).isEmpty());
    }
    // value() decodes this record's bytes as UTF-8, not byte by byte.
    EXPECT_EQ(call.value(log.records.at(4)),
              QString::fromUtf8("DL\xC3\x84"
                                "BC"));
}

TEST(LogField, TrimsAsciiBytesAsTheirTextIsTrimmedAndTellsBlankValues)
{
    const RawCase cases[] = {
        {"DL1ABC", "DL1ABC", false},
        {" \tdl1abc\r\n ", "dl1abc", false},
        {"\v\f", "", true},
        {"", "", true},
        {"A B", "A B", false},
        // Not ASCII: decoded first. A no-break space is a blank in UTF-8 and
        // in Latin-1 alike.
        {"\xC2\xA0", std::nullopt, true},
        {"\xA0 \xA0", std::nullopt, true},
        {"\xC3\x84", std::nullopt, false},
        {"\xFF", std::nullopt, false},
    };
    for (const RawCase &c : cases) {
        const QByteArrayView raw(c.bytes);
        const std::optional<QByteArrayView> trimmed = trimmedAscii(raw);
        // ASSERT ends the row on a mismatch, so the next line never dereferences an empty
        // optional.
        ASSERT_EQ(trimmed.has_value(), c.trimmed.has_value()) << c.bytes;
        if (trimmed) {
            EXPECT_EQ(*trimmed, QByteArrayView(*c.trimmed)) << c.bytes;
        }
        // Blankness is checked on every row, including the non-ASCII ones that give no trimmed
        // view.
        EXPECT_EQ(isBlankValue(raw), c.blank) << c.bytes;
    }
}
