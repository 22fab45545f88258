// The Vimeo id in a lesson's link, on a table of links.

#include "domain/models/vimeo_link.h"
#include "test_environment.h"

#include <QTest>

// An empty expected id means that the link holds none; the function has no other way of reporting
// that.
class VimeoLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheId_data();
    void findsTheId();
};

void VimeoLinkTest::findsTheId_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("id");
    QTest::newRow("plain") << "https://vimeo.com/76979871"
                           << "76979871";
    // The id ends at the first character that is not a digit, here the slash before "abc".
    QTest::newRow("sub-domain, path and query after") << "http://www.vimeo.com/22439234/abc?h=1"
                                                      << "22439234";
    QTest::newRow("all consecutive digits") << "vimeo.com/123456789012"
                                            << "123456789012";
    QTest::newRow("first match wins") << "https://vimeo.com/1 https://vimeo.com/2"
                                      << "1";
    // The digits must follow "vimeo.com/" directly. Here "video" comes first, so the number
    // further on is not taken.
    QTest::newRow("embed link: a word after the slash") << "https://player.vimeo.com/video/76979871"
                                                        << "";
    // If the dot in the search pattern were left unescaped, it would match the X and this row
    // would return the number.
    QTest::newRow("dot is literal") << "https://vimeoXcom/76979871"
                                    << "";
    QTest::newRow("case-sensitive") << "https://VIMEO.COM/76979871"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void VimeoLinkTest::findsTheId()
{
    QFETCH(QString, url);
    QFETCH(QString, id);
    QCOMPARE(vimeoIdFromUrl(url), id);
}

QUORVEL_TEST_MAIN(VimeoLinkTest)
#include "tst_vimeo_link.moc"
