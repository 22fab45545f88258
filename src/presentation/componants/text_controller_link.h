#pragma once

#include "presentation/componants/text_controller.h"

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

// Keeps a text input and a TextController showing the same text, so that a screen reads and
// writes what a field shows only through its controller:
//   TextControllerLink { id: link; controller: root.controller; input: input; onEdited: ... }
//   FormField { value: link.text }
// Without a controller the link keeps the text in one of its own. `text` follows the
// controller, but after `edited` has run for a typed change, so that a handler of `edited`
// still sees the form hold the previous text.
class TextControllerLink : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        TextController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // Any object with a notifying `text` property (a TextInput, a TextField).
    Q_PROPERTY(QObject *input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit TextControllerLink(QObject *parent = nullptr);

    // The controller given, or the link's own when none is.
    TextController *controller() const;
    void setController(TextController *controller);
    QObject *input() const { return m_input; }
    void setInput(QObject *input);
    QString text() const { return m_text; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void controllerChanged();
    void inputChanged();
    void textChanged();
    // The user changed the input's text (not the controller).
    void edited(const QString &text);

private slots:
    void inputTextChanged();

private:
    void controllerTextChanged();
    void showControllerText();
    void setText(const QString &text);

    TextController *m_own;
    QPointer<TextController> m_given;
    QPointer<QObject> m_input;
    QMetaProperty m_inputText;
    QString m_text;
    // True while the controller's text is being put into the input.
    bool m_showing = false;
    bool m_complete = false;
};
