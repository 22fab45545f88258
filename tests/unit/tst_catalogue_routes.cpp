/*
 * Checks which route a tapped category, sub-category or lesson leads to and which arguments go
 * with it. Data rows supply a model object and the expected result, and the whole CatalogueRoute
 * is compared at once, so a missing, extra or renamed argument fails as well. The calls depend
 * only on the object passed in; the tests share no state and can run in any order.
 */
#include "presentation/screens/videos/cubit/catalogue_routes.h"
#include "test_environment.h"

#include <QTest>

// Where the catalogue's tiles lead.
class TestCatalogueRoutes : public QObject
{
    Q_OBJECT

private slots:
    void aCategoryOpensItsChildrenOnlyWhenItSaysSo_data()
    {
        QTest::addColumn<VideoCategory>("category");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        // With children the route gets the id alone, under the key "id"; the lesson list below
        // takes the same number as "cateId" and a title besides.
        QTest::newRow("has children")
            << VideoCategory{4, QStringLiteral("Languages"), true}
            << QStringLiteral("ChildCategory") << QVariantMap{{QStringLiteral("id"), qint64(4)}};
        QTest::newRow("has none") << VideoCategory{3, QStringLiteral("Physics"), false}
                                  << QStringLiteral("videos")
                                  << QVariantMap{
                                         {QStringLiteral("cateId"), qint64(3)},
                                         {QStringLiteral("title"), QStringLiteral("Physics")}};
        // An unset flag counts as no children, so the category falls through to its lessons.
        QTest::newRow("does not say")
            << VideoCategory{9, QStringLiteral("Other"), std::nullopt} << QStringLiteral("videos")
            << QVariantMap{{QStringLiteral("cateId"), qint64(9)},
                           {QStringLiteral("title"), QStringLiteral("Other")}};
        // The title key stays in the map with an invalid QVariant when there is no name. Leaving
        // the key out would make the maps unequal.
        QTest::newRow("nameless") << VideoCategory{5, std::nullopt, false}
                                  << QStringLiteral("videos")
                                  << QVariantMap{{QStringLiteral("cateId"), qint64(5)},
                                                 {QStringLiteral("title"), QVariant()}};
    }
    void aCategoryOpensItsChildrenOnlyWhenItSaysSo()
    {
        QFETCH(VideoCategory, category);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(CatalogueRoutes::forCategory(category), (CatalogueRoute{route, arguments}));
    }

    // The flag is set to true on purpose: forCategory would answer "ChildCategory" for the same
    // object, while forChildCategory ignores the flag and goes to "videos". The tree is thus
    // followed one level down at most.
    void aSubCategoryAlwaysOpensItsLessons()
    {
        const VideoCategory english{7, QStringLiteral("English"), true};
        QCOMPARE(CatalogueRoutes::forChildCategory(english),
                 (CatalogueRoute{QStringLiteral("videos"),
                                 {{QStringLiteral("cateId"), qint64(7)},
                                  {QStringLiteral("title"), QStringLiteral("English")}}}));
    }

    void aLessonOpensThePlayer_data()
    {
        QTest::addColumn<Video>("lesson");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("complete")
            << Video{1, QStringLiteral("https://vimeo.com/824000101"),
                     QStringLiteral("Algebra, lesson 1"), std::nullopt}
            << QVariantMap{{QStringLiteral("url"), QStringLiteral("https://vimeo.com/824000101")},
                           {QStringLiteral("name"), QStringLiteral("Algebra, lesson 1")}};
        // A missing title becomes an empty string here, unlike a category's missing name, which
        // stays an invalid QVariant. The two do not compare equal, so the difference is part of
        // what is checked.
        QTest::newRow("untitled") << Video{2, QStringLiteral("https://vimeo.com/2"), std::nullopt,
                                           std::nullopt}
                                  << QVariantMap{{QStringLiteral("url"),
                                                  QStringLiteral("https://vimeo.com/2")},
                                                 {QStringLiteral("name"), QString()}};
        // A lesson without an address still leads to the player route, with an invalid QVariant as
        // its url.
        QTest::newRow("no address")
            << Video{3, std::nullopt, QStringLiteral("Soon"), std::nullopt}
            << QVariantMap{{QStringLiteral("url"), QVariant()},
                           {QStringLiteral("name"), QStringLiteral("Soon")}};
    }
    void aLessonOpensThePlayer()
    {
        QFETCH(Video, lesson);
        QFETCH(QVariantMap, arguments);
        QCOMPARE(CatalogueRoutes::forLesson(lesson),
                 (CatalogueRoute{QStringLiteral("playVideo"), arguments}));
    }
};

QUORVEL_TEST_MAIN(TestCatalogueRoutes)
#include "tst_catalogue_routes.moc"
