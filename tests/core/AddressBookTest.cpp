/*
 * Tests AddressBook::parse and readFile, the splitting of one address text into lines, and
 * cardAddress, which chooses the call and the lines that a direct card's label prints. The cases
 * show that the manager's entry comes before the station's, and that a later QSO may supply the
 * address.
 */
#include "QsoFixture.h"

#include "core/sending/AddressBook.h"
#include "core/sending/CardAddress.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The addresses of direct cards: the log's ADDRESS, a manager's from the
// address book, and the address book itself as outside input.

TEST(AddressBook, ReadsCallsAndTheirLinesAndSkipsWhatItCannotRead)
{
    // A UTF-8 byte-order mark and a comment line, CRLF and LF line ends, a blank line, quoted
    // fields with commas and doubled quotes, blanks around a field, an empty field, four lines the
    // parser rejects, and a repeated call.
    const QByteArray csv = "\xEF\xBB\xBF# call, then the address lines\r\n"
                           "DL1ABC,Hans Muster,Hauptstr. 1,12345 Berlin,Germany\r\n"
                           "w1aw,ARRL,225 Main Street,\"Newington, CT 06111\",USA\r\n"
                           "\r\n"
                           "EA5GL,\"Pedro \"\"Pepe\"\" Garcia\",  Calle 2  ,,46001 Valencia\n"
                           "not a call,Somewhere\n"
                           "JA1XYZ,\"unclosed\n"
                           "K1ABC,\n"
                           "VK2ABC,1,2,3,4,5,6,7,8,9\n"
                           "DL1ABC,Hans Muster,Neue Str. 5,10115 Berlin\n";
    const AddressBook book = AddressBook::parse(csv);
    // Lookup ignores letter case, and the later DL1ABC row wins.
    EXPECT_EQ(book.address(u"dl1abc"), QStringList({"Hans Muster", "Neue Str. 5", "10115 Berlin"}))
        << "a call listed again replaces the one before";
    EXPECT_EQ(book.address(u"W1AW"), QStringList({"ARRL", "225 Main Street", "Newington, CT 06111", "USA"}));
    // Doubled quotes become one quote, blanks around a field are trimmed and the empty field is
    // dropped.
    EXPECT_EQ(book.address(u"EA5GL"), QStringList({"Pedro \"Pepe\" Garcia", "Calle 2", "46001 Valencia"}));
    // ON4XYZ is never listed; the other three come from rejected lines.
    for (const char16_t *unknown : {u"JA1XYZ", u"K1ABC", u"VK2ABC", u"ON4XYZ"})
        EXPECT_TRUE(book.address(unknown).isEmpty());
    ASSERT_EQ(book.problems().size(), 4);
    EXPECT_TRUE(book.problems()[0].startsWith(u"Line 6: ")) << book.problems()[0].toStdString();
    EXPECT_TRUE(book.problems()[1].startsWith(u"Line 7: "));
    EXPECT_TRUE(book.problems()[2].startsWith(u"Line 8: "));
    EXPECT_TRUE(book.problems()[3].startsWith(u"Line 9: "));
}

TEST(AddressBook, AFileThatIsNoBookOrTooLargeFailsNamingIt)
{
    QTemporaryDir dir;
    AddressBook book;
    // A failed Result converts to false and its message names the file.
    const Result missing = AddressBook::readFile(dir.filePath(QStringLiteral("none.csv")), book);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.message().contains(u"none.csv"));
    EXPECT_FALSE(AddressBook::readFile(dir.path(), book)) << "a folder";
    QFile large(dir.filePath(QStringLiteral("large.csv")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // resize makes the file one byte over the limit without writing any content.
    large.resize(AddressBook::kMaxFileBytes + 1);
    large.close();
    const Result tooLarge = AddressBook::readFile(large.fileName(), book);
    EXPECT_FALSE(tooLarge);
    EXPECT_TRUE(tooLarge.message().contains(u"larger than")) << tooLarge.message().toStdString();
}

TEST(AddressBook, AMultiLineAddressComesApartAtEveryKindOfLineEnd)
{
    // CRLF, a lone CR and LF all end a line, and the empty line between them is dropped.
    EXPECT_EQ(addressLines(QStringLiteral("John Smith\r\n1234 Elm Street\r\n\r\nAustin, TX\rUSA\n")),
              QStringList({"John Smith", "1234 Elm Street", "Austin, TX", "USA"}));
    // A text of blanks and line ends gives no lines.
    EXPECT_TRUE(addressLines(QStringLiteral(" \r\n ")).isEmpty());
}

TEST(CardAddress, TheLogsAddressOrTheBooksWithTheManagersBeforeTheStations)
{
    const AddressBook book = AddressBook::parse("DL1MGR,Manager Str. 1,Berlin\n"
                                                "DL1ABC,Home Str. 2,Hamburg\n"
                                                "K1XYZ,Book Road 3,Boston\n");
    const struct
    {
        const char *name;
        AdifLog log;
        const char *call;
        // The call first, then the address lines; when known is false only the call is printed.
        QStringList printed; // as on the label
        bool known;
    } cases[] = {
        {"the log's ADDRESS with CR LF",
         logOf({qso({{"CALL", "K1XYZ"}, {"ADDRESS", "Jim Doe\r\n12 Log Lane\r\nDallas, TX"}})}),
         "K1XYZ",
         {"K1XYZ", "Jim Doe", "12 Log Lane", "Dallas, TX"},
         true},
        {"the book where the log has none",
         logOf({qso({{"CALL", "K1XYZ"}})}),
         "K1XYZ",
         {"K1XYZ", "Book Road 3", "Boston"},
         true},
        {"a manager's from the book, not the station's ADDRESS",
         logOf({qso({{"CALL", "3DA0RU"}, {"QSL_VIA", "via DL1MGR"}, {"ADDRESS", "PO Box 1\r\nMbabane"}})}),
         "DL1MGR",
         {"DL1MGR", "Manager Str. 1", "Berlin"},
         true},
        {"a portable call at home",
         logOf({qso({{"CALL", "EA8/DL1ABC"}})}),
         "EA8/DL1ABC",
         {"EA8/DL1ABC", "Home Str. 2", "Hamburg"},
         true},
        {"the ADDRESS of a later QSO",
         logOf({qso({{"CALL", "W1AW"}}), qso({{"CALL", "W1AW"}, {"ADDRESS", "ARRL"}})}),
         "W1AW",
         {"W1AW", "ARRL"},
         true},
        {"an address that starts with the call",
         logOf({qso({{"CALL", "W1AW"}, {"ADDRESS", "W1AW\nNewington"}})}),
         "W1AW",
         {"W1AW", "Newington"},
         true},
        {"nothing known", logOf({qso({{"CALL", "JA1XYZ"}})}), "JA1XYZ", {"JA1XYZ"}, false},
        {"a manager the book lacks",
         logOf({qso({{"CALL", "A61XX"}, {"QSL_VIA", "EA5GL"}})}),
         "EA5GL",
         {"EA5GL"},
         false},
    };
    QList<CardAddress> addresses;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QslCard card;
        // The card takes its call from the first record and holds every record of the log.
        card.call = c.log.records.first().value(QLatin1StringView("CALL"));
        for (qsizetype i = 0; i < c.log.records.size(); ++i)
            card.records << i;
        const CardAddress address = cardAddress(c.log, card, book);
        EXPECT_EQ(address.call, QString::fromLatin1(c.call));
        EXPECT_EQ(address.printedLines(), c.printed);
        EXPECT_EQ(address.isKnown(), c.known);
        addresses << address;
    }
    // Calls without an address come in card order, and for the manager case the manager's call is
    // listed, not the station's.
    EXPECT_EQ(callsWithoutAddress(addresses), QStringList({"JA1XYZ", "EA5GL"}));
}
