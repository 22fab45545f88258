#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// The maker's credit in the About dialog. Its address comes only from the installation's
// settings, never from anything the network sends.
class MakerCredit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl page READ page CONSTANT)

public:
    explicit MakerCredit(QObject *parent = nullptr) : QObject(parent) {}

    QUrl page() const;
};
