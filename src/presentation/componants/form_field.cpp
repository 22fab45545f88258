/*
 * Ties one validation rule to the form its field belongs to. The field joins a given form or,
 * without one, the enclosing form, looked up when the component is complete and again when the
 * host view's parent changes. The form then calls validate(), which turns the rule's result into
 * the message to show. The link is undone from both ends: a destroyed field unregisters itself,
 * and a dying form clears the field's pointer.
 */
#include "presentation/componants/form_field.h"

#include <QLoggingCategory>
#include <QQuickItem>

namespace {
Q_LOGGING_CATEGORY(lcForm, "quorvel.ui.form")
} // namespace

FormField::FormField(QObject *parent) : QObject(parent) {}

FormField::~FormField()
{
    if (m_form)
        m_form->unregisterField(this);
}

void FormField::setForm(Form *form)
{
    m_formGiven = form != nullptr;
    join(form);
    if (!m_formGiven)
        findEnclosingForm();
}

void FormField::join(Form *form)
{
    if (m_form == form)
        return;
    if (m_form)
        m_form->unregisterField(this);
    m_form = form;
    if (m_form)
        m_form->registerField(this);
    emit formChanged();
}

void FormField::formDestroyed(Form *form)
{
    if (m_form != form)
        return;
    // Only the pointer is cleared: calling unregisterField() here would change the form's list
    // while its destructor loops over it.
    m_form = nullptr;
    emit formChanged();
}

void FormField::setValue(const QString &value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

void FormField::setValidator(const QJSValue &validator)
{
    m_validator = validator;
    emit validatorChanged();
}

bool FormField::validate()
{
    QString message;
    if (m_validator.isCallable()) {
        // Results other than null, undefined and errors become text, so a rule returning true
        // gives the message "true" and the field fails.
        const QJSValue result = m_validator.call({QJSValue(m_value)});
        if (result.isError())
            qCWarning(lcForm) << "validation rule failed:" << result.toString();
        else if (!result.isNull() && !result.isUndefined())
            message = result.toString();
    }
    if (message != m_errorMessage) {
        m_errorMessage = message;
        emit errorMessageChanged();
    }
    return message.isEmpty();
}

QQuickItem *FormField::hostItem() const
{
    // Follows QObject parents to reach the view; Form::enclosing() then climbs the visual parents
    // from there.
    for (QObject *it = parent(); it; it = it->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(it))
            return item;
    }
    return nullptr;
}

void FormField::componentComplete()
{
    if (!m_formGiven)
        findEnclosingForm();
}

void FormField::findEnclosingForm()
{
    QQuickItem *host = hostItem();
    // A field view moved into another part of the page (a Loader, a Repeater) may change forms.
    if (host != m_watchedHost) {
        if (m_watchedHost)
            disconnect(m_watchedHost, &QQuickItem::parentChanged, this, nullptr);
        m_watchedHost = host;
        if (host) {
            connect(host, &QQuickItem::parentChanged, this, [this] {
                if (!m_formGiven)
                    findEnclosingForm();
            });
        }
    }
    join(Form::enclosing(host));
}
