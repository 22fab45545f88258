#include "presentation/componants/keyboard_kind.h"

int KeyboardKind::inputMethodHints(int kind)
{
    switch (kind) {
    case emailAddress:
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    case number:
        return Qt::ImhFormattedNumbersOnly;
    case phone:
        return Qt::ImhDialableCharactersOnly;
    case visiblePassword:
        return Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    case url:
        return Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
    case multiline:
        return Qt::ImhMultiLine;
    default:
        return Qt::ImhNone;
    }
}
