#pragma once

#include <QSslConfiguration>

class QNetworkAccessManager;

// TLS for every connection of the program: the system's CAs plus the extra CA files named in
// the settings. Verification is never switched off; self-hosted back-ends are trusted by adding
// their CA.
namespace NetworkAccess {

QSslConfiguration sslConfiguration();

// The one access manager of the UI thread, shared by the REST client and the update checker.
QNetworkAccessManager *manager();

} // namespace NetworkAccess
