#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

// A reference back-end of the test's own, on the shared fixture's certificates and media, that
// the test may kill and start again on the same port and data (the shared one serves every
// other test). Its settings are written into the program's settings file.
class PrivateBackend
{
public:
    // `extraSettings`: more lines of backend.ini (e.g. "[media]\nlink_seconds=2\n").
    explicit PrivateBackend(QByteArray extraSettings = {});
    ~PrivateBackend();

    // Starts the server (on the port of its first start, when it had one) and points the
    // program at it; false when it did not come up.
    bool start();
    // SIGKILL: the server stops mid-answer, as a host that goes away.
    void kill();
    QString origin() const { return m_origin; }
    QString dataDir() const { return m_dir.path(); }
    // The console lines so far ("GET /media/clip-360.mp4 206", …).
    QStringList logLines() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_extraSettings;
    std::unique_ptr<QProcess> m_process;
    QString m_origin;
    int m_port = 0;
    int m_runs = 0;
};
