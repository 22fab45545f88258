// The CA file that the media engine is given when the settings name extra CAs: runs that are
// killed before they can clean up leave nothing behind in the temporary folder.
#include "core/media/engine/engine_trust.h"
#include "test_certificates.h"
#include "test_environment.h"
#include "test_files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

constexpr char childVariable[] = "QUORVEL_ENGINE_TRUST_CHILD_CA";
const QByteArray bundleLine = "bundle: ";

bool isChild()
{
    return !qEnvironmentVariableIsEmpty(childVariable);
}

} // namespace

class TestEngineTrust : public QObject
{
    Q_OBJECT

private slots:
    void killedRunsLeaveNoFileInTheTemporaryFolder()
    {
        if (isChild())
            QSKIP("runs in the parent process");
        TestCertificates certificates;
        QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(childVariable),
                               certificates.trusted().authorityPath);
            environment.insert(QStringLiteral("TMPDIR"), temporary.path());
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("childWritesTheBundleAndIsKilled")});
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            QString bundle;
            for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
                if (line.startsWith(bundleLine))
                    bundle = QString::fromUtf8(line.mid(bundleLine.size()));
            }
            QVERIFY2(TestFiles::read(bundle).contains("-----BEGIN CERTIFICATE-----"),
                     qPrintable(bundle));
        }
        // The children's private homes are folders; no file of theirs may lie beside them.
        QCOMPARE(QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList());
    }

    // The child's part: the bundle is written, and the process dies without cleaning up.
    void childWritesTheBundleAndIsKilled()
    {
        if (!isChild())
            QSKIP("runs only as the child of killedRunsLeaveNoFileInTheTemporaryFolder");
        TestEnvironment::writeConfig(
            {{QStringLiteral("extraCaCertificates"), qEnvironmentVariable(childVariable)}});
        const QString bundle = EngineTrust::caBundle();
        std::fputs((bundleLine + bundle.toUtf8() + '\n').constData(), stdout);
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
};

QUORVEL_TEST_MAIN(TestEngineTrust)
#include "tst_engine_trust.moc"
