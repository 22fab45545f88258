/*
 * Translates a field's kind, passed from QML as a plain int, into the flags that shape the
 * on-screen keyboard.
 */
#include "presentation/componants/keyboard_kind.h"

int KeyboardKind::inputMethodHints(int kind)
{
    switch (Kind(kind)) {
    case Kind::emailAddress:
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    case Kind::number:
        return Qt::ImhFormattedNumbersOnly;
    case Kind::phone:
        return Qt::ImhDialableCharactersOnly;
    case Kind::visiblePassword:
        return Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    case Kind::url:
        return Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
    case Kind::multiline:
        return Qt::ImhMultiLine;
    // text and name land here, as does an int outside the enum.
    default:
        return Qt::ImhNone;
    }
}
