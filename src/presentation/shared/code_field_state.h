#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The rules of the code field: a fixed number of cells, one character in each, shown as typed.
// Any character is accepted; what does not fit is refused.
class CodeFieldState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int length READ length WRITE setLength NOTIFY lengthChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The first empty cell, where the cursor blinks; -1 when every cell is filled.
    Q_PROPERTY(int cursorCell READ cursorCell NOTIFY textChanged)

public:
    explicit CodeFieldState(QObject *parent = nullptr) : QObject(parent) {}

    int length() const { return m_length; }
    void setLength(int length);
    QString text() const { return m_text; }
    // Keeps the characters that fit the cells.
    void setText(const QString &text);
    int cursorCell() const { return m_text.size() < m_length ? int(m_text.size()) : -1; }

signals:
    void lengthChanged();
    void textChanged();
    // The last cell was filled.
    void completed(const QString &code);

private:
    int m_length = 6;
    QString m_text;
};
