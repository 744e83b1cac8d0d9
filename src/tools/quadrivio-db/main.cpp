// quadrivio-db FOLDER STATEMENT...
//
// Runs the statements in order on one connection over the roster folder and
// prints what they give, one JSON array per line: a SELECT its column names, then
// its rows; an UPDATE the number of rows changed, once it is on the disk. The folder is opened
// directly: no DSN file and no settings are read or written.

#include "rosterdb/DbError.h"
#include "rosterdb/RosterDb.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Integral values up to here print as integers; a double is exact up to 2^53.
constexpr double MaxExactInteger = 9007199254740992.0;

void write(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += "\\u00" +
                       QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

void appendJsonNumber(QByteArray &out, double v)
{
    if (v == std::trunc(v) && std::fabs(v) <= MaxExactInteger)
        out += QByteArray::number(static_cast<qint64>(v));
    else
        out += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
}

void appendJson(QByteArray &out, const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null:
        out += "null";
        break;
    case DbValue::Type::Number:
        appendJsonNumber(out, v.toNumber());
        break;
    case DbValue::Type::Text:
        appendJsonString(out, v.toText());
        break;
    }
}

void printRows(RowSet &rows)
{
    QByteArray line = "[";
    for (int i = 0; i < rows.fieldCount(); ++i) {
        if (i > 0)
            line += ',';
        appendJsonString(line, rows.fieldName(i));
    }
    write(stdout, line + "]\n");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        line = "[";
        for (int i = 0; i < rows.fieldCount(); ++i) {
            if (i > 0)
                line += ',';
            appendJson(line, rows.field(i));
        }
        write(stdout, line + "]\n");
    }
}

void printError(const DbError &e)
{
    write(stderr, e.message().toUtf8() + '\n');
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        write(stderr, QByteArrayLiteral(
                          "Uso: quadrivio-db CARTELLA ISTRUZIONE...\n"
                          "Esegue le istruzioni SELECT e UPDATE, nell'ordine, sulle tabelle .dbf "
                          "della CARTELLA.\n"
                          "Una SELECT stampa una riga JSON con i nomi delle colonne e poi una per "
                          "ogni riga; un UPDATE stampa il numero di righe modificate.\n"
                          "Esempio: quadrivio-db /giochi/roster \"SELECT * FROM teams\"\n"));
        return ExitUsage;
    }

    RosterDb db;
    int status = 0;
    try {
        db.openFolder(args.at(1));
        for (qsizetype i = 2; i < args.size(); ++i) {
            auto result = db.execute(args.at(i));
            if (auto *rows = std::get_if<RowSet>(&result)) {
                printRows(*rows);
            } else {
                // Each UPDATE is written before its count is printed, and its lock
                // given back, so that two shells take turns statement by statement.
                db.commit();
                write(stdout, QByteArray::number(std::get<int>(result)) + '\n');
            }
            std::fflush(stdout);
        }
    } catch (const DbError &e) {
        std::fflush(stdout);
        printError(e);
        status = ExitFailure;
    }
    // The statements executed before a failure stay written.
    try {
        db.close();
    } catch (const DbError &e) {
        printError(e);
        status = ExitFailure;
    }
    return status;
}
