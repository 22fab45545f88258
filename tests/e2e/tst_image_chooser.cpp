// The image field of the registration pane with its file chooser in the real window: the
// chooser opens in the Pictures folder (home without one) under a readable label and offers only
// images, whatever the case of their suffix; a cancel leaves the field as it was, a chosen file
// becomes the field's value and preview and satisfies the form, a later choice replaces an
// earlier one.
#include "core/utils/media_service.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Distinct sizes let the preview prove which file it shows.
struct PickableFile
{
    const char *name;
    QSize size;
    bool image;
};

const PickableFile pickableFiles[] = {
    {"first.png", {3, 5}, true}, {"second.jpg", {7, 2}, true}, {"CAMERA.PNG", {4, 4}, true},
    {"Photo.Jpg", {6, 3}, true}, {"notes.txt", {}, false},     {"scan.pdf", {}, false},
};

void collectBelow(QQuickItem *root, const std::function<bool(QQuickItem *)> &wanted,
                  QList<QQuickItem *> &found)
{
    if (!root)
        return;
    if (wanted(root))
        found << root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        collectBelow(child, wanted, found);
}

} // namespace

class TestImageChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filterAdmitsOnlyImages_data();
    void filterAdmitsOnlyImages();
    void opensInPicturesOrHome_data();
    void opensInPicturesOrHome();
    void chooserListsOnlyImages();
    void choices_data();
    void choices();

private:
    QString pathOf(const QString &name) const { return m_files.filePath(name); }
    bool validateForm();
    QObject *openChooser();
    QObject *shownChooser() const;
    QQuickItem *chooserList() const;
    QQuickItem *chooserButton(const QString &text) const;
    QStringList listedNames() const;
    bool pick(const QString &name);
    bool cancel();
    bool closeChooserWith(const QString &buttonText);
    QQuickItem *preview() const
    {
        return UiFixture::findBelow(m_picker, QStringLiteral("imagePreview"));
    }
    QQuickItem *error() const
    {
        return UiFixture::findBelow(m_picker, QStringLiteral("imageError"));
    }

    UiFixture m_ui;
    QTemporaryDir m_files;
    std::unique_ptr<QQuickItem> m_form;
    QPointer<QQuickItem> m_picker;
    QPointer<QObject> m_chooser;
};

void TestImageChooser::initTestCase()
{
    QVERIFY(m_files.isValid());
    for (const PickableFile &file : pickableFiles) {
        const QString path = pathOf(QLatin1String(file.name));
        if (file.image) {
            QImage image(file.size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            QVERIFY2(image.save(path), file.name);
        } else {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a picture\n");
        }
    }
    QVERIFY(m_ui.start());
    m_ui.resize(1000, 800);
    // Qt's own chooser view lists folders with this module; without it Qt 6.4 crashes on the
    // first open instead of reporting anything.
    QQmlComponent lister(&m_ui.shell().engine());
    lister.setData("import Qt.labs.folderlistmodel\nFolderListModel {}", QUrl());
    std::unique_ptr<QObject> probe(lister.create());
    QVERIFY2(probe, qPrintable("the file chooser cannot be shown: " + lister.errorString()));
}

void TestImageChooser::init()
{
    QQmlComponent component(&m_ui.shell().engine());
    component.setData(R"(
        import QtQuick
        import Quorvel
        Form {
            width: 300
            height: 260
            Rectangle { anchors.fill: parent; color: AppColors.background }
            PickImageComponents {
                objectName: "picker"
                anchors.fill: parent
                title: "National ID"
            }
        })",
                      QUrl(QStringLiteral("qrc:/tests/ImageChooserHost.qml")));
    m_form.reset(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(m_form, qPrintable(component.errorString()));
    // Above every page of the root, so clicks reach the field.
    m_form->setParentItem(m_ui.window()->contentItem());
    m_form->setZ(1000);
    m_picker = UiFixture::findBelow(m_form.get(), QStringLiteral("picker"));
    QVERIFY(m_picker);
    QTRY_VERIFY(UiFixture::isShown(UiFixture::findBelow(m_picker, QStringLiteral("cameraButton"))));
}

void TestImageChooser::cleanup()
{
    // A failed case may leave its chooser open over the next one.
    if (m_chooser && m_chooser->property("visible").toBool())
        QMetaObject::invokeMethod(m_chooser, "reject");
    QTRY_VERIFY(!chooserList());
    m_form.reset();
}

bool TestImageChooser::validateForm()
{
    bool valid = false;
    QMetaObject::invokeMethod(m_form.get(), "validate", Q_RETURN_ARG(bool, valid));
    return valid;
}

// Clicks the camera button and returns the chooser it opened, showing the folder of the test's
// files.
QObject *TestImageChooser::openChooser()
{
    if (!m_ui.click(UiFixture::findBelow(m_picker, QStringLiteral("cameraButton"))))
        return nullptr;
    m_chooser = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        m_chooser = shownChooser();
        return m_chooser && chooserList();
    });
    if (!opened)
        return nullptr;
    m_chooser->setProperty("currentFolder", QUrl::fromLocalFile(m_files.path()));
    return m_chooser;
}

// The picker's chooser that is open now. A closed one may linger until its deferred deletion,
// and the next one may be made where it was.
QObject *TestImageChooser::shownChooser() const
{
    const auto children = m_picker->findChildren<QObject *>(Qt::FindDirectChildrenOnly);
    for (QObject *child : children) {
        if (child->inherits("QQuickFileDialog") && child->property("visible").toBool())
            return child;
    }
    return nullptr;
}

QQuickItem *TestImageChooser::chooserList() const
{
    QList<QQuickItem *> lists;
    collectBelow(
        m_ui.window()->contentItem(),
        [](QQuickItem *item) {
            return item->objectName() == QLatin1String("fileDialogListView") &&
                   UiFixture::isShown(item);
        },
        lists);
    return lists.value(0);
}

QQuickItem *TestImageChooser::chooserButton(const QString &text) const
{
    QList<QQuickItem *> buttons;
    collectBelow(
        m_ui.window()->contentItem(),
        [&](QQuickItem *item) {
            return item->inherits("QQuickAbstractButton") &&
                   item->property("text").toString() == text && UiFixture::isShown(item) &&
                   item->isEnabled();
        },
        buttons);
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

// What the chooser shows in the folder of the test's files, sorted.
QStringList TestImageChooser::listedNames() const
{
    QQuickItem *list = chooserList();
    if (!list)
        return {};
    QObject *model = list->property("model").value<QObject *>();
    if (!model || model->property("folder").toUrl() != QUrl::fromLocalFile(m_files.path()))
        return {};
    QStringList names;
    const int count = model->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QVariant name;
        QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QVariant, name), Q_ARG(int, i),
                                  Q_ARG(QString, QStringLiteral("fileName")));
        names << name.toString();
    }
    names.sort();
    return names;
}

// Picks the file like a user: a click on its row, then Open.
bool TestImageChooser::pick(const QString &name)
{
    if (!openChooser())
        return false;
    QQuickItem *row = nullptr;
    const bool listed = QTest::qWaitFor([&] {
        QList<QQuickItem *> rows;
        collectBelow(
            chooserList(),
            [&](QQuickItem *item) {
                return item->property("fileName").toString() == name && UiFixture::isShown(item);
            },
            rows);
        row = rows.value(0);
        return row != nullptr;
    });
    if (!listed || !m_ui.click(row))
        return false;
    const QUrl wanted = QUrl::fromLocalFile(pathOf(name));
    if (!QTest::qWaitFor([&] { return m_chooser->property("selectedFile").toUrl() == wanted; }))
        return false;
    return closeChooserWith(QStringLiteral("Open"));
}

bool TestImageChooser::cancel()
{
    return openChooser() && closeChooserWith(QStringLiteral("Cancel"));
}

// Clicks the chooser's button of this text and waits until the chooser has gone.
bool TestImageChooser::closeChooserWith(const QString &buttonText)
{
    if (!m_ui.click(chooserButton(buttonText)))
        return false;
    return QTest::qWaitFor([&] { return !chooserList(); });
}

void TestImageChooser::filterAdmitsOnlyImages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");
    QTest::newRow("png") << "first.png" << true;
    QTest::newRow("jpg") << "second.jpg" << true;
    QTest::newRow("jpeg") << "scan.jpeg" << true;
    // Linux matches names case-sensitively; a camera's IMG_0001.JPG must still be choosable.
    QTest::newRow("PNG") << "CAMERA.PNG" << true;
    QTest::newRow("JPG") << "IMG_0001.JPG" << true;
    QTest::newRow("mixed case") << "Photo.Jpg" << true;
    QTest::newRow("text") << "notes.txt" << false;
    QTest::newRow("pdf") << "scan.pdf" << false;
    QTest::newRow("html") << "index.html" << false;
    QTest::newRow("image suffix inside the name") << "png.txt" << false;
    QTest::newRow("no suffix") << "README" << false;
}

// The chooser's globs, applied the way a folder listing applies them.
void TestImageChooser::filterAdmitsOnlyImages()
{
    QFETCH(QString, name);
    QFETCH(bool, offered);
    const QStringList globs = MediaService::imageGlobs();
    QVERIFY(!globs.isEmpty());
    const bool matched = std::any_of(globs.begin(), globs.end(), [&name](const QString &glob) {
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob))
            .match(name)
            .hasMatch();
    });
    QCOMPARE(matched, offered);
}

void TestImageChooser::opensInPicturesOrHome_data()
{
    QTest::addColumn<bool>("hasPictures");
    QTest::newRow("with a Pictures folder") << true;
    QTest::newRow("without one") << false;
}

// Not the program's working folder, which a student never keeps photos in.
void TestImageChooser::opensInPicturesOrHome()
{
    QFETCH(bool, hasPictures);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QVERIFY(!pictures.isEmpty());
    QVERIFY(pictures != QDir::homePath());
    if (hasPictures)
        QVERIFY(QDir().mkpath(pictures));
    else
        QVERIFY(QDir(pictures).removeRecursively());
    const QString expected = hasPictures ? pictures : QDir::homePath();

    QVERIFY(m_ui.click(UiFixture::findBelow(m_picker, QStringLiteral("cameraButton"))));
    QTRY_VERIFY(chooserList());
    m_chooser = shownChooser();
    QVERIFY(m_chooser);
    QCOMPARE(m_chooser->property("currentFolder").toUrl(), QUrl::fromLocalFile(expected));
    QVERIFY(closeChooserWith(QStringLiteral("Cancel")));
}

void TestImageChooser::chooserListsOnlyImages()
{
    QSignalSpy changed(m_picker.data(), SIGNAL(changed(QString)));
    QVERIFY(openChooser());
    // The label reads as words; the listing still takes every case of the suffixes (below).
    QCOMPARE(m_chooser->property("nameFilters").toStringList(),
             QStringList{QStringLiteral("Images (bmp, gif, jpeg, jpg, png, webp)")});
    QStringList images;
    for (const PickableFile &file : pickableFiles) {
        if (file.image)
            images << QLatin1String(file.name);
    }
    images.sort();
    QTRY_COMPARE(listedNames(), images);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("image-chooser"));
    QVERIFY(closeChooserWith(QStringLiteral("Cancel")));
    QCOMPARE(changed.count(), 0);
}

// Each step is a file to pick or "" for a cancel; `shownBefore` validates the form first, so
// the field starts with its message on show.
void TestImageChooser::choices_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("kept");

    QTest::newRow("cancel before any choice") << false << QStringList{""} << "";
    QTest::newRow("cancel keeps the shown message") << true << QStringList{""} << "";
    QTest::newRow("one choice") << false << QStringList{"first.png"} << "first.png";
    QTest::newRow("choice over a shown message") << true << QStringList{"first.png"} << "first.png";
    QTest::newRow("second choice replaces the first")
        << false << QStringList{"first.png", "second.jpg"} << "second.jpg";
    QTest::newRow("cancel after a choice keeps it")
        << false << QStringList{"first.png", ""} << "first.png";
    QTest::newRow("cancel between two choices")
        << false << QStringList{"second.jpg", "", "CAMERA.PNG", ""} << "CAMERA.PNG";
    QTest::newRow("cancel twice over a shown message") << true << QStringList{"", ""} << "";
}

void TestImageChooser::choices()
{
    QFETCH(bool, shownBefore);
    QFETCH(QStringList, steps);
    QFETCH(QString, kept);
    const QString required = QStringLiteral("image is required");

    if (shownBefore) {
        QVERIFY(!validateForm());
        QTRY_VERIFY(UiFixture::isShown(error()));
        QCOMPARE(error()->property("text").toString(), required);
    }
    QSignalSpy changed(m_picker.data(), SIGNAL(changed(QString)));
    QStringList expectedChanges;
    for (const QString &step : steps) {
        if (step.isEmpty()) {
            QVERIFY(cancel());
        } else {
            QVERIFY2(pick(step), qPrintable(step));
            expectedChanges << pathOf(step);
        }
        // The chooser's answer arrives through the event loop; let it land before judging.
        QTRY_COMPARE(changed.count(), expectedChanges.size());
        QCOMPARE(m_picker->property("currentFile").toString(),
                 expectedChanges.isEmpty() ? QString() : expectedChanges.last());
        // Until the form validates again, the field's message is the one it had at the start.
        QCOMPARE(UiFixture::isShown(error()), shownBefore);
        QCOMPARE(m_picker->property("errorMessage").toString(), shownBefore ? required : QString());
    }
    QStringList emitted;
    for (const QList<QVariant> &arguments : std::as_const(changed))
        emitted << arguments.at(0).toString();
    QCOMPARE(emitted, expectedChanges);

    if (kept.isEmpty()) {
        QVERIFY(!UiFixture::isShown(preview()));
        QVERIFY(!validateForm());
        QVERIFY(UiFixture::isShown(error()));
        QCOMPARE(error()->property("text").toString(), required);
        return;
    }
    const QString keptPath = pathOf(kept);
    QCOMPARE(m_picker->property("currentFile").toString(), keptPath);
    QVERIFY(UiFixture::isShown(preview()));
    QCOMPARE(preview()->property("source").toUrl(), QUrl::fromLocalFile(keptPath));
    QTRY_COMPARE(preview()->property("status").toInt(), 1 /* Image.Ready */);
    QCOMPARE(preview()->property("sourceSize").toSize(), QImage(keptPath).size());
    QVERIFY(validateForm());
    QVERIFY(!UiFixture::isShown(error()));
    QCOMPARE(m_picker->property("errorMessage").toString(), QString());
}

QUORVEL_TEST_MAIN(TestImageChooser)

#include "tst_image_chooser.moc"
