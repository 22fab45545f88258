// The account state holder against a scripted HTTPS back-end: what each operation sends, the
// states it emits, what it stores and where it navigates, on success and on failure.
#include "core/routes/navigator.h"
#include "core/utils/alerts.h"
#include "core/utils/utils.h"
#include "data/sources/local/cache_helper.h"
#include "presentation/screens/auth/cubit/auth_cubit.h"
#include "scripted_backend.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using State = AuthCubit::State;
using Answer = ScriptedServer::Answer;

// The data tables carry whole scripted answers in a column, and addColumn and QFETCH need the type
// known to the meta-type system for that.
Q_DECLARE_METATYPE(Answer)

namespace {

const QString homeRoute = QStringLiteral("home_layout");
const QString authRoute = QStringLiteral("auth");
const QString otpRoute = QStringLiteral("otp");

// Both the default 422 and the 500 that some rows ask for come with the same body, so such rows
// differ in the status alone.
Answer failure(int status = 422)
{
    return ScriptedServer::json(status, R"({"message": "The given data was invalid."})");
}

// A body that is not a JSON object reads as an empty object. Its fields then read as empty texts,
// so a comparison with a non-empty expected text fails instead of crashing.
QJsonObject sentJson(const ScriptedServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Runs an operation to its end as a view would, through the task it returns; the task's result.
QVariant finish(QCoro::QmlTask task)
{
    // The task hands its result to a JavaScript callback, as it would in QML, so a bare engine is
    // set up just to supply one.
    QJSEngine engine;
    QJSValue outcome = engine.newObject();
    // QJSValue copies refer to the same script object. What the callback writes to the global
    // "outcome" is therefore visible through the local one.
    engine.globalObject().setProperty(QStringLiteral("outcome"), outcome);
    task.then(engine.evaluate(
        QStringLiteral("(function (result) { outcome.done = true; outcome.result = result; })")));
    // Waiting runs the event loop, without which neither the network replies nor the coroutine
    // would move on. It ends as soon as the callback has set "done", or after 20 seconds at the
    // latest. The text returned then does not fail the test by itself; callers that drop the
    // result notice a stuck operation by their later checks.
    if (!QTest::qWaitFor([&] { return outcome.property(QStringLiteral("done")).toBool(); }, 20000))
        return QStringLiteral("never finished");
    return outcome.property(QStringLiteral("result")).toVariant();
}

// The spy keeps one argument list per emission, in the order of emission, and the state is the
// first argument. Repeated states stay in the list, so counts and order can be compared in one go.
QList<State> statesOf(const QSignalSpy &spy)
{
    QList<State> states;
    for (const auto &arguments : spy)
        states << arguments.at(0).value<State>();
    return states;
}

} // namespace

// A test here scripts the answers, puts screens on the navigator, runs one operation through
// finish() and then compares what was sent, emitted, stored and shown. The cubit, the navigator,
// Utils and Alerts are single instances shared by the whole run, so what one test leaves in them
// is still there for the next unless init() or the test itself clears it.
class TestAuthCubit : public QObject
{
    Q_OBJECT

    ScriptedBackend m_backend;
    // Holds the files offered for upload; the folder goes away with the test object.
    QTemporaryDir m_files;

    ScriptedServer &server() { return m_backend.server(); }
    static AuthCubit *cubit() { return AuthCubit::instance(); }

    // Replaces whatever an earlier test left on the navigator. The last route ends up on top:
    // {auth, otp} is the code screen opened over the sign-in screen.
    static void showScreens(const QStringList &routes)
    {
        Navigator::instance()->reset();
        for (const QString &route : routes)
            Navigator::instance()->pushNamed(route);
    }

    // A signed-in session keeps its token in two places, the cache for the next start and Utils
    // for the running program. Both are filled here so that a test can tell whether an operation
    // changed one without the other. The save is waited for, so it is finished before the
    // operation under test begins.
    static void storeToken(const QString &token)
    {
        QCoro::waitFor(CacheHelper::saveData(token));
        Utils::instance()->setAuthToken(token);
    }

    // The content starts with the PNG signature, but no image follows it. That is enough for an
    // upload that looks only at the first bytes or the name, not for one that decodes the picture.
    QString file(const QString &name)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write("\x89PNG\r\n\x1a\n-not-really");
        return path;
    }

    // Sets eight of the nine parts that the registration test expects in the form; the ninth,
    // mobile_token, is not set here. The two uploads are given as paths, so their files are
    // created on the way.
    void fillRegistration()
    {
        RegisterRequestFields *request = cubit()->registerRequest();
        request->setName(QStringLiteral("Mona"));
        request->setEmail(QStringLiteral("mona@example.com"));
        request->setPhone(QStringLiteral("0100"));
        request->setPassword(QStringLiteral("secret1"));
        request->setPasswordConfirmation(QStringLiteral("secret1"));
        request->setIdentificationCard(file(QStringLiteral("card.png")));
        request->setMoneyReceipt(file(QStringLiteral("receipt.png")));
        request->setCode(QStringLiteral("123456"));
    }

private slots:
    // Runs once, before the first test. A failed check here makes Qt Test skip all the tests, so a
    // back-end that cannot start is reported once, with its reason.
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
        CacheHelper::setCallTimeout(2s);
        QCoro::waitFor(CacheHelper::init());
        // Far longer than a test takes, so a message does not run out between the operation that
        // shows it and the comparison of its text.
        Alerts::instance()->setSnackDuration(600000);
    }

    // Runs before every test and also before every data row. Tests read requests().first() as
    // their own request and expect no user and no stored token at the start, so nothing of the row
    // before may remain.
    void init()
    {
        m_backend.reset();
        cubit()->registerRequest()->renew();
        Utils::instance()->setCurrentUser(std::nullopt);
        QCoro::waitFor(CacheHelper::removeData());
    }

    void loginSendsTheTrimmedAddressAndThePasswordAsTyped_data()
    {
        QTest::addColumn<QString>("typedEmail");
        QTest::addColumn<QString>("password");
        // The blanks of a password belong to it: the two before, the one within and the two behind
        // must all arrive, while those around the address must not.
        QTest::newRow("blanks around both") << "  mona@example.com "
                                            << "  pass word  ";
        QTest::newRow("tab and newline around the address") << "\tmona@example.com\n"
                                                            << "p";
        QTest::newRow("nothing to trim") << "mona@example.com"
                                         << "secret";
    }

    void loginSendsTheTrimmedAddressAndThePasswordAsTyped()
    {
        QFETCH(QString, typedEmail);
        QFETCH(QString, password);
        showScreens({authRoute});
        server().enqueue(ScriptedServer::json(
            200,
            R"({"id":"3","name":"Mona","email":"mona@example.com","token":"tok-3","is_admin":false})"));
        // Created after the preparations, so that it records only what the operation emits.
        QSignalSpy states(cubit(), &AuthCubit::stateChanged);

        finish(cubit()->login(typedEmail, password));

        QCOMPARE(server().requests().size(), 1);
        const QJsonObject body = sentJson(server().requests().first());
        QCOMPARE(body.value(QStringLiteral("email")).toString(),
                 QStringLiteral("mona@example.com"));
        QCOMPARE(body.value(QStringLiteral("password")).toString(), password);
        // Signing in announces only its outcome; unlike the password change, it emits no loading
        // state first.
        QCOMPARE(statesOf(states), QList{State::LoginSuccessState});
        // The same token must be in memory and in the cache, or the session would differ after a
        // restart.
        QCOMPARE(Utils::instance()->authToken(), QStringLiteral("tok-3"));
        QCOMPARE(CacheHelper::loadData(), std::optional(QStringLiteral("tok-3")));
        QVERIFY(Utils::instance()->currentUser());
        QCOMPARE(Utils::instance()->currentUser()->id, std::optional(QStringLiteral("3")));
        // Nothing to go back to.
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{homeRoute});
    }

    // A 200 answer without a token still counts as a sign-in: the home screen opens, and the
    // earlier token is replaced in both places, not kept.
    void aSignInWithoutTokenStoresAnEmptyOne()
    {
        storeToken(QStringLiteral("earlier"));
        showScreens({authRoute});
        server().enqueue(ScriptedServer::json(200, R"({"id":"3","email":"mona@example.com"})"));
        finish(cubit()->login(QStringLiteral("mona@example.com"), QStringLiteral("secret")));
        QCOMPARE(Utils::instance()->authToken(), QString());
        // An empty text is stored here, which is not the same as nothing stored: after a logout
        // the same call gives nullopt.
        QCOMPARE(CacheHelper::loadData(), std::optional(QString()));
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{homeRoute});
    }

    void aFailedSignInStoresNothingAndStays()
    {
        showScreens({authRoute});
        server().enqueue(failure());
        // One answer for each of the two calls below.
        server().enqueue(failure());
        QSignalSpy states(cubit(), &AuthCubit::stateChanged);

        finish(cubit()->login(QStringLiteral("mona@example.com"), QStringLiteral("wrong")));
        finish(cubit()->login(QStringLiteral("mona@example.com"), QStringLiteral("wrong")));

        // Two equal states in a row are two emissions.
        QCOMPARE(statesOf(states), (QList{State::LoginErrorState, State::LoginErrorState}));
        // With nullopt, the failed attempt has not even saved an empty token.
        QCOMPARE(CacheHelper::loadData(), std::nullopt);
        QCOMPARE(Utils::instance()->authToken(), QString());
        QCOMPARE(Utils::instance()->currentUser(), std::nullopt);
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{authRoute});
    }

    // sendOtp() takes no argument. The address comes from the shared registration request, so the
    // rows vary what has been typed there as well as what the back-end answers.
    void sendOtpAsksForTheRequestsAddress_data()
    {
        QTest::addColumn<QVariant>("email"); // null: never typed
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<State>("state");
        const Answer sent = ScriptedServer::json(200, R"({"data":{"code":"sent"}})");
        // The blank before the address is expected in the request as well: sendOtp() does not
        // trim, whereas login() does.
        QTest::newRow("typed address")
            << QVariant(QStringLiteral(" mona@example.com")) << sent << State::SendOtpSuccessState;
        QTest::newRow("nothing typed yet") << QVariant() << sent << State::SendOtpSuccessState;
        QTest::newRow("refused") << QVariant(QStringLiteral("mona@example.com")) << failure()
                                 << State::SendOtpErrorState;
        // Status 200 is not enough. Without the code under "data", as in the answer of the rows
        // above, the operation ends in the error state.
        QTest::newRow("success without a code")
            << QVariant(QStringLiteral("mona@example.com"))
            << ScriptedServer::json(200, R"({"message":"ok"})") << State::SendOtpErrorState;
    }

    void sendOtpAsksForTheRequestsAddress()
    {
        QFETCH(QVariant, email);
        QFETCH(Answer, answer);
        QFETCH(State, state);
        // For the null row the address stays as renew() left it in init().
        if (!email.isNull())
            cubit()->registerRequest()->setEmail(email.toString());
        showScreens({authRoute, otpRoute});
        server().enqueue(answer);
        QSignalSpy states(cubit(), &AuthCubit::stateChanged);

        finish(cubit()->sendOtp());

        // A null QVariant turns into an empty text, so the row with nothing typed expects an empty
        // address to be sent, not the request to be held back.
        QCOMPARE(sentJson(server().requests().first()).value(QStringLiteral("email")).toString(),
                 email.toString());
        QCOMPARE(statesOf(states), QList{state});
        // The callers open the code screen; the request itself does not navigate.
        QCOMPARE(Navigator::instance()->routeNames(), (QStringList{authRoute, otpRoute}));
    }

    void aSuccessfulRegistrationReturnsToSignInWithAFreshRequest_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message"); // empty: no message shown
        QTest::newRow("with a message")
            << QByteArray(R"({"message":"Your account has been created."})")
            << "Your account has been created.";
        QTest::newRow("without a message") << QByteArray("{}") << "";
        // A number in the place of the message is treated like a missing one: registration still
        // succeeds and 42 is not shown.
        QTest::newRow("message that is not a text") << QByteArray(R"({"message":42})") << "";
    }

    void aSuccessfulRegistrationReturnsToSignInWithAFreshRequest()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        fillRegistration();
        showScreens({authRoute, otpRoute});
        server().enqueue(ScriptedServer::json(201, answer));
        QSignalSpy states(cubit(), &AuthCubit::stateChanged);
        // Alerts is shared by all tests, so its serial may already have any value. Only the
        // difference to this starting point tells whether the registration showed a message.
        const int snacksBefore = Alerts::instance()->snackSerial();

        finish(cubit()->registerUser());

        const auto parts = server().requests().first().formParts();
        // Without form parts there is nothing to dereference in the loop below, so the test has to
        // stop here.
        QVERIFY(parts);
        QStringList names;
        for (const auto &part : *parts)
            names << QString::fromLatin1(part.name);
        // The order of the parts is compared too, so moving a field in the form breaks this check
        // even if all nine are still sent.
        QCOMPARE(names,
                 (QStringList{"name", "email", "password", "password_confirmation", "mobile_token",
                              "phone", "code", "money_receipt", "identification_card"}));
        QCOMPARE(statesOf(states), QList{State::RegisterSuccessState});
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{authRoute});
        // Equality with a default-made request covers all that it compares, so no typed password
        // or chosen file is left for the next registration.
        QCOMPARE(cubit()->registerRequest()->request(), RegisterRequest{});
        if (message.isEmpty()) {
            QCOMPARE(Alerts::instance()->snackSerial(), snacksBefore);
        } else {
            QCOMPARE(Alerts::instance()->snackSerial(), snacksBefore + 1);
            QCOMPARE(Alerts::instance()->snackKind(), Alerts::SnakState::success);
            QCOMPARE(Alerts::instance()->snackMessage(), message);
        }
    }

    void aFailedRegistrationKeepsTheRequestAndTheCodeScreen()
    {
        fillRegistration();
        // A copy by value, taken before the call, so that resetting the cubit's request would show
        // up as a difference.
        const RegisterRequest before = cubit()->registerRequest()->request();
        showScreens({authRoute, otpRoute});
        server().enqueue(failure());
        QSignalSpy states(cubit(), &AuthCubit::stateChanged);

        finish(cubit()->registerUser());

        QCOMPARE(statesOf(states), QList{State::RegisterErrorState});
        QCOMPARE(cubit()->registerRequest()->request(), before);
        QCOMPARE(Navigator::instance()->routeNames(), (QStringList{authRoute, otpRoute}));
    }

    // The task's result and the emitted states must agree: true goes with the success state, false
    // with the error state, and the loading state comes before either.
    void changePasswordTellsWhetherItWorked_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<State>>("states");
        QTest::newRow("changed") << ScriptedServer::json(200, R"({"message":"Password changed."})")
                                 << true
                                 << QList{State::ChangePasswordLoadingState,
                                          State::ChangePasswordSuccessState};
        QTest::newRow("refused") << failure() << false
                                 << QList{State::ChangePasswordLoadingState,
                                          State::ChangePasswordErrorState};
        // A 500 ends just like a refusal with 422; the caller cannot tell them apart by state or
        // result.
        QTest::newRow("server error")
            << failure(500) << false
            << QList{State::ChangePasswordLoadingState, State::ChangePasswordErrorState};
    }

    void changePasswordTellsWhetherItWorked()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, changed);
        QFETCH(QList<State>, states);
        storeToken(QStringLiteral("tok"));
        server().enqueue(answer);
        QSignalSpy emitted(cubit(), &AuthCubit::stateChanged);

        // The confirmation comes first, then the old password, then the new one. All three are
        // plain texts, so a swap would compile; the three different values make it visible in the
        // request checked below.
        const QVariant result = finish(cubit()->changePassword(
            QStringLiteral("confirm"), QStringLiteral("old"), QStringLiteral("new")));

        QCOMPARE(result, QVariant(changed));
        QCOMPARE(statesOf(emitted), states);
        const QJsonObject body = sentJson(server().requests().first());
        QCOMPARE(body.value(QStringLiteral("old_password")).toString(), QStringLiteral("old"));
        QCOMPARE(body.value(QStringLiteral("password")).toString(), QStringLiteral("new"));
        QCOMPARE(body.value(QStringLiteral("password_confirmation")).toString(),
                 QStringLiteral("confirm"));
        // The back-end's own text is what gets shown. For the failed rows nothing is checked about
        // the message.
        if (changed)
            QCOMPARE(Alerts::instance()->snackMessage(), QStringLiteral("Password changed."));
    }

    void updateUserDataLeavesTheUserRecordAlone_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QList<State>>("states");
        QTest::newRow("updated") << ScriptedServer::json(200, R"({"message":"Updated."})")
                                 << QList{State::UpdateUserDataLoadingState,
                                          State::UpdateUserDataSuccessState};
        QTest::newRow("refused") << failure()
                                 << QList{State::UpdateUserDataLoadingState,
                                          State::UpdateUserDataErrorState};
    }

    // Even an accepted update changes only the back-end's data. The local record still says "Old
    // Name" afterwards, so whoever needs the new values has to set or load them separately.
    void updateUserDataLeavesTheUserRecordAlone()
    {
        QFETCH(Answer, answer);
        QFETCH(QList<State>, states);
        storeToken(QStringLiteral("tok"));
        UserModel user;
        user.name = QStringLiteral("Old Name");
        Utils::instance()->setCurrentUser(user);
        server().enqueue(answer);
        QSignalSpy emitted(cubit(), &AuthCubit::stateChanged);

        finish(cubit()->updateUserData(QStringLiteral("new@example.com"),
                                       QStringLiteral("New Name"), QStringLiteral("0111")));

        QCOMPARE(statesOf(emitted), states);
        const QJsonObject body = sentJson(server().requests().first());
        QCOMPARE(body.value(QStringLiteral("email")).toString(), QStringLiteral("new@example.com"));
        QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral("New Name"));
        QCOMPARE(body.value(QStringLiteral("phone")).toString(), QStringLiteral("0111"));
        // The whole record is compared, not just the name, so a partly updated user would be
        // noticed as well.
        QCOMPARE(Utils::instance()->currentUser(), std::optional(user));
    }

    // Logout and account deletion share one rule: the local session ends only when the back-end
    // has accepted. A connection that is hung up counts as a failure, just like status 500.
    void signingOutNeedsTheBackendsAgreement_data()
    {
        QTest::addColumn<bool>("deleteAccount");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("signedOut");
        const Answer ok = ScriptedServer::json(200, R"({"message":"Bye."})");
        QTest::newRow("logout accepted") << false << ok << true;
        QTest::newRow("logout failed") << false << failure(500) << false;
        QTest::newRow("logout unreachable")
            << false << ScriptedServer::withMode(Answer::Mode::hangUp) << false;
        QTest::newRow("deletion accepted") << true << ok << true;
        QTest::newRow("deletion failed") << true << failure(500) << false;
    }

    void signingOutNeedsTheBackendsAgreement()
    {
        QFETCH(bool, deleteAccount);
        QFETCH(Answer, answer);
        QFETCH(bool, signedOut);
        storeToken(QStringLiteral("tok"));
        showScreens({homeRoute});
        // Set as the default instead of being queued for a single request, so a further request
        // would meet the same answer.
        server().setDefaultAnswer(answer);
        QSignalSpy states(cubit(), &AuthCubit::stateChanged);

        finish(deleteAccount ? cubit()->deleteAccount() : cubit()->logout());

        QCOMPARE(server().requests().first().path(), deleteAccount
                                                         ? QByteArray("/api/v1/auth/delete-account")
                                                         : QByteArray("/api/v1/auth/logout"));
        // Neither operation emits a state, whether it succeeds or fails; the navigation and the
        // token are the only signs of the outcome.
        QVERIFY(states.isEmpty());
        if (signedOut) {
            QCOMPARE(Utils::instance()->authToken(), QString());
            // The entry is removed, not overwritten with an empty text.
            QCOMPARE(CacheHelper::loadData(), std::nullopt);
            QCOMPARE(Navigator::instance()->routeNames(), QStringList{authRoute});
        } else {
            // After a failure the session must stay usable: token, cache and screen are as they
            // were, and the user can try again.
            QCOMPARE(Utils::instance()->authToken(), QStringLiteral("tok"));
            QCOMPARE(CacheHelper::loadData(), std::optional(QStringLiteral("tok")));
            QCOMPARE(Navigator::instance()->routeNames(), QStringList{homeRoute});
        }
    }
};

QUORVEL_TEST_MAIN(TestAuthCubit)
#include "tst_auth_cubit.moc"
