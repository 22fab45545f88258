#pragma once

#include <QCoro/QCoroQml>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <optional>

// Lets the student choose one image file with the platform's file chooser.
class MediaService : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MediaService(QObject *parent = nullptr) : QObject(parent) {}

    // The chooser's filter: every file kind the program can read as an image.
    static QString imageNameFilter();
    // The chosen file's local path ("" when the chooser gave no local path); none when the
    // chooser was cancelled.
    static std::optional<QString> chosenPath(bool accepted, const QUrl &selected);

    // What a view shows for a local path.
    Q_INVOKABLE static QUrl fileUrl(const QString &path) { return QUrl::fromLocalFile(path); }

    // Resolves to the chosen path, or to null when the chooser was cancelled. The chooser
    // belongs to the window of the item this service is declared in.
    Q_INVOKABLE QCoro::QmlTask getFile();

signals:
    void chooserClosed();

private slots:
    void chooserAccepted();
    void chooserRejected();

private:
    QCoro::Task<QVariant> choose();

    bool m_accepted = false;
};
