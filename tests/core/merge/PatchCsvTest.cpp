#include "core/merge/PatchCsv.h"
#include "core/merge/MergeError.h"

#include <gtest/gtest.h>

namespace {

using namespace patchcsv;

TEST(PatchCsv, ValuesAndNullsGoThroughACellAndBack)
{
    struct Case
    {
        CellText value;
        const char *cell;
    };
    const Case cases[] = {
        {{true, {}}, "NULL"},
        {{false, QStringLiteral("NULL")}, "_NULL"},
        {{false, QStringLiteral("__NULL")}, "___NULL"},
        {{false, QStringLiteral("NULLA")}, "NULLA"},
        {{false, QStringLiteral("_")}, "_"},
        {{false, QString()}, ""},
        {{false, QString::fromUtf8("Città")}, "Città"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(escapeValue(c.value), QString::fromUtf8(c.cell)) << c.cell;
        EXPECT_EQ(unescapeValue(QString::fromUtf8(c.cell)), c.value) << c.cell;
    }
}

TEST(PatchCsv, TheArrowGrowsUntilNoValueHoldsIt)
{
    EXPECT_EQ(arrowFor({QStringLiteral("70"), QStringLiteral("75")}), QStringLiteral("->"));
    EXPECT_EQ(arrowFor({QStringLiteral("a->b"), QStringLiteral("c")}), QStringLiteral("-->"));
    EXPECT_EQ(arrowFor({QStringLiteral("x-->"), QStringLiteral("->")}), QStringLiteral("--->"));
    EXPECT_TRUE(isArrow(u"->"));
    EXPECT_TRUE(isArrow(u"---->"));
    EXPECT_FALSE(isArrow(u">"));
    EXPECT_FALSE(isArrow(u"-=>"));
    EXPECT_FALSE(isArrow(u"+++"));
}

TEST(PatchCsv, RecordsAreSplitAsRfc4180SaysWithTheLineEachStartsOn)
{
    const QByteArray text = "\xEF\xBB\xBF@@,a,b\r\n"
                            "->,\"x,y\",\"say \"\"hi\"\"\"\n"
                            "\n"
                            "->,\"two\nlines\",\r\n"
                            "->, lead ,\"\"";
    const std::vector<Record> records = readRecords(text, QStringLiteral("t.csv"));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].fields, (std::vector<QString>{QStringLiteral("@@"), QStringLiteral("a"),
                                                       QStringLiteral("b")}));
    EXPECT_EQ(records[1].fields[1], QStringLiteral("x,y"));
    EXPECT_EQ(records[1].fields[2], QStringLiteral("say \"hi\""));
    EXPECT_EQ(records[2].line, 4);
    EXPECT_EQ(records[2].fields[1], QStringLiteral("two\nlines"));
    EXPECT_EQ(records[2].fields[2], QString());
    EXPECT_EQ(records[3].line, 6);
    EXPECT_EQ(records[3].fields[1], QStringLiteral(" lead "));
    // What a writer puts out, a reader takes back.
    const std::vector<QString> awkward = {QStringLiteral("->"), QStringLiteral(" a "),
                                          QStringLiteral("\"q\""), QStringLiteral("x,\ny"),
                                          QString()};
    EXPECT_EQ(readRecords(recordLine(awkward), QStringLiteral("t.csv")).front().fields, awkward);
}

TEST(PatchCsv, TextThatIsNoCsvOfOursSaysTheLine)
{
    struct Case
    {
        QByteArray text;
        const char *message;
    };
    const Case cases[] = {
        {"a,b\n\"c\"d\n", "t.csv, riga 2: dopo le virgolette"},
        {"a\nb,\"c\nd\n", "t.csv, riga 2: le virgolette aperte qui"},
        {"a\nb\n\xC0\xAF\n", "t.csv, riga 3: il byte 5 non è testo UTF-8"},
        {"a\n\xED\xA0\x80\n", "t.csv, riga 2: il byte 3"}, // a surrogate
        {QByteArray(MaxFields + 1, ','), "t.csv, riga 1: la riga ha più di 1024 campi"},
        {QByteArray(MaxFieldLength + 1, 'x'), "t.csv, riga 1: un campo è più lungo di 4096"},
    };
    for (const Case &c : cases) {
        QString message;
        try {
            readRecords(c.text, QStringLiteral("t.csv"));
        } catch (const MergeError &e) {
            message = e.message();
        }
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

} // namespace
