/*
 * Gives tests the accounts and files they need around the reference back-end, working from its
 * folder on disk: the demo accounts come from its settings file and the e-mailed codes from its
 * outbox. Signing in goes through the program's own repository, and its result is stored in the
 * shared Utils object, where it stays for whatever runs next.
 */
#include "reference_accounts.h"

#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QUuid>

namespace {

// The role forms the key: "student" reads accounts/student_email and accounts/student_password. A
// missing key gives an empty string.
ReferenceAccounts::Account seeded(const QString &role)
{
    const QSettings settings(TestEnvironment::referenceBackendDir() +
                                 QStringLiteral("/backend.ini"),
                             QSettings::IniFormat);
    return {settings.value(QStringLiteral("accounts/%1_email").arg(role)).toString(),
            settings.value(QStringLiteral("accounts/%1_password").arg(role)).toString()};
}

} // namespace

ReferenceAccounts::Account ReferenceAccounts::student()
{
    return seeded(QStringLiteral("student"));
}

bool ReferenceAccounts::signInAsStudent()
{
    const auto [email, password] = student();
    // Runs the event loop until the coroutine finishes, so a test can call this as a plain
    // function.
    const auto user = QCoro::waitFor(AuthRepository::login(email, password));
    if (!user || !user->token)
        return false;
    Utils::instance()->setAuthToken(*user->token);
    Utils::instance()->setCurrentUser(user);
    return true;
}

ReferenceAccounts::Account ReferenceAccounts::administrator()
{
    return seeded(QStringLiteral("admin"));
}

QString ReferenceAccounts::newEmail(const QString &prefix)
{
    // Twelve characters of the UUID are its first eight digits, the hyphen and three more, such as
    // "1a2b3c4d-5e6".
    return QStringLiteral("%1-%2@example.com")
        .arg(prefix, QUuid::createUuid().toString(QUuid::WithoutBraces).left(12));
}

QString ReferenceAccounts::codeFromOutbox(const QString &email)
{
    const QDir outbox(TestEnvironment::referenceBackendDir() + QStringLiteral("/outbox"));
    // Message files are named by their time, so the newest comes first in reverse order.
    const QStringList messages =
        outbox.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name | QDir::Reversed);
    static const QRegularExpression codeLine(QStringLiteral("verification code is (\\S+)\\."));
    for (const QString &name : messages) {
        QFile file(outbox.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString message = QString::fromUtf8(file.readAll());
        // The line breaks on both sides make the whole header line match, so an address that is
        // only part of a longer one isn't taken for it. The search ends at the newest message to
        // the address, even if it holds no code; the result is then empty.
        if (message.contains(QStringLiteral("\r\nTo: ") + email + QStringLiteral("\r\n")))
            return codeLine.match(message).captured(1);
    }
    return QString();
}

QString ReferenceAccounts::imageFile(const QString &dir, const QString &name, const QColor &colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(dir).filePath(name);
    image.save(path);
    return path;
}
