#pragma once

#include <QColor>
#include <QString>

// What the tests need to know of the reference back-end's accounts: the seeded demo accounts
// (from the back-end's own settings file), fresh addresses, the codes it e-mails, and images to
// register with.
namespace ReferenceAccounts {

struct Account
{
    QString email;
    QString password;
};

Account student();
// Signs the demo student in over the real back-end, as the sign-in screen does: the token and
// the user are the program's own afterwards.
bool signInAsStudent();
Account administrator();

// An address no other run has used, e.g. "profile-1a2b3c4d5e6f@example.com".
QString newEmail(const QString &prefix);

// The code in the newest message of the back-end's outbox to the address; empty when none.
QString codeFromOutbox(const QString &email);

// A small plain picture saved as NAME in DIR (the format follows NAME's suffix); its path.
QString imageFile(const QString &dir, const QString &name, const QColor &colour);

} // namespace ReferenceAccounts
