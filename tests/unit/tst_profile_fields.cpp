/*
 * Puts a record into the shared Utils instance, builds a ProfileFields and compares the text of
 * its name, email and phone fields with what the record held. The record has to be set before the
 * fields are constructed, because their texts are read straight after. One test covers absent
 * records and absent values, which must show as empty text. The other swaps the record afterwards
 * and expects the fields to stay as they were.
 */
#include "core/utils/utils.h"
#include "presentation/screens/profile/profile_fields.h"
#include "test_environment.h"

#include <QTest>

// The profile card's texts come from the signed-in record once, when the card is made.
class TestProfileFields : public QObject
{
    Q_OBJECT

    static UserModel user(std::optional<QString> name, std::optional<QString> email,
                          std::optional<QString> phone)
    {
        UserModel record;
        record.name = name;
        record.email = email;
        record.phone = phone;
        return record;
    }

private slots:
    void filledFromTheRecord_data()
    {
        QTest::addColumn<std::optional<UserModel>>("record");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("no record") << std::optional<UserModel>() << QStringList{"", "", ""};
        QTest::newRow("full record")
            << std::optional(user(u"Mona Adel"_qs, u"mona@example.com"_qs, u"01012345678"_qs))
            << QStringList{"Mona Adel", "mona@example.com", "01012345678"};
        QTest::newRow("no phone") << std::optional(
                                         user(u"منى"_qs, u"mona@example.com"_qs, std::nullopt))
                                  << QStringList{"منى", "mona@example.com", ""};
        QTest::newRow("only a phone") << std::optional(user(std::nullopt, std::nullopt, u"0100"_qs))
                                      << QStringList{"", "", "0100"};
    }
    void filledFromTheRecord()
    {
        QFETCH(std::optional<UserModel>, record);
        QFETCH(QStringList, texts);
        // An empty optional also replaces the record an earlier row left in the shared instance,
        // so the rows do not depend on their order.
        Utils::instance()->setCurrentUser(record);
        ProfileFields fields;
        QCOMPARE(
            QStringList({fields.name()->text(), fields.email()->text(), fields.phone()->text()}),
            texts);
    }

    void laterRecordsDoNotOverwriteTheCard()
    {
        Utils::instance()->setCurrentUser(user(u"Mona"_qs, u"mona@example.com"_qs, u"0100"_qs));
        ProfileFields fields;
        // The edited name shows that a later record does not undo a change; the untouched email
        // and phone show that unedited fields do not follow it either.
        fields.name()->setText(u"Mona Adel"_qs);
        Utils::instance()->setCurrentUser(user(u"Other"_qs, u"other@example.com"_qs, u"0111"_qs));
        QCOMPARE(fields.name()->text(), u"Mona Adel"_qs);
        QCOMPARE(fields.email()->text(), u"mona@example.com"_qs);
        QCOMPARE(fields.phone()->text(), u"0100"_qs);
    }
};

QUORVEL_TEST_MAIN(TestProfileFields)
#include "tst_profile_fields.moc"
