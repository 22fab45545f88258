#include "core/utils/validation.h"

namespace {

const QString requiredMessage = QStringLiteral("This field is required");
const QString emptyMailMessage = QStringLiteral("enter mail");
const QString invalidMailMessage = QStringLiteral("enter valid mail");
const QString passwordLengthMessage = QStringLiteral("password lenght");
const QString passwordMismatchMessage = QStringLiteral("password dosent match");
const QString imageRequiredMessage = QStringLiteral("image is required");

constexpr int minimumPasswordLength = 6;

// PCRE2 gives three tokens of emailPattern another meaning than ECMAScript does, so the
// pattern handed to QRegularExpression spells them out:
// - \s: ECMAScript's WhiteSpace and LineTerminator characters; PCRE2's \s knows only the
//   ASCII ones (no U+00A0, U+2028, U+3000, U+FEFF, ...).
const QString ecmaSpaces = QStringLiteral(
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
    "\\x{205F}\\x{3000}\\x{FEFF}");
// - . : ECMAScript stops at every line terminator; PCRE2 only at \n.
const QString ecmaAnyButLineEnd = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
// - $ : ECMAScript's is the end of the text; PCRE2's also matches before a final \n.
const QString ecmaEnd = QStringLiteral("\\z");

QString pcreEmailPattern()
{
    const QString localChar =
        QStringLiteral("[^<>()[\\]\\\\.,;:") + ecmaSpaces + QStringLiteral("@\"]");
    return QStringLiteral("^((") + localChar + QStringLiteral("+(\\.") + localChar +
           QStringLiteral("+)*)|(\"") + ecmaAnyButLineEnd +
           QStringLiteral("+\"))@((\\[[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\])|"
                          "(([a-zA-Z\\-0-9]+\\.)+[a-zA-Z]{2,}))") +
           ecmaEnd;
}

// ECMAScript (without the u flag) matches UTF-16 code units, PCRE2 whole code points and never
// lets an unpaired surrogate match anything. No token of the pattern names a surrogate, so
// standing each surrogate unit in for a plain non-ASCII character keeps both readings equal.
QString asCodeUnits(const QString &text)
{
    QString units = text;
    for (QChar &unit : units) {
        if (unit.isSurrogate())
            unit = QChar(0xE000);
    }
    return units;
}

} // namespace

const QString Validation::emailPattern = QStringLiteral(
    R"re(^(([^<>()[\]\\.,;:\s@\"]+(\.[^<>()[\]\\.,;:\s@\"]+)*)|(\".+\"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)re");

Validation *Validation::create(QQmlEngine *, QJSEngine *)
{
    return new Validation;
}

QString Validation::defaultValidation(const QString &text)
{
    return text.isEmpty() ? requiredMessage : QString();
}

QString Validation::emailValidation(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return emptyMailMessage;
    return isEmail(trimmed) ? QString() : invalidMailMessage;
}

QString Validation::passwordValidation(const QString &text)
{
    return text.size() < minimumPasswordLength ? passwordLengthMessage : QString();
}

QString Validation::confirmPasswordValidation(const QString &password, const QString &confirmation)
{
    if (password.size() < minimumPasswordLength)
        return passwordLengthMessage;
    return confirmation == password ? QString() : passwordMismatchMessage;
}

QString Validation::imageValidation(const QString &path)
{
    return path.isEmpty() ? imageRequiredMessage : QString();
}

const QRegularExpression &Validation::emailReg()
{
    static const QRegularExpression reg(pcreEmailPattern());
    return reg;
}

bool Validation::isEmail(const QString &text)
{
    return emailReg().match(asCodeUnits(text)).hasMatch();
}
