#pragma once

#include "core/roster/SuperstarFlags.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;

// "Impostazioni Superstar": one of player 1's two flag sets as eight check boxes.
// In mode "Min" the superstar flags are edited and only the valid ones can change;
// in any other mode the valid flags are edited and the superstar ones stay set. The
// window only proposes the new value: "Aggiorna" accepts with newValue(), and the main
// window puts it into its list. It never touches the roster.
class fSuperstar : public QDialog
{
    Q_OBJECT

public:
    // mode is SuperstarEditMode; the texts are those of the lists cSuperstar(0) and
    // cMaxSuperStar(0).
    fSuperstar(const QString &mode, const QString &superstarText, const QString &validText,
               QWidget *parent = nullptr);

    // The decimal text as binary digits ("6" gives "110"); for a text that is not a
    // whole number, the message "Il numero non è decimale." and the empty text.
    QString DectoBin(const QString &decimalText);
    // The binary digits as decimal text, empty when none is 1; for another
    // character, the same message and "0".
    QString BintoDec(const QString &bitText);

    // The edited list's new text after "Aggiorna"; empty before.
    const QString &newValue() const { return m_newValue; }

private:
    void aggiorna();
    void showNotDecimal();

    QString m_mode;
    std::array<QCheckBox *, StarFlags> m_cStar{};
    QString m_newValue;
};
