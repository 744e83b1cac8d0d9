#include "core/roster/EntryRules.h"

namespace {

constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int FullStop = 46;

bool isText(QChar c)
{
    // Control codes (backspace, Enter, Esc, tab...) are editing keys: a line edit
    // never inserts them.
    return c.category() != QChar::Other_Control;
}

} // namespace

int EntryKeyFilter(int code)
{
    switch (code) {
    case Space:
    case Backspace:
    case FullStop:
    case Escape:
    case Enter:
        return code;
    default:
        return code >= '0' && code <= '9' ? code : 0;
    }
}

QString filterEntryText(QStringView text)
{
    QString kept;
    for (QChar c : text) {
        if (isText(c) && EntryKeyFilter(c.unicode()) != 0)
            kept.append(c);
    }
    return kept;
}

bool dropsTypedCharacter(QChar c)
{
    return isText(c) && EntryKeyFilter(c.unicode()) == 0;
}
