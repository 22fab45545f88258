#include "presentation/componants/app_fonts.h"
#include "test_files.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTest>

namespace {

QString familyOfFile(const QString &path)
{
    return QRawFont(TestFiles::read(path), 12).familyName();
}

} // namespace

// The shipped fonts are read in place from the program's resources; what matters is that the
// families come out registered under the names the files carry, and draw what the screens ask.
class TestAppFonts : public QObject
{
    Q_OBJECT

private slots:
    void registersTheShippedFamilies()
    {
        const AppFonts fonts;
        QCOMPARE(fonts.text(), familyOfFile(QStringLiteral(":/Quorvel/assets/fonts/bahjiii.ttf")));
        QCOMPARE(familyOfFile(QStringLiteral(":/Quorvel/assets/fonts/bahjiii-bold.ttf")),
                 fonts.text());
        // No system font carries this family: it is drawable only if the file was registered.
        QCOMPARE(fonts.icons(), QStringLiteral("Material Icons"));
        QVERIFY(QFontDatabase::families().contains(fonts.icons()));
    }

    void drawsLatinArabicAndIcons_data()
    {
        QTest::addColumn<bool>("icons");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<uint>("character");
        QTest::newRow("latin") << false << false << uint('Q');
        QTest::newRow("arabic") << false << false << uint(0x0645);
        QTest::newRow("arabic bold") << false << true << uint(0x0645);
        QTest::newRow("icon: home") << true << false << uint(0xE88A);
        QTest::newRow("icon: visibility") << true << false << uint(0xE8F4);
    }

    void drawsLatinArabicAndIcons()
    {
        QFETCH(bool, icons);
        QFETCH(bool, bold);
        QFETCH(uint, character);
        const AppFonts fonts;
        QFont font(icons ? fonts.icons() : fonts.text());
        font.setBold(bold);
        const QRawFont raw = QRawFont::fromFont(font);
        QCOMPARE(raw.familyName(), font.family());
        QCOMPARE(raw.weight() >= QFont::Bold, bold);
        QVERIFY(raw.supportsCharacter(character));
    }
};

QTEST_MAIN(TestAppFonts)
#include "tst_app_fonts.moc"
