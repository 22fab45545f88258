#pragma once

#include <QCoro/QCoroQml>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Lets the student choose one image file with the platform's file chooser.
class MediaService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The view's file chooser (a FileDialog); one is made for each pick and gone after it.
    Q_PROPERTY(QQmlComponent *chooser READ chooser WRITE setChooser NOTIFY chooserChanged)

public:
    explicit MediaService(QObject *parent = nullptr) : QObject(parent) {}

    QQmlComponent *chooser() const { return m_chooser; }
    void setChooser(QQmlComponent *chooser);

    // The chooser's filter as the student reads it: "Images (bmp, gif, jpeg, jpg, png, webp)".
    static QString imageNameFilter();
    // The names the chooser lists: those suffixes in any mix of upper and lower case.
    Q_INVOKABLE static QStringList imageGlobs();
    // Where the chooser opens: the user's Pictures folder, or the home folder without one.
    static QUrl startFolder();
    // The chosen file's local path ("" when the chooser gave no local path); none when the
    // chooser was cancelled.
    static std::optional<QString> chosenPath(bool accepted, const QUrl &selected);

    // What a view shows for a local path.
    Q_INVOKABLE static QUrl fileUrl(const QString &path) { return QUrl::fromLocalFile(path); }

    // Resolves to the chosen path, or to null when the chooser was cancelled. The chooser
    // belongs to the window of the item this service is declared in.
    Q_INVOKABLE QCoro::QmlTask getFile();

signals:
    void chooserChanged();
    void chooserClosed();

private slots:
    void chooserAccepted();
    void chooserRejected();

private:
    QCoro::Task<QVariant> choose();

    QPointer<QQmlComponent> m_chooser;
    bool m_accepted = false;
};
