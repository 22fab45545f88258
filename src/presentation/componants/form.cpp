#include "presentation/componants/form.h"

Form::Form(QQuickItem *parent) : QQuickItem(parent) {}

Form::~Form()
{
    // Before the members go: the Qt Quick base's destructor re-parents the fields' views, and a
    // field that then looks for its form must not reach this one.
    for (FormMember *field : std::as_const(m_fields))
        field->formDestroyed(this);
}

bool Form::validate()
{
    bool valid = true;
    // Every field is validated, also after a failure, so that each one shows its message.
    const auto fields = m_fields;
    for (FormMember *field : fields) {
        if (!field->validate())
            valid = false;
    }
    return valid;
}

void Form::registerField(FormMember *field)
{
    if (!field || m_fields.contains(field))
        return;
    m_fields.append(field);
    emit fieldsChanged();
}

void Form::unregisterField(FormMember *field)
{
    if (m_fields.removeAll(field) > 0)
        emit fieldsChanged();
}

Form *Form::enclosing(QQuickItem *item)
{
    for (QQuickItem *it = item; it; it = it->parentItem()) {
        if (auto *form = qobject_cast<Form *>(it))
            return form;
    }
    return nullptr;
}

void Form::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &Form::updateImplicitSize);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &Form::updateImplicitSize);
        updateImplicitSize();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        updateImplicitSize();
    }
    QQuickItem::itemChange(change, data);
}

void Form::updateImplicitSize()
{
    qreal width = 0;
    qreal height = 0;
    const auto children = childItems();
    for (const QQuickItem *child : children) {
        width = std::max(width, child->implicitWidth());
        height = std::max(height, child->implicitHeight());
    }
    setImplicitSize(width, height);
}
