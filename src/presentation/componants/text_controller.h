#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The text of one DefaultTextField, owned by the screen that reads it:
//   TextController { id: email }            DefaultTextField { controller: email }
//   email.text                               // what the user typed
//   email.text = "x"                         // puts "x" into the field
class TextController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString &text);
    Q_INVOKABLE void clear() { setText(QString()); }

signals:
    void textChanged();

private:
    QString m_text;
};
