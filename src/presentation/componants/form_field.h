#pragma once

#include "presentation/componants/form.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

// The validation state of one field of a Form: its current value and the message of its last
// validation. Declared inside a field's view, it joins the nearest enclosing Form of that view
// (or the one given as `form`). The rule runs only when the form validates:
//   FormField { value: input.text; validator: text => text.length ? "" : "Required" }
// A rule returns the message to show, or ""/null/undefined when the value is fine.
class FormField : public QObject, public QQmlParserStatus, public FormMember
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Form *form READ form WRITE setForm NOTIFY formChanged)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QJSValue validator READ validator WRITE setValidator NOTIFY validatorChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged)

public:
    explicit FormField(QObject *parent = nullptr);
    ~FormField() override;

    Form *form() const { return m_form; }
    void setForm(Form *form);
    QString value() const { return m_value; }
    void setValue(const QString &value);
    QJSValue validator() const { return m_validator; }
    void setValidator(const QJSValue &validator);
    QString errorMessage() const { return m_errorMessage; }
    bool hasError() const { return !m_errorMessage.isEmpty(); }

    // Runs the rule on the current value and replaces the message; true when there is none.
    Q_INVOKABLE bool validate() override;

    void classBegin() override {}
    void componentComplete() override;
    void formDestroyed(Form *form) override;

signals:
    void formChanged();
    void valueChanged();
    void validatorChanged();
    void errorMessageChanged();

private:
    QQuickItem *hostItem() const;
    void findEnclosingForm();
    void join(Form *form);

    QPointer<Form> m_form;
    bool m_formGiven = false;
    QPointer<QQuickItem> m_watchedHost;
    QString m_value;
    QJSValue m_validator;
    QString m_errorMessage;
};
