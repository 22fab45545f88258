// The back-end's records and the reading of its answers, including answers of the wrong shape,
// and the registration form built from a RegisterRequest.
#include "domain/models/answers.h"
#include "domain/models/json_fields.h"
#include "domain/requests/register_request.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// The test tables keep their cells as QVariant, so each record type used as a column has to be
// known to the metatype system.
Q_DECLARE_METATYPE(UserModel)
Q_DECLARE_METATYPE(VideoCategory)
Q_DECLARE_METATYPE(Video)
Q_DECLARE_METATYPE(RegisterRequest)
using OptionalUser = std::optional<UserModel>;
using OptionalText = std::optional<QString>;
using OptionalCategories = std::optional<QList<VideoCategory>>;
using OptionalVideos = std::optional<QList<Video>>;
// An optional is a different metatype from the type it holds, so the optional columns need
// declarations of their own.
Q_DECLARE_METATYPE(OptionalUser)
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(OptionalCategories)
Q_DECLARE_METATYPE(OptionalVideos)

namespace {

// Bytes that do not parse, or that hold something other than an object, give an empty object. A
// typing error in a row's JSON would therefore look like a record whose keys are all missing.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// A Qt JSON document has an array or an object at its top, so a bare text or null is wrapped in an
// array and taken out again: null is parsed as [null] and its first element is returned.
QJsonValue value(const QByteArray &json)
{
    return QJsonDocument::fromJson("[" + json + "]").array().first();
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Each function ending in _data fills the table for the function of the same name without that
// ending, which Qt Test then runs once per row.
class RecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsUsers_data();
    void readsUsers();
    void writesUsersInKeyOrder();
    void readsCategories_data();
    void readsCategories();
    void writesCategoriesWithDefaults();
    void readsVideos_data();
    void readsVideos();
    void writesVideosInKeyOrder();
    void writesJsonTextInKeyOrder();

    void readsUserAnswers_data();
    void readsUserAnswers();
    void readsOtpAnswers_data();
    void readsOtpAnswers();
    void readsListAnswers_data();
    void readsListAnswers();

    void buildsTheRegistrationForm_data();
    void buildsTheRegistrationForm();
    void namesFilePartsByTheirBaseName();
};

void RecordsTest::readsUsers_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<UserModel>("user");

    // The initialisers go by position: id, name, phone, email, profile, token, is_admin. A bare {}
    // stands for a field without a value, so a new member in the middle would shift the rows.
    QTest::newRow("all fields")
        << QByteArray(R"({"id":"17","name":"Nour","phone":"0100","email":"n@x.org",)"
                      R"("profile":"https://x/p.png","token":"t0k","is_admin":true})")
        << UserModel{
               text("17"),  text("Nour"), text("0100"), text("n@x.org"), text("https://x/p.png"),
               text("t0k"), true};
    QTest::newRow("no is_admin is none")
        << QByteArray(R"({"name":"A"})") << UserModel{{}, text("A"), {}, {}, {}, {}, {}};
    // An explicit false must stay distinct from a missing key, which the row above reads as none.
    QTest::newRow("is_admin false is no")
        << QByteArray(R"({"is_admin":false})") << UserModel{{}, {}, {}, {}, {}, {}, false};
    QTest::newRow("nulls are none")
        << QByteArray(R"({"id":null,"token":null,"is_admin":null})") << UserModel{};
    // The text is present but empty, so the optional holds a value; {} in that place would mean no
    // phone at all.
    QTest::newRow("empty text is kept")
        << QByteArray(R"({"phone":""})") << UserModel{{}, {}, QString(""), {}, {}, {}, {}};
    // Nothing is converted: the number 17 does not become the text 17. The mistyped field alone is
    // dropped, and the name beside it is still read.
    QTest::newRow("numeric id reads as absent")
        << QByteArray(R"({"id":17,"name":"A"})") << UserModel{{}, text("A"), {}, {}, {}, {}, {}};
    QTest::newRow("0/1 is_admin reads as absent") << QByteArray(R"({"is_admin":1})") << UserModel{};
    QTest::newRow("text is_admin reads as absent")
        << QByteArray(R"({"is_admin":"true"})") << UserModel{};
    // Arrays and objects are not searched for a usable text either, so all three fields end up
    // without a value.
    QTest::newRow("object or array where text belongs")
        << QByteArray(R"({"name":{"first":"A"},"email":["a@b.c"],"token":true})") << UserModel{};
    QTest::newRow("unknown keys ignored") << QByteArray(R"({"role":"x","email":"e@x"})")
                                          << UserModel{{}, {}, {}, text("e@x"), {}, {}, {}};
}

void RecordsTest::readsUsers()
{
    QFETCH(QByteArray, json);
    QFETCH(UserModel, user);
    QCOMPARE(UserModel::fromJson(object(json)), user);
}

void RecordsTest::writesUsersInKeyOrder()
{
    // Values and gaps alternate here, so that a field written under the wrong key would show.
    const UserModel user{text("1"), {}, text("0100"), {}, {}, text("t"), false};
    // Fields without a value are written as null, not left out. The order is that of the form,
    // which a QJsonObject could not hold because it sorts its keys.
    QCOMPARE(JsonFieldsText::toJson(user.toJson()),
             QByteArray(R"({"id":"1","name":null,"phone":"0100","email":null,"profile":null,)"
                        R"("token":"t","is_admin":false})"));
    // Reading the written text back gives the same user, since null reads as none and false stays
    // false.
    QCOMPARE(UserModel::fromJson(object(JsonFieldsText::toJson(user.toJson()))), user);
}

void RecordsTest::readsCategories_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<VideoCategory>("category");

    QTest::newRow("all fields") << QByteArray(R"({"id":7,"name":"Math","hasChildren":true})")
                                << VideoCategory{7, text("Math"), true};
    QTest::newRow("missing keys") << QByteArray("{}") << VideoCategory{};
    QTest::newRow("text id reads as absent")
        << QByteArray(R"({"id":"7","name":"M"})") << VideoCategory{{}, text("M"), {}};
    // A fraction is not rounded or cut: 7.5 gives neither 7 nor 8.
    QTest::newRow("fractional id reads as absent")
        << QByteArray(R"({"id":7.5})") << VideoCategory{};
    QTest::newRow("id beyond exact doubles reads as absent")
        << QByteArray(R"({"id":1e300})") << VideoCategory{};
    // This is 2^53, the largest id still accepted; up to there a double holds every whole number
    // exactly.
    QTest::newRow("large exact id")
        << QByteArray(R"({"id":9007199254740992})") << VideoCategory{9007199254740992LL, {}, {}};
    // As a double this number would round to 9007199254740992, so the reader would return the id
    // of a different category. Absent is the expected result instead.
    QTest::newRow("id just beyond 2^53 reads as absent, not as 2^53")
        << QByteArray(R"({"id":9007199254740993})") << VideoCategory{};
    // The id is 2^31 + 5. In 32 signed bits it would wrap to -2147483643, so this row guards the
    // 64-bit type.
    QTest::newRow("id above 2^31 kept whole")
        << QByteArray(R"({"id":2147483653})") << VideoCategory{2147483653LL, {}, {}};
    // The sign is no reason to refuse an id; only its type and its exactness count.
    QTest::newRow("negative id") << QByteArray(R"({"id":-3})") << VideoCategory{-3, {}, {}};
    QTest::newRow("0/1 hasChildren reads as absent")
        << QByteArray(R"({"hasChildren":1})") << VideoCategory{};
    QTest::newRow("Arabic name") << QByteArray(R"({"name":"الرياضيات"})")
                                 << VideoCategory{{}, text("الرياضيات"), {}};
}

void RecordsTest::readsCategories()
{
    QFETCH(QByteArray, json);
    QFETCH(VideoCategory, category);
    QCOMPARE(VideoCategory::fromJson(object(json)), category);
}

void RecordsTest::writesCategoriesWithDefaults()
{
    // Unlike users, a category without values writes 0 and empty text instead of null. Such an id
    // reads back as 0, not as absent.
    QCOMPARE(JsonFieldsText::toJson(VideoCategory{}.toJson()), QByteArray(R"({"id":0,"name":""})"));
    // hasChildren is true here and still does not appear in the output, so a category read back
    // from its own text loses it.
    QCOMPARE(JsonFieldsText::toJson(VideoCategory{12, text("Art"), true}.toJson()),
             QByteArray(R"({"id":12,"name":"Art"})"));
}

void RecordsTest::readsVideos_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Video>("video");

    QTest::newRow("all fields")
        << QByteArray(
               R"({"id":3,"url":"https://vimeo.com/1","title":"L1","poster":"https://p/1.jpg"})")
        << Video{3, text("https://vimeo.com/1"), text("L1"), text("https://p/1.jpg")};
    QTest::newRow("nulls") << QByteArray(R"({"id":null,"url":null,"title":null,"poster":null})")
                           << Video{};
    // The id, url, title and poster are each of a wrong type. The result is an empty video and not
    // a failure, because fromJson judges field by field.
    QTest::newRow("mistyped fields read as absent")
        << QByteArray(R"({"id":"3","url":5,"title":["L"],"poster":false})") << Video{};
}

void RecordsTest::readsVideos()
{
    QFETCH(QByteArray, json);
    QFETCH(Video, video);
    QCOMPARE(Video::fromJson(object(json)), video);
}

void RecordsTest::writesVideosInKeyOrder()
{
    // Both gaps are written as null between and after the filled fields, which keeps all four keys
    // in place.
    QCOMPARE(JsonFieldsText::toJson(Video{5, {}, text("T"), {}}.toJson()),
             QByteArray(R"({"id":5,"url":null,"title":"T","poster":null})"));
}

void RecordsTest::writesJsonTextInKeyOrder()
{
    // The keys are deliberately not alphabetical, so sorting would show: z comes first and b last.
    // The second field needs escaping in its key and in its value, and the last two hold nested
    // values.
    const JsonFields fields{{text("z"), 1},
                            {text("a\"b"), text("line\nbreak \\ \"q\" ✓")},
                            {text("m"), QJsonArray{true, QJsonValue()}},
                            {text("b"), QJsonObject{{text("k"), 2.5}}}};
    const QByteArray json = JsonFieldsText::toJson(fields);
    const QByteArray expected = "{\"z\":1,\"a\\\"b\":\"line\\nbreak \\\\ \\\"q\\\" \xE2\x9C\x93\","
                                "\"m\":[true,null],\"b\":{\"k\":2.5}}";
    QCOMPARE(json, expected);
    QCOMPARE(JsonFieldsText::toJson({}), QByteArray("{}"));
}

void RecordsTest::readsUserAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<std::optional<UserModel>>("user");

    // The user's fields are at the top of the body, not under a data key as in the code and child
    // list answers.
    QTest::newRow("the body is the user")
        << QByteArray(R"({"name":"A","token":"t"})")
        << std::optional<UserModel>(UserModel{{}, text("A"), {}, {}, {}, text("t"), {}});
    // A body that is not an object gives no user at all, which differs from the empty user that an
    // object without known keys would give.
    QTest::newRow("array") << QByteArray("[]") << std::optional<UserModel>();
    QTest::newRow("text") << QByteArray(R"("ok")") << std::optional<UserModel>();
    QTest::newRow("null") << QByteArray("null") << std::optional<UserModel>();
}

void RecordsTest::readsUserAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(std::optional<UserModel>, user);
    QCOMPARE(Answers::user(value(body)), user);
}

void RecordsTest::readsOtpAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<std::optional<QString>>("code");

    // The code is looked up in two steps, data and then code, and each step can fail; the rows
    // below break them one at a time.
    QTest::newRow("code under data")
        << QByteArray(R"({"data":{"code":"123456"}})") << std::optional<QString>(text("123456"));
    QTest::newRow("no data") << QByteArray(R"({"message":"sent"})") << std::optional<QString>();
    QTest::newRow("data not an object")
        << QByteArray(R"({"data":"123456"})") << std::optional<QString>();
    // The number 123456 is not turned into text, just as with the fields of a user.
    QTest::newRow("numeric code") << QByteArray(R"({"data":{"code":123456}})")
                                  << std::optional<QString>();
    QTest::newRow("body not an object") << QByteArray(R"(["123456"])") << std::optional<QString>();
    QTest::newRow("body is text") << QByteArray(R"("<html>")") << std::optional<QString>();
}

void RecordsTest::readsOtpAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(std::optional<QString>, code);
    QCOMPARE(Answers::otpCode(value(body)), code);
}

// Three readers share one table. The first list reader takes a top-level array, while the child
// categories and the videos take an array under data, so a body that suits one is expected to give
// nothing from the other.
void RecordsTest::readsListAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<std::optional<QList<VideoCategory>>>("categories");
    QTest::addColumn<std::optional<QList<VideoCategory>>>("children");
    QTest::addColumn<std::optional<QList<Video>>>("videos");

    using Categories = std::optional<QList<VideoCategory>>;
    using Videos = std::optional<QList<Video>>;
    // The category with id 2 comes twice and stays twice, in the order received: the list is
    // neither sorted nor stripped of duplicates.
    QTest::newRow("top-level array, back-end order kept")
        << QByteArray(R"([{"id":2,"name":"B"},{"id":1,"name":"A"},{"id":2,"name":"B"}])")
        << Categories(
               QList<VideoCategory>{{2, text("B"), {}}, {1, text("A"), {}}, {2, text("B"), {}}})
        << Categories() << Videos();
    // An empty list is a valid answer with nothing in it; an empty optional means the answer could
    // not be read.
    QTest::newRow("empty top-level array is an empty list")
        << QByteArray("[]") << Categories(QList<VideoCategory>{}) << Categories() << Videos();
    // One body read in two ways: the category takes hasChildren and has no name, the video takes
    // the title and ignores hasChildren.
    QTest::newRow("array under data")
        << QByteArray(R"({"data":[{"id":9,"title":"T","hasChildren":false}]})") << Categories()
        << Categories(QList<VideoCategory>{{9, {}, false}})
        << Videos(QList<Video>{{9, {}, text("T"), {}}});
    QTest::newRow("empty array under data")
        << QByteArray(R"({"data":[]})") << Categories() << Categories(QList<VideoCategory>{})
        << Videos(QList<Video>{});
    QTest::newRow("no data key") << QByteArray(R"({"items":[]})") << Categories() << Categories()
                                 << Videos();
    QTest::newRow("object under data")
        << QByteArray(R"({"data":{"id":1}})") << Categories() << Categories() << Videos();
    // One bad element makes the whole list fail instead of being skipped. Being at the top level,
    // this body tests the categories reader; the next row puts null under data to test the other
    // two.
    QTest::newRow("a stray value fails the page")
        << QByteArray(R"([{"id":1},7])") << Categories() << Categories() << Videos();
    QTest::newRow("a stray value under data fails the page")
        << QByteArray(R"({"data":[{"id":1},null]})") << Categories() << Categories() << Videos();
    // A category is opened by its id; without a usable one it would open another list (the
    // free lessons, for a missing id). Lessons are opened by their address and may lack one.
    QTest::newRow("a category without an id fails the list")
        << QByteArray(R"([{"id":1,"name":"A"},{"name":"B"}])") << Categories() << Categories()
        << Videos();
    // The text id reads as absent, so the child list fails. The same body still gives one video
    // with no fields set, as it has no title key and a video may lack an id.
    QTest::newRow("a category with a text id fails the list")
        << QByteArray(R"({"data":[{"id":"5","name":"Five"}]})") << Categories() << Categories()
        << Videos(QList<Video>{{{}, {}, {}, {}}});
    // The id is one above 2^53 and so reads as absent, with the same outcome as the text id: no
    // child list, but one empty video.
    QTest::newRow("a category with an id beyond 2^53 fails the list")
        << QByteArray(R"({"data":[{"id":9007199254740993,"name":"Far"}]})") << Categories()
        << Categories() << Videos(QList<Video>{{{}, {}, {}, {}}});
    QTest::newRow("text body") << QByteArray(R"("Service unavailable")") << Categories()
                               << Categories() << Videos();
    QTest::newRow("null body") << QByteArray("null") << Categories() << Categories() << Videos();
}

void RecordsTest::readsListAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(std::optional<QList<VideoCategory>>, categories);
    QFETCH(std::optional<QList<VideoCategory>>, children);
    QFETCH(std::optional<QList<Video>>, videos);

    // Every body goes through all three readers, so each row also fixes which shapes a reader has
    // to refuse.
    QCOMPARE(Answers::categories(value(body)), categories);
    QCOMPARE(Answers::childCategories(value(body)), children);
    QCOMPARE(Answers::videos(value(body)), videos);
}

void RecordsTest::buildsTheRegistrationForm_data()
{
    QTest::addColumn<RegisterRequest>("request");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");

    // The fields are set in another order than the one expected, which shows that the order comes
    // from toJson. The two passwords differ so that swapping them would be noticed.
    RegisterRequest full;
    full.code = text("654321");
    full.phone = text("0100");
    // Assigning an empty QString gives the optional a value, which is not the same as leaving it
    // unset.
    full.mobileToken = QString();
    full.passwordConfirmation = text("pw2");
    full.password = text("pw1");
    full.email = text("n@x.org");
    full.name = text("Nour");
    QTest::newRow("every text field, in the form's order")
        << full << QStringList{text("name"),         text("email"),
                               text("password"),     text("password_confirmation"),
                               text("mobile_token"), text("phone"),
                               text("code")}
        << QStringList{text("Nour"), text("n@x.org"), text("pw1"),   text("pw2"),
                       QString(),    text("0100"),    text("654321")};

    // Fields left unset are missing from the form altogether, unlike the nulls a user record
    // writes.
    RegisterRequest codeOnly;
    codeOnly.code = text("1");
    codeOnly.email = text("e");
    QTest::newRow("only e-mail and code") << codeOnly << QStringList{text("email"), text("code")}
                                          << QStringList{text("e"), text("1")};
    // A copy of the request above with only the token added, so the extra key is the one
    // difference: it appears between email and code, with empty text.
    RegisterRequest withEmptyMobileToken = codeOnly;
    withEmptyMobileToken.mobileToken = QString();
    QTest::newRow("empty mobile token is sent")
        << withEmptyMobileToken << QStringList{text("email"), text("mobile_token"), text("code")}
        << QStringList{text("e"), QString(), text("1")};
    QTest::newRow("nothing set") << RegisterRequest{} << QStringList{} << QStringList{};
}

void RecordsTest::buildsTheRegistrationForm()
{
    QFETCH(RegisterRequest, request);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);

    const RequestBody form = request.toJson();
    QCOMPARE(form.keys(), keys);
    QVERIFY(!form.hasFiles());
    QStringList values;
    // The fields are walked in the form's own order, so the texts line up with the keys compared
    // above.
    for (const auto &[key, json] : form.jsonFields())
        values << json.toString();
    QCOMPARE(values, texts);
}

void RecordsTest::namesFilePartsByTheirBaseName()
{
    // The folder has to last until the form is built and checked, because the request is given
    // only paths while the parts expected below also carry the size.
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(text("Pictures")));
    const QString card = home.filePath(text("Pictures/card.png"));
    // A name outside ASCII must reach the file part unchanged.
    const QString receipt = home.filePath(text("Pictures/إيصال.jpg"));
    for (const QString &path : {card, receipt}) {
        // The file object ends with each turn of the loop, which closes it and writes out all 1234
        // bytes before a size is taken.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1234, 'x'));
    }

    RegisterRequest request;
    request.email = text("n@x.org");
    // Set before the receipt, yet expected after it, so the order of assignment has no effect here
    // either.
    request.identificationCard = card;
    request.moneyReceipt = receipt;
    const RequestBody form = request.toJson();

    // The outer parentheses are needed because QCOMPARE is a macro: it would split its arguments
    // at the commas inside the braces.
    QCOMPARE(form.keys(),
             (QStringList{text("email"), text("money_receipt"), text("identification_card")}));
    // Index 1 follows the email at index 0. The part holds the full path for reading, the bare
    // file name and the size; std::get throws if the field is not a file.
    QCOMPARE(std::get<FilePart>(form.fields().at(1).value),
             (FilePart{receipt, text("إيصال.jpg"), 1234}));
    QCOMPARE(std::get<FilePart>(form.fields().at(2).value),
             (FilePart{card, text("card.png"), 1234}));
}

QUORVEL_TEST_MAIN(RecordsTest)
#include "tst_records.moc"
