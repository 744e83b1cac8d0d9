#pragma once

#include <QString>
#include <QStringView>

// The keystroke rule of the grid's rating boxes: the character code when it may
// reach the box (space, backspace, full stop, Esc, Enter, the digits 0 to 9), 0 when
// it is dropped. Nothing else: no ranges, no sign.
int EntryKeyFilter(int code);

// What is kept of text that reaches a box other than by typing one key (pasted,
// dropped, composed by an input method): the characters that EntryKeyFilter lets
// through, except the editing keys backspace, Esc and Enter, which are no text.
QString filterEntryText(QStringView text);

// Whether the rule drops a typed character: a text character it does not let
// through. Control codes are editing keys, which the box handles itself.
bool dropsTypedCharacter(QChar c);
